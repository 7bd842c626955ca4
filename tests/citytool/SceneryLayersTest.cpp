/*
 * Tests the scenery layer switches, which turn a scenery file on or off by renaming it between a
 * .BGL and an .XXX extension. SetSceneryFileActive is tested alone on one file. ApplyBaseLayer,
 * ApplyLibraryLayer and ApplyAirportVersion switch groups of the product's files in the region's
 * scenery folder; for an airport's base layer this includes the product's tile in the World
 * scenery folder. They then write the layer's status to the product's .CFG in the region's product
 * folder and update the document's options. The tests read each folder back as a sorted name list.
 * Several use the kill harness to stop a switch part-way and check that re-running or undoing it
 * leaves a consistent set.
 */
#include "CityFixture.h"

#include "citytool/SceneryLayers.h"
#include "support/KillHarness.h"
#include "support/ScriptedDesktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace citytool;
using Names = std::vector<std::string>;

namespace {

class SceneryLayersTest : public CityFixture
{
protected:
    // The names in a folder, sorted.
    Names namesIn(const std::string& rel) const
    {
        // directory_iterator gives no set order, so the names are sorted before comparing with
        // literal lists. Sub-folders are listed too, which lets tests see stuck or nested folders.
        Names names;
        for (const auto& entry : std::filesystem::directory_iterator(host(rel)))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    Names regionScenery() const { return namesIn("FSX/Scenery/TamberlinMetro/Scenery"); }

    // The config is named after the product, KM. Its bytes are compared whole, so key order and
    // \r\n endings matter.
    void writeProductFile(const std::string& bytes) const { writeFile(regionFile("Metro", "KM.CFG"), bytes); }
    std::string productFileBytes() const { return readFile(regionFile("Metro", "KM.CFG")); }
};

// before lists the files created in folder S beside other.BGL, which must never change. after is
// the sorted listing.
struct SwitchCase
{
    const char* name;
    Names before;
    bool active;
    Names after;
};

class SetSceneryFileActiveTest : public SceneryLayersTest, public ::testing::WithParamInterface<SwitchCase>
{
};

TEST_P(SetSceneryFileActiveTest, RenamesTheSourceOrDropsItWhenTheTargetExists)
{
    writeFile("S/other.BGL", "");
    for (const std::string& f : GetParam().before)
        writeFile("S/" + f, f);

    // With prefix KM and name Base, the one file switched is KMBase: .BGL when active and .XXX
    // when not.
    SetSceneryFileActive(win("S"), "KM", "Base", GetParam().active);

    EXPECT_EQ(namesIn("S"), GetParam().after);
}

// When both forms exist, the file already in the wanted form stays and the source is dropped. For
// example, activating with KMBase.BGL and KMBase.XXX leaves only KMBase.BGL. A missing file is not
// an error and creates nothing.
INSTANTIATE_TEST_SUITE_P(
    Switches, SetSceneryFileActiveTest,
    ::testing::Values(
        SwitchCase{"Activate", {"KMBase.XXX"}, true, {"KMBase.BGL", "other.BGL"}},
        SwitchCase{"Deactivate", {"KMBase.BGL"}, false, {"KMBase.XXX", "other.BGL"}},
        SwitchCase{"BothFormsActivating", {"KMBase.BGL", "KMBase.XXX"}, true, {"KMBase.BGL", "other.BGL"}},
        SwitchCase{"BothFormsDeactivating", {"KMBase.BGL", "KMBase.XXX"}, false, {"KMBase.XXX", "other.BGL"}},
        SwitchCase{"AlreadyThere", {"KMBase.BGL"}, true, {"KMBase.BGL", "other.BGL"}},
        SwitchCase{"Missing", {}, true, {"other.BGL"}}),
    [](const auto& param) { return std::string(param.param.name); });

// The base layer owns the base, house, tree, object-exclusion and flatten files, the airport's
// _AP, _EX and _BG files, the photo tiles and the product's TB_ tile in World. KMLibLarge belongs
// to the Large library layer and TB_Other to no product, so both must stay. KM_PHOTO_AP starts as
// .XXX to show the other apron is not touched.
TEST_F(SceneryLayersTest, BaseLayerOfAnAirportSwitchesItsFilesTilesAndVectorApronAndRecordsTheStatus)
{
    writeProductFile("[Settings]\r\nScenery=KM\r\nAirport=Y\r\n[Status]\r\nBase=Y\r\nLarge=Y\r\n");
    touchAll({sceneryFile("Metro", "KMBase.BGL"), sceneryFile("Metro", "KMHouse.BGL"),
              sceneryFile("Metro", "KMTree.BGL"), sceneryFile("Metro", "KMObjExcl.BGL"),
              sceneryFile("Metro", "KMFlatten.BGL"), sceneryFile("Metro", "KM_AP.BGL"),
              sceneryFile("Metro", "KM_EX.BGL"), sceneryFile("Metro", "KM_BG.BGL"),
              sceneryFile("Metro", "KM_PHOTO_AP.XXX"), sceneryFile("Metro", "KMLibLarge.BGL"),
              sceneryFile("Metro", "KMPhoto000001.BGL"), sceneryFile("Metro", "KMPhoto000002.BGL"),
              worldFile("TB_KM.BGL"), worldFile("TB_Other.BGL")});
    choose("Metro", "KM");

    EXPECT_EQ(ApplyBaseLayer(doc(), false, m_desktop), 0);

    EXPECT_EQ(regionScenery(), (Names{"KMBase.XXX", "KMFlatten.XXX", "KMHouse.XXX", "KMLibLarge.BGL",
                                      "KMObjExcl.XXX", "KMPhoto000001.XXX", "KMPhoto000002.XXX", "KMTree.XXX",
                                      "KM_AP.XXX", "KM_BG.XXX", "KM_EX.XXX", "KM_PHOTO_AP.XXX"}));
    EXPECT_EQ(namesIn("FSX/Scenery/World/Scenery"), (Names{"TB_KM.XXX", "TB_Other.BGL"}));
    EXPECT_EQ(productFileBytes(),
              "[Settings]\r\nScenery=KM\r\nAirport=Y\r\n[Status]\r\nBase=N\r\nLarge=Y\r\n");
    // Turning off sets the base box, layers[0], to false and writes Base=N, and Large keeps its
    // place after it.
    EXPECT_FALSE(doc().options.layers[0]);

    // On again: the vector apron comes back whatever version had been chosen.
    EXPECT_EQ(ApplyBaseLayer(doc(), true, m_desktop), 0);
    EXPECT_EQ(regionScenery(), (Names{"KMBase.BGL", "KMFlatten.BGL", "KMHouse.BGL", "KMLibLarge.BGL",
                                      "KMObjExcl.BGL", "KMPhoto000001.BGL", "KMPhoto000002.BGL", "KMTree.BGL",
                                      "KM_AP.BGL", "KM_BG.BGL", "KM_EX.BGL", "KM_PHOTO_AP.XXX"}));
    // After the round trip the file still holds its original bytes, so it was renamed back rather
    // than recreated.
    EXPECT_EQ(readFile(sceneryFile("Metro", "KMBase.BGL")), sceneryFile("Metro", "KMBase.BGL"));
    EXPECT_EQ(productFileBytes(),
              "[Settings]\r\nScenery=KM\r\nAirport=Y\r\n[Status]\r\nBase=Y\r\nLarge=Y\r\n");
    EXPECT_TRUE(m_desktop.shown().empty());
    EXPECT_EQ(m_desktop.busyDepth(), 0);
}

// Airport is compared case-sensitively. With "y", the base file switches but the _AP, _EX and _BG
// files and the World tile stay as they were.
TEST_F(SceneryLayersTest, BaseLayerOfASeaportLeavesAirportFilesAlone)
{
    writeProductFile("[Settings]\r\nScenery=KM\r\nAirport=y\r\n");
    touchAll({sceneryFile("Metro", "KMBase.BGL"), sceneryFile("Metro", "KM_AP.BGL"),
              sceneryFile("Metro", "KM_EX.BGL"), sceneryFile("Metro", "KM_BG.BGL"), worldFile("TB_KM.BGL")});
    choose("Metro", "KM", "y");

    ApplyBaseLayer(doc(), false, m_desktop);

    EXPECT_EQ(regionScenery(), (Names{"KMBase.XXX", "KM_AP.BGL", "KM_BG.BGL", "KM_EX.BGL"}));
    EXPECT_EQ(namesIn("FSX/Scenery/World/Scenery"), (Names{"TB_KM.BGL"}));
}

// Turning on with both apron forms present keeps KM_AP.BGL with its own bytes and drops the .XXX.
TEST_F(SceneryLayersTest, BaseLayerWithBothFormsOfTheApronKeepsTheActiveOne)
{
    writeProductFile("[Settings]\r\nScenery=KM\r\nAirport=Y\r\n");
    touchAll({sceneryFile("Metro", "KM_AP.BGL"), sceneryFile("Metro", "KM_AP.XXX")});
    choose("Metro", "KM");

    ApplyBaseLayer(doc(), true, m_desktop);

    EXPECT_EQ(regionScenery(), (Names{"KM_AP.BGL"}));
    EXPECT_EQ(readFile(sceneryFile("Metro", "KM_AP.BGL")), sceneryFile("Metro", "KM_AP.BGL"));
}

// Worked example: the stem KMPhoto_x_000000002 ends in the eleven characters x_000000002, so
// KMx_000000002 is switched while the longer file stays. For KMPhoto000001 the last eleven
// characters are Photo000001, so the tile names itself. KMXPhoto000003 does not start with KM
// followed by Photo, so it is not a tile.
TEST_F(SceneryLayersTest, PhotoTilesAreNamedByTheProductAndTheLastElevenCharacters)
{
    writeProductFile("[Settings]\r\nScenery=KM\r\nAirport=N\r\n");
    // A longer tile name switches the file its last eleven characters name, not itself; a
    // name that only begins like a tile of another product is not one.
    touchAll({sceneryFile("Metro", "KMPhoto000001.BGL"), sceneryFile("Metro", "KMPhoto_x_000000002.BGL"),
              sceneryFile("Metro", "KMx_000000002.BGL"), sceneryFile("Metro", "KMXPhoto000003.BGL")});
    choose("Metro", "KM", "N");

    ApplyBaseLayer(doc(), false, m_desktop);

    EXPECT_EQ(regionScenery(), (Names{"KMPhoto000001.XXX", "KMPhoto_x_000000002.BGL", "KMXPhoto000003.BGL",
                                      "KMx_000000002.XXX"}));
}

TEST_F(SceneryLayersTest, ATileNameThatWouldLeaveTheFolderIsSkipped)
{
    if (!testsupport::hostNamesAreAnyBytes())
        GTEST_SKIP() << "Windows names hold no backslash";
    writeProductFile("[Settings]\r\nScenery=KM\r\nAirport=N\r\n");
    // One name on the host; its last eleven characters, joined to the product, would climb out
    // of the scenery folder through its sub-folder KM.
    touchAll({"FSX/Scenery/TamberlinMetro/Evil.BGL", sceneryFile("Metro", "KMPhoto000001.BGL")});
    std::filesystem::create_directories(host(sceneryFile("Metro", "KM")));
    // The stem's last eleven characters are \..\..\Evil, so the joined name would be
    // KM\..\..\Evil. The KM folder exists so that path would resolve through it to Evil.BGL two
    // levels up.
    const std::string hostile = "KMPhoto\\..\\..\\Evil.BGL";
    std::ofstream(host(sceneryFile("Metro", "")) / hostile) << 'x';
    choose("Metro", "KM", "N");

    ApplyBaseLayer(doc(), false, m_desktop);

    // The real tile is still switched, while the hostile file, the KM folder and the outside
    // Evil.BGL all stay as they were.
    EXPECT_EQ(regionScenery(), (Names{"KM", "KMPhoto000001.XXX", hostile}));
    EXPECT_TRUE(exists("FSX/Scenery/TamberlinMetro/Evil.BGL"));
}

TEST_F(SceneryLayersTest, ASwitchCutShortIsCompletedByTheSameCommand)
{
    // What a kill during a switch off leaves: some files renamed, the status not yet written.
    writeProductFile("[Settings]\r\nScenery=KM\r\nAirport=Y\r\n[Status]\r\nBase=Y\r\n");
    touchAll({sceneryFile("Metro", "KMBase.XXX"), sceneryFile("Metro", "KMHouse.XXX"),
              sceneryFile("Metro", "KMTree.BGL"), sceneryFile("Metro", "KMPhoto000001.XXX"),
              sceneryFile("Metro", "KMPhoto000002.BGL")});
    choose("Metro", "KM");

    // Files already .XXX are not an error. Only those still .BGL are renamed, and Base=N is then
    // written.
    ApplyBaseLayer(doc(), false, m_desktop);

    EXPECT_EQ(regionScenery(),
              (Names{"KMBase.XXX", "KMHouse.XXX", "KMPhoto000001.XXX", "KMPhoto000002.XXX", "KMTree.XXX"}));
    EXPECT_EQ(productFileBytes(), "[Settings]\r\nScenery=KM\r\nAirport=Y\r\n[Status]\r\nBase=N\r\n");
}

TEST_F(SceneryLayersTest, ASwitchKilledMidwayIsCompletedByTheSameCommand)
{
    writeProductFile("[Settings]\r\nScenery=KM\r\nAirport=Y\r\n[Status]\r\nBase=Y\r\n");
    writeFile(sceneryFile("Metro", "KMBase.BGL"), "");
    // 400 tiles give the sweep many file steps, so the kill requested below falls among them.
    constexpr int kPhotoTiles = 400;
    for (int i = 0; i < kPhotoTiles; ++i) {
        char name[32];
        // Six-digit padding gives stems like KMPhoto000001, whose last eleven characters name the
        // tile itself.
        std::snprintf(name, sizeof name, "KMPhoto%06d.BGL", i);
        std::ofstream(host(sceneryFile("Metro", name)));
    }
    choose("Metro", "KM");

    // Killed well into the sweep: the base file goes first, so it is switched by then, and some of
    // the tiles are, but not all.
    const auto outcome = testsupport::KillHarness(root()).run(
        [&] {
            testsupport::ScriptedDesktop desktop;
            ApplyBaseLayer(doc(), false, desktop);
        },
        200);
    ASSERT_EQ(outcome, testsupport::KillHarness::Outcome::Killed);
    ASSERT_TRUE(exists(sceneryFile("Metro", "KMBase.XXX")));
    const Names before = regionScenery();
    // The base file plus 400 tiles makes 401 files. More than one .XXX means at least one tile was
    // switched, and fewer than 401 means at least one was not.
    const auto switched = std::count_if(before.begin(), before.end(),
                                        [](const std::string& name) { return name.ends_with(".XXX"); });
    EXPECT_GT(switched, 1) << "killed before the sweep reached the tiles";
    EXPECT_LT(switched, kPhotoTiles + 1) << "killed after the sweep";

    // The same off command completes the sweep: every file ends .XXX and Base=N is recorded.
    EXPECT_EQ(ApplyBaseLayer(doc(), false, m_desktop), 0);

    for (const std::string& name : regionScenery())
        EXPECT_TRUE(name.ends_with(".XXX")) << name;
    EXPECT_EQ(regionScenery().size(), std::size_t{kPhotoTiles + 1});
    EXPECT_EQ(productFileBytes(), "[Settings]\r\nScenery=KM\r\nAirport=Y\r\n[Status]\r\nBase=N\r\n");
}

TEST_F(SceneryLayersTest, ALayerSwitchKilledAnywhereIsUndoneToTheFilesBefore)
{
    writeProductFile("[Settings]\r\nScenery=KM\r\nAirport=Y\r\n[Status]\r\nBase=Y\r\n");
    touchAll({sceneryFile("Metro", "KMBase.BGL"), sceneryFile("Metro", "KM_AP.BGL"),
              sceneryFile("Metro", "KMPhoto000001.BGL"), sceneryFile("Metro", "KMPhoto000002.BGL")});
    choose("Metro", "KM");
    // The helper returns an empty string when it finds no fault. The test expects that for a base
    // switch killed at any point and then undone from the History folder under the key Base.
    EXPECT_EQ(testsupport::KillHarness(root()).undoAfterKillFaults(
                  root() / "History", "Base",
                  [&] {
                      testsupport::ScriptedDesktop desktop;
                      EXPECT_EQ(ApplyBaseLayer(doc(), false, desktop), 0);
                  }),
              "");
}

// Each library box has its layer, the file suffix after the product prefix, and its status key.
struct LibraryCase
{
    Layer layer;
    const char* file;
    const char* key;
};

class LibraryLayerTest : public SceneryLayersTest, public ::testing::WithParamInterface<LibraryCase>
{
};

// Only the library's own file switches, and KMBase.BGL stays. The key is appended after Base=Y
// because the file had no line for it. The option's index is the Layer's value.
TEST_P(LibraryLayerTest, SwitchesItsOneFileAndRecordsItsKey)
{
    const LibraryCase& c = GetParam();
    writeProductFile("[Status]\r\nBase=Y\r\n");
    touchAll({sceneryFile("Metro", std::string("KM") + c.file + ".BGL"), sceneryFile("Metro", "KMBase.BGL")});
    choose("Metro", "KM");

    EXPECT_EQ(ApplyLibraryLayer(doc(), c.layer, false, m_desktop), 0);

    EXPECT_EQ(regionScenery(), (Names{"KMBase.BGL", std::string("KM") + c.file + ".XXX"}));
    EXPECT_EQ(productFileBytes(), std::string("[Status]\r\nBase=Y\r\n") + c.key + "=N\r\n");
    EXPECT_FALSE(doc().options.layers[static_cast<std::size_t>(c.layer)]);
}

INSTANTIATE_TEST_SUITE_P(Boxes, LibraryLayerTest,
                         ::testing::Values(LibraryCase{Layer::Large, "LibLarge", "Large"},
                                           LibraryCase{Layer::Med, "LibMedium", "Med"},
                                           LibraryCase{Layer::Small, "LibSmall", "Small"}),
                         [](const auto& param) { return std::string(param.param.key); });

TEST_F(SceneryLayersTest, AStatusThatCannotBeWrittenIsReported)
{
    writeProductFile("[Status]\r\nLarge=Y\r\n");
    // A read-only config makes the status write fail, which gives -1 and one error naming the
    // config file.
    std::filesystem::permissions(host(regionFile("Metro", "KM.CFG")), std::filesystem::perms::owner_read);
    touchAll({sceneryFile("Metro", "KMLibLarge.BGL")});
    choose("Metro", "KM");

    EXPECT_EQ(ApplyLibraryLayer(doc(), Layer::Large, false, m_desktop), -1);

    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text, "Error opening file " + win(regionFile("Metro", "KM.CFG")));
    EXPECT_EQ(m_desktop.messages()[0].icon, platform::Icon::Error);
}

// With an empty product, none of the three commands switches files named without a prefix, and
// none creates a config named just ".CFG".
TEST_F(SceneryLayersTest, NoProductChosenSwitchesNothing)
{
    touchAll({sceneryFile("Metro", "Base.BGL"), sceneryFile("Metro", "LibLarge.BGL")});
    choose("Metro", "");

    ApplyBaseLayer(doc(), false, m_desktop);
    ApplyLibraryLayer(doc(), Layer::Large, false, m_desktop);
    ApplyAirportVersion(doc(), AirportVersion::Photo, m_desktop);

    EXPECT_EQ(regionScenery(), (Names{"Base.BGL", "LibLarge.BGL"}));
    EXPECT_FALSE(exists(regionFile("Metro", ".CFG")));
}

// A file that cannot be switched: a folder of its name that the platform neither deletes nor
// renames over. The switch says so once, the status stays, and the box shows the files.
struct StuckCase
{
    const char* name;
    Names files;          // plain files below the region's scenery folder
    const char* stuck;    // a folder there, named as a scenery file
    const char* reported; // the file the message names
    // apply runs the command under test. shown reads back the option the control displays, which
    // must still match the files left active.
    std::function<int(CKRDoc&, platform::Desktop&)> apply;
    Names after; // the scenery folder afterwards
    std::function<bool(const Options&)> shown;
};

class StuckFileTest : public SceneryLayersTest, public ::testing::WithParamInterface<StuckCase>
{
};

TEST_P(StuckFileTest, IsReportedOnceAndTheControlShowsTheFiles)
{
    const StuckCase& c = GetParam();
    writeProductFile("[Status]\r\nBase=Y\r\nLarge=Y\r\n");
    for (const std::string& f : c.files)
        writeFile(sceneryFile("Metro", f), f);
    writeFile(sceneryFile("Metro", std::string(c.stuck) + "/inside"), "x");
    choose("Metro", "KM");
    // The options start as the files are: base and Large on, and the vector apron chosen. After
    // the failure, the config and these options are unchanged.
    doc().options.layers = {true, true, false, false};
    doc().options.airportVersion = AirportVersion::Vector;

    EXPECT_EQ(c.apply(doc(), m_desktop), -1);

    EXPECT_EQ(regionScenery(), c.after);
    EXPECT_EQ(productFileBytes(), "[Status]\r\nBase=Y\r\nLarge=Y\r\n");
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text, "Error renaming file " + win(sceneryFile("Metro", c.reported)));
    EXPECT_EQ(m_desktop.messages()[0].icon, platform::Icon::Error);
    EXPECT_TRUE(c.shown(doc().options));
    EXPECT_EQ(m_desktop.busyDepth(), 0);
}

