#include "WinePrefix.h"

#include "FileSystem.h"
#include "InstallSearch.h"
#include "TextCodec.h"

#include <cstdlib>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Owned by the one live ProductFolderScope; read on every drive-letter path.
std::mutex s_mutex;
std::optional<fs::path> s_productPrefix;
std::optional<fs::path> s_override;

} // namespace

bool drivesGoThroughAPrefix()
{
    return true;
}

std::string driveCPath(const fs::path& /*driveC*/)
{
    return "C:";
}

fs::path winePrefix()
{
    {
        const std::lock_guard lock(s_mutex);
        if (s_override)
            return *s_override;
    }
    const char* variable = std::getenv("WINEPREFIX");
    if (variable && *variable)
        return fs::path(variable);
    {
        const std::lock_guard lock(s_mutex);
        if (s_productPrefix)
            return *s_productPrefix;
    }
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : "") / ".wine";
}

bool isWinePrefix(const fs::path& folder)
{
    std::error_code ec;
    return fs::is_directory(folder / "drive_c", ec) && fs::is_directory(folder / "dosdevices", ec);
}

namespace {

std::optional<fs::path> prefixAbove(fs::path folder)
{
    for (;;) {
        if (isWinePrefix(folder))
            return folder;
        if (!folder.has_relative_path())
            return std::nullopt;
        folder = folder.parent_path();
    }
}

bool isWithin(const fs::path& path, const fs::path& folder)
{
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty())
            continue; // the empty last part of a folder written with a trailing separator
        if (p == path.end() || *p != *f)
            return false;
    }
    return true;
}

// The known prefix with a drive letter that leads to the folder, the nearest drive winning. A drive
// of the whole host file system (Wine's Z:) says nothing about which prefix is meant.
std::optional<fs::path> prefixWithDriveTo(const fs::path& canonicalFolder)
{
    std::optional<fs::path> best;
    std::size_t bestDepth = 0;
    // The prefixes a user has without naming them, where the usual launchers keep them.
    for (const fs::path& prefix : findWinePrefixes(searchPlacesOfSession())) {
        std::error_code ec;
        for (fs::directory_iterator it(prefix / "dosdevices", ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code linkError;
            const fs::path drive = fs::canonical(it->path(), linkError);
            if (linkError || !drive.has_relative_path() || !isWithin(canonicalFolder, drive))
                continue;
            const auto depth = static_cast<std::size_t>(std::distance(drive.begin(), drive.end()));
            if (!best || depth > bestDepth) {
                std::error_code canonicalError;
                fs::path found = fs::canonical(prefix, canonicalError);
                best = canonicalError ? prefix : found;
                bestDepth = depth;
            }
        }
    }
    return best;
}

} // namespace

std::optional<fs::path> prefixContaining(const fs::path& hostFolder)
{
    std::error_code ec;
    // The path as given first: a folder named through a prefix's own drive letter
    // (pfx/dosdevices/d:/...) lies in that prefix wherever the drive's link points.
    const fs::path given = fs::absolute(hostFolder, ec).lexically_normal();
    if (!ec)
        if (std::optional<fs::path> prefix = prefixAbove(given))
            return prefix;
    // Then where the links lead: a product reached through a link of the user's own.
    fs::path folder = fs::canonical(hostFolder, ec);
    if (ec)
        return std::nullopt;
    if (std::optional<fs::path> prefix = prefixAbove(folder))
        return prefix;
    // Last, a host folder that a known prefix maps as one of its drives.
    return prefixWithDriveTo(folder);
}

std::string lookupDetails(std::string_view windowsPath)
{
    const auto text = [](const fs::path& path) { return fromHostText(path.string()); };
    std::string details = "Looked for at: " + text(toHostPath(windowsPath)) + "\n";
    const char* variable = std::getenv("WINEPREFIX");
    const fs::path prefix = winePrefix();
    if (variable && *variable) {
        details += "Wine prefix: " + text(prefix) + " (named by WINEPREFIX)";
        if (!isWinePrefix(prefix))
            details += ", which holds no drive_c and dosdevices";
        return details + "\n";
    }
    bool fromProduct = false;
    {
        const std::lock_guard lock(s_mutex);
        fromProduct = s_productPrefix.has_value();
    }
    if (fromProduct) {
        details += "Wine prefix: " + text(prefix) + " (the prefix that holds the product folder)\n";
    } else {
        details += "No Wine prefix was found: WINEPREFIX is not set and the product folder lies in no "
                   "prefix, so " +
                   text(prefix) + " was used";
        details += isWinePrefix(prefix) ? ".\n" : ", which is no prefix either.\n";
    }
    return details + "To use another prefix, set WINEPREFIX to it, or name the product folder by its "
                     "path inside the prefix (below its drive_c or one of its dosdevices drives).\n";
}

ProductFolderScope::ProductFolderScope(std::string_view productFolder)
{
    // A folder named by drive letter resolves through the prefix in force without this scope's.
    {
        const std::lock_guard lock(s_mutex);
        s_productPrefix.reset();
    }
    std::optional<fs::path> prefix = prefixContaining(toHostPath(productFolder));
    const std::lock_guard lock(s_mutex);
    s_productPrefix = std::move(prefix);
}

ProductFolderScope::~ProductFolderScope()
{
    const std::lock_guard lock(s_mutex);
    s_productPrefix.reset();
}

PrefixOverride::PrefixOverride(fs::path prefix)
{
    const std::lock_guard lock(s_mutex);
    m_previous = std::exchange(s_override, std::move(prefix));
}

PrefixOverride::~PrefixOverride()
{
    const std::lock_guard lock(s_mutex);
    s_override = std::move(m_previous);
}

} // namespace platform
