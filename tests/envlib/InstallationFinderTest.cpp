/*
 * Lays out a fake home folder with Wine prefixes where launchers keep them, each with registry
 * hives naming the simulator folder and product descriptors inside. It then checks which product
 * folders FindInstallations reports for each tool, and in what order. A QvSetup product needs
 * PRODUCT.INI plus FeatureList.xml; a TbConfig product is the city tool's Product.ini below the
 * simulator folder. Remembered folders come first and duplicates are dropped. A prefix outside the
 * search places is never looked into. Prefix cases are skipped where drives do not go through a
 * prefix.
 */
#include "envlib/InstallationFinder.h"
#include "platform/InstallSearch.h"
#include "platform/WinePrefix.h"
#include "support/TempDirTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using envlib::FindInstallations;
using envlib::FoundInstallation;
using envlib::Tool;

namespace {

// The key as a .reg text hive writes it, with every backslash doubled; the C++ literal doubles
// each one again.
constexpr const char* kFsxKey = "Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\10.0";

// A home folder with the prefixes of the usual launchers laid out as Wine 8 writes them.
class InstallationFinderTest : public testsupport::TempDirTest
{
protected:
    // Search places: the home folder, an extra Wine prefix from m_winePrefix (empty unless a test
    // sets it), and the user data folder that holds the Steam folder.
    platform::SearchPlaces places() const { return {host("home"), m_winePrefix, host("home/.local/share")}; }

    // A prefix whose registry records the simulator folder `simulator` (a Windows path below C:).
    void makePrefix(const std::string& rel, const std::string& registryLine,
                    const std::string& hive = "user.reg")
    {
        // dosdevices/c: is a relative symlink to drive_c, so a C: path in the registry resolves
        // inside this prefix.
        fs::create_directories(host(rel + "/dosdevices"));
        fs::create_directories(host(rel + "/drive_c"));
        fs::create_directory_symlink("../drive_c", host(rel + "/dosdevices/c:"));
        // The hive gets Wine's text header followed by the given registry lines. It is written as
        // user.reg unless another hive name is passed.
        writeFile(rel + "/" + hive,
                  "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-1-2-3-1000\n\n"
                  "#arch=win64\n\n" +
                      registryLine);
    }
    // A QvSetup product folder: a descriptor with product, region and version, plus the feature
    // list the finder also requires.
    void addQvProduct(const std::string& folder, const std::string& region)
    {
        writeFile(folder + "/PRODUCT.INI", "[Product]\r\nProduct=Cascadia\r\nRegion=" + region +
                                               "\r\nVersion=1.20\r\n[Settings]\r\nPath=C:\\FSX\r\n");
        writeFile(folder + "/FeatureList.xml", "<FeatureList/>\r\n");
    }
    // Reports each found folder relative to the temporary root with forward slashes, keeping the
    // finder's order.
    std::vector<std::string> foundFolders(Tool tool, const std::vector<std::string>& remembered = {}) const
    {
        std::vector<std::string> folders;
        for (const FoundInstallation& found : FindInstallations(tool, places(), remembered))
            folders.push_back(fs::relative(found.folder, root()).generic_string());
        return folders;
    }