// Base: the stuck KMBase.BGL is reported once, yet the house and tree files still switch. Apron:
// the stuck KM_AP.XXX folder blocks turning KM_AP.BGL off, so KM_PHOTO_AP stays .XXX, which shows
// the chosen apron is turned on only after the other is off.
INSTANTIATE_TEST_SUITE_P(
    Switches, StuckFileTest,
    ::testing::Values(StuckCase{"Base",
                                {"KMBase.XXX", "KMHouse.BGL", "KMTree.BGL"},
                                "KMBase.BGL",
                                "KMBase.BGL",
                                [](CKRDoc& d, platform::Desktop& ui) { return ApplyBaseLayer(d, false, ui); },
                                {"KMBase.BGL", "KMBase.XXX", "KMHouse.XXX", "KMTree.XXX"},
                                [](const Options& o) { return o.layers[0]; }},
                      StuckCase{"Library",
                                {"KMLibLarge.XXX"},
                                "KMLibLarge.BGL",
                                "KMLibLarge.BGL",
                                [](CKRDoc& d, platform::Desktop& ui) {
                                    return ApplyLibraryLayer(d, Layer::Large, false, ui);
                                },
                                {"KMLibLarge.BGL", "KMLibLarge.XXX"},
                                [](const Options& o) { return o.layers[1]; }},
                      StuckCase{"Apron",
                                {"KM_AP.BGL", "KM_PHOTO_AP.XXX"},
                                "KM_AP.XXX",
                                "KM_AP.BGL",
                                [](CKRDoc& d, platform::Desktop& ui) {
                                    return ApplyAirportVersion(d, AirportVersion::Photo, ui);
                                },
                                {"KM_AP.BGL", "KM_AP.XXX", "KM_PHOTO_AP.XXX"},
                                [](const Options& o) { return o.airportVersion == AirportVersion::Vector; }}),
    [](const auto& param) { return std::string(param.param.name); });

