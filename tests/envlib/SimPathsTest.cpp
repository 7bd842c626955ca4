/*
 * Tests for finding the simulator's files and choosing its folder. LocateSimulatorFiles tries the
 * SCENERY.CFG candidates in order and records both paths, and MissingSimulatorFileDetails explains
 * a failed search, Wine prefix included. The tests also cover the folder checks for each tool, the
 * terrain table, the registry AppPath, and the SimulatorLocation dialog model.
 * ChangeSimulatorLocation runs that model through a callback that stands in for the dialog, and
 * only a valid location closed with Ok and saved into the product descriptor changes info and
 * paths. The fixture points ProgramData, ALLUSERSPROFILE, APPDATA and WINEPREFIX into the temp
 * folder, so every candidate path is known in advance.
 */
#include "envlib/SimPaths.h"

#include "envlib/ProductInfo.h"
#include "platform/WinePrefix.h"

#include "support/ScriptedDesktop.h"
#include "support/TempDirTest.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <memory>
#include <string>
#include <vector>

namespace {

using envlib::SimPaths;
using envlib::SimulatorLocation;
using envlib::Tool;
using testsupport::ScopedEnv;
using testsupport::ScriptedDesktop;

class SimPathsTest : public testsupport::TempDirTest
{
protected:
    // Each ScopedEnv overrides one variable for the life of the test and restores it when
    // destroyed.
    void SetUp() override
    {
        TempDirTest::SetUp();
        m_env.push_back(std::make_unique<ScopedEnv>("ProgramData", win("ProgramData").c_str()));
        m_env.push_back(std::make_unique<ScopedEnv>("ALLUSERSPROFILE", win("AllUsers").c_str()));
        m_env.push_back(std::make_unique<ScopedEnv>("APPDATA", win("Users/bob/AppData/Roaming").c_str()));
        m_env.push_back(std::make_unique<ScopedEnv>("WINEPREFIX", host("prefix").c_str()));
    }
    void TearDown() override
    {
        // Restores the environment before the base teardown runs, the reverse of SetUp.
        m_env.clear();
        TempDirTest::TearDown();
    }

    // Relative paths that the search joins below each base folder.
    static constexpr const char* kSceneryCfg = "Microsoft\\FSX\\Scenery.CFG";
    static constexpr const char* kFsxCfg = "Microsoft\\FSX\\fsx.CFG";

    // The three SCENERY.CFG candidates in the order they are tried: ProgramData, then
    // AllUsers\Roaming, then APPDATA.
    std::string programDataCandidate() const { return win("ProgramData") + "\\" + kSceneryCfg; }
    std::string allUsersCandidate() const { return win("AllUsers") + "\\Roaming\\" + kSceneryCfg; }
    std::string appDataCandidate() const { return win("Users/bob/AppData/Roaming") + "\\" + kSceneryCfg; }
    // fsx.CFG is expected only below APPDATA.
    std::string fsxCfg() const { return win("Users/bob/AppData/Roaming") + "\\" + kFsxCfg; }

    // A hive holding AppPath below "Software\Sim": the prefix's user.reg under Wine, the
    // process's own registry on Windows.
    void writeRegistry(const std::string& appPath)
    {
        // .reg strings escape backslashes, so "C:\X" is stored as "C:\\X".
        std::string escaped;
        for (const char c : appPath)
            escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
        writeFile("prefix/user.reg", "[Software\\\\Sim]\n\"AppPath\"=\"" + escaped + "\"\n");
        // Resetting first removes the previous override before the new one is installed; a plain
        // assignment would build the new one first and destroy the old one after it.
        m_registry.reset();
        m_registry = std::make_unique<testsupport::ScopedCurrentUser>(
            std::vector<testsupport::CurrentUserValue>{{"Software\\Sim", "AppPath", appPath}});
    }

    // A QvSetup descriptor pointing at `sim`, read into info.
    void readDescriptor(const std::string& sim)
    {
        // Kept so tests can compare the file's bytes after a change.
        descriptor =
            "[Settings]\r\nPath=" + sim +
            "\r\nRegistry=Software\\Sim\r\nSceneryCfg=S\r\nFsxCfg=F\r\nTerrainCfg=T\r\nExe=fsx.exe\r\n"
            "[Product]\r\nPlatform=FSX\r\nProduct=Q\r\nRegion=QVN\r\nVersion=1\r\n";
        writeFile("app/PRODUCT.INI", descriptor);
        ASSERT_EQ(envlib::ReadProductInfo(win("app"), info, desktop), 0);
        envlib::InitSimPaths(paths, info);
    }

