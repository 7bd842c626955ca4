/*
 * Tests for the road, water-texture, wave-effect and quick-select dialogs, run on a demo
 * installation whose TERRAIN.CFG holds the product's entries. Each fixture test registers handlers
 * with ui.onDialog that drive a dialog when it opens, then fires the menu command through run.
 * Afterwards the test reads TERRAIN.CFG back through key, which looks up an entry's section by
 * name on every call. The handlers must be registered before run, because the command opens its
 * dialogs while run is executing. commandDialogs counts from the size that run last recorded. The
 * DlgSel tests build the dialog directly, without the fixture or a command.
 */
#include "envlib/TerrainTable.h"
#include "envlib/ui/CPictureCtrl.h"
#include "platform/FileSystem.h"
#include "platform/ProfileString.h"
#include "support/GuiHelpers.h"
#include "support/QvSetupTest.h"
#include "terraintool/CCDoc.h"
#include "terraintool/RoadSurfaces.h"
#include "terraintool/ui/CCApp.h"
#include "terraintool/ui/CCView.h"
#include "terraintool/ui/CMainFrame.h"
#include "terraintool/ui/DlgRoad.h"
#include "terraintool/ui/DlgSel.h"
#include "terraintool/ui/DlgWText.h"
#include "terraintool/ui/DlgWave.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace terraintool;
using testsupport::click;
using testsupport::ctl;

// Builds an expected Textures value: the day texture five times, each followed by a comma, then
// the night texture. For example, fiveAnd("A", "N") gives "A,A,A,A,A,N".
std::string fiveAnd(const std::string& day, const std::string& night)
{
    std::string value;
    for (int i = 0; i < 5; ++i)
        value += day + ",";
    return value + night;
}

// QvSetup on the demo installation with the product's entries in TERRAIN.CFG; the dialogs of
// the road, water and wave commands are run from the menu.
class TerrainDialogTest : public testsupport::QvSetupTest
{
protected:
    // A fatal failure while building the demo ends SetUp, and gtest then skips the test body. So
    // every test may assume the demo exists.
    void SetUp() override
    {
        QvSetupTest::SetUp();
        demo::DemoOptions options = withoutPictures();
        options.missingAreaLocal.clear();
        options.productEntries = true;
        ASSERT_TRUE(buildDemo(options).ok());
    }

    // Only the first message is streamed, and only when the assertion fails. Failure means the
    // list is not empty, so front() always has an element.
    void startProgram()
    {
        start(demo.productFolderWin);
        ASSERT_FALSE(ui.exitCode());
        ASSERT_TRUE(ui.messages().empty()) << ui.messages().front().text;
    }

    bool run(int command)
    {
        // The dialog count is recorded before the command fires. commandDialogs then returns only
        // the dialogs this command opened, not those from start-up or earlier commands.
        m_dialogsBefore = ui.dialogsRun().size();
        return testsupport::trigger(app->frame()->command(command));
    }
    // The dialogs the last command ran, in order.
    std::vector<std::string> commandDialogs() const
    {
        const auto& all = ui.dialogsRun();
        // Slices the recorded dialog names from the count that run saved. If run was never called,
        // the count is 0 and every dialog is returned.
        return {all.begin() + static_cast<std::ptrdiff_t>(m_dialogsBefore), all.end()};
    }

    // An unreadable file yields "(missing)" rather than failing. Whole-file before/after
    // comparisons then still run and report a difference.
    std::string terrainCfg() const { return platform::readFile(demo.terrainCfg).value_or("(missing)"); }