// Pairing each result with its origin shows whether a file was renamed from its other form or kept
// as it was.
struct VersionCase
{
    const char* name;
    AirportVersion version;
    Names before;
    // Each file afterwards with the name of the file whose bytes it holds.
    std::vector<std::pair<std::string, std::string>> after;
};

class AirportVersionTest : public SceneryLayersTest, public ::testing::WithParamInterface<VersionCase>
{
};

TEST_P(AirportVersionTest, DeactivatesTheOtherApronThenActivatesTheChosenOneReplacingStaleCopies)
{
    for (const std::string& f : GetParam().before)
        writeFile(sceneryFile("Metro", f), f);
    choose("Metro", "KM");

    // Unlike the base layer, which keeps the active form, these cases expect the renamed file to
    // replace a stale copy of its target. A chosen apron with no files is skipped without a
    // message.
    ApplyAirportVersion(doc(), GetParam().version, m_desktop);

    Names names;
    for (const auto& [name, origin] : GetParam().after) {
        names.push_back(name);
        EXPECT_EQ(readFile(sceneryFile("Metro", name)), origin) << name;
    }
    // Each case lists after in sorted order, so it can be compared with the sorted folder listing.
    EXPECT_EQ(regionScenery(), names);
    EXPECT_TRUE(m_desktop.shown().empty());
}