    ScriptedDesktop desktop;
    envlib::ProductInfo info;
    SimPaths paths;
    std::string descriptor;

private:
    std::vector<std::unique_ptr<ScopedEnv>> m_env;
    std::unique_ptr<testsupport::ScopedCurrentUser> m_registry;
};

// Only the ProgramData SCENERY.CFG exists, so the search fails with -1. The details list what was
// found, the fsx.CFG that is missing and the host path where it was sought. Where drives go
// through a prefix, they also name the WINEPREFIX prefix, which lacks drive_c and dosdevices.
TEST_F(SimPathsTest, TheMissingFileIsNamedWithWhereAndThroughWhichPrefixItWasLookedFor)
{
    // SCENERY.CFG found, FSX.CFG not: FSX.CFG is the file named.
    writeFile("ProgramData/Microsoft/FSX/Scenery.CFG", "");
    ASSERT_EQ(envlib::LocateSimulatorFiles(paths, kSceneryCfg, kFsxCfg), -1);
    // Windows maps its drives itself: no prefix to name there.
    const bool prefix = platform::drivesGoThroughAPrefix();
    EXPECT_EQ(envlib::MissingSimulatorFileDetails(paths),
              "Found: " + programDataCandidate() + "\nMissing: " + fsxCfg() + "\nLooked for at: " +
                  host("Users/bob/AppData/Roaming/Microsoft/FSX/fsx.CFG").string() + "\n" +
                  (prefix ? "Wine prefix: " + host("prefix").string() +
                                " (named by WINEPREFIX), which holds no drive_c and dosdevices\n"
                          : std::string()));
    if (!prefix)
        return;

    // No prefix anywhere: the folders come out empty, and the message says why.
    const ScopedEnv home("HOME", host("home").c_str());
    // A null value unsets WINEPREFIX for this scope.
    const ScopedEnv noPrefix("WINEPREFIX", nullptr);
    // Empty base folders leave only the bare relative path to report.
    const ScopedEnv programData("ProgramData", "");
    const ScopedEnv allUsers("ALLUSERSPROFILE", "");
    const ScopedEnv appData("APPDATA", "");
    ASSERT_EQ(envlib::LocateSimulatorFiles(paths, kSceneryCfg, kFsxCfg), -1);
    EXPECT_EQ(
        envlib::MissingSimulatorFileDetails(paths),
        "Missing: \\Microsoft\\FSX\\Scenery.CFG\nLooked for at: /Microsoft/FSX/Scenery.CFG\n"
        "No Wine prefix was found: WINEPREFIX is not set and the product folder lies in no prefix, so " +
            host("home/.wine").string() +
            " was used, which is no prefix either.\nTo use another prefix, set WINEPREFIX to it, or name "
            "the product folder by its path inside the prefix (below its drive_c or one of its dosdevices "
            "drives).\n");
}

// One row of the candidate search: which files exist and the result expected.
struct LocateCase
{
    const char* name;
    bool programData, allUsers, appData, fsx;
    int result;
    int found; // 1 to 3: the candidate the SCENERY.CFG path holds
};

class LocateSimulatorFilesTest : public SimPathsTest, public ::testing::WithParamInterface<LocateCase>
{
};

// When nothing is found, sceneryCfgPath holds the last candidate tried, AppData. The "untouched"
// value proves that fsxCfgPath is set only when a SCENERY.CFG was found, even if fsx.CFG itself is
// missing, as in NoFsxCfg.
TEST_P(LocateSimulatorFilesTest, TriesTheCandidatesInOrder)
{
    const LocateCase& c = GetParam();
    if (c.programData)
        writeFile("ProgramData/Microsoft/FSX/Scenery.CFG", "1");
    if (c.allUsers)
        writeFile("AllUsers/Roaming/Microsoft/FSX/Scenery.CFG", "2");
    if (c.appData)
        writeFile("Users/bob/AppData/Roaming/Microsoft/FSX/Scenery.CFG", "3");
    if (c.fsx)
        writeFile("Users/bob/AppData/Roaming/Microsoft/FSX/fsx.CFG", "f");
    paths.fsxCfgPath = "untouched";

    EXPECT_EQ(envlib::LocateSimulatorFiles(paths, kSceneryCfg, kFsxCfg), c.result);

    const std::string candidates[] = {programDataCandidate(), allUsersCandidate(), appDataCandidate()};
    EXPECT_EQ(paths.sceneryCfgPath, candidates[c.found - 1]);
    const bool sceneryFound = c.programData || c.allUsers || c.appData;
    EXPECT_EQ(paths.fsxCfgPath, sceneryFound ? fsxCfg() : "untouched");
}

// The name field becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(Cases, LocateSimulatorFilesTest,
                         ::testing::Values(LocateCase{"AllPresent", true, true, true, true, 0, 1},
                                           LocateCase{"AllUsersBeforeAppData", false, true, true, true, 0, 2},
                                           LocateCase{"AppDataLast", false, false, true, true, 0, 3},
                                           LocateCase{"NoSceneryCfg", false, false, false, true, -1, 3},
                                           LocateCase{"NoFsxCfg", false, true, false, false, -1, 2}),
                         [](const auto& param) { return std::string(param.param.name); });