    // The section number of the entry named `name`.
    int sectionOf(const std::string& name) const
    {
        // The table is reloaded from the folder holding TERRAIN.CFG on every call. Lookups
        // therefore see sections as the command left them, not as they were at start-up.
        envlib::TerrainTable table;
        table.LoadTerrainTable(platform::parentFolder(demo.terrainCfg));
        return table.FindTextureIndex(name);
    }
    std::string key(const std::string& name, const std::string& key) const
    {
        const int section = sectionOf(name);
        // A negative section means the name was not found. The test is flagged but continues, and
        // reads a section numbered from that value.
        EXPECT_GE(section, 0) << name;
        // The default "(absent)" separates a missing key from an empty value. The Effect-removal
        // test relies on this at the end of the file.
        return platform::readProfileString(demo.terrainCfg, "Texture." + std::to_string(section), key,
                                           "(absent)", 999);
    }
    void setKey(const std::string& name, const std::string& key, const std::string& value) const
    {
        // Writes into the entry's "Texture.N" section, with N found by name the same way key finds
        // it. The file is changed before the program reads it only if this is called before
        // startProgram.
        ASSERT_TRUE(platform::writeProfileString(demo.terrainCfg,
                                                 "Texture." + std::to_string(sectionOf(name)), key, value));
    }
    std::string simulatorBridge() const
    {
        // Raw bytes, so comparing it with productBridge proves the command copied that exact file.
        return platform::readFile(SimulatorBridgeTexture(demo.simFolder)).value_or("(missing)");
    }
    std::string productBridge(RoadSurface surface) const
    {
        return platform::readFile(ProductBridgeTexture(demo.productFolderWin, surface)).value_or("(missing)");
    }

private:
    std::size_t m_dialogsBefore = 0;
};

using DlgRoadTest = TerrainDialogTest;

// Shorthand for looking up a radio button of a dialog by control id.
template <class D> QRadioButton* radio(D& dialog, int id)
{
    return ctl<QRadioButton>(&dialog, id);
}

TEST_F(DlgRoadTest, OpensWithTheUrbanEntriesAndOkWritesEveryRoadEntryAndSwapsTheBridge)
{
    startProgram();
    // Each RoadRowDef carries the control ids of one row: concrete and asphalt radios, imprint and
    // night-light boxes. It also carries the row's initial entry name, which is used in failure
    // messages.
    const RoadRowDef& minor = RoadRows()[OneLaneMinor];
    const RoadRowDef& threeUndivided = RoadRows()[ThreeLaneUndivided];
    // Registered before run: the handler runs inside the command when DlgRoad opens. Its EXPECTs
    // are checked there, and the Ok click ends the dialog.
    ui.onDialog<DlgRoad>([&](DlgRoad& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Road Texture Surface Modification"));
        EXPECT_EQ(radio(dialog, threeUndivided.concrete)->text(), QStringLiteral("3 Lane Undivided Roads  "));
        // The demo ships its urban roads in concrete with markings and street lights.
        for (const RoadRowDef& row : RoadRows()) {
            EXPECT_TRUE(radio(dialog, row.concrete)->isChecked()) << row.initialEntry;
            EXPECT_FALSE(radio(dialog, row.asphalt)->isChecked()) << row.initialEntry;
            EXPECT_TRUE(ctl<QCheckBox>(&dialog, row.imprint)->isChecked()) << row.initialEntry;
            EXPECT_TRUE(ctl<QCheckBox>(&dialog, row.nightLight)->isChecked()) << row.initialEntry;
        }
        EXPECT_TRUE(radio(dialog, DlgRoad::BridgeConcrete)->isChecked());

        // Three changes are made: the minor row goes to asphalt, the three-lane undivided row
        // loses its night light, and the bridge goes to asphalt. The checks after run trace each
        // change into TERRAIN.CFG.
        click(radio(dialog, minor.asphalt));
        testsupport::setChecked(ctl<QCheckBox>(&dialog, threeUndivided.nightLight), false);
        click(radio(dialog, DlgRoad::BridgeAsphalt));
        click(ctl<QPushButton>(&dialog, DlgRoad::Ok));
    });
    ASSERT_TRUE(run(CmdRoadSurfaces));
    EXPECT_EQ(commandDialogs(), (std::vector<std::string>{"terraintool::DlgRoad"}));
    EXPECT_TRUE(ui.messages().empty());
    // A busy depth of zero shows every busy state the command entered was left again before it
    // returned.
    EXPECT_EQ(ui.busyDepth(), 0);

    // The urban and rural minor entries get the same day texture from the changed row but
    // different night textures. Layout keys are written along with the textures.
    EXPECT_EQ(key("QV_ROAD_1_B_URBAN_MINOR", "Textures"), fiveAnd("QVAU1A.BMP", "QVCU1AL_LM.BMP"));
    EXPECT_EQ(key("QV_ROAD_1_B_RURAL_MINOR", "Textures"), fiveAnd("QVAU1A.BMP", "QVCU1_LM.BMP"));
    EXPECT_EQ(key("QV_ROAD_1_B_RURAL_MINOR", "Layout"), "7_PLUS_4");
    EXPECT_EQ(key("QV_ROAD_1_B_URBAN_MAJOR", "Layout"), "3_PLUS_4");
    // This row kept concrete, but its night light was unchecked, so only its night texture differs
    // from the demo's.
    EXPECT_EQ(key("QV_ROAD_3_B_URBAN", "Textures"), fiveAnd("QVCU3A.BMP", "QVCU3_LM.BMP"));
    // Rows left alone are written too: the demo's asphalt rural roads follow their urban row.
    EXPECT_EQ(key("QV_ROAD_2_T_RURAL", "Textures"), fiveAnd("QVCD2T.BMP", "QVCD2_LM.BMP"));
    EXPECT_EQ(key("QV_ROAD_1_F_RURAL", "Textures"), fiveAnd("QVCD1.BMP", "QVCD1_LM.BMP"));
    EXPECT_EQ(key("QV_ROAD_RAMP_F", "Textures"), fiveAnd("QVCD1F.BMP", "QVCD1FL_LM.BMP"));
    // The simulator's bridge texture must now be byte-identical to the product's asphalt bridge
    // texture.
    EXPECT_EQ(simulatorBridge(), productBridge(RoadSurface::Asphalt));
}

