/*
 * Checks how a terrain feature is judged active and how it is switched on or off, inside a
 * simulator tree that SceneryFixture lays out. A feature with a prefix is decided by its files in
 * the region folder, looked up cell by cell: a .BGL name counts as active and a .XXX name as
 * inactive. A feature without a prefix is decided by its area's Active flag in SCENERY.CFG.
 * ToggleFeature renames those files or rewrites that flag, and updates the CurrentFeature it is
 * given. QuickEnableDisable switches a whole region's areas and layer files after asking a
 * question, and each test inspects folder listings, file bytes and what the fixture's desktop
 * recorded.
 */
#include "SceneryFixture.h"

#include "platform/ProfileString.h"
#include "terraintool/FeatureActivation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace terraintool;
using Names = std::vector<std::string>;

namespace {

// Path inside the fixture's tree. readFile reads the library through it, and host() gives the real
// file whose owner write permission two tests remove so that writing it fails.
constexpr const char* kSceneryCfg = "ProgramData/Microsoft/FSX/SCENERY.CFG";

class FeatureActivationTest : public SceneryFixture
{
protected:
    // Builds the CurrentFeature that ToggleFeature works on. The record keeps the folder and
    // prefix as given, while the resolved folder and the active flag come from IsFeatureActive, so
    // each toggle starts from what the files or the library actually hold; for Rdxxx the resolved
    // folder is RdEU.
    CurrentFeature shown(const std::string& folder, const std::string& prefix)
    {
        CurrentFeature feature;
        feature.record.Folder = folder;
        feature.record.Prefix = prefix;
        const FeatureState state = IsFeatureActive(context(), folder, prefix);
        feature.folder = state.folder;
        feature.active = state.active;
        return feature;
    }