// APPDATA is a bare "Roaming" and ALLUSERSPROFILE ends in a backslash. The All Users candidate
// then comes out with a single separator, and fsx.CFG is sought at "Roaming\...". That file is
// absent, so the result is -1.
TEST_F(SimPathsTest, AppDataWithoutABackslashIsTakenWhole)
{
    ScopedEnv appData("APPDATA", "Roaming");
    ScopedEnv allUsers("ALLUSERSPROFILE", (win("AllUsers") + "\\").c_str());
    writeFile("AllUsers/Roaming/Microsoft/FSX/Scenery.CFG", "2");

    EXPECT_EQ(envlib::LocateSimulatorFiles(paths, kSceneryCfg, kFsxCfg), -1);
    EXPECT_EQ(paths.sceneryCfgPath, win("AllUsers") + "\\Roaming\\" + kSceneryCfg);
    EXPECT_EQ(paths.fsxCfgPath, std::string("Roaming\\") + kFsxCfg);
}

// Given an exe name, the folder must hold that exe; without one, it must hold TERRAIN.CFG. A
// trailing backslash makes no difference, and an empty folder fails both checks.
TEST_F(SimPathsTest, SimulatorFolderTestsOfBothTools)
{
    writeFile("fsx/fsx.exe", "MZ");
    writeFile("city/TERRAIN.CFG", "");

    EXPECT_TRUE(envlib::IsSimulatorFolder(win("fsx"), "fsx.exe"));
    EXPECT_TRUE(envlib::IsSimulatorFolder(win("fsx") + "\\", "fsx.exe"));
    EXPECT_FALSE(envlib::IsSimulatorFolder(win("city"), "fsx.exe"));
    EXPECT_FALSE(envlib::IsSimulatorFolder("", "fsx.exe"));
    EXPECT_TRUE(envlib::IsSimulatorFolder(win("city")));
    EXPECT_TRUE(envlib::IsSimulatorFolder(win("city") + "\\"));
    EXPECT_FALSE(envlib::IsSimulatorFolder(win("fsx")));
    EXPECT_FALSE(envlib::IsSimulatorFolder(""));
}

// The path is built with "TERRAIN.CFG", yet a lowercase terrain.cfg on disk is found.
TEST_F(SimPathsTest, TerrainTableIsLookedForInItsFolder)
{
    paths.terrainCfgFolder = win("data");
    EXPECT_EQ(paths.terrainCfgPath(), win("data") + "\\TERRAIN.CFG");
    EXPECT_FALSE(envlib::HasTerrainTable(paths));
    writeFile("data/terrain.cfg", "");
    EXPECT_TRUE(envlib::HasTerrainTable(paths));
}

// Both the scoped registry and user.reg are filled, so the same expectations hold on Windows and
// under Wine. The value comes back as stored, trailing backslash included. A 1200-character value
// is cut to 998, and a missing key gives an empty string.
TEST_F(SimPathsTest, RegistryAppPathIsTakenAsStored)
{
    EXPECT_EQ(envlib::ReadRegistryAppPath("Software\\Sim"), "");

    const testsupport::ScopedCurrentUser registry({{"Software\\Sim", "AppPath", "C:\\Games\\FSX\\"},
                                                   {"Software\\Long", "AppPath", std::string(1200, 'x')}});
    writeFile("prefix/user.reg", "WINE REGISTRY Version 2\n\n"
                                 "[Software\\\\Sim] 1700000000\n"
                                 "\"AppPath\"=\"C:\\\\Games\\\\FSX\\\\\"\n\n"
                                 "[Software\\\\Long] 1700000000\n"
                                 "\"AppPath\"=\"" +
                                     std::string(1200, 'x') + "\"\n");

    EXPECT_EQ(envlib::ReadRegistryAppPath("Software\\Sim"), "C:\\Games\\FSX\\");
    EXPECT_EQ(envlib::ReadRegistryAppPath("Software\\Long"), std::string(998, 'x'));
    EXPECT_EQ(envlib::ReadRegistryAppPath("Software\\Other"), "");
}

