/*
 * Finds the simulator's configuration files and lets the user pick another simulator folder.
 * LocateSimulatorFiles probes candidate folders built from environment variables, and
 * MissingSimulatorFileDetails explains a failed probe using the paths it left behind.
 * SimulatorLocation holds the dialog's state and its tests. ChangeSimulatorLocation builds that
 * state, runs the caller's dialog callback, and passes the outcome to ApplySimulatorLocation.
 * ApplySimulatorLocation saves the folder to the descriptor before changing info.Path and
 * paths.root.
 */
#include "envlib/SimPaths.h"

#include "envlib/ProductInfo.h"
#include "envlib/TerrainCfg.h"

#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "platform/WinePrefix.h"

namespace envlib {

namespace {

// Registry values are cut to one byte less than this, 998 bytes.
constexpr std::size_t kRegistryBuffer = 999;

// Adds a separator without checking for one already at the end of `folder`.
std::string join(std::string_view folder, std::string_view name)
{
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path += folder;
    path += '\\';
    path += name;
    return path;
}

} // namespace

std::string SimPaths::terrainCfgPath() const
{
    return join(terrainCfgFolder, kTerrainCfgName);
}

void InitSimPaths(SimPaths& paths, const ProductInfo& info)
{
    paths.root = info.Path;
    paths.terrainCfgFolder = info.TerrainCfg;
}

int LocateSimulatorFiles(SimPaths& paths, const std::string& sceneryCfg, const std::string& fsxCfg)
{
    const std::string programData = platform::environmentVariable("ProgramData");
    const std::string allUsers = platform::environmentVariable("ALLUSERSPROFILE");
    const std::string appData = platform::environmentVariable("APPDATA");

    paths.sceneryCfgPath = join(programData, sceneryCfg);
    if (!platform::fileExists(paths.sceneryCfgPath)) {
        // The roaming folder's own name below the all-users profile: where older systems keep
        // the common application data.
        const std::size_t lastSeparator = appData.rfind('\\');
        const std::string appDataTail =
            lastSeparator == std::string::npos ? appData : appData.substr(lastSeparator);
        paths.sceneryCfgPath = join(allUsers + appDataTail, sceneryCfg);
        if (!platform::fileExists(paths.sceneryCfgPath)) {
            paths.sceneryCfgPath = join(appData, sceneryCfg);
            if (!platform::fileExists(paths.sceneryCfgPath))
                return -1;
        }
    }
    // Reached only once SCENERY.CFG was found; on an earlier -1, fsxCfgPath is left as it was.
    paths.fsxCfgPath = join(appData, fsxCfg);
    return platform::fileExists(paths.fsxCfgPath) ? 0 : -1;
}

std::string MissingSimulatorFileDetails(const SimPaths& paths)
{
    // Scenery counts as found only if its path is set and the file exists now; the other path is
    // then the missing one.
    const bool sceneryFound = !paths.sceneryCfgPath.empty() && platform::fileExists(paths.sceneryCfgPath);
    const std::string& missing = sceneryFound ? paths.fsxCfgPath : paths.sceneryCfgPath;
    std::string details;
    if (sceneryFound)
        details += "Found: " + paths.sceneryCfgPath + "\n";
    details += "Missing: " + missing + "\n";
    return details + platform::lookupDetails(missing);
}

bool IsSimulatorFolder(const std::string& folder, const std::string& exe)
{
    return platform::fileExists(join(folder, exe));
}

bool IsSimulatorFolder(const std::string& folder)
{
    return platform::fileExists(join(folder, kTerrainCfgName));
}

bool HasTerrainTable(const SimPaths& paths)
{
    return platform::fileExists(paths.terrainCfgPath());
}

std::string ReadRegistryAppPath(const std::string& registryKey)
{
    std::string value = platform::readCurrentUserValue(registryKey, "AppPath");
    // A value of 1200 bytes comes back as its first 998.
    if (value.size() > kRegistryBuffer - 1)
        value.resize(kRegistryBuffer - 1);
    return value;
}

SimulatorLocation::SimulatorLocation(Tool tool, std::string registryLocation, std::string locationInUse,
                                     std::string exe)
    : m_tool(tool), m_registryLocation(std::move(registryLocation)),
      m_locationInUse(std::move(locationInUse)), m_exe(std::move(exe))
{}

bool SimulatorLocation::test()
{
    // The tool decides what marks a simulator folder: the exe for QvSetup, TERRAIN.CFG for
    // TbConfig.
    m_valid = m_tool == Tool::QvSetup ? IsSimulatorFolder(m_locationInUse, m_exe)
                                      : IsSimulatorFolder(m_locationInUse);
    return m_valid;
}

bool SimulatorLocation::browse(platform::Desktop& desktop)
{
    std::string folder = desktop.browseFolder(std::string(kBrowseTitle));
    // An empty result is taken as a cancelled browser, and the current location stays.
    if (folder.empty())
        return false;
    m_locationInUse = std::move(folder);
    // Returns true even when the chosen folder fails the test; valid() tells which.
    test();
    return true;
}

bool SimulatorLocation::useRegistry()
{
    m_locationInUse = m_registryLocation;
    return test();
}

SimulatorLocation::Result SimulatorLocation::ok(platform::Desktop& desktop)
{
    if (test())
        return Ok;
    // Yes gives Ok even for an invalid location; ApplySimulatorLocation then rejects it because
    // valid() is false.
    return desktop.askYesNo(std::string(kInvalidOnOkQuestion), std::string(), platform::Icon::None)
               ? Ok
               : StayOpen;
}

SimulatorLocation::Result SimulatorLocation::cancel(platform::Desktop& desktop)
{
    return desktop.askYesNo(std::string(kCancelQuestion), std::string(), platform::Icon::None) ? Cancel
                                                                                               : StayOpen;
}

bool ApplySimulatorLocation(int dialogResult, const SimulatorLocation& location, ProductInfo& info,
                            SimPaths& paths, platform::Desktop& desktop)
{
    // Both conditions are needed: OK from the dialog and a location that passed its last test.
    if (dialogResult != SimulatorLocation::Ok || !location.valid())
        return false;
    // The descriptor is written first, so on failure info and paths still hold the old root.
    if (!WriteProductSetting(info, "Settings", "Path", location.locationInUse())) {
        desktop.message(LocationNotSavedMessage(info.descriptorPath),
                        std::string(platform::kApplicationTitle), platform::Icon::Error);
        return false;
    }
    info.Path = location.locationInUse();
    paths.root = info.Path;
    return true;
}

std::string LocationNotSavedMessage(const std::string& descriptorPath)
{
    return "The new simulator location could not be saved in\n\n" + descriptorPath +
           "\n\nThe location was not changed.";
}

bool ChangeSimulatorLocation(Tool tool, ProductInfo& info, SimPaths& paths, const RunPathDialog& runDialog,
                             platform::Desktop& desktop)
{
    // TbConfig's descriptor names no registry key, so it has no registry location to offer.
    std::string registryLocation = tool == Tool::QvSetup ? ReadRegistryAppPath(info.Registry) : std::string();
    SimulatorLocation location(tool, std::move(registryLocation), info.Path, info.Exe);
    // The dialog edits `location` in place; its state after return is what gets applied.
    const int result = runDialog(location);
    return ApplySimulatorLocation(result, location, info, paths, desktop);
}

} // namespace envlib
