/*
 * Searches for the tool's product folders: remembered host paths first, then, for each Wine prefix
 * found, the simulator folders that prefix's registry names and the product folder inside each.
 * Each candidate must pass isProductFolder, is turned into a canonical host path and is
 * deduplicated on that path. Each survivor becomes a FoundInstallation carrying three keys of its
 * descriptor. Paths stay in the platform layer's 8-bit spelling until hostFolder converts them.
 */
#include "envlib/InstallationFinder.h"

#include "platform/FileSystem.h"
#include "platform/ProfileString.h"
#include "platform/Registry.h"
#include "platform/TextCodec.h"
#include "platform/WinePrefix.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace envlib {

namespace {

using platform::RegistryHive;

// Where simulators record their folder; the first that names an existing folder counts.
struct SimulatorKey
{
    RegistryHive hive;
    const char* key;
    const char* value;
};
// The table's order sets the order of simulatorFolders' result, and so the order of the
// installations found in each prefix.
constexpr SimulatorKey kSimulatorKeys[] = {
    {RegistryHive::CurrentUser, "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0", "AppPath"},
    {RegistryHive::LocalMachine, "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0", "SetupPath"},
    {RegistryHive::LocalMachine, "Software\\Wow6432Node\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0",
     "SetupPath"},
    {RegistryHive::CurrentUser,
     "Software\\Microsoft\\Microsoft Games\\Flight Simulator - Steam Edition\\10.0", "AppPath"},
    {RegistryHive::LocalMachine,
     "Software\\Wow6432Node\\Microsoft\\Microsoft Games\\Flight Simulator - Steam Edition\\10.0",
     "SetupPath"},
    {RegistryHive::CurrentUser, "Software\\Lockheed Martin\\Prepar3D v2", "AppPath"},
    {RegistryHive::LocalMachine, "Software\\Lockheed Martin\\Prepar3D v2", "SetupPath"},
    {RegistryHive::LocalMachine, "Software\\Wow6432Node\\Lockheed Martin\\Prepar3D v2", "SetupPath"},
};

constexpr const char* kCityFolder = "Pellucid Software\\Tamberlin";
constexpr const char* kCityProduct = "Ostrivan";

std::string withoutTrailingSeparators(std::string path)
{
    // At least one character is kept, so a lone "\" survives, while "C:\Sim\\" becomes "C:\Sim".
    while (path.size() > 1 && (path.back() == '\\' || path.back() == '/'))
        path.pop_back();
    return path;
}

// The simulator folders the prefix in force records, as the registry spells them.
std::vector<std::string> simulatorFolders()
{
    std::vector<std::string> folders;
    for (const SimulatorKey& key : kSimulatorKeys) {
        const std::optional<platform::RegistryString> value =
            platform::readRegistryString(key.hive, key.key, key.value);
        // A missing or empty value is skipped. A folder named by two keys is listed once, and a
        // folder that does not exist is dropped.
        if (!value || value->text.empty())
            continue;
        const std::string folder = withoutTrailingSeparators(value->text);
        if (platform::folderExists(folder) &&
            std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    return folders;
}

// Whether a folder, named as the platform layer names files (8-bit text), is the tool's product folder.
bool isProductFolder(Tool tool, const std::string& folder)
{
    const std::string descriptor = folder + "\\" + DescriptorName(tool);
    if (!platform::fileExists(descriptor))
        return false;
    // QvSetup's folder also needs its feature list; TbConfig's folder instead needs the
    // descriptor's Product key to equal kCityProduct.
    if (tool == Tool::QvSetup)
        return platform::fileExists(folder + "\\FeatureList.xml");
    return platform::readProfileString(descriptor, "Product", "Product", "", 256) == kCityProduct;
}

// The host path of a folder as the file system spells it: drive links followed, letter case as stored.
std::string hostFolder(const std::string& folder)
{
    const std::filesystem::path host = platform::toHostPath(folder);
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::canonical(host, ec);
    // Falls back to the unresolved host path when canonical fails, for example on a folder that no
    // longer exists.
    return (ec ? host : canonical).string();
}

} // namespace

std::string DescriptorName(Tool tool)
{
    return tool == Tool::QvSetup ? "PRODUCT.INI" : "Product.ini";
}

bool IsProductFolder(Tool tool, const std::string& hostPath)
{
    return isProductFolder(tool, platform::fromHostText(hostPath));
}

std::vector<FoundInstallation> FindInstallations(Tool tool, const platform::SearchPlaces& places,
                                                 const std::vector<std::string>& remembered)
{
    std::vector<FoundInstallation> found;
    std::set<std::string> seen;
    // `folder` is named as the platform layer names files; the result holds host paths.
    auto add = [&](const std::string& folder, const std::string& prefix) {
        if (!isProductFolder(tool, folder))
            return;
        const std::string host = hostFolder(folder);
        // Deduplicates on the host spelling, so a folder reached through two routes is reported
        // once, and the first route wins.
        if (!seen.insert(host).second)
            return;
        const std::string descriptor = folder + "\\" + DescriptorName(tool);
        auto key = [&](const char* name) {
            return platform::readProfileString(descriptor, "Product", name, "", 256);
        };
        // Missing keys read as the empty text.
        found.push_back({host, prefix, key("Product"), key("Region"), key("Version")});
    };

    // Remembered folders are host paths ("/home/..." on Linux, "C:\..." on Windows); a line that is
    // no full path (an edit by hand) is passed over.
    for (const std::string& folder : remembered)
        if (std::filesystem::path(folder).is_absolute())
            add(platform::fromHostText(folder), {});

    for (const std::filesystem::path& prefix : platform::findWinePrefixes(places)) {
        // This is held for the whole pass over this prefix, so the registry and folder reads below
        // go through this prefix.
        const platform::PrefixOverride inPrefix(prefix);
        for (const std::string& simulator : simulatorFolders()) {
            if (tool == Tool::TbConfig) {
                // TbConfig's product sits in one fixed sub-folder of the simulator folder.
                add(simulator + "\\" + kCityFolder, prefix.string());
                continue;
            }
            const std::shared_ptr<const std::vector<platform::FolderEntry>> entries =
                platform::listFolder(simulator);
            // A null listing tries nothing; otherwise every entry, file or folder, is tried, and
            // isProductFolder filters out the rest.
            for (std::size_t i = 0; entries && i < entries->size(); ++i)
                add(simulator + "\\" + (*entries)[i].name, prefix.string());
        }
    }
    return found;
}

std::string SearchedPlacesText(const platform::SearchPlaces& places)
{
    std::string text = "Looked in ";
    // The prefix from WINEPREFIX is named only when one is set.
    if (!places.winePrefix.empty())
        text += "WINEPREFIX (" + places.winePrefix + "), ";
    text += "~/.wine, the Proton prefixes of every Steam library (steamapps/compatdata), Lutris' ~/Games "
            "and the bottles of Bottles, in the simulator folders their registries name.";
    return text;
}

} // namespace envlib
