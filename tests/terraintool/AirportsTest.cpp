/*
 * Tests the airport switcher against a real temporary simulator folder. AirportFolder picks the
 * airport entry from a scenery list, AirportItems lists each airport with its state, and
 * ToggleAirport renames its files between .BGL and .XXX, in the airport folder and in the region's
 * world files. Since each file holds its first name, a rename can be told from a copy. The
 * kill-harness case stops a switch before each file step and checks that pressing the button again
 * ends where an uninterrupted switch ends.
 */
#include "terraintool/Airports.h"
#include "envlib/ProductLists.h"
#include "support/KillHarness.h"
#include "support/TempDirTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace terraintool;
using Names = std::vector<std::string>;

namespace {

// A simulator folder "sim" with the airport folder "Scenery\QvAirports" and the world scenery
// folder; files hold their own original name, so a rename shows in the bytes.
class AirportsTest : public testsupport::TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // The simulator folder in Windows form, the airport folder relative to it, and the region
        // whose world files are switched too.
        place = {win("sim"), "Scenery\\QvAirports", "EU"};
        std::filesystem::create_directories(host(kAirports));
        std::filesystem::create_directories(host(kWorld));
    }

    void touch(const std::string& folder, const std::string& name) { writeFile(folder + "/" + name, name); }

    Names namesIn(const std::string& folder) const
    {
        Names names;
        for (const auto& entry : std::filesystem::directory_iterator(host(folder)))
            names.push_back(entry.path().filename().string());
        // Sorted, because the order of directory entries is unspecified.
        std::sort(names.begin(), names.end());
        return names;
    }

    Names sortedItems() const
    {
        Names items = AirportItems(place);
        // Sorted, so comparisons do not depend on the order of the listing.
        std::sort(items.begin(), items.end());
        return items;
    }

    static constexpr const char* kAirports = "sim/Scenery/QvAirports/SCENERY";
    static constexpr const char* kWorld = "sim/SCENERY/WORLD/SCENERY";
    AirportPlace place;
};

TEST_F(AirportsTest, TheAirportFolderIsTheFirstContainedEntryWithPrefixAP)
{
    auto entry = [](std::string local, std::string prefix) {
        envlib::SceneryEntry e;
        e.Local = std::move(local);
        e.Prefix = std::move(prefix);
        return e;
    };
    envlib::SceneryEntryList entries;
    // An empty list names no airport folder.
    EXPECT_FALSE(AirportFolder(entries).has_value());
    entries.Add(entry("Scenery\\QvRoads", "RD"));
    entries.Add(entry("Scenery\\Qvap", "ap"));
    EXPECT_FALSE(AirportFolder(entries).has_value()) << "the prefix compares case-sensitively";
    entries.Add(entry("..\\..\\Elsewhere", "AP"));
    entries.Add(entry("Scenery\\QvAirports", "AP"));
    entries.Add(entry("Scenery\\QvLater", "AP"));
    // The entry that points outside the simulator folder is skipped; of the two contained AP
    // entries, the first wins.
    EXPECT_EQ(AirportFolder(entries), "Scenery\\QvAirports");
}

TEST_F(AirportsTest, ListsEachAPFileUpperCasedWithItsState)
{
    touch(kAirports, "KSEA_AP.BGL");
    touch(kAirports, "KSEA_BG.BGL");
    touch(kAirports, "KPDX_AP.XXX");
    touch(kAirports, "kbfi_ap.bgl");
    // host turns the backslash into '/', so this file lands in the folder's parent and must not be
    // listed.
    touch(kAirports, "..\\KEVL_AP.BGL"); // would name a file outside the folder
    // Only _AP files give items. .BGL shows with a trailing blank, .XXX as "(Disabled)",
    // lower-case names are upper-cased, and KSEA_BG adds nothing.
    EXPECT_EQ(sortedItems(), (Names{"KBFI ", "KPDX (Disabled)", "KSEA "}));

    std::filesystem::remove_all(host(kAirports));
    // A missing airport folder gives an empty list rather than an error.
    EXPECT_TRUE(AirportItems(place).empty());
}