TEST_F(DlgRoadTest, MissingBridgeTextureWarnsAndCancelWritesNothing)
{
    // Removed before the program starts, so the dialog opens without either bridge radio checked.
    std::filesystem::remove(platform::toHostPath(SimulatorBridgeTexture(demo.simFolder)));
    startProgram();
    const std::string before = terrainCfg();
    ui.onDialog<DlgRoad>([&](DlgRoad& dialog) {
        EXPECT_FALSE(radio(dialog, DlgRoad::BridgeConcrete)->isChecked());
        EXPECT_FALSE(radio(dialog, DlgRoad::BridgeAsphalt)->isChecked());
        click(radio(dialog, RoadRows()[ThreeLaneDivided].asphalt));
        click(ctl<QPushButton>(&dialog, DlgRoad::Cancel));
    });
    // Cancel is clicked inside the handler. The only visible effect must be the error message
    // about the missing bridge, shown once.
    ASSERT_TRUE(run(CmdRoadSurfaces));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, BridgeMissingFromSimulatorMessage());
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Error);
    // Byte comparison of the whole file: Cancel must not rewrite anything, not even unchanged
    // values.
    EXPECT_EQ(terrainCfg(), before);
    EXPECT_EQ(simulatorBridge(), "(missing)");
}

using DlgWTextTest = TerrainDialogTest;