    // Reads the Active key of one area section, with the number padded to three digits, so 1 reads
    // Area.001. The default undefined makes a missing section fail any TRUE or FALSE check instead
    // of passing by accident.
    std::string areaActive(int number) const
    {
        char section[16];
        std::snprintf(section, sizeof section, "Area.%03d", number);
        return platform::readProfileString(m_sceneryCfg, section, "Active", "undefined", 79);
    }
};

// One parameter row: the files to create in the RdEU feature folder and whether the feature must
// then be active. Its name also becomes the printed test name.
struct CellCase
{
    const char* name;
    Names files; // in SCENERY/RdEU/SCENERY
    bool active;
};

class FeatureActivationCellTest : public FeatureActivationTest, public ::testing::WithParamInterface<CellCase>
{
};

TEST_P(FeatureActivationCellTest, FirstCellWithFilesDecidesAndBglWinsWithinIt)
{
    // No areas, and cells 12, 34 and 56 in this order.
    layOut({}, {"12", "34", "56"});
    for (const std::string& f : GetParam().files)
        touch(featureDir("RdEU") + "/" + f);

    const FeatureState state = IsFeatureActive(context(), "Rdxxx", "RD");

    EXPECT_EQ(state.active, GetParam().active);
    EXPECT_EQ(state.folder, "RdEU");
    // A result reached through the files shows no message, whichever way it goes.
    EXPECT_TRUE(m_desktop.shown().empty());
}

// The lambda turns each row's name into the printed test name.
INSTANTIATE_TEST_SUITE_P(
    Cells, FeatureActivationCellTest,
    ::testing::Values(CellCase{"BothInFirstCell", {"RD12a.XXX", "RD12b.BGL"}, true},
                      CellCase{"InactiveSecondCell", {"RD34a.XXX", "RD56a.BGL"}, false},
                      CellCase{"InactiveFirstBeatsActiveLater", {"RD12a.XXX", "RD34a.BGL"}, false},
                      CellCase{"ExtensionInAnyCase", {"rd34x.bgl"}, true},
                      CellCase{"OtherExtensionsDoNotCount", {"RD12a.TXT", "RD34a.XXX"}, false}),
    [](const auto& param) { return std::string(param.param.name); });

// XX12a.BGL does not carry the queried prefix, so no cell holds the feature's files and it counts
// as missing.
TEST_F(FeatureActivationTest, MissingFilesAreReportedOnceUnlessThePrefixIsALandclassLayer)
{
    layOut({}, {"12", "34"});
    touch(featureDir("RdEU") + "/XX12a.BGL");

    // For the LM prefix a missing feature stays silent.
    EXPECT_FALSE(IsFeatureActive(context(), "Rdxxx", "LM").active);
    EXPECT_TRUE(m_desktop.shown().empty());

    // For RD the same lookup shows exactly one error box, with the prefix in its title.
    EXPECT_FALSE(IsFeatureActive(context(), "Rdxxx", "RD").active);
    ASSERT_EQ(m_desktop.shown().size(), 1u);
    EXPECT_EQ(m_desktop.shown()[0].text,
              "This feature appears to be missing from your ZAV environment.\n\nPerhaps your environment is "
              "corrupted.\n");
    EXPECT_EQ(m_desktop.shown()[0].title, "RD Feature Not Present");
    EXPECT_EQ(m_desktop.shown()[0].icon, platform::Icon::Error);
}

// With no cells there is nowhere to look, so even an existing RD12a.BGL leaves the feature
// missing.
TEST_F(FeatureActivationTest, EmptyCellListMeansMissingAndRenamesNothing)
{
    layOut({}, {});
    touch(featureDir("RdEU") + "/RD12a.BGL");

    EXPECT_FALSE(IsFeatureActive(context(), "Rdxxx", "RD").active);
    EXPECT_EQ(m_desktop.shown().size(), 1u);
    // SetFeatureFilesState returns how many files it renamed, which here is none.
    EXPECT_EQ(SetFeatureFilesState(m_simRoot, "RdEU", "RD", {}, false), 0);
    EXPECT_EQ(namesIn(featureDir("RdEU")), Names{"RD12a.BGL"});
}

// RD99.BGL lies outside cell 12, the only listed cell, and is never touched. RD12c.XXX is already
// inactive, so switching off renames two files and switching on renames three.
TEST_F(FeatureActivationTest, ToggleSwitchesTheFeaturesFilesOfItsCellsOffAndOnAgain)
{
    layOut({}, {"12"});
    for (const char* f : {"RD12a.BGL", "RD12b.BGL", "RD12c.XXX", "RD99.BGL"})
        touch(featureDir("RdEU") + "/" + f);
    CurrentFeature feature = shown("Rdxxx", "RD");
    ASSERT_TRUE(feature.active);

    // ToggleFeature flips feature.active in place, so the same object can be toggled twice.
    ASSERT_EQ(ToggleFeature(context(), feature, {}), ToggleResult::Done);
    EXPECT_FALSE(feature.active);
    // The fixture's touch leaves the created path as the file's content, so RD12a.XXX still
    // holding the old .BGL path shows a rename rather than a newly written file.
    EXPECT_EQ(namesIn(featureDir("RdEU")), (Names{"RD12a.XXX", "RD12b.XXX", "RD12c.XXX", "RD99.BGL"}));
    // Renaming keeps the bytes.
    EXPECT_EQ(readFile("FSX/" + featureDir("RdEU") + "/RD12a.XXX"), featureDir("RdEU") + "/RD12a.BGL");

    ASSERT_EQ(ToggleFeature(context(), feature, {}), ToggleResult::Done);
    EXPECT_TRUE(feature.active);
    EXPECT_EQ(namesIn(featureDir("RdEU")), (Names{"RD12a.BGL", "RD12b.BGL", "RD12c.BGL", "RD99.BGL"}));
    EXPECT_TRUE(m_desktop.shown().empty());
}

// Both stems must come back byte for byte after a rename off and back on, and RenameLayerFiles
// must do the same for a World layer file.
TEST_F(FeatureActivationTest, NamesOutsideTheCodePageKeepTheirBytesBothWays)
{
    if (!testsupport::hostNamesAreAnyBytes())
        GTEST_SKIP() << "Windows names are UTF-16, never raw bytes";
    // U+0142 (UTF-8, outside Windows-1252) and a byte that is not UTF-8.
    const std::string utf8 = "RD12\xC5\x82", raw = "RD12\xFF";
    layOut({}, {"12"});
    for (const std::string& stem : {utf8, raw})
        touch(featureDir("RdEU") + "/" + stem + ".BGL");
    CurrentFeature feature = shown("Rdxxx", "RD");

    ASSERT_EQ(ToggleFeature(context(), feature, {}), ToggleResult::Done);
    EXPECT_FALSE(feature.active);
    EXPECT_EQ(namesIn(featureDir("RdEU")), (Names{utf8 + ".XXX", raw + ".XXX"}));
    ASSERT_EQ(ToggleFeature(context(), feature, {}), ToggleResult::Done);
    EXPECT_TRUE(feature.active);
    EXPECT_EQ(namesIn(featureDir("RdEU")), (Names{utf8 + ".BGL", raw + ".BGL"}));
    EXPECT_EQ(readFile("FSX/" + featureDir("RdEU") + "/" + raw + ".BGL"),
              featureDir("RdEU") + "/" + raw + ".BGL");

    // The string literal is split because E is a hex digit and would otherwise extend the \x82
    // escape.
    touch("Scenery/World/SCENERY/HW0711\xC5\x82"
          "E.BGL");
    // Area paths use backslashes and lead to the area's SCENERY folder. The region suffix E
    // matches the E before .BGL, and the return counts the one renamed file.
    EXPECT_EQ(RenameLayerFiles(m_simRoot, "Scenery\\World", "E", false), 1);
    EXPECT_EQ(namesIn("Scenery/World/SCENERY"), Names{"HW0711\xC5\x82"
                                                      "E.XXX"});
    EXPECT_EQ(RenameLayerFiles(m_simRoot, "Scenery\\World", "E", true), 1);
    EXPECT_EQ(namesIn("Scenery/World/SCENERY"), Names{"HW0711\xC5\x82"
                                                      "E.BGL"});
}

// With true, the only rename is RD12a.XXX to RD12a.BGL. RD12c.XXX is left alone because its active
// twin already exists, so the count is 1.
TEST_F(FeatureActivationTest, BothNamesPresentStayAsTheyAre)
{
    layOut({}, {"12"});
    for (const char* f : {"RD12a.XXX", "RD12c.BGL", "RD12c.XXX"})
        touch(featureDir("RdEU") + "/" + f);

    EXPECT_EQ(SetFeatureFilesState(m_simRoot, "RdEU", "RD", {"12"}, true), 1);
    EXPECT_EQ(namesIn(featureDir("RdEU")), (Names{"RD12a.BGL", "RD12c.BGL", "RD12c.XXX"}));

    // Switching off cannot rename RD12c.BGL over its inactive twin, so the feature stays active.
    CurrentFeature feature = shown("Rdxxx", "RD");
    ASSERT_EQ(ToggleFeature(context(), feature, {}), ToggleResult::Done);
    EXPECT_TRUE(feature.active);
    EXPECT_EQ(namesIn(featureDir("RdEU")), (Names{"RD12a.XXX", "RD12c.BGL", "RD12c.XXX"}));
    // The inactive twin still holds its own path, so nothing was written over it.
    EXPECT_EQ(readFile("FSX/" + featureDir("RdEU") + "/RD12c.XXX"), featureDir("RdEU") + "/RD12c.XXX");
}

// 150 cells are numbered 1000 to 1149, with files only in the first and the last, so the bar must
// run to the end while only two files change.
TEST_F(FeatureActivationTest, ToggleMovesTheBarPerCellAndSkipsThePauseOfEveryHundredthCell)
{
    std::vector<std::string> cells;
    for (int i = 0; i < 150; ++i)
        cells.push_back(std::to_string(1000 + i));
    layOut({}, cells);
    touch(featureDir("RdEU") + "/RD1000.BGL");
    touch(featureDir("RdEU") + "/RD1149x.BGL");
    CurrentFeature feature = shown("Rdxxx", "RD");

    std::vector<int> positions;
    std::pair<int, int> range;
    // The first callback receives the bar's range, the second each new position.
    envlib::Progress progress{[&](int lo, int hi) {
                                  range = {lo, hi};
                              },
                              [&](int p) { positions.push_back(p); }};
    ASSERT_EQ(ToggleFeature(context(), feature, progress), ToggleResult::Done);

    // The range runs from 0 to the last cell index. Positions go from 1 to 150, one per cell, and
    // a final 0 resets the bar, which makes 151 calls in all.
    EXPECT_EQ(range, std::make_pair(0, 149));
    ASSERT_EQ(positions.size(), 151u);
    EXPECT_EQ(positions.front(), 1);
    EXPECT_EQ(positions[149], 150);
    EXPECT_EQ(positions.back(), 0);
    EXPECT_EQ(m_desktop.pauses(), 149 + 1); // cell 100 goes without, the final reset pauses once
    EXPECT_EQ(namesIn(featureDir("RdEU")), (Names{"RD1000.XXX", "RD1149x.XXX"}));
}

TEST_F(FeatureActivationTest, ToggleIsRefusedWhileTheSimulatorRuns)
{
    layOut({}, {"12"});
    touch(featureDir("RdEU") + "/RD12a.BGL");
    CurrentFeature feature = shown("Rdxxx", "RD");
    m_desktop.setSimulatorRunning(true);

    EXPECT_EQ(ToggleFeature(context(), feature, {}), ToggleResult::Refused);

    EXPECT_TRUE(feature.active);
    EXPECT_EQ(namesIn(featureDir("RdEU")), Names{"RD12a.BGL"});
    ASSERT_EQ(m_desktop.shown().size(), 1u);
    EXPECT_EQ(m_desktop.shown()[0].text,
              "The simulator must be completely terminated before changing settings.\n\n"
              "If you have recently terminated the sim, please wait.\n\n"
              "It may take a few moments for all threads to end after exiting.\n");
    EXPECT_EQ(m_desktop.shown()[0].title, "Warning");
}

// Areas are numbered in layOut order, so QV Water is Area.001 and Other is Area.002. Qvxxxwater
// becomes QvEUwater, which differs in case from the path's QvEUWater, yet the area is still found;
// toggling writes FALSE to that area only.
TEST_F(FeatureActivationTest, FeatureWithoutPrefixIsSwitchedThroughItsArea)
{
    layOut({{"QV Water", "Scenery\\QvEUWater", true}, {"Other", "Scenery\\Other", true}}, {"12"});
    CurrentFeature feature = shown("Qvxxxwater", "");
    ASSERT_TRUE(feature.active);

    ASSERT_EQ(ToggleFeature(context(), feature, {}), ToggleResult::Done);
    EXPECT_FALSE(feature.active);
    EXPECT_EQ(areaActive(1), "FALSE");
    EXPECT_EQ(areaActive(2), "TRUE");
    // Asking again reads the library, so this checks the file and not just the flag held in
    // feature.
    EXPECT_FALSE(IsFeatureActive(context(), "Qvxxxwater", "").active);

    // A feature whose area is not listed stays inactive and changes nothing.
    CurrentFeature unlisted = shown("Nowhere", "");
    EXPECT_FALSE(unlisted.active);
    ToggleFeature(context(), unlisted, {});
    EXPECT_FALSE(unlisted.active);
    EXPECT_TRUE(m_desktop.shown().empty());
}

// The toggle still reports Done, but the failed write leaves feature.active and the file's bytes
// as they were, and puts one error into messages().
TEST_F(FeatureActivationTest, AnAreaSwitchThatCannotBeWrittenSaysSoAndKeepsTheFlag)
{
    layOut({{"QV Water", "Scenery\\QvEUWater", true}}, {"12"});
    CurrentFeature feature = shown("Qvxxxwater", "");
    ASSERT_TRUE(feature.active);
    const std::string before = readFile(kSceneryCfg);
    // Removing owner write makes the library unwritable for the code under test.
    std::filesystem::permissions(host(kSceneryCfg), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);

    ASSERT_EQ(ToggleFeature(context(), feature, {}), ToggleResult::Done);

    EXPECT_TRUE(feature.active) << "the button must not show a state the file does not hold";
    EXPECT_EQ(readFile(kSceneryCfg), before);
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text,
              "Error opening SCENERY.CFG file.\n\nIs FSX Still Running ?\n\nCannot complete configuration.");
    EXPECT_EQ(m_desktop.messages()[0].icon, platform::Icon::Error);
}

