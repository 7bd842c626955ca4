#include "citytool/LightPackages.h"

#include "citytool/RegionSettings.h"
#include "envlib/FileCopy.h"
#include "platform/Desktop.h"
#include "platform/FileSystem.h"
#include "platform/PathCheck.h"

namespace citytool {

namespace {

// The longest piece of a line read at once; the rest of a longer line is read as further lines.
constexpr std::size_t kLinePiece = 510;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::string LightListPath(std::string_view appFolder)
{
    return std::string(appFolder) + "\\Lights\\Light.txt";
}

std::string LightPackageTexture(std::string_view appFolder, std::string_view folder)
{
    return std::string(appFolder) + "\\Lights\\" + std::string(folder) + "\\KR_TAXILIGHT_LM.DDS";
}

std::string LightTextureTarget(std::string_view simulatorRoot, std::string_view region)
{
    return RegionTextureFolder(simulatorRoot, region) + "\\KR_TAXILIGHT_LM.DDS";
}

std::vector<LightPackage> ParseLightPackages(std::string_view bytes)
{
    // Read as text: a CR LF counts as one line break, also towards the length of a piece.
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t from = 0; from < bytes.size();) {
        const std::size_t cr = bytes.find('\r', from);
        if (cr == std::string_view::npos) {
            text.append(bytes.substr(from));
            break;
        }
        text.append(bytes.substr(from, cr - from));
        if (cr + 1 >= bytes.size() || bytes[cr + 1] != '\n')
            text += '\r';
        from = cr + 1;
    }

    std::vector<LightPackage> packages;
    std::size_t pos = 0;
    // The end of the line being read, found once for all its pieces: a line of many pieces would
    // otherwise be searched to its end again for each of them.
    std::size_t newline = 0;
    bool newlineKnown = false;
    while (pos < text.size()) {
        if (!newlineKnown || (newline != std::string::npos && newline < pos)) {
            newline = text.find('\n', pos);
            newlineKnown = true;
        }
        const std::size_t lineEnd = newline == std::string::npos ? text.size() : newline + 1;
        const std::size_t end = std::min(lineEnd, pos + kLinePiece);
        std::string_view line = std::string_view(text).substr(pos, end - pos);
        pos = end;

        while (!line.empty() && isBlank(line.back()))
            line.remove_suffix(1);
        const std::size_t comma = line.find(',');
        if (comma == 0)
            continue;
        LightPackage package;
        if (comma == std::string_view::npos) {
            package.title = std::string(line);
        } else {
            package.folder = std::string(line.substr(0, comma));
            package.title = std::string(line.substr(comma + 1));
            // The folder is joined below the Lights folder: a name that could leave it is not a package.
            if (!platform::IsContainedName(package.folder))
                continue;
        }
        packages.push_back(std::move(package));
    }
    return packages;
}

std::optional<std::vector<LightPackage>> ReadLightPackages(std::string_view appFolder,
                                                           platform::Desktop& desktop)
{
    const std::optional<std::string> text = platform::readFile(LightListPath(appFolder));
    if (!text) {
        desktop.message(std::string(kLightListMissingMessage), std::string(platform::kApplicationTitle),
                        platform::Icon::Error);
        return std::nullopt;
    }
    return ParseLightPackages(*text);
}

const LightPackage* FindLightPackage(const std::vector<LightPackage>& packages, std::string_view title)
{
    for (const LightPackage& package : packages)
        if (package.title == title)
            return &package;
    return nullptr;
}

int InstallLightPackage(const LightPlace& place, const std::vector<LightPackage>& packages,
                        std::string_view chosenTitle, platform::Desktop& desktop)
{
    const LightPackage* package = FindLightPackage(packages, chosenTitle);
    if (!package || package->folder.empty() || !platform::IsContainedName(place.region))
        return 1;
    const std::string texture = LightPackageTexture(place.appFolder, package->folder);
    if (!platform::fileExists(texture)) {
        desktop.message(std::string(kCannotLocateFilePrefix) + texture,
                        std::string(platform::kApplicationTitle), platform::Icon::Error);
        return -1;
    }
    if (envlib::CopyFileChunked(texture, LightTextureTarget(place.simulatorRoot, place.region), desktop) != 0)
        return -1;
    desktop.message(std::string(kLightInstalledMessage), std::string(platform::kApplicationTitle),
                    platform::Icon::Exclamation);
    return 0;
}

} // namespace citytool