TEST_F(AirportsTest, SwitchingOnRenamesEveryFileAndReplacesExistingBGLFiles)
{
    for (const char* name : {"KPDX_AP.XXX", "KPDX_BG.XXX", "KPDX_FL.XXX", "KPDX_FL.BGL", "KSEA_AP.BGL"})
        touch(kAirports, name);
    touch(kWorld, "ZAV_KPDX_EU.XXX");
    touch(kWorld, "ZAV_KPDX_NA.XXX"); // another region's

    // Switching on renames every KPDX_ file in the airport folder to .BGL, whatever follows the
    // identifier.
    EXPECT_EQ(ToggleAirport(place, "KPDX (Disabled)"), "KPDX ");
    EXPECT_EQ(namesIn(kAirports), (Names{"KPDX_AP.BGL", "KPDX_BG.BGL", "KPDX_FL.BGL", "KSEA_AP.BGL"}));
    // The bytes are those of the former .XXX file, so the .BGL already there was replaced, not
    // kept.
    EXPECT_EQ(readFile(std::string(kAirports) + "/KPDX_FL.BGL"), "KPDX_FL.XXX");
    // Only the world file of the place's region EU switches; the NA one stays as it was.
    EXPECT_EQ(namesIn(kWorld), (Names{"ZAV_KPDX_EU.BGL", "ZAV_KPDX_NA.XXX"}));

    // And off again: the state comes from the files, not from the item's text.
    EXPECT_EQ(ToggleAirport(place, "KPDX "), "KPDX (Disabled)");
    EXPECT_EQ(namesIn(kAirports), (Names{"KPDX_AP.XXX", "KPDX_BG.XXX", "KPDX_FL.XXX", "KSEA_AP.BGL"}));
    EXPECT_EQ(namesIn(kWorld), (Names{"ZAV_KPDX_EU.XXX", "ZAV_KPDX_NA.XXX"}));
}

TEST_F(AirportsTest, AnAirportInBothFormsIsListedTwiceAndEitherItemSwitchesItOff)
{
    touch(kAirports, "KSEA_AP.BGL");
    touch(kAirports, "KSEA_AP.XXX");
    EXPECT_EQ(sortedItems(), (Names{"KSEA ", "KSEA (Disabled)"}));

    // The disabled item switches the airport off too: the .BGL is renamed over the .XXX, so the
    // item still reads Disabled.
    EXPECT_EQ(ToggleAirport(place, "KSEA (Disabled)"), "KSEA (Disabled)");
    EXPECT_EQ(namesIn(kAirports), Names{"KSEA_AP.XXX"});
    // The surviving .XXX holds the former .BGL's bytes.
    EXPECT_EQ(readFile(std::string(kAirports) + "/KSEA_AP.XXX"), "KSEA_AP.BGL");
}

TEST_F(AirportsTest, LowerCaseFilesAreSwitchedUnderTheUpperCasedIdentifier)
{
    touch(kAirports, "kbfi_ap.bgl");
    touch(kAirports, "kbfi_ex.bgl");
    touch(kWorld, "zav_kbfi_eu.bgl");
    // The upper-cased identifier finds the lower-case files, and the renamed files come out
    // upper-cased, in the world folder as well.
    EXPECT_EQ(ToggleAirport(place, "KBFI "), "KBFI (Disabled)");
    EXPECT_EQ(namesIn(kAirports), (Names{"KBFI_AP.XXX", "KBFI_EX.XXX"}));
    EXPECT_EQ(namesIn(kWorld), Names{"ZAV_KBFI_EU.XXX"});
}