// Every folder, prefix and cell name that climbs with .. is refused. SCENERY/RD12a.BGL is a decoy
// that an escaping path would reach, and both it and the feature's own file must keep their names.
TEST_F(FeatureActivationTest, NamesFromTheListsNeverLeadOutOfTheFeatureFolder)
{
    layOut({}, {"12", "..\\..\\RD12"});
    touch("SCENERY/RD12a.BGL");
    touch(featureDir("RdEU") + "/RD12a.BGL");

    for (const char* folder : {"..", "Rd\\..\\..", "."})
        EXPECT_EQ(SetFeatureFilesState(m_simRoot, folder, "RD", m_entries.Cells(), false), 0) << folder;
    EXPECT_EQ(SetFeatureFilesState(m_simRoot, "RdEU", "..\\..\\RD", m_entries.Cells(), false), 0);
    EXPECT_EQ(SetFeatureFilesState(m_simRoot, "RdEU", "RD", {"..\\..\\..\\12"}, false), 0);
    EXPECT_EQ(namesIn("SCENERY"), (Names{"RD12a.BGL", "RdEU", "WORLD"})); // WORLD: the simulator's own
    EXPECT_EQ(namesIn(featureDir("RdEU")), Names{"RD12a.BGL"});

    // A folder of .. finds no feature files and is reported missing once.
    EXPECT_FALSE(IsFeatureActive(context(), "..", "RD").active);
    EXPECT_EQ(m_desktop.shown().size(), 1u);

    // A region file's area folder outside the simulator: Quick Enable/Disable renames nothing there.
    writeFile("victim/SCENERY/RoadsE.BGL", "x");
    // Relative climbs, a drive path and a root-relative path all rename nothing and return 0.
    for (const char* area : {"..\\victim", "Scenery\\..\\..\\victim", "C:\\victim", "\\victim"})
        EXPECT_EQ(RenameLayerFiles(m_simRoot, area, "E", false), 0) << area;
    EXPECT_TRUE(exists("victim/SCENERY/RoadsE.BGL"));
}