    std::string m_winePrefix;
};

// One key block: the key line, two timestamp lines, then one value. The data is passed already
// quoted or typed, as in str(2):"..." for an expandable string.
std::string fsxKey(const std::string& hiveKey, const std::string& value, const std::string& data)
{
    return "[" + hiveKey + "] 1700000000\n#time=1da0a6e1c2b3c4d\n\"" + value + "\"=" + data + "\n\n";
}

TEST_F(InstallationFinderTest, NothingInstalledFindsNothing)
{
    fs::create_directories(host("home"));
    EXPECT_TRUE(foundFolders(Tool::QvSetup).empty());
    EXPECT_TRUE(foundFolders(Tool::TbConfig).empty());
}

TEST_F(InstallationFinderTest, FindsTheProductInEveryLaunchersPrefixAndNowhereElse)
{
    if (!platform::drivesGoThroughAPrefix())
        GTEST_SKIP() << "Windows has no Wine prefixes";
    // ~/.wine: the simulator's own user key, with a non-ASCII letter Wine writes as \x.
    makePrefix("home/.wine", fsxKey(kFsxKey, "AppPath", "\"C:\\\\Sims\\\\Caf\\xe9 FSX\\\\\""));
    // The folder on disk spells the same letter in UTF-8, so the finder has to map the hive's
    // escape onto the real name. The AppPath also ends in a backslash, which must still resolve to
    // this folder.
    addQvProduct("home/.wine/drive_c/Sims/Caf\xc3\xa9 FSX/Quenvale", "CAS");
    fs::create_directories(host("home/.wine/drive_c/Sims/Caf\xc3\xa9 FSX/Scenery"));

    // Steam: the native folder lists a second library, whose Proton prefix records the simulator
    // in the 64-bit machine hive under Wow6432Node, as an expandable string.
    writeFile("home/.local/share/Steam/steamapps/libraryfolders.vdf",
              "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" +
                  host("home/.local/share/Steam").string() + "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" +
                  host("games/SteamLibrary").string() +
                  "\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"314160\"\t\t\"0\"\n\t\t}\n\t}\n}\n");
    // compatdata/<app>/pfx below the second library is where that library keeps this prefix; only
    // the vdf listing leads the finder there.
    makePrefix("games/SteamLibrary/steamapps/compatdata/314160/pfx",
               fsxKey("Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\10.0",
                      "SetupPath", "str(2):\"C:\\\\FSX\""),
               "system.reg");
    addQvProduct("games/SteamLibrary/steamapps/compatdata/314160/pfx/drive_c/FSX/QUENVALE", "EUR");

    // A prefix nobody's launcher keeps: never looked into.
    makePrefix("home/elsewhere/pfx", fsxKey(kFsxKey, "AppPath", "\"C:\\\\FSX\""));
    addQvProduct("home/elsewhere/pfx/drive_c/FSX/Quenvale", "XXX");

    // Only two results: the ~/.wine prefix before the Steam library's. The prefix under
    // home/elsewhere is absent because no search place covers it.
    const std::vector<FoundInstallation> found = FindInstallations(Tool::QvSetup, places(), {});
    ASSERT_EQ(found.size(), 2U);
    EXPECT_EQ(fs::relative(found[0].folder, root()).generic_string(),
              "home/.wine/drive_c/Sims/Caf\xc3\xa9 FSX/Quenvale");
    // Each result also carries its prefix and the product, region and version read from its
    // PRODUCT.INI.
    EXPECT_EQ(found[0].prefix, host("home/.wine").string());
    EXPECT_EQ(found[0].product, "Cascadia");
    EXPECT_EQ(found[0].region, "CAS");
    EXPECT_EQ(found[0].version, "1.20");
    EXPECT_EQ(fs::relative(found[1].folder, root()).generic_string(),
              "games/SteamLibrary/steamapps/compatdata/314160/pfx/drive_c/FSX/QUENVALE");
    EXPECT_EQ(found[1].region, "EUR");

    // TbConfig finds none of these: no city product.
    EXPECT_TRUE(foundFolders(Tool::TbConfig).empty());
}

TEST_F(InstallationFinderTest, FindsTheCityToolInABottleAndTheWinePrefixFirst)
{
    if (!platform::drivesGoThroughAPrefix())
        GTEST_SKIP() << "Windows has no Wine prefixes";
    // A bottle below the sandboxed app data folder, found through the home search place alone.
    makePrefix("home/.var/app/com.usebottles.bottles/data/bottles/bottles/FSX",
               fsxKey(kFsxKey, "AppPath", "\"C:\\\\Games\\\\FSX\\\\\""));
    writeFile("home/.var/app/com.usebottles.bottles/data/bottles/bottles/FSX/drive_c/Games/FSX/Pellucid "
              "Software/Tamberlin/Product.ini",
              "[Product]\r\nProduct=Ostrivan\r\nVersion=2.05\r\n");
    makePrefix("mine", fsxKey(kFsxKey, "AppPath", "\"C:\\\\FSX\""));
    // This descriptor has no Version line, and the folder still counts.
    writeFile("mine/drive_c/FSX/Pellucid Software/Tamberlin/Product.ini",
              "[Product]\r\nProduct=Ostrivan\r\n");
    // Adds this prefix as a search place; its product is listed before the bottle's.
    m_winePrefix = host("mine").string();

    EXPECT_EQ(foundFolders(Tool::TbConfig),
              (std::vector<std::string>{
                  "mine/drive_c/FSX/Pellucid Software/Tamberlin",
                  "home/.var/app/com.usebottles.bottles/data/bottles/bottles/FSX/drive_c/Games/FSX/Pellucid "
                  "Software/Tamberlin"}));
}

TEST_F(InstallationFinderTest, RememberedFoldersComeFirstAndEachFolderOnce)
{
    if (!platform::drivesGoThroughAPrefix())
        GTEST_SKIP() << "Windows has no Wine prefixes";
    makePrefix("home/.wine", fsxKey(kFsxKey, "AppPath", "\"C:\\\\FSX\""));
    addQvProduct("home/.wine/drive_c/FSX/Quenvale", "CAS");
    addQvProduct("kept/Quenvale", "EUR");
    writeFile("gone/PRODUCT.INI", "[Product]\r\n"); // no feature list: not the tool's product

    // gone is dropped for lacking a feature list. kept comes first because it is remembered. The
    // ~/.wine folder is both remembered and found in the prefix, yet it appears once.
    EXPECT_EQ(foundFolders(Tool::QvSetup, {host("gone").string(), host("kept/Quenvale").string(),
                                           host("home/.wine/drive_c/FSX/Quenvale").string()}),
              (std::vector<std::string>{"kept/Quenvale", "home/.wine/drive_c/FSX/Quenvale"}));
}

TEST_F(InstallationFinderTest, RememberedFoldersAreFoundOnEverySystem)
{
    fs::create_directories(host("home"));
    addQvProduct("kept/Quenvale", "EUR");
    addQvProduct("relative/Quenvale", "CAS");
    // Needs no prefix, so it runs on every system. The empty entry, the missing folder and the
    // duplicate are dropped. The relative path is not taken as relative to the temporary root, so
    // only kept/Quenvale is left.
    EXPECT_EQ(foundFolders(Tool::QvSetup, {"", "relative/Quenvale", host("gone").string(),
                                           host("kept/Quenvale").string(), host("kept/Quenvale").string()}),
              (std::vector<std::string>{"kept/Quenvale"}));
}

TEST(SteamLibrariesTest, ReadsEveryPathOfLibraryfoldersVdf)
{
    // The path key matches in any letter case, and an escaped quote inside a value becomes a plain
    // quote. Empty text, or a value with no closing quote, yields no libraries.
    EXPECT_EQ(platform::steamLibrariesOf(
                  "\"libraryfolders\"\n{\n\"0\"\n{\n\"path\"\t\"/home/me/.steam\"\n"
                  "\"label\"\t\"\"\n}\n\"1\"\n{\n\"PATH\"\t\"/mnt/My \\\"Games\\\"\"\n}\n}\n"),
              (std::vector<fs::path>{"/home/me/.steam", "/mnt/My \"Games\""}));
    EXPECT_TRUE(platform::steamLibrariesOf("").empty());
    EXPECT_TRUE(platform::steamLibrariesOf("\"path\"\t\"unterminated").empty());
}

} // namespace