// The constructor takes the tool, the registry location, the location in use and the exe. test()
// checks the location in use and sets valid(). useRegistry() copies the registry location into
// use; when that location is empty it returns false and leaves an empty, invalid location.
TEST_F(SimPathsTest, LocationDialogTestsTheLocationInUse)
{
    writeFile("fsx/fsx.exe", "MZ");
    SimulatorLocation location(Tool::QvSetup, "", win("fsx"), "fsx.exe");

    EXPECT_TRUE(location.test());
    EXPECT_TRUE(location.valid());

    EXPECT_FALSE(location.useRegistry());
    EXPECT_EQ(location.locationInUse(), "");
    EXPECT_FALSE(location.valid());

    // A typed location is what is tested; a trailing backslash does not matter.
    location.setRegistryLocation(win("fsx") + "\\");
    EXPECT_TRUE(location.useRegistry());
    location.setLocationInUse(win("elsewhere"));
    EXPECT_FALSE(location.test());
}

// An empty folder from the desktop counts as cancel, so the location and its validity are left as
// they were. A chosen folder is taken into use and tested.
TEST_F(SimPathsTest, BrowsingForAFolderTestsItAndCancellingChangesNothing)
{
    writeFile("city/TERRAIN.CFG", "");
    SimulatorLocation location(Tool::TbConfig, "", win("old"), "");
    location.test();

    desktop.queueFolder("");
    EXPECT_FALSE(location.browse(desktop));
    EXPECT_EQ(location.locationInUse(), win("old"));
    EXPECT_FALSE(location.valid());

    desktop.queueFolder(win("city"));
    EXPECT_TRUE(location.browse(desktop));
    EXPECT_EQ(location.locationInUse(), win("city"));
    EXPECT_TRUE(location.valid());
}

// Each time the location is invalid, Ok and Cancel both ask a question: "no" keeps the dialog
// open, and "yes" closes it even with the invalid location.
TEST_F(SimPathsTest, OkAndCancelAskBeforeLeaving)
{
    writeFile("fsx/fsx.exe", "MZ");
    SimulatorLocation location(Tool::QvSetup, "", win("nowhere"), "fsx.exe");

    desktop.expectQuestion("", false);
    EXPECT_EQ(location.ok(desktop), SimulatorLocation::StayOpen);
    desktop.expectQuestion("", true);
    EXPECT_EQ(location.ok(desktop), SimulatorLocation::Ok);
    EXPECT_FALSE(location.valid());

    desktop.expectQuestion("", false);
    EXPECT_EQ(location.cancel(desktop), SimulatorLocation::StayOpen);
    desktop.expectQuestion("", true);
    EXPECT_EQ(location.cancel(desktop), SimulatorLocation::Cancel);

    // All four questions have an empty title; the first two are the Ok warning and the last two
    // the cancel prompt.
    ASSERT_EQ(desktop.shown().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(desktop.shown()[i].question);
        EXPECT_EQ(desktop.shown()[i].title, "");
        EXPECT_EQ(desktop.shown()[i].text, i < 2 ? "The specified FSX path is not valid.  The new path\n"
                                                   "will not be saved if you exit now.\n\n"
                                                   "Are you sure you want to exit ?"
                                                 : "Are you sure you want to cancel the changes ?\n");
    }

    // A valid location closes without asking.
    location.setLocationInUse(win("fsx"));
    EXPECT_EQ(location.ok(desktop), SimulatorLocation::Ok);
    EXPECT_EQ(desktop.shown().size(), 4u);
}