// Four active areas plus layer files: two in the urban landclass area, one with a lower-case
// extension in the object area, and three in the World area, where only WorldEU ends in EU.
class QuickEnableDisableTest : public FeatureActivationTest
{
protected:
    void SetUp() override
    {
        FeatureActivationTest::SetUp();
        layOut({{"QV Water", "Scenery\\QvEUWater", true},
                {"QV Roads", "Scenery\\QvEURoads", true},
                {"QV Landclass - Urban", "Scenery\\QvUrban", true},
                {"QV Object Repositioning", "Scenery\\QvObj", true}},
               {"12"});
        for (const char* f : {"Scenery/QvUrban/SCENERY/LcUrbanE.BGL", "Scenery/QvUrban/SCENERY/LcUrbanU.BGL",
                              "Scenery/QvObj/SCENERY/ObjE.bgl", "Scenery/World/SCENERY/WorldEU.BGL",
                              "Scenery/World/SCENERY/WorldE.BGL", "Scenery/World/SCENERY/default.BGL"})
            touch(f);
    }
};

// Disabling writes FALSE to the water and roads areas and leaves the urban landclass area on,
// renaming only LcUrbanE there. It renames ObjE.bgl with an upper-case .XXX and, in World, renames
// only WorldEU. The busy indicator ends at depth 0.
TEST_F(QuickEnableDisableTest, SwitchesAreasAndLayerFilesOfTheRegionBothWays)
{
    m_desktop.expectQuestion("Quenvale X - Ostmark is currently ENABLED.   Would you like to DISABLE it ?",
                             true);
    ASSERT_TRUE(QuickEnableDisable(context()));

    for (int area : {1, 2})
        EXPECT_EQ(areaActive(area), "FALSE") << area;
    EXPECT_EQ(areaActive(3), "TRUE"); // switched by its files instead
    EXPECT_EQ(namesIn("Scenery/QvUrban/SCENERY"), (Names{"LcUrbanE.XXX", "LcUrbanU.BGL"}));
    EXPECT_EQ(namesIn("Scenery/QvObj/SCENERY"), Names{"ObjE.XXX"});
    EXPECT_EQ(namesIn("Scenery/World/SCENERY"), (Names{"WorldE.BGL", "WorldEU.XXX", "default.BGL"}));
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text,
              "Quenvale X - Ostmark has been disabled.  The default FSX scenery will now be displayed !");
    EXPECT_EQ(m_desktop.messages()[0].title, "Warning");
    EXPECT_EQ(m_desktop.messages()[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(m_desktop.busyDepth(), 0);

    // clear() drops the first round's records, so the second message count starts from zero. The
    // expected question is given as a fragment of its text.
    m_desktop.clear();
    m_desktop.expectQuestion("is currently DISABLED.   Would you like to ENABLE it ?", true);
    // Enabling sets every area back to TRUE and every renamed file back to .BGL, and its message
    // carries no title.
    ASSERT_TRUE(QuickEnableDisable(context()));
    for (int area : {1, 2, 3})
        EXPECT_EQ(areaActive(area), "TRUE") << area;
    EXPECT_EQ(namesIn("Scenery/QvUrban/SCENERY"), (Names{"LcUrbanE.BGL", "LcUrbanU.BGL"}));
    EXPECT_EQ(namesIn("Scenery/QvObj/SCENERY"), Names{"ObjE.BGL"});
    EXPECT_EQ(namesIn("Scenery/World/SCENERY"), (Names{"WorldE.BGL", "WorldEU.BGL", "default.BGL"}));
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text, "Quenvale X - Ostmark has been enabled for use !");
    EXPECT_EQ(m_desktop.messages()[0].title, "");
}

