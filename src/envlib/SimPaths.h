#pragma once

#include "platform/Desktop.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace envlib {

struct ProductInfo;

// The simulator's folder and the files of it both tools work on (Windows-style paths).
struct SimPaths
{
    std::string root;             // simulator root folder (Path of the descriptor)
    std::string sceneryCfgPath;   // full path of SCENERY.CFG
    std::string fsxCfgPath;       // full path of FSX.CFG
    std::string terrainCfgFolder; // folder of TERRAIN.CFG (TerrainCfg after its ProgramData rewrite)

    // terrainCfgFolder + "\TERRAIN.CFG"
    std::string terrainCfgPath() const;
};

// Fills root and terrainCfgFolder from the descriptor (no file is looked at).
void InitSimPaths(SimPaths& paths, const ProductInfo& info);

// Finds SCENERY.CFG below ProgramData, below the all-users profile, or below APPDATA (first hit
// wins), then FSX.CFG below APPDATA. Returns 0 when both exist, -1 otherwise; the path fields
// hold the last candidate tried either way.
int LocateSimulatorFiles(SimPaths& paths, const std::string& sceneryCfg, const std::string& fsxCfg);

// After LocateSimulatorFiles failed: the file that is missing (SCENERY.CFG's last candidate, or
// FSX.CFG when SCENERY.CFG was found), where it was looked for and through which Wine prefix, and
// how to name another. Lines to follow a message, each ending in a line break.
std::string MissingSimulatorFileDetails(const SimPaths& paths);

// QvSetup: the folder holds the simulator's program `exe`.
bool IsSimulatorFolder(const std::string& folder, const std::string& exe);
// TbConfig: the folder holds TERRAIN.CFG.
bool IsSimulatorFolder(const std::string& folder);

// TERRAIN.CFG exists in paths.terrainCfgFolder.
bool HasTerrainTable(const SimPaths& paths);

// The value AppPath below the current user's key `registryKey`, as stored (a trailing backslash
// kept), cut to 998 bytes; the empty text when it cannot be read.
std::string ReadRegistryAppPath(const std::string& registryKey);

enum class Tool
{
    QvSetup,  // a simulator folder holds Exe
    TbConfig, // a simulator folder holds TERRAIN.CFG
};

// What the "change simulator location" dialog (DlgPath) decides; the dialog only moves text
// between its edit boxes and this object and shows the outcome of test().
class SimulatorLocation final
{
public:
    // `exe` is used by Tool::QvSetup only.
    SimulatorLocation(Tool tool, std::string registryLocation, std::string locationInUse, std::string exe);

    enum Result : int
    {
        Ok = 1,
        Cancel = 2,
        StayOpen = 0,
    };

    Tool tool() const { return m_tool; }
    const std::string& registryLocation() const { return m_registryLocation; }
    const std::string& locationInUse() const { return m_locationInUse; }
    const std::string& exe() const { return m_exe; }
    // Whether the location in use passed the last test.
    bool valid() const { return m_valid; }

    // The edit boxes' text taken into the fields (done before every test).
    void setRegistryLocation(std::string text) { m_registryLocation = std::move(text); }
    void setLocationInUse(std::string text) { m_locationInUse = std::move(text); }

    // Tests the location in use; sets and returns the flag.
    bool test();
    // "Browse For Folder": a chosen folder becomes the location in use and is tested; returns
    // false (and changes nothing) when the user cancelled the browser.
    bool browse(platform::Desktop& desktop);
    // "Use Registry": the registry location becomes the location in use and is tested.
    bool useRegistry();
    // OK: Ok when the location is valid, else asks whether to leave without saving (Yes: Ok,
    // No: StayOpen).
    Result ok(platform::Desktop& desktop);
    // Cancel: asks; Yes: Cancel, No: StayOpen.
    Result cancel(platform::Desktop& desktop);

    static constexpr std::string_view kBrowseTitle = "Select FSX Folder Location";
    static constexpr std::string_view kInvalidOnOkQuestion =
        "The specified FSX path is not valid.  The new path\n"
        "will not be saved if you exit now.\n\n"
        "Are you sure you want to exit ?";
    static constexpr std::string_view kCancelQuestion = "Are you sure you want to cancel the changes ?\n";

private:
    Tool m_tool;
    std::string m_registryLocation;
    std::string m_locationInUse;
    std::string m_exe;
    bool m_valid = false;
};

// The apply step of ChangeSimulatorLocation: when the dialog closed with OK and the location
// passed its test, it becomes the simulator root (info.Path and paths.root) and is written as
// Path in [Settings] of the descriptor. Returns true when applied: the caller then runs its
// start-up sequence again. Otherwise nothing changes; a location that cannot be saved is
// reported and not used, since the next start would not find it.
bool ApplySimulatorLocation(int dialogResult, const SimulatorLocation& location, ProductInfo& info,
                            SimPaths& paths, platform::Desktop& desktop);

// Shows the dialog; returns its result (SimulatorLocation::Ok or Cancel).
using RunPathDialog = std::function<int(SimulatorLocation&)>;

// ChangeSimulatorLocation for either tool: QvSetup offers the registry's AppPath, TbConfig an
// empty registry location; runs the dialog and applies its result. True when applied.
bool ChangeSimulatorLocation(Tool tool, ProductInfo& info, SimPaths& paths, const RunPathDialog& runDialog,
                             platform::Desktop& desktop);

// The message of a location that could not be saved, with the descriptor's path.
std::string LocationNotSavedMessage(const std::string& descriptorPath);

} // namespace envlib