TEST_F(DlgWTextTest, HardWinterAssignsEveryWaterFeatureAndTheDialogStartsAgain)
{
    // The one picture this test looks at: the water texture's, from the product's LCImages folder.
    QImage water(40, 30, QImage::Format_RGB32);
    // A 40 by 30 picture lets the picture control's reported size prove this file was the one
    // loaded.
    water.fill(Qt::blue);
    // The folder is created first because the image is saved into it.
    std::filesystem::create_directories(demo.productFolder / "LCImages");
    ASSERT_TRUE(water.save(
        QString::fromStdString((demo.productFolder / "LCImages" / "FSX000OceanSeaLargeLake.jpg").string()),
        "JPG"));
    startProgram();
    ui.onDialog<DlgWText>([&](DlgWText& dialog) {
        EXPECT_EQ(ctl<envlib::CPictureCtrl>(&dialog, DlgWText::Picture)->pictureSize(), QSize(40, 30));
        auto* combo = ctl<QComboBox>(&dialog, DlgWText::FeatureCombo);
        const QStringList items = testsupport::listTexts(combo);
        EXPECT_EQ(items, (QStringList{
                             QStringLiteral("Flood Plains"), QStringLiteral("Intermittent Streams"),
                             QStringLiteral("Lakes - Dam Areas"), QStringLiteral("Lakes - Large Size"),
                             QStringLiteral("Lakes - Medium Size"), QStringLiteral("Lakes - Small Size"),
                             QStringLiteral("Rivers - Large/Wide"), QStringLiteral("Rivers - Medium/Average"),
                             QStringLiteral("Rivers - Small/Thin")}));
        // The feature added last is the current one.
        EXPECT_EQ(combo->currentText(), QStringLiteral("Flood Plains"));
        EXPECT_EQ(ctl<QLabel>(&dialog, DlgWText::AssignedName)->text(), QStringLiteral("Water"));
        EXPECT_FALSE(ctl<QPushButton>(&dialog, DlgWText::SaveChanges)->isVisible());

        // After Winter Ice, the combo must still hold 9 items. A count of 18 would mean the list
        // was appended to instead of rebuilt. The assigned and displayed labels both move to the
        // texture now assigned to the current feature.
        click(ctl<QPushButton>(&dialog, DlgWText::WinterIce));
        EXPECT_EQ(combo->count(), 9) << "the list is built anew, not added to";
        EXPECT_EQ(ctl<QLabel>(&dialog, DlgWText::AssignedName)->text(),
                  QStringLiteral("Low Sparse Grassland"));
        EXPECT_EQ(ctl<QLabel>(&dialog, DlgWText::DisplayedName)->text(),
                  QStringLiteral("Low Sparse Grassland"));
        click(ctl<QPushButton>(&dialog, DlgWText::Quit));
    });
    ASSERT_TRUE(run(CmdWaterTextures));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(ui.busyDepth(), 0);

    // Hard winter gives small and medium lakes ICE, keeps OCEAN_SEA_LARGE_LAKE_0 on large lakes
    // and small rivers, and gives streams and flood plains LOW_SPARSE_GRASSLAND.
    const std::pair<const char*, const char*> expected[] = {
        {"QV_WATER_LAKE_SMALL", "ICE"},
        {"QV_WATER_LAKE_MEDIUM", "ICE"},
        {"QV_WATER_LAKE_LARGE", "OCEAN_SEA_LARGE_LAKE_0"},
        {"QV_WATER_RIVER_SMALL", "OCEAN_SEA_LARGE_LAKE_0"},
        {"QV_WATER_STREAM_INTERMITTENT", "LOW_SPARSE_GRASSLAND"},
        {"QV_WATER_FLOOD_PLAIN", "LOW_SPARSE_GRASSLAND"},
    };
    for (const auto& [name, textures] : expected)
        EXPECT_EQ(key(name, "Textures"), textures) << name;
}

