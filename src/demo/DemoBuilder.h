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
    // Host folder that receives the whole installation. Where Windows-style paths go through a
    // Wine prefix it becomes one (drive_c, dosdevices, user.reg); on Windows it holds the same
    // drive_c, named by its own path.
    std::filesystem::path target;
    // Draw the JPEG pictures (splash, feature pictures, LCImages, texture samples). Tests that
    // never look at a picture switch this off to save time; the picture files are then absent.
    bool pictures = true;
    // Product name, version and region code as PRODUCT.INI states them. The region names the
    // region's list "<region>.xml" and the water area "Scenery\Qv<region>Water".
    std::string product = "Cascadia";
    std::string version = "1.20";
    std::string region = "CAS";
    // `Local` of the product area left out of SCENERY.CFG so that the first start appends it;
    // empty leaves none out.
    std::string missingAreaLocal = "Scenery\\QvLcCustom";
    // Whether the product has its water area "Scenery\Qv<region>Water" at all (in the region's
    // list and in SCENERY.CFG), and whether SCENERY.CFG has it active.
    bool waterArea = true;
    bool waterAreaActive = true;
    // Whether TERRAIN.CFG already holds the product's entries (sections 383 and on).
    bool productEntries = false;
    // Whether PRODUCT.INI carries Developer=1.
    bool developer = false;
    // Whether the city add-on (its distribution platform's folder below the simulator, with the
    // city tool's Product.ini, regions, products and scenery) is installed too.
    bool cityProduct = true;
    // The Windows user name of the prefix (drive_c\users\<user>\AppData\Roaming).
    std::string userName = "demo";
};

// A string value below HKEY_CURRENT_USER.
struct RegistryValue
{
    std::string key;
    std::string name;
    std::string value;
};

// Where the built installation lies. Under Wine, Windows-style paths ("C:\...") resolve through
// the prefix once WINEPREFIX names it, or once a program serves the product folder inside it; on
// Windows they name the target folder's own files ("D:\demo\drive_c\..."). `environment`
// lists the variables a session on the installation has, `registry` what its registry holds.
struct DemoPaths
{
    std::filesystem::path prefix;        // the target folder: WINEPREFIX under Wine
    std::filesystem::path productFolder; // host path of the product (application) folder
    std::string productFolderWin;        // the same in Windows form, "C:\..."
    std::filesystem::path cityFolder;    // host path of the city tool's folder (its Product.ini)
    std::string cityFolderWin;
    std::string simFolder;       // simulator root folder, "C:\...", no trailing backslash
    std::string programData;     // "C:\ProgramData" (drive C being drive_c)
    std::string allUsersProfile; // "C:\ProgramData"
    std::string appData;         // "C:\users\<user>\AppData\Roaming"
    std::string sceneryCfg;      // full Windows paths of the simulator's three files
    std::string terrainCfg;
    std::string fsxCfg;
    // WINEPREFIX (under Wine only), ProgramData, ALLUSERSPROFILE and APPDATA with their values.
    std::vector<std::pair<std::string, std::string>> environment;
    // The simulator installer's values below HKEY_CURRENT_USER. Under Wine the prefix's user.reg
    // holds them; on Windows whoever runs a program on the installation puts them in place.
    std::vector<RegistryValue> registry;
    // Empty on success; otherwise what could not be written.
    std::string error;

    bool ok() const { return error.empty(); }
};

// Writes the installation into options.target (created when missing; files already there are
// overwritten, other files are left alone). Fonts need a QGuiApplication: without one the
// pictures are drawn without their captions.
DemoPaths build(const DemoOptions& options);

// The name of the file that marks a folder as built by this builder (at the top of the prefix),
// so that a fresh build never deletes a folder it did not make.
inline constexpr const char* kMarkerFile = ".qv-demo";

} // namespace demo