// VectorReplacingStaleCopies: KM_PHOTO_AP.BGL is renamed over KM_PHOTO_AP.XXX, then KM_AP.XXX over
// KM_AP.BGL. AlreadyChosen leaves both files and their bytes as they were.
INSTANTIATE_TEST_SUITE_P(
    Versions, AirportVersionTest,
    ::testing::Values(VersionCase{"Photo",
                                  AirportVersion::Photo,
                                  {"KM_AP.BGL", "KM_PHOTO_AP.XXX"},
                                  {{"KM_AP.XXX", "KM_AP.BGL"}, {"KM_PHOTO_AP.BGL", "KM_PHOTO_AP.XXX"}}},
                      VersionCase{"VectorReplacingStaleCopies",
                                  AirportVersion::Vector,
                                  {"KM_AP.BGL", "KM_AP.XXX", "KM_PHOTO_AP.BGL", "KM_PHOTO_AP.XXX"},
                                  {{"KM_AP.BGL", "KM_AP.XXX"}, {"KM_PHOTO_AP.XXX", "KM_PHOTO_AP.BGL"}}},
                      VersionCase{"PhotoWithoutPhotoFiles",
                                  AirportVersion::Photo,
                                  {"KM_AP.BGL"},
                                  {{"KM_AP.XXX", "KM_AP.BGL"}}},
                      VersionCase{"AlreadyChosen",
                                  AirportVersion::Vector,
                                  {"KM_AP.BGL", "KM_PHOTO_AP.XXX"},
                                  {{"KM_AP.BGL", "KM_AP.BGL"}, {"KM_PHOTO_AP.XXX", "KM_PHOTO_AP.XXX"}}}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