TEST_F(DlgWTextTest, BrowsingStopsAtBothEndsAndAssignWritesTheDisplayedTexture)
{
    startProgram();
    // The large lake is given a texture other than its demo one, so the assigned label and index
    // start from a known value (index 1).
    setKey("QV_WATER_LAKE_LARGE", "Textures", "LOW_SPARSE_GRASSLAND");
    const std::string before = terrainCfg();
    // This handler is registered before the DlgWText one, yet DlgWText opens first. Handlers are
    // matched by dialog type, and DlgSel opens only when Quick Select is clicked.
    ui.onDialog<DlgSel>([&](DlgSel& dialog) {
        auto* list = ctl<QListWidget>(&dialog, DlgSel::List);
        EXPECT_EQ(list->count(), 93);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Airfield 1")) << "sorted";
        testsupport::pickListItem(list, QStringLiteral("NonMountain Rock"));
        click(ctl<QPushButton>(&dialog, DlgSel::Ok));
    });
    ui.onDialog<DlgWText>([&](DlgWText& dialog) {
        auto* displayed = ctl<QLabel>(&dialog, DlgWText::DisplayedName);
        auto* assigned = ctl<QLabel>(&dialog, DlgWText::AssignedName);
        testsupport::chooseComboItem(ctl<QComboBox>(&dialog, DlgWText::FeatureCombo),
                                     QStringLiteral("Lakes - Large Size"));
        EXPECT_EQ(dialog.assignedIndex(), 1);
        EXPECT_EQ(assigned->text(), QStringLiteral("Low Sparse Grassland"));

        // Starting from the assigned index, two Previous clicks reach 0. A third click stays at 0.
        click(ctl<QPushButton>(&dialog, DlgWText::Previous));
        click(ctl<QPushButton>(&dialog, DlgWText::Previous));
        EXPECT_EQ(dialog.displayedIndex(), 0);
        EXPECT_EQ(displayed->text(), QStringLiteral("Water"));
        click(ctl<QPushButton>(&dialog, DlgWText::Previous));
        EXPECT_EQ(dialog.displayedIndex(), 0) << "no wrap-around";
        EXPECT_EQ(assigned->text(), QStringLiteral("Low Sparse Grassland")) << "browsing assigns nothing";

        // Quick Select opens DlgSel, whose handler picks "NonMountain Rock". The displayed index
        // becomes 92, the last of the 93 names, so Next cannot move past it.
        click(ctl<QPushButton>(&dialog, DlgWText::QuickSelect));
        EXPECT_EQ(dialog.displayedIndex(), 92);
        click(ctl<QPushButton>(&dialog, DlgWText::Next));
        EXPECT_EQ(dialog.displayedIndex(), 92) << "no wrap-around";
        EXPECT_EQ(displayed->text(), QStringLiteral("NonMountain Rock"));
        EXPECT_EQ(terrainCfg(), before) << "nothing is written before Assign";

        click(ctl<QPushButton>(&dialog, DlgWText::Assign));
        EXPECT_EQ(assigned->text(), QStringLiteral("NonMountain Rock"));
        click(ctl<QPushButton>(&dialog, DlgWText::Quit));
    });
    ASSERT_TRUE(run(CmdWaterTextures));
    EXPECT_EQ(commandDialogs(), (std::vector<std::string>{"terraintool::DlgWText", "terraintool::DlgSel"}));
    // Only the feature current at Assign changes. The small lake keeps its demo texture.
    EXPECT_EQ(key("QV_WATER_LAKE_LARGE", "Textures"), "NON_MOUNTAIN_ROCK");
    EXPECT_EQ(key("QV_WATER_LAKE_SMALL", "Textures"), "OCEAN_SEA_LARGE_LAKE_0");
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(DlgWTextTest, AssignActsOnTheFeatureTypedIntoTheBoxAndOnNoneWhenItNamesNone)
{
    startProgram();
    const std::string floodBefore = key("QV_WATER_FLOOD_PLAIN", "Textures");
    std::string afterAssign;
    ui.onDialog<DlgWText>([&](DlgWText& dialog) {
        auto* features = ctl<QComboBox>(&dialog, DlgWText::FeatureCombo);
        auto* assign = ctl<QPushButton>(&dialog, DlgWText::Assign);
        EXPECT_EQ(features->currentText(), QStringLiteral("Flood Plains"));
        // Typing into the editable combo's line edit, without choosing an item, decides which
        // feature Assign acts on. The current item is still "Flood Plains" underneath.
        ASSERT_TRUE(testsupport::typeInto(features->lineEdit(), QStringLiteral("Lakes - Small Size")));
        click(ctl<QPushButton>(&dialog, DlgWText::Next));
        click(assign);
        afterAssign = terrainCfg();

        ASSERT_TRUE(testsupport::typeInto(features->lineEdit(), QStringLiteral("Lakes - Nowhere")));
        // After a text that matches no feature, Next and Assign must leave the file exactly as it
        // was after the first Assign.
        click(ctl<QPushButton>(&dialog, DlgWText::Next));
        click(assign);
        EXPECT_EQ(terrainCfg(), afterAssign) << "a text that names no feature gets nothing written";
        click(ctl<QPushButton>(&dialog, DlgWText::Quit));
    });
    ASSERT_TRUE(run(CmdWaterTextures));
    EXPECT_EQ(key("QV_WATER_LAKE_SMALL", "Textures"), "LOW_SPARSE_GRASSLAND");
    // The flood-plain entry, current before the typing, is untouched. So Assign used the typed
    // name, not the current item.
    EXPECT_EQ(key("QV_WATER_FLOOD_PLAIN", "Textures"), floodBefore);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(DlgWTextTest, TheWaterFeaturesSortWithoutRegardToCase)
{
    startProgram();
    // The entry is added only to the in-memory document, with a GUID that TERRAIN.CFG lacks. Its
    // lowercase description tests the combo's sort order.
    envlib::TerrainEntry alpine;
    alpine.Desc = "lakes - alpine";
    alpine.TextType = "LANDCLASS";
    alpine.Water = "Yes";
    alpine.Guid = "{not-in-terrain-cfg}";
    document().terrainList.Add(alpine);
    ui.onDialog<DlgWText>([&](DlgWText& dialog) {
        auto* combo = ctl<QComboBox>(&dialog, DlgWText::FeatureCombo);
        const QStringList items = testsupport::listTexts(combo);
        // "lakes - alpine" sorts before "Lakes - Dam Areas" because 'a' < 'd' when case is
        // ignored. A case-sensitive sort would put it after every "Lakes" and "Rivers" item.
        EXPECT_EQ(
            items,
            (QStringList{QStringLiteral("Flood Plains"), QStringLiteral("Intermittent Streams"),
                         QStringLiteral("lakes - alpine"), QStringLiteral("Lakes - Dam Areas"),
                         QStringLiteral("Lakes - Large Size"), QStringLiteral("Lakes - Medium Size"),
                         QStringLiteral("Lakes - Small Size"), QStringLiteral("Rivers - Large/Wide"),
                         QStringLiteral("Rivers - Medium/Average"), QStringLiteral("Rivers - Small/Thin")}));
        EXPECT_EQ(combo->currentText(), QStringLiteral("lakes - alpine")) << "the feature added last";
        click(ctl<QPushButton>(&dialog, DlgWText::Quit));
    });
    ASSERT_TRUE(run(CmdWaterTextures));
}

TEST(DlgSelTest, TheNamesSortWithoutRegardToCase)
{
    // Built directly with 93 names; initDialog fills the list without a command or fixture.
    DlgSel dialog(93);
    dialog.initDialog();
    auto* list = ctl<QListWidget>(&dialog, DlgSel::List);
    ASSERT_EQ(list->count(), 93);
    // Each adjacent pair must be in order ignoring case. A failure names both texts.
    for (int i = 1; i < list->count(); ++i)
        EXPECT_LE(QString::compare(list->item(i - 1)->text(), list->item(i)->text(), Qt::CaseInsensitive), 0)
            << list->item(i - 1)->text().toStdString() << " / " << list->item(i)->text().toStdString();
    const int grass = list->row(list->findItems(QStringLiteral("Grass"), Qt::MatchExactly).value(0));
    ASSERT_GE(grass, 0);
    // Ignoring case, "Grass and Shrub Skirting" precedes "Grass Crops" ('a' < 'c'). In byte order,
    // 'C' (67) < 'a' (97) would put "Grass Crops" first.
    EXPECT_EQ(list->item(grass + 1)->text(), QStringLiteral("Grass and Shrub Skirting"));
    EXPECT_EQ(list->item(grass + 2)->text(), QStringLiteral("Grass Crops"));
}

TEST(DlgSelTest, OkWithoutAChoiceCancelsAndADoubleClickChooses)
{
    DlgSel dialog(93);
    dialog.initDialog();
    dialog.show();
    auto* list = ctl<QListWidget>(&dialog, DlgSel::List);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Quick Texture Select"));
    // Ok with no item chosen leaves result 2 and an empty name, which this test treats as
    // cancelling.
    click(ctl<QPushButton>(&dialog, DlgSel::Ok));
    EXPECT_EQ(dialog.result(), 2);
    EXPECT_EQ(dialog.selectedName(), "");

    // The first Ok hid the dialog, so it is shown again before mouse events are sent to its list.
    dialog.show();
    QListWidgetItem* ice = list->findItems(QStringLiteral("Ice"), Qt::MatchExactly).value(0);
    ASSERT_NE(ice, nullptr);
    // Scrolling first keeps the item's rectangle inside the viewport, so the clicks land on it.
    // The single click selects the item and the double click confirms it.
    list->scrollToItem(ice);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(ice).center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(ice).center());
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(dialog.selectedName(), "Ice");
    EXPECT_FALSE(dialog.isVisible());
}

using DlgWaveTest = TerrainDialogTest;

TEST_F(DlgWaveTest, OkWithoutChangesWritesNoEffectButTheCleanUpRuns)
{
    startProgram();
    // An empty VectorAutogen value is planted. The Ok half expects the dialog's clean-up to remove
    // exactly that line.
    setKey("QV_WATER_LAKE_SMALL", "VectorAutogen", "");
    // A kind whose entry is gone shows no choice.
    setKey("QV_COAST_OCEAN_PIER", "Guid", "{00000000-0000-0000-0000-000000000000}");
    std::string before = terrainCfg();

    ui.onDialog<DlgWave>([&](DlgWave& dialog) {
        EXPECT_TRUE(radio(dialog, 1207)->isChecked()) << "sandy coastlines: large waves";
        EXPECT_TRUE(radio(dialog, 1220)->isChecked()) << "large lakes: small waves";
        EXPECT_TRUE(radio(dialog, 1224)->isChecked()) << "small lakes: none";
        for (int id : {1212, 1213, 1214})
            EXPECT_FALSE(radio(dialog, id)->isChecked()) << id;
        click(ctl<QPushButton>(&dialog, DlgWave::Cancel));
    });
    ASSERT_TRUE(run(CmdWaveEffects));
    // The "before" snapshot is taken after both planted changes, so any difference is the dialog's
    // doing.
    EXPECT_EQ(terrainCfg(), before) << "Cancel neither writes nor cleans up";

    ui.onDialog<DlgWave>([&](DlgWave& dialog) { click(ctl<QPushButton>(&dialog, DlgWave::Ok)); });
    ASSERT_TRUE(run(CmdWaveEffects));
    const std::string emptyLine = "VectorAutogen=\r\n";
    // Removes the first "VectorAutogen=" line from the expected text. CRLF line endings are part
    // of the match, so the file must keep them. Everything else must be unchanged after Ok.
    before.erase(before.find(emptyLine), emptyLine.size());
    EXPECT_EQ(terrainCfg(), before);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(DlgWaveTest, SmallLakesFromSmallWavesToNoneLoseTheirEffectKey)
{
    startProgram();
    // With this Effect value, the small-lake row opens on radio 1226 instead of 1224 as in the
    // previous test.
    setKey("QV_WATER_LAKE_SMALL", "Effect", "lakewavecontroller");
    ui.onDialog<DlgWave>([&](DlgWave& dialog) {
        EXPECT_TRUE(radio(dialog, 1226)->isChecked());
        click(radio(dialog, 1224));
        click(radio(dialog, 1213)); // pier areas: none -> large
        click(ctl<QPushButton>(&dialog, DlgWave::Ok));
    });
    ASSERT_TRUE(run(CmdWaveEffects));
    // Choosing 1224 removes the key entirely, leaving no empty "Effect=" line anywhere. The pier
    // row chosen as large gets "wavecontroller", and the untouched large-lake row keeps its value.
    EXPECT_EQ(key("QV_WATER_LAKE_SMALL", "Effect"), "(absent)");
    EXPECT_EQ(terrainCfg().find("Effect=\r\n"), std::string::npos);
    EXPECT_EQ(key("QV_COAST_OCEAN_PIER", "Effect"), "wavecontroller");
    EXPECT_EQ(key("QV_WATER_LAKE_LARGE", "Effect"), "lakewavecontroller");
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