// Stopped at any file step, a switch leaves the list showing where the user started, and pressing
// the button again on that item ends where an uninterrupted switch ends.
TEST_F(AirportsTest, AKilledSwitchIsFinishedByPressingAgain)
{
    struct Direction
    {
        // The extension the files start with.
        const char* from;
        // The single item listed in that starting state.
        const char* item;
    };
    for (const Direction& d : {Direction{".XXX", "KPDX (Disabled)"}, Direction{".BGL", "KPDX "}}) {
        SCOPED_TRACE(d.item);
        // Each direction starts from an empty simulator folder.
        std::filesystem::remove_all(host("sim"));
        for (const char* name : {"KPDX_AP", "KPDX_BG", "KPDX_FL", "KPDX_EX"})
            touch(kAirports, name + std::string(d.from));
        touch(kWorld, "ZAV_KPDX_EU" + std::string(d.from));

        const testsupport::KillHarness harness(host("sim"));
        // Each press lists the items afresh, so after a kill it presses whatever the list then
        // shows.
        const auto press = [&] {
            const Names items = AirportItems(place);
            ASSERT_EQ(items.size(), 1u);
            ToggleAirport(place, items[0]);
        };
        ASSERT_EQ(harness.run(press, 0), testsupport::KillHarness::Outcome::Completed);
        // The tree after an uninterrupted run is the target every resumed run must reach.
        const testsupport::Tree after = testsupport::snapshotTree(host("sim"));
        using Outcome = testsupport::KillHarness::Outcome;
        const int killed = harness.killBeforeEachStep(press, [&](int step, Outcome outcome) {
            // Runs that complete without being killed need no further check.
            if (outcome == Outcome::Completed)
                return;
            ASSERT_EQ(outcome, Outcome::Killed) << "step " << step;
            EXPECT_EQ(sortedItems(), Names{d.item}) << "killed before step " << step;
            ASSERT_EQ(harness.run(press, 0), Outcome::Completed);
            EXPECT_EQ(testsupport::snapshotTree(host("sim")), after) << "pressed again after step " << step;
        });
        // The number of runs stopped before a step must reach four.
        EXPECT_GE(killed, 4);
    }
}

TEST_F(AirportsTest, AFileThatCannotBeRenamedIsNamedAndTheItemShowsTheFiles)
{
    for (const char* name : {"KPDX_AP.XXX", "KPDX_BG.XXX", "KPDX_FL.XXX"})
        touch(kAirports, name);
    // A folder in the way of the new name: neither deleted nor renamed over.
    touch(std::string(kAirports) + "/KPDX_BG.BGL", "inside");

    std::string failed;
    // The switch stops short: the item stays Disabled, and failed names the file that could not
    // move, in Windows form with its old extension.
    EXPECT_EQ(ToggleAirport(place, "KPDX (Disabled)", &failed), "KPDX (Disabled)");
    EXPECT_EQ(failed, win(std::string(kAirports) + "/KPDX_BG") + ".XXX");
    // KPDX_FL moved, while KPDX_AP and KPDX_BG stay .XXX beside the blocking folder.
    EXPECT_EQ(namesIn(kAirports), (Names{"KPDX_AP.XXX", "KPDX_BG.BGL", "KPDX_BG.XXX", "KPDX_FL.BGL"}));

    // Once the way is clear, the same item finishes the switch and reports nothing.
    std::filesystem::remove_all(host(std::string(kAirports) + "/KPDX_BG.BGL"));
    EXPECT_EQ(ToggleAirport(place, "KPDX (Disabled)", &failed), "KPDX ");
    // A successful switch leaves failed empty.
    EXPECT_EQ(failed, "");
    EXPECT_EQ(namesIn(kAirports), (Names{"KPDX_AP.BGL", "KPDX_BG.BGL", "KPDX_FL.BGL"}));
}

TEST_F(AirportsTest, ATextThatNamesNoAirportChangesNothing)
{
    touch(kAirports, "KSEA_AP.BGL");
    // A text without the trailing blank, an empty text, and texts holding a backslash name no
    // airport.
    for (const char* text : {"KSEA", "", "..\\KSEA ", "a\\b "})
        EXPECT_FALSE(ToggleAirport(place, text).has_value()) << text;
    // Nothing in the folder was renamed by any of those texts.
    EXPECT_EQ(namesIn(kAirports), Names{"KSEA_AP.BGL"});
}

} // namespace
