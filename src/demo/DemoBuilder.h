#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace demo {

// What the builder lays out. The defaults give the installation the demo run uses: a first start
// appends the one missing product area and the product's TERRAIN.CFG entries, then validates.
struct DemoOptions
{
    // Host folder that receives the whole installation (the Wine prefix lies directly in it).
    std::filesystem::path target;
    // Draw the JPEG pictures (splash, feature pictures, LCImages...). Tests that never look at
    // a picture switch this off to save time; the picture files are then absent.
    bool pictures = true;
    // Region code of the product (names the region's list and the water area "Scenery\Qv%sWater").
    std::string region = "QVL";
    // `Local` of the product area left out of SCENERY.CFG so that the first start appends it;
    // empty leaves none out.
    std::string missingAreaLocal = "Scenery\\QvLandclass";
    // Whether the water area "Scenery\Qv<region>Water" is listed in SCENERY.CFG at all, and
    // whether it is active there.
    bool waterArea = true;
    bool waterAreaActive = true;
    // Whether TERRAIN.CFG already holds the product's entries (sections 383 and on).
    bool productEntries = false;
    // Whether PRODUCT.INI carries Developer=1.
    bool developer = false;
    // The Windows user name of the prefix (drive_c\users\<user>\AppData\Roaming).
    std::string userName = "demo";
};

// Where the built installation lies. Windows-style paths ("C:\...") resolve through the prefix
// once WINEPREFIX names it; `environment` lists the variables a program needs for that.
struct DemoPaths
{
    std::filesystem::path prefix;        // WINEPREFIX
    std::filesystem::path productFolder; // host path of the product (application) folder
    std::string productFolderWin;        // the same in Windows form, "C:\..."
    std::string simFolder;               // simulator root folder, "C:\...", no trailing backslash
    std::string programData;             // "C:\ProgramData"
    std::string allUsersProfile;         // "C:\ProgramData"
    std::string appData;                 // "C:\users\<user>\AppData\Roaming"
    std::string sceneryCfg;              // full Windows paths of the simulator's three files
    std::string terrainCfg;
    std::string fsxCfg;
    // WINEPREFIX, ProgramData, ALLUSERSPROFILE and APPDATA with their values.
    std::vector<std::pair<std::string, std::string>> environment;
    // Empty on success; otherwise what could not be written.
    std::string error;

    bool ok() const { return error.empty(); }
};

// Writes the installation into options.target (created when missing; files already there are
// overwritten). Drawing the pictures needs a QGuiApplication (fonts); without one, or with
// options.pictures false, no picture is written.
DemoPaths build(const DemoOptions& options);

} // namespace demo