// The registry names "new" and the descriptor names "old". Cancelling a valid entry, or pressing
// Ok on an invalid one, applies nothing: info, paths and PRODUCT.INI stay on "old". The dialog is
// offered the registry location found under info.Registry.
TEST_F(SimPathsTest, ChangingTheLocationSavesOnlyAValidLocationClosedWithOk)
{
    writeFile("new/fsx.exe", "MZ");
    writeRegistry(win("new"));
    readDescriptor(win("old"));
    std::string offered;

    struct Case
    {
        const char* typed;
        int result;
    };
    for (const Case c : {Case{"new", SimulatorLocation::Cancel}, Case{"bad", SimulatorLocation::Ok}}) {
        const bool applied = envlib::ChangeSimulatorLocation(
            Tool::QvSetup, info, paths,
            [&](SimulatorLocation& dlg) {
                offered = dlg.registryLocation();
                dlg.setLocationInUse(win(c.typed));
                dlg.test();
                return c.result;
            },
            desktop);
        EXPECT_FALSE(applied) << c.typed;
        EXPECT_EQ(info.Path, win("old"));
        EXPECT_EQ(paths.root, win("old"));
        EXPECT_EQ(readFile("app/PRODUCT.INI"), descriptor);
    }
    EXPECT_EQ(offered, win("new"));

    // The dialog opens on the descriptor's path and exe. Switching to the registry location and
    // pressing Ok updates info, paths and the file's Path value.
    const bool applied = envlib::ChangeSimulatorLocation(
        Tool::QvSetup, info, paths,
        [&](SimulatorLocation& dlg) {
            EXPECT_EQ(dlg.locationInUse(), win("old"));
            EXPECT_EQ(dlg.exe(), "fsx.exe");
            dlg.useRegistry();
            return static_cast<int>(SimulatorLocation::Ok);
        },
        desktop);
    EXPECT_TRUE(applied);
    EXPECT_EQ(info.Path, win("new"));
    EXPECT_EQ(paths.root, win("new"));
    std::string expected = descriptor;
    // The first occurrence of the old path is the Path= value, the only place it appears.
    expected.replace(expected.find(win("old")), win("old").size(), win("new"));
    EXPECT_EQ(readFile("app/PRODUCT.INI"), expected);
}

// The new folder is valid, but PRODUCT.INI is read-only. The change is refused and one error names
// the descriptor that could not be written.
TEST_F(SimPathsTest, ALocationThatCannotBeSavedIsReportedAndNotUsed)
{
    writeFile("new/fsx.exe", "MZ");
    readDescriptor(win("old"));
    std::filesystem::permissions(host("app/PRODUCT.INI"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);

    const bool applied = envlib::ChangeSimulatorLocation(
        Tool::QvSetup, info, paths,
        [&](SimulatorLocation& dlg) {
            dlg.setLocationInUse(win("new"));
            dlg.test();
            return static_cast<int>(SimulatorLocation::Ok);
        },
        desktop);

    EXPECT_FALSE(applied) << "a start-up would read the old location again";
    EXPECT_EQ(info.Path, win("old"));
    EXPECT_EQ(paths.root, win("old"));
    EXPECT_EQ(readFile("app/PRODUCT.INI"), descriptor);
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].text, envlib::LocationNotSavedMessage(win("app") + "\\PRODUCT.INI"));
    EXPECT_EQ(desktop.messages()[0].icon, platform::Icon::Error);
}

// TbConfig offers no registry location even though one is set, and it tests the folder for
// TERRAIN.CFG. The file read leniently is rewritten with only its Path changed, keeping its CRLF
// endings.
TEST_F(SimPathsTest, CityToolOffersNoRegistryLocationAndTestsForTheTerrainTable)
{
    writeRegistry(win("new"));
    writeFile("city/TERRAIN.CFG", "");
    writeFile("app/Product.ini", "[Settings]\r\nPath=C:\\Old\r\n");
    envlib::ReadProductInfoLenient(win("app"), info);
    info.Registry = "Software\\Sim";

    const bool applied = envlib::ChangeSimulatorLocation(
        Tool::TbConfig, info, paths,
        [&](SimulatorLocation& dlg) {
            EXPECT_EQ(dlg.registryLocation(), "");
            EXPECT_EQ(dlg.tool(), Tool::TbConfig);
            dlg.setLocationInUse(win("city"));
            EXPECT_TRUE(dlg.test());
            return static_cast<int>(SimulatorLocation::Ok);
        },
        desktop);

    EXPECT_TRUE(applied);
    EXPECT_EQ(readFile("app/Product.ini"), "[Settings]\r\nPath=" + win("city") + "\r\n");
}

} // namespace