// The write fails after the question is answered yes. The call returns false, the library keeps
// its bytes, the only message is the error and the busy indicator is unwound.
TEST_F(QuickEnableDisableTest, AnUnwritableLibrarySaysSoOnceAndNeverThatItSwitched)
{
    const std::string before = readFile(kSceneryCfg);
    std::filesystem::permissions(host(kSceneryCfg), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    m_desktop.expectQuestion("is currently ENABLED", true);
    EXPECT_FALSE(QuickEnableDisable(context()));

    EXPECT_EQ(readFile(kSceneryCfg), before);
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    // rfind with position 0 can only match at the start, so this checks that the message begins
    // with the error text.
    EXPECT_EQ(m_desktop.messages()[0].text.rfind("Error opening SCENERY.CFG file.", 0), 0u);
    EXPECT_EQ(m_desktop.busyDepth(), 0);
}

// An empty suffix and one containing .. rename nothing. A lower-case eu still matches WorldEU, so
// the suffix is compared without regard to case.
TEST_F(QuickEnableDisableTest, LayerFilesNeedARegionSuffix)
{
    EXPECT_EQ(RenameLayerFiles(m_simRoot, "Scenery\\World", "", false), 0);
    EXPECT_EQ(RenameLayerFiles(m_simRoot, "Scenery\\World", "U\\..", false), 0);
    EXPECT_EQ(namesIn("Scenery/World/SCENERY"), (Names{"WorldE.BGL", "WorldEU.BGL", "default.BGL"}));
    EXPECT_EQ(RenameLayerFiles(m_simRoot, "Scenery\\World", "eu", false), 1);
    EXPECT_EQ(namesIn("Scenery/World/SCENERY"), (Names{"WorldE.BGL", "WorldEU.XXX", "default.BGL"}));
}

TEST_F(QuickEnableDisableTest, DeclinedOrWithoutWaterAreaNothingChanges)
{
    const std::string before = readFile(kSceneryCfg);
    m_desktop.expectQuestion("is currently ENABLED", false);
    // A declined question returns false and changes nothing.
    EXPECT_FALSE(QuickEnableDisable(context()));

    m_region = "US"; // no Scenery\QvUSWater: not even a question
    EXPECT_FALSE(QuickEnableDisable(context()));

    // Neither run touched the library or the layer files, or showed a message.
    EXPECT_EQ(readFile(kSceneryCfg), before);
    EXPECT_EQ(namesIn("Scenery/World/SCENERY"), (Names{"WorldE.BGL", "WorldEU.BGL", "default.BGL"}));
    EXPECT_TRUE(m_desktop.messages().empty());
}

} // namespace
