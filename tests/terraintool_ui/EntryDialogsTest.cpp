/*
 * Checks the entry dialogs DlgFlat, DlgWidth and DlgText2 through their shared base EntryDialog,
 * together with the texture-set dialog DlgCust. The fixture writes a product folder with a terrain
 * list of five entries, a texture list of three sets and a TERRAIN.CFG; open() builds a dialog
 * from the product and TERRAIN.CFG folders, then runs initDialog and show. Tests choose entries in
 * the list and edit controls as a user would through the testsupport helpers. They then compare
 * the whole file with bytes built by terrainWith, so any stray change fails. ScriptedUi records
 * messages and plays the answers and nested-dialog handlers queued with expectQuestion and
 * onDialog. A last fixture drives the same dialogs through the main frame's commands on a demo
 * installation.
 */
#include "terraintool/EntryDialogs.h"
#include "envlib/ProductLists.h"
#include "envlib/ui/Text1252.h"
#include "platform/FileSystem.h"
#include "support/GuiHelpers.h"
#include "support/ListRecords.h"
#include "support/QvSetupTest.h"
#include "support/ReferenceProfile.h"
#include "support/ScriptedUi.h"
#include "support/TempDirTest.h"
#include "terraintool/CCDoc.h"
#include "terraintool/LandclassTables.h"
#include "terraintool/ui/CCApp.h"
#include "terraintool/ui/CMainFrame.h"
#include "terraintool/ui/DlgCust.h"
#include "terraintool/ui/DlgFlat.h"
#include "terraintool/ui/DlgText2.h"
#include "terraintool/ui/DlgWidth.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testsupport::listTexts;
using testsupport::textureSet;

using terraintool::DlgCust;
using terraintool::DlgFlat;
using terraintool::DlgText2;
using terraintool::DlgWidth;
using terraintool::EntryDialog;
using testsupport::ctl;

// The question ScriptedUi must expect whenever a chosen entry is left with edits; its scripted
// answer decides whether those edits are saved first.
const std::string kUnsavedText =
    "You have unsaved changes that will be lost if you continue without saving.\n\n"
    "Do you want to save the changes ?";

// Two names taken by position from the landclass table. The first is the lake's reference and,
// through lakeTerrain, its section's Textures value; the second is the landclass the polygon test
// switches to.
const std::string kLandclass(terraintool::LandclassEntryNames()[5]);
const std::string kOtherLandclass(terraintool::LandclassEntryNames()[9]);

// Builds a list entry whose description is "About " plus the name, with all three change flags set
// to 1. The fixture's locked_e clears all three, and the dialogs then list only the other four
// names.
envlib::TerrainEntry record(std::string name, std::string featureClass, std::string shape, std::string guid,
                            std::string reference)
{
    envlib::TerrainEntry e;
    e.Name = std::move(name);
    e.FeatureClass = std::move(featureClass);
    e.ShapeType = std::move(shape);
    e.Guid = std::move(guid);
    e.ReferenceName = std::move(reference);
    e.Desc = "About " + e.Name;
    e.TextureChange = 1;
    e.LineWidth = 1;
    e.FlattenState = 1;
    return e;
}

// The file as it was, with these keys of one section set.
std::string terrainWith(std::string_view before, int section,
                        const std::vector<std::pair<std::string, std::string>>& keys)
{
    // Each key is written in turn to section Texture.<section> with the reference profile writer,
    // and each write's output feeds the next. The result is the whole file as a save of just those
    // keys should leave it. For example, terrainWith(kTerrain, 1500, {{"StripWidthMeters", "7"}})
    // alters only that key of the last section.
    std::string bytes(before);
    for (const auto& [key, value] : keys)
        bytes = *testsupport::referenceProfileWrite(bytes, "Texture." + std::to_string(section), key, value);
    return bytes;
}

bool choose(QWidget* dialog, const char* name)
{
    // Picks the list item whose text equals name. Callers pass upper-case names because the list
    // shows names that way, and they assert the returned bool.
    return testsupport::pickListItem(ctl<QListWidget>(dialog, EntryDialog::EntryList),
                                     QString::fromLatin1(name));
}

// A product with four entries and a TERRAIN.CFG in which the road's Guid is carried by three
// sections: 300 (below the product's range), 400 and 1500 (in other letter cases).
class EntryDialogTest : public testsupport::TempDirTest
{
protected:
    void SetUp() override
    {
        // The product folder must exist before CCDoc is built from it. terrainCfgFolder points at
        // the test's own folder, so every dialog reads and writes the TERRAIN.CFG written below.
        TempDirTest::SetUp();
        std::filesystem::create_directories(host("Product"));
        doc = std::make_unique<terraintool::CCDoc>(win("Product"));
        doc->paths.terrainCfgFolder = win("FSX");

        envlib::TerrainList entries;
        entries.Add(record("Road_A", "Roads", "LINE", "{g-road}", "Gravel"));
        entries.Add(record("lake_b", "WaterPolygons", "POLY", "{G-LAKE}", kLandclass));
        entries.Add(record("River_C", "WaterPolylines", "LINE", "{g-river}", "Reeds"));
        entries.Add(record("rail_d", "Railroads", "LINE", "{g-rail}", "Ballast"));
        envlib::TerrainEntry locked = record("locked_e", "Roads", "LINE", "{g-locked}", "Gravel");
        locked.TextureChange = locked.LineWidth = locked.FlattenState = 0;
        entries.Add(locked);
        // Setup stops unless both lists save with 0. The texture list holds one set each for
        // Roads, Railroads and WaterPolygons, which the class-filtered set lists in later tests
        // rely on.
        ASSERT_EQ(entries.SaveList(win("Product/TerrainList.XML")), 0);

        envlib::TextureList sets;
        sets.Add(textureSet("Gravel", "Roads", "grv"));
        sets.Add(textureSet("Ballast", "Railroads", "bal"));
        sets.Add(textureSet("Shallows", "WaterPolygons", "sha"));
        ASSERT_EQ(sets.SaveList(win("Product/TextureList.XML")), 0);

        // Tests that need different contents overwrite this file before opening a dialog.
        writeFile("FSX/TERRAIN.CFG", kTerrain);
    }

    // Besides the road's sections, 401 holds the lake with a placeholder texture, 402 the river
    // with a capitalised Offset and an offset of 4, and 403 the rail with flat. Section 401 has no
    // FlattenMode and 402 no StripWidthMeters; the mode-keeping and width-default tests use those
    // gaps.
    static constexpr const char* kTerrain =
        "[Texture.300]\r\nGuid={g-road}\r\nFlattenMode=slope\r\n"
        "[Texture.400]\r\nGuid={G-ROAD}\r\nFlattenMode=none\r\nStripWidthMeters=8\r\n"
        "Textures=grvw.bmp,grvhw.bmp,grvsp.bmp,grvsu.bmp,grvfa.bmp,grvni.bmp\r\n"
        "[Texture.401]\r\nGuid={g-lake}\r\nTextures=LAKE_TEXTURE\r\n"
        "[Texture.402]\r\nGuid={g-river}\r\nFlattenMode=Offset\r\nFlattenOffsetMeters=4\r\n"
        "[Texture.403]\r\nGuid={g-rail}\r\nFlattenMode=flat\r\n"
        "[Texture.1500]\r\nGuid={G-Road}\r\nFlattenMode=offset\r\nFlattenOffsetMeters=2\r\nStripWidthMeters="
        "7\r\n"
        "Textures=GRVW.BMP,GRVHW.BMP,GRVSP.BMP,GRVSU.BMP,GRVFA.BMP,GRVNI.BMP\r\n";

    std::string terrain() const { return readFile("FSX/TERRAIN.CFG"); }
    // Replaces the placeholder in section 401 with kLandclass so the lake's Textures name a
    // landclass. find assumes kTerrain contains the placeholder.
    std::string lakeTerrain() const
    {
        std::string bytes = kTerrain;
        const std::string from = "LAKE_TEXTURE";
        bytes.replace(bytes.find(from), from.size(), kLandclass);
        return bytes;
    }

    template <class D> std::unique_ptr<D> open()
    {
        // Each entry dialog gets the product folder, the TERRAIN.CFG folder and no parent.
        // initDialog runs before show, in that order, before a test touches the dialog.
        auto dialog = std::make_unique<D>(
            ui, typename D::Inputs{doc->appFolder(), doc->paths.terrainCfgFolder}, nullptr);
        dialog->initDialog();
        dialog->show();
        return dialog;
    }

    void expectOnlyUpdated()
    {
        // A successful save shows exactly one message. clearShown then empties the record so later
        // expectations count only what follows.
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].text, "Feature setting updated !");
        EXPECT_EQ(ui.messages()[0].title, "Success");
        EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Exclamation);
        ui.clearShown();
    }

    testsupport::ScriptedUi ui;
    std::unique_ptr<terraintool::CCDoc> doc;
};

// ---- the shared shape ------------------------------------------------------------------------

// The numbered controls of a dialog's resource, by the kind of widget that stands for each.
struct Inventory
{
    // Compared with the dialog's resId property; each id in a list must be carried by exactly one
    // widget of that list's type.
    int resId;
    std::vector<int> buttons, radios, edits, combos, lists;
};

void expectInventory(QWidget* dialog, const Inventory& inventory)
{
    EXPECT_EQ(dialog->property("resId").toInt(), inventory.resId);
    // The typed null pointer only carries the widget type into the generic lambda. remove_pointer
    // on its declared type gives the T passed to controlsOf.
    const auto expectOne = [&](auto* type, const std::vector<int>& ids) {
        using T = std::remove_pointer_t<decltype(type)>;
        for (int id : ids)
            EXPECT_EQ(testsupport::controlsOf<T>(dialog, id).size(), 1) << inventory.resId << ": " << id;
    };
    expectOne(static_cast<QPushButton*>(nullptr), inventory.buttons);
    expectOne(static_cast<QRadioButton*>(nullptr), inventory.radios);
    expectOne(static_cast<QLineEdit*>(nullptr), inventory.edits);
    expectOne(static_cast<QComboBox*>(nullptr), inventory.combos);
    expectOne(static_cast<QListWidget*>(nullptr), inventory.lists);
}

TEST_F(EntryDialogTest, EachDialogCarriesTheControlsOfItsResource)
{
    // DlgFlat carries all seven filter radios although two are hidden at run time, whereas
    // DlgWidth carries only five. DlgText2 adds two more radios and three more buttons.
    const std::vector<int> allFilters = {1179, 1180, 1181, 1182, 1183, 1177, 1178};
    expectInventory(open<DlgFlat>().get(), {156, {1, 2}, allFilters, {1193, 1052}, {1014}, {1125}});
    expectInventory(open<DlgWidth>().get(),
                    {160, {1, 2}, {1179, 1180, 1181, 1182, 1177}, {1193, 1054}, {}, {1125}});
    expectInventory(open<DlgText2>().get(), {161,
                                             {1, 2, 1171, 1172, 1174},
                                             {1179, 1180, 1181, 1182, 1183, 1177, 1178, 1100, 1101},
                                             {1193},
                                             {1009},
                                             {1125}});
    envlib::TextureList sets;
    // DlgCust is built directly with an empty set list and the Line shape rather than through
    // open(). Its layout label is counted separately because Inventory has no list for labels.
    DlgCust cust(ui, sets, win("Product"), DlgCust::Shape::Line);
    cust.initDialog();
    expectInventory(&cust, {163, {1, 2}, {}, {1172, 1011, 1012, 1013, 1014, 1015, 1016}, {1173, 1017}, {}});
    EXPECT_EQ(testsupport::controlsOf<QLabel>(&cust, DlgCust::LayoutLabel).size(), 1);
}

TEST_F(EntryDialogTest, TheHighestSectionOfTheGuidIsShownAndSavedAndNoOtherLineChanges)
{
    auto dialog = open<DlgFlat>();
    // Only four names appear: locked_e, with all flags 0, is left out, and the names are
    // upper-cased and sorted.
    EXPECT_EQ(listTexts(ctl<QListWidget>(dialog.get(), EntryDialog::EntryList)),
              (QStringList{QStringLiteral("LAKE_B"), QStringLiteral("RAIL_D"), QStringLiteral("RIVER_C"),
                           QStringLiteral("ROAD_A")}));
    ASSERT_TRUE(choose(dialog.get(), "ROAD_A"));
    // Ignoring case, sections 300, 400 and 1500 all carry the road's Guid. The entry resolves to
    // 1500, the highest, and the controls show that section's mode and offset.
    EXPECT_EQ(dialog->currentEntry(), 1500);
    EXPECT_EQ(ctl<QLineEdit>(dialog.get(), EntryDialog::Description)->text(), QStringLiteral("About Road_A"));
    EXPECT_EQ(ctl<QComboBox>(dialog.get(), DlgFlat::ModeCombo)->currentText(), QStringLiteral("offset"));
    auto* offset = ctl<QLineEdit>(dialog.get(), DlgFlat::OffsetEdit);
    EXPECT_EQ(offset->text(), QStringLiteral("2"));
    EXPECT_TRUE(offset->isEnabled());
    EXPECT_FALSE(dialog->unsavedChanges()) << "showing a section is no edit";

    // The typed text is not checked as a number. "2.5x" is written as it stands, together with the
    // mode shown, and only section 1500 changes.
    ASSERT_TRUE(testsupport::typeInto(offset, QStringLiteral("2.5x")));
    EXPECT_TRUE(dialog->unsavedChanges());
    ASSERT_TRUE(testsupport::click(ctl<QPushButton>(dialog.get(), DlgFlat::Save)));
    EXPECT_EQ(terrain(),
              terrainWith(kTerrain, 1500, {{"FlattenMode", "offset"}, {"FlattenOffsetMeters", "2.5x"}}));
    expectOnlyUpdated();
    // Saving clears the unsaved state and leaves the dialog open.
    EXPECT_FALSE(dialog->unsavedChanges());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(EntryDialogTest, UnsavedEditsAreSavedToTheEntryEditedBeforeOnlyWhenTheUserSaysYes)
{
    auto dialog = open<DlgWidth>();
    auto* width = ctl<QLineEdit>(dialog.get(), DlgWidth::WidthEdit);

    ASSERT_TRUE(choose(dialog.get(), "ROAD_A"));
    ASSERT_TRUE(testsupport::typeInto(width, QStringLiteral("9")));
    // The first question is answered no: river is loaded, the 9 typed for road is dropped, the
    // file is untouched and no message appears.
    ui.expectQuestion(kUnsavedText, false, std::string("Warning"));
    ASSERT_TRUE(choose(dialog.get(), "RIVER_C"));
    EXPECT_EQ(terrain(), kTerrain);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(ctl<QListWidget>(dialog.get(), EntryDialog::EntryList)->currentItem()->text(),
              QStringLiteral("RIVER_C"));

    ASSERT_TRUE(testsupport::typeInto(width, QStringLiteral("30")));
    // Answered yes, the 30 typed while river was chosen goes to river's section 402, not to the
    // road now being chosen. Road then loads from 1500, whose StripWidthMeters of 7 replaces the
    // edit field's text.
    ui.expectQuestion(kUnsavedText, true, std::string("Warning"));
    ASSERT_TRUE(choose(dialog.get(), "ROAD_A"));
    EXPECT_EQ(terrain(), terrainWith(kTerrain, 402, {{"StripWidthMeters", "30"}}));
    expectOnlyUpdated();
    EXPECT_EQ(dialog->currentEntry(), 1500);
    EXPECT_EQ(width->text(), QStringLiteral("7"));
    EXPECT_FALSE(dialog->unsavedChanges());
}

TEST_F(EntryDialogTest, WithoutAChosenSectionSaveWritesNothing)
{
    // The rail entry's Guid is only in a section below the product's range here.
    writeFile("FSX/TERRAIN.CFG", "[Texture.381]\r\nGuid={g-rail}\r\nStripWidthMeters=3\r\n");
    auto dialog = open<DlgWidth>();
    auto* save = ctl<QPushButton>(dialog.get(), DlgWidth::Save);
    ASSERT_TRUE(testsupport::click(save));
    ASSERT_TRUE(choose(dialog.get(), "RAIL_D"));
    EXPECT_EQ(dialog->currentEntry(), -1);
    ASSERT_TRUE(testsupport::click(save));
    EXPECT_EQ(terrain(), "[Texture.381]\r\nGuid={g-rail}\r\nStripWidthMeters=3\r\n");
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(EntryDialogTest, AMissingTerrainCfgIsToldAtOpenAndTheListIsFilledAllTheSame)
{
    // With TERRAIN.CFG gone, the dialog reports one error at open, yet the list still holds the
    // four entries from the product's list. A choice then resolves to -1 without a second message,
    // and the busy depth returns to 0.
    std::filesystem::remove(host("FSX/TERRAIN.CFG"));
    auto dialog = open<DlgText2>();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Error Accessing TERRAIN.CFG File.\nThis task cannot be executed.");
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Error);
    EXPECT_EQ(ctl<QListWidget>(dialog.get(), EntryDialog::EntryList)->count(), 4);
    ASSERT_TRUE(choose(dialog.get(), "LAKE_B"));
    EXPECT_EQ(dialog->currentEntry(), -1);
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.busyDepth(), 0);
}

TEST_F(EntryDialogTest, OnlyASelectedItemChoosesAnEntryNotTheRowTheFocusMakesCurrent)
{
    // Tabbing into the list makes row 0 current without selecting it. Each dialog must then have
    // no entry chosen and an empty description; this is checked for DlgFlat, DlgText2 and DlgWidth
    // in turn.
    const auto tabIntoList = [](EntryDialog& dialog) {
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* list = ctl<QListWidget>(&dialog, EntryDialog::EntryList);
        list->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(list->hasFocus());
        EXPECT_EQ(list->currentRow(), 0) << "the focus makes the first row current";
        EXPECT_TRUE(list->selectedItems().isEmpty());
        EXPECT_EQ(dialog.currentEntry(), -1) << dialog.windowTitle().toStdString();
        EXPECT_EQ(ctl<QLineEdit>(&dialog, EntryDialog::Description)->text(), QString());
        return list;
    };
    tabIntoList(*open<DlgFlat>());
    tabIntoList(*open<DlgText2>());

    auto dialog = open<DlgWidth>();
    QListWidget* list = tabIntoList(*dialog);
    // With no entry chosen, the 99 typed and the Save click write nothing and show nothing.
    ASSERT_TRUE(
        testsupport::typeInto(ctl<QLineEdit>(dialog.get(), DlgWidth::WidthEdit), QStringLiteral("99")));
    ASSERT_TRUE(testsupport::click(ctl<QPushButton>(dialog.get(), DlgWidth::Save)));
    EXPECT_EQ(terrain(), kTerrain);
    EXPECT_TRUE(ui.shown().empty());

    // A row selected with the keys is a choice.
    list->setFocus(Qt::TabFocusReason);
    // The 99 still counts as an unsaved edit, so moving by key raises the question. Answered no,
    // the move to row 1, RAIL_D, chooses that entry and loads section 403.
    ui.expectQuestion("You have unsaved changes that will be lost if you continue without saving.\n\n"
                      "Do you want to save the changes ?",
                      false, std::string("Warning"));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("RAIL_D"));
    EXPECT_EQ(dialog->currentEntry(), 403);
    EXPECT_EQ(ctl<QLineEdit>(dialog.get(), EntryDialog::Description)->text(), QStringLiteral("About rail_d"));
}

// ---- the editable combo boxes -----------------------------------------------------------------

// Types into the combo box's edit field as a user does, key by key, in the active window (a
// combo box completes what is typed only there).
void typeIntoCombo(QComboBox* combo, const QString& text)
{
    // A failed ASSERT here returns only from this helper, not from the test that called it.
    combo->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(combo->window()));
    ASSERT_TRUE(testsupport::typeInto(combo->lineEdit(), text));
}

TEST_F(EntryDialogTest, TextTypedIntoAComboBoxIsWrittenAsTypedWithoutCompletion)
{
    auto flat = open<DlgFlat>();
    ASSERT_TRUE(choose(flat.get(), "RAIL_D"));
    // "o" starts the offset item in the combo's list but is written exactly as typed. FlattenMode
    // becomes o, and since the mode is not offset, FlattenOffsetMeters is written empty.
    typeIntoCombo(ctl<QComboBox>(flat.get(), DlgFlat::ModeCombo), QStringLiteral("o"));
    ASSERT_TRUE(testsupport::click(ctl<QPushButton>(flat.get(), DlgFlat::Save)));
    EXPECT_EQ(terrain(), terrainWith(kTerrain, 403, {{"FlattenMode", "o"}, {"FlattenOffsetMeters", ""}}));
    expectOnlyUpdated();

    // "Bal" names no set: nothing is written, where a completed "Ballast" would have been.
    auto textures = open<DlgText2>();
    auto* sets = ctl<QComboBox>(textures.get(), DlgText2::TextureSetCombo);
    ASSERT_TRUE(choose(textures.get(), "RAIL_D"));
    // The popup is opened and closed before typing, as in the other texture tests. Because no set
    // is named Bal, the save writes nothing and shows nothing, so the file still holds only the
    // flat dialog's save.
    sets->showPopup();
    sets->hidePopup();
    typeIntoCombo(sets, QStringLiteral("Bal"));
    EXPECT_EQ(sets->currentText(), QStringLiteral("Bal"));
    ASSERT_TRUE(testsupport::click(ctl<QPushButton>(textures.get(), DlgText2::SaveModification)));
    EXPECT_EQ(terrain(), terrainWith(kTerrain, 403, {{"FlattenMode", "o"}, {"FlattenOffsetMeters", ""}}));
    EXPECT_TRUE(ui.shown().empty());

    // The set dialog's feature class and layout are typed key by key. "Road" and "3" are kept as
    // typed and end up in the fourth record of the written list.
    ui.onDialog<DlgCust>([&](DlgCust& cust) {
        testsupport::typeInto(ctl<QLineEdit>(&cust, DlgCust::ReferenceName), QStringLiteral("Tarmac"));
        typeIntoCombo(ctl<QComboBox>(&cust, DlgCust::FeatureClass), QStringLiteral("Road"));
        int id = DlgCust::Winter;
        for (const char* bitmap : {"tw.bmp", "thw.bmp", "tsp.bmp", "tsu.bmp", "tfa.bmp", "tni.bmp"})
            testsupport::typeInto(ctl<QLineEdit>(&cust, id++), QString::fromLatin1(bitmap));
        typeIntoCombo(ctl<QComboBox>(&cust, DlgCust::Layout), QStringLiteral("3"));
        testsupport::click(ctl<QPushButton>(&cust, DlgCust::Save));
    });
    ASSERT_TRUE(testsupport::click(ctl<QPushButton>(textures.get(), DlgText2::CreateSet)));
    envlib::TextureList written;
    ASSERT_EQ(written.LoadList(win("Product/TextureList.XML")), 0);
    ASSERT_EQ(written.Count(), 4);
    // Records()[3] is the fourth record, the one appended after the three sets written in setup.
    EXPECT_EQ(written.Records()[3].FeatureClass, "Road");
    EXPECT_EQ(written.Records()[3].Layout, "3");
}

TEST_F(EntryDialogTest, PickingTheItemAlreadyShownIsAChoice)
{
    auto flat = open<DlgFlat>();
    auto* mode = ctl<QComboBox>(flat.get(), DlgFlat::ModeCombo);
    ASSERT_TRUE(choose(flat.get(), "ROAD_A"));
    ASSERT_EQ(mode->currentText(), QStringLiteral("offset"));
    // Choosing the item already shown still counts as an edit: unsaved state is set, and the
    // offset field stays enabled with the 2 from section 1500.
    ASSERT_TRUE(testsupport::chooseComboItem(mode, QStringLiteral("offset")));
    EXPECT_TRUE(flat->unsavedChanges());
    EXPECT_TRUE(ctl<QLineEdit>(flat.get(), DlgFlat::OffsetEdit)->isEnabled());
    EXPECT_EQ(ctl<QLineEdit>(flat.get(), DlgFlat::OffsetEdit)->text(), QStringLiteral("2"));

    auto textures = open<DlgText2>();
    auto* sets = ctl<QComboBox>(textures.get(), DlgText2::TextureSetCombo);
    auto* save = ctl<QPushButton>(textures.get(), DlgText2::SaveModification);
    ASSERT_TRUE(choose(textures.get(), "ROAD_A"));
    ASSERT_EQ(sets->currentText(), QStringLiteral("Gravel"));
    ASSERT_FALSE(save->isEnabled());
    // Choosing Gravel again likewise enables Save. Saving replaces 1500's upper-case bitmaps with
    // the names expected for the set built with prefix grv: grvw.bmp, grvhw.bmp, grvsp.bmp,
    // grvsu.bmp, grvfa.bmp and grvni.bmp.
    ASSERT_TRUE(testsupport::chooseComboItem(sets, QStringLiteral("Gravel")));
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(textures->unsavedChanges());
    ASSERT_TRUE(testsupport::click(save));
    EXPECT_EQ(terrain(),
              terrainWith(kTerrain, 1500,
                          {{"Textures", "grvw.bmp,grvhw.bmp,grvsp.bmp,grvsu.bmp,grvfa.bmp,grvni.bmp"}}));
    expectOnlyUpdated();
}

// ---- flattening -------------------------------------------------------------------------------

TEST_F(EntryDialogTest, FlatHasNoCoastlinesOrOtherFilterAndListsWaterByClass)
{
    auto dialog = open<DlgFlat>();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Modify Feature Flattening"));
    // DlgFlat shows five filters with these labels, keeps the coastline and other filters hidden
    // and disabled, and opens with All checked.
    const std::vector<std::pair<int, const char*>> shown = {{EntryDialog::FilterAll, "All"},
                                                            {EntryDialog::FilterRoads, "Roads"},
                                                            {EntryDialog::FilterRailroads, "Railroads"},
                                                            {EntryDialog::FilterWaterBodies, "Water Bodies"},
                                                            {EntryDialog::FilterStreams, "Streams"}};
    for (const auto& [id, label] : shown) {
        auto* button = ctl<QRadioButton>(dialog.get(), id);
        EXPECT_TRUE(button->isVisible() && button->isEnabled()) << id;
        EXPECT_EQ(button->text(), QString::fromLatin1(label));
    }
    for (int id : {EntryDialog::FilterCoastlines, EntryDialog::FilterOther}) {
        auto* button = ctl<QRadioButton>(dialog.get(), id);
        EXPECT_FALSE(button->isVisible() || button->isEnabled()) << id;
    }
    EXPECT_TRUE(ctl<QRadioButton>(dialog.get(), EntryDialog::FilterAll)->isChecked());
    EXPECT_TRUE(ctl<QComboBox>(dialog.get(), DlgFlat::ModeCombo)->isEditable());
    EXPECT_EQ(listTexts(ctl<QComboBox>(dialog.get(), DlgFlat::ModeCombo)),
              (QStringList{QStringLiteral("flat"), QStringLiteral("none"), QStringLiteral("offset"),
                           QStringLiteral("slope")}));
    // Save and Done are only looked up here, to require that the dialog has them.
    ctl<QPushButton>(dialog.get(), DlgFlat::Save);
    ctl<QPushButton>(dialog.get(), DlgFlat::Done);

    auto* list = ctl<QListWidget>(dialog.get(), EntryDialog::EntryList);
    // Water Bodies lists the WaterPolygons entry and Streams the WaterPolylines entry. With
    // Streams checked, DlgFlat reports filter 5 while DlgWidth reports 4 for the same button, so
    // the number depends on the dialog.
    ASSERT_TRUE(testsupport::click(ctl<QRadioButton>(dialog.get(), EntryDialog::FilterWaterBodies)));
    EXPECT_EQ(listTexts(list), QStringList{QStringLiteral("LAKE_B")});
    ASSERT_TRUE(testsupport::click(ctl<QRadioButton>(dialog.get(), EntryDialog::FilterStreams)));
    EXPECT_EQ(listTexts(list), QStringList{QStringLiteral("RIVER_C")});
    EXPECT_EQ(dialog->featureFilter(), 5);
}

TEST_F(EntryDialogTest, OnlyLowerCaseOffsetTakesAnOffset)
{
    auto dialog = open<DlgFlat>();
    auto* mode = ctl<QComboBox>(dialog.get(), DlgFlat::ModeCombo);
    auto* offset = ctl<QLineEdit>(dialog.get(), DlgFlat::OffsetEdit);

    ASSERT_TRUE(choose(dialog.get(), "RIVER_C"));
    // River's section 402 says Offset with a capital O. The offset field therefore stays empty and
    // disabled even though the section has FlattenOffsetMeters=4, and saving writes Offset back
    // with the offset emptied.
    EXPECT_EQ(mode->currentText(), QStringLiteral("Offset"));
    EXPECT_EQ(offset->text(), QString());
    EXPECT_FALSE(offset->isEnabled());
    ASSERT_TRUE(testsupport::click(ctl<QPushButton>(dialog.get(), DlgFlat::Save)));
    EXPECT_EQ(terrain(),
              terrainWith(kTerrain, 402, {{"FlattenMode", "Offset"}, {"FlattenOffsetMeters", ""}}));
    expectOnlyUpdated();

    // "flat" after "offset" empties the offset at once.
    ASSERT_TRUE(choose(dialog.get(), "ROAD_A"));
    ASSERT_TRUE(testsupport::chooseComboItem(mode, QStringLiteral("flat")));
    EXPECT_EQ(offset->text(), QString());
    EXPECT_FALSE(offset->isEnabled());
    EXPECT_TRUE(dialog->unsavedChanges());
    ASSERT_TRUE(testsupport::chooseComboItem(mode, QStringLiteral("offset")));
    EXPECT_TRUE(offset->isEnabled());
    ASSERT_TRUE(testsupport::typeInto(offset, QStringLiteral("1")));
    // Going back to offset re-enables the field, but the 1 typed there is dropped once slope is
    // chosen. The save of 1500 writes slope with an empty offset.
    ASSERT_TRUE(testsupport::chooseComboItem(mode, QStringLiteral("slope")));
    // afterRiver keeps the river's save, so the road's expected bytes add only section 1500's
    // changes.
    const std::string afterRiver = terrain();
    ASSERT_TRUE(testsupport::click(ctl<QPushButton>(dialog.get(), DlgFlat::Save)));
    EXPECT_EQ(terrain(),
              terrainWith(afterRiver, 1500, {{"FlattenMode", "slope"}, {"FlattenOffsetMeters", ""}}));
}

TEST_F(EntryDialogTest, ASectionWithoutAModeKeepsTheModeShownBefore)
{
    auto dialog = open<DlgFlat>();
    auto* mode = ctl<QComboBox>(dialog.get(), DlgFlat::ModeCombo);
    ASSERT_TRUE(choose(dialog.get(), "LAKE_B"));
    // Lake's section 401 has no FlattenMode. The first choice shows an empty mode, and once rail's
    // flat has been shown, choosing lake again keeps flat instead of clearing it.
    EXPECT_EQ(mode->currentText(), QString()) << "nothing was loaded before";
    ASSERT_TRUE(choose(dialog.get(), "RAIL_D"));
    EXPECT_EQ(mode->currentText(), QStringLiteral("flat"));
    ASSERT_TRUE(choose(dialog.get(), "LAKE_B"));
    EXPECT_EQ(mode->currentText(), QStringLiteral("flat"));
    // A mode typed into the field is written as it stands.
    mode->setFocus();
    mode->lineEdit()->selectAll();
    QTest::keyClicks(mode->lineEdit(), QStringLiteral("wavy"));
    // The typed wavy replaces the selected text and is written to 401 as it stands, with the
    // offset emptied.
    ASSERT_TRUE(testsupport::click(ctl<QPushButton>(dialog.get(), DlgFlat::Save)));
    EXPECT_EQ(terrain(), terrainWith(kTerrain, 401, {{"FlattenMode", "wavy"}, {"FlattenOffsetMeters", ""}}));
}

// ---- line widths ------------------------------------------------------------------------------

TEST_F(EntryDialogTest, WidthHasFiveFiltersWithStreamsFifthAndDefaultsToTen)
{
    auto dialog = open<DlgWidth>();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Modify Line Width Associated With Quenvale Features"));
    // DlgWidth shows the All, Roads, Railroads, Coastlines and Streams filters. The water-bodies
    // and other filters have no widget at all, unlike DlgFlat, where they exist but are hidden.
    for (int id : {EntryDialog::FilterAll, EntryDialog::FilterRoads, EntryDialog::FilterRailroads,
                   EntryDialog::FilterCoastlines, EntryDialog::FilterStreams})
        EXPECT_TRUE(ctl<QRadioButton>(dialog.get(), id)->isVisible()) << id;
    for (int id : {EntryDialog::FilterWaterBodies, EntryDialog::FilterOther})
        EXPECT_TRUE(testsupport::controlsOf<QRadioButton>(dialog.get(), id).isEmpty()) << id;
    ctl<QPushButton>(dialog.get(), DlgWidth::Save);
    ctl<QPushButton>(dialog.get(), DlgWidth::Done);

    ASSERT_TRUE(testsupport::click(ctl<QRadioButton>(dialog.get(), EntryDialog::FilterStreams)));
    // In this dialog, Streams is filter 4.
    EXPECT_EQ(dialog->featureFilter(), 4);
    EXPECT_EQ(listTexts(ctl<QListWidget>(dialog.get(), EntryDialog::EntryList)),
              QStringList{QStringLiteral("RIVER_C")});
    ASSERT_TRUE(choose(dialog.get(), "RIVER_C"));
    // Section 402 has no StripWidthMeters, so the field shows 10, and saving writes that 10 into
    // the section.
    EXPECT_EQ(ctl<QLineEdit>(dialog.get(), DlgWidth::WidthEdit)->text(), QStringLiteral("10"));
    ASSERT_TRUE(testsupport::click(ctl<QPushButton>(dialog.get(), DlgWidth::Save)));
    EXPECT_EQ(terrain(), terrainWith(kTerrain, 402, {{"StripWidthMeters", "10"}}));
    expectOnlyUpdated();
}

// ---- textures ---------------------------------------------------------------------------------

TEST_F(EntryDialogTest, TextureDialogOpensWithItsEditButtonsDisabled)
{
    auto dialog = open<DlgText2>();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Modify Texture Associated With Quenvale Feature"));
    for (int id : {EntryDialog::FilterAll, EntryDialog::FilterRoads, EntryDialog::FilterRailroads,
                   EntryDialog::FilterCoastlines, EntryDialog::FilterWaterBodies, EntryDialog::FilterStreams,
                   EntryDialog::FilterOther})
        EXPECT_TRUE(ctl<QRadioButton>(dialog.get(), id)->isVisible()) << id;
    // SaveModification and ViewSet start disabled and CreateSet and Done enabled, while the hidden
    // Ok button is disabled as well. Neither texture-type radio is checked, and all three sets of
    // the product's list are loaded.
    EXPECT_FALSE(ctl<QPushButton>(dialog.get(), DlgText2::SaveModification)->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>(dialog.get(), DlgText2::ViewSet)->isEnabled());
    EXPECT_TRUE(ctl<QPushButton>(dialog.get(), DlgText2::CreateSet)->isEnabled());
    EXPECT_TRUE(ctl<QPushButton>(dialog.get(), DlgText2::Done)->isEnabled());
    auto* ok = ctl<QPushButton>(dialog.get(), DlgText2::Ok);
    EXPECT_FALSE(ok->isVisible() || ok->isEnabled());
    EXPECT_FALSE(ctl<QRadioButton>(dialog.get(), DlgText2::Custom)->isChecked());
    EXPECT_FALSE(ctl<QRadioButton>(dialog.get(), DlgText2::Landclass)->isChecked());
    EXPECT_EQ(dialog->textureSets().Count(), 3);

    ASSERT_TRUE(choose(dialog.get(), "ROAD_A"));
    // A choice enables ViewSet; SaveModification still waits for an edit.
    EXPECT_TRUE(ctl<QPushButton>(dialog.get(), DlgText2::ViewSet)->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>(dialog.get(), DlgText2::SaveModification)->isEnabled());
}

TEST_F(EntryDialogTest, ALineEntryIsOfferedOnlyTheSetsOfItsClassAndMatchedWithoutRegardToCase)
{
    auto dialog = open<DlgText2>();
    auto* sets = ctl<QComboBox>(dialog.get(), DlgText2::TextureSetCombo);
    ASSERT_TRUE(choose(dialog.get(), "ROAD_A"));
    EXPECT_EQ(sets->currentText(), QStringLiteral("Gravel")) << "section 1500's bitmaps are upper-cased";
    EXPECT_TRUE(ctl<QRadioButton>(dialog.get(), DlgText2::Custom)->isChecked());
    EXPECT_FALSE(ctl<QRadioButton>(dialog.get(), DlgText2::Landclass)->isChecked());
    // Clicking a type button changes nothing.
    QTest::mouseClick(ctl<QRadioButton>(dialog.get(), DlgText2::Landclass), Qt::LeftButton);
    EXPECT_FALSE(ctl<QRadioButton>(dialog.get(), DlgText2::Landclass)->isChecked());
    EXPECT_TRUE(ctl<QRadioButton>(dialog.get(), DlgText2::Custom)->isChecked());

    // The popup offers only sets of the entry's class: Gravel alone for the road and, after
    // switching to the rail entry, Ballast alone.
    sets->showPopup();
    sets->hidePopup();
    EXPECT_EQ(listTexts(sets), QStringList{QStringLiteral("Gravel")});
    EXPECT_EQ(sets->currentText(), QStringLiteral("Gravel"));

    ASSERT_TRUE(choose(dialog.get(), "RAIL_D"));
    sets->showPopup();
    sets->hidePopup();
    EXPECT_EQ(listTexts(sets), QStringList{QStringLiteral("Ballast")});
}

TEST_F(EntryDialogTest, APolygonEntrySwitchesBetweenLandclassAndCustomAndSavesEither)
{
    writeFile("FSX/TERRAIN.CFG", lakeTerrain());
    auto dialog = open<DlgText2>();
    auto* sets = ctl<QComboBox>(dialog.get(), DlgText2::TextureSetCombo);
    auto* landclass = ctl<QRadioButton>(dialog.get(), DlgText2::Landclass);
    auto* save = ctl<QPushButton>(dialog.get(), DlgText2::SaveModification);
    ASSERT_TRUE(choose(dialog.get(), "LAKE_B"));
    // Section 401 names kLandclass, so the combo shows that landclass and the Landclass radio is
    // checked.
    EXPECT_EQ(envlib::toCp1252(sets->currentText()), kLandclass);
    EXPECT_TRUE(landclass->isChecked());

    sets->showPopup();
    sets->hidePopup();
    // For this polygon entry, the 125 items offered include the WaterPolygons set Shallows but not
    // the Roads set Gravel.
    EXPECT_EQ(sets->count(), 125);
    EXPECT_TRUE(listTexts(sets).contains(QStringLiteral("Shallows")));
    EXPECT_FALSE(listTexts(sets).contains(QStringLiteral("Gravel")));

    // Picking a set switches the type to Custom, and saving writes the set's six bitmap names.
    // Picking the other landclass afterwards switches back and writes the landclass name itself as
    // Textures.
    ASSERT_TRUE(testsupport::chooseComboItem(sets, QStringLiteral("Shallows")));
    EXPECT_TRUE(ctl<QRadioButton>(dialog.get(), DlgText2::Custom)->isChecked());
    EXPECT_TRUE(dialog->unsavedChanges());
    ASSERT_TRUE(testsupport::click(save));
    const std::string custom = terrainWith(
        lakeTerrain(), 401, {{"Textures", "shaw.bmp,shahw.bmp,shasp.bmp,shasu.bmp,shafa.bmp,shani.bmp"}});
    EXPECT_EQ(terrain(), custom);
    expectOnlyUpdated();

    sets->showPopup();
    sets->hidePopup();
    ASSERT_TRUE(testsupport::chooseComboItem(sets, envlib::toQString(kOtherLandclass)));
    EXPECT_TRUE(landclass->isChecked());
    ASSERT_TRUE(testsupport::click(save));
    EXPECT_EQ(terrain(), terrainWith(custom, 401, {{"Textures", kOtherLandclass}}));
    expectOnlyUpdated();

    // A typed name that is neither a landclass nor a set stops the save without a word.
    sets->setFocus();
    sets->lineEdit()->selectAll();
    QTest::keyClicks(sets->lineEdit(), QStringLiteral("Nowhere"));
    ASSERT_TRUE(testsupport::click(save));
    EXPECT_EQ(terrain(), terrainWith(custom, 401, {{"Textures", kOtherLandclass}}));
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(EntryDialogTest, ViewShowsTheChosenSetReadOnlyAndRefusesALandclass)
{
    writeFile("FSX/TERRAIN.CFG", lakeTerrain());
    auto dialog = open<DlgText2>();
    auto* view = ctl<QPushButton>(dialog.get(), DlgText2::ViewSet);
    ASSERT_TRUE(choose(dialog.get(), "LAKE_B"));
    // Viewing a landclass is refused with a notice, and no dialog is run.
    ASSERT_TRUE(testsupport::click(view));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "The selected item is a FSX landclass texture, not a custom texture.");
    EXPECT_EQ(ui.messages()[0].title, "Notice");
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Exclamation);
    EXPECT_TRUE(ui.dialogsRun().empty());

    bool viewed = false;
    // For the road's Gravel, the set dialog opens with that set's values and with the reference
    // name and Save disabled. A Line entry shows the layout combo and its label, and Cancel closes
    // the dialog.
    ui.onDialog<DlgCust>([&](DlgCust& cust) {
        viewed = true;
        EXPECT_EQ(cust.windowTitle(), QStringLiteral("Custom Texture Set Creation (Advanced Users Only)"));
        auto* reference = ctl<QLineEdit>(&cust, DlgCust::ReferenceName);
        EXPECT_EQ(reference->text(), QStringLiteral("Gravel"));
        EXPECT_FALSE(reference->isEnabled());
        EXPECT_EQ(ctl<QLineEdit>(&cust, DlgCust::Night)->text(), QStringLiteral("grvni.bmp"));
        EXPECT_EQ(ctl<QComboBox>(&cust, DlgCust::FeatureClass)->currentText(), QStringLiteral("Roads"));
        EXPECT_FALSE(ctl<QPushButton>(&cust, DlgCust::Save)->isEnabled());
        // A line entry's set has a layout.
        EXPECT_TRUE(ctl<QComboBox>(&cust, DlgCust::Layout)->isVisible());
        EXPECT_TRUE(ctl<QLabel>(&cust, DlgCust::LayoutLabel)->isVisible());
        testsupport::click(ctl<QPushButton>(&cust, DlgCust::Cancel));
    });
    ASSERT_TRUE(choose(dialog.get(), "ROAD_A"));
    ASSERT_TRUE(testsupport::click(view));
    EXPECT_TRUE(viewed);
}

TEST_F(EntryDialogTest, ACreatedSetIsWrittenAndOfferedToEntriesOfItsClassOnly)
{
    auto dialog = open<DlgText2>();
    // This handler runs when CreateSet opens the set dialog. The dialog starts empty with Save
    // enabled and offers three layouts, and the values entered here become a new set.
    ui.onDialog<DlgCust>([&](DlgCust& cust) {
        EXPECT_TRUE(ctl<QPushButton>(&cust, DlgCust::Save)->isEnabled());
        EXPECT_EQ(ctl<QLineEdit>(&cust, DlgCust::ReferenceName)->text(), QString());
        EXPECT_EQ(listTexts(ctl<QComboBox>(&cust, DlgCust::Layout)),
                  (QStringList{QStringLiteral("3_PLUS_4"), QStringLiteral("7_PLUS_4"),
                               QStringLiteral("3_PLUS_1")}));
        testsupport::typeInto(ctl<QLineEdit>(&cust, DlgCust::ReferenceName), QStringLiteral("Cobbles"));
        testsupport::chooseComboItem(ctl<QComboBox>(&cust, DlgCust::FeatureClass), QStringLiteral("Roads"));
        int id = DlgCust::Winter;
        for (const char* bitmap : {"cw.bmp", "chw.bmp", "csp.bmp", "csu.bmp", "cfa.bmp", "cni.bmp"})
            testsupport::typeInto(ctl<QLineEdit>(&cust, id++), QString::fromLatin1(bitmap));
        testsupport::chooseComboItem(ctl<QComboBox>(&cust, DlgCust::Layout), QStringLiteral("3_PLUS_1"));
        testsupport::click(ctl<QPushButton>(&cust, DlgCust::Save));
    });
    ASSERT_TRUE(choose(dialog.get(), "ROAD_A"));
    ASSERT_TRUE(testsupport::click(ctl<QPushButton>(dialog.get(), DlgText2::CreateSet)));

    // The explanation comes first and the success notice second. The list on disk gains Cobbles as
    // its fourth record, with its night bitmap and layout.
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].title, "Adding A Custom Texture Assignment");
    EXPECT_EQ(ui.messages()[0].text,
              "Quenvale features can be assigned to custom textures, using what\n "
              "is called a 'texture set'.  Each texture set is unique and has the following:\n\n"
              "(1) A reference name\n"
              "(2) The type of Quenvale feature that can support the texture(s).\n"
              "(3) The texture format in FSX terms (i.e. 3_PLUS_1).\n"
              "(4) A group of seasonal textures defined by their BMP file names.\n\n"
              "This feature is provided for advanced users, with experience in creating\n"
              "custom textures for use in FSX.   After a custom 'texture set' has been created,\n"
              "it can be selected and assigned to one or more Quenvale features for use\n"
              "in FSX.  The previously displayed 'Modify Texture Associated With Quenvale Feature'\n"
              "window can be used to select the new texture set and assign it to an Quenvale feature .");
    EXPECT_EQ(ui.messages()[1].text, "New Custom Texture Set Created");
    envlib::TextureList written;
    ASSERT_EQ(written.LoadList(win("Product/TextureList.XML")), 0);
    ASSERT_EQ(written.Count(), 4);
    EXPECT_EQ(written.Records()[3].ReferenceName, "Cobbles");
    EXPECT_EQ(written.Records()[3].Night, "cni.bmp");
    EXPECT_EQ(written.Records()[3].Layout, "3_PLUS_1");

    auto* sets = ctl<QComboBox>(dialog.get(), DlgText2::TextureSetCombo);
    sets->showPopup();
    sets->hidePopup();
    // Cobbles is listed before Gravel although it was added last. Choosing it writes its six
    // bitmaps to road's section 1500, and the rail entry's list does not offer it.
    EXPECT_EQ(listTexts(sets), (QStringList{QStringLiteral("Cobbles"), QStringLiteral("Gravel")}));
    ASSERT_TRUE(testsupport::chooseComboItem(sets, QStringLiteral("Cobbles")));
    ASSERT_TRUE(testsupport::click(ctl<QPushButton>(dialog.get(), DlgText2::SaveModification)));
    EXPECT_EQ(terrain(),
              terrainWith(kTerrain, 1500, {{"Textures", "cw.bmp,chw.bmp,csp.bmp,csu.bmp,cfa.bmp,cni.bmp"}}));

    ASSERT_TRUE(choose(dialog.get(), "RAIL_D"));
    sets->showPopup();
    sets->hidePopup();
    EXPECT_FALSE(listTexts(sets).contains(QStringLiteral("Cobbles")));
}

TEST_F(EntryDialogTest, ABlankBitmapCreatesNothingAndAPolygonSetHasNoLayout)
{
    const std::string before = readFile("Product/TextureList.XML");
    auto dialog = open<DlgText2>();
    bool closed = false;
    ui.onDialog<DlgCust>([&](DlgCust& cust) {
        EXPECT_FALSE(ctl<QComboBox>(&cust, DlgCust::Layout)->isVisible());
        EXPECT_FALSE(ctl<QLabel>(&cust, DlgCust::LayoutLabel)->isVisible());
        testsupport::typeInto(ctl<QLineEdit>(&cust, DlgCust::ReferenceName), QStringLiteral("Pond"));
        testsupport::chooseComboItem(ctl<QComboBox>(&cust, DlgCust::FeatureClass),
                                     QStringLiteral("WaterPolygons"));
        // The loop stops before Night, so the sixth bitmap stays blank. After the dialog closes,
        // the new set is refused with a warning, the file is unchanged and three sets remain; for
        // this polygon class no layout was shown.
        for (int id = DlgCust::Winter; id < DlgCust::Night; ++id)
            testsupport::typeInto(ctl<QLineEdit>(&cust, id), QStringLiteral("p.bmp"));
        testsupport::click(ctl<QPushButton>(&cust, DlgCust::Save));
        closed = !cust.isVisible();
    });
    ASSERT_TRUE(choose(dialog.get(), "LAKE_B"));
    ASSERT_TRUE(testsupport::click(ctl<QPushButton>(dialog.get(), DlgText2::CreateSet)));
    EXPECT_TRUE(closed);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[1].text,
              "One or more required fields are blank !\n\nNew texture set not created.");
    EXPECT_EQ(ui.messages()[1].title, "Warning");
    EXPECT_EQ(readFile("Product/TextureList.XML"), before);
    EXPECT_EQ(dialog->textureSets().Count(), 3);
}

TEST_F(EntryDialogTest, ASetListThatDidNotParseIsNeverWrittenOver)
{
    // A list that does not parse loads as zero sets.
    const std::string broken = "<TextureList><Texture><ReferenceName>Gravel";
    writeFile("Product/TextureList.XML", broken);
    auto dialog = open<DlgText2>();
    EXPECT_EQ(dialog->textureSets().Count(), 0);
    ui.onDialog<DlgCust>([&](DlgCust& cust) {
        testsupport::typeInto(ctl<QLineEdit>(&cust, DlgCust::ReferenceName), QStringLiteral("Cobbles"));
        testsupport::chooseComboItem(ctl<QComboBox>(&cust, DlgCust::FeatureClass), QStringLiteral("Roads"));
        int id = DlgCust::Winter;
        for (const char* bitmap : {"cw.bmp", "chw.bmp", "csp.bmp", "csu.bmp", "cfa.bmp", "cni.bmp"})
            testsupport::typeInto(ctl<QLineEdit>(&cust, id++), QString::fromLatin1(bitmap));
        testsupport::click(ctl<QPushButton>(&cust, DlgCust::Save));
    });
    ASSERT_TRUE(choose(dialog.get(), "ROAD_A"));
    ASSERT_TRUE(testsupport::click(ctl<QPushButton>(dialog.get(), DlgText2::CreateSet)));

    // Creating a set then leaves the broken file as it was and reports a write error instead of
    // the success notice; the set is not kept in memory either.
    EXPECT_EQ(readFile("Product/TextureList.XML"), broken);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].title, "Adding A Custom Texture Assignment");
    EXPECT_EQ(
        ui.messages()[1].text,
        "There was an error writing to the local TextureList.XML File.\nThe information was not saved.\n");
    EXPECT_EQ(ui.messages()[1].title, "Warning");
    EXPECT_EQ(ui.messages()[1].icon, platform::Icon::Error);
    EXPECT_EQ(dialog->textureSets().Count(), 0);
}

// ---- from the main view, on the demo installation ---------------------------------------------

class EntryDialogsOnDemoTest : public testsupport::QvSetupTest
{
};

TEST_F(EntryDialogsOnDemoTest, TheAdvancedMenuChangesOnlyTheChosenSectionsKeys)
{
    // Runs on the demo installation through the main frame's commands rather than through open().
    ASSERT_TRUE(startOnDemo());
    terraintool::CMainFrame* frame = this->frame();
    const std::string terrainPath = document().paths.terrainCfgPath();
    // A read that fails yields an empty string.
    const auto read = [&] { return platform::readFile(terrainPath).value_or(std::string()); };
    const std::string before = read();
    // Loads the Guid-to-section table from the demo's TERRAIN.CFG folder, as the dialogs do.
    terraintool::EntryGuidTable guids;
    ASSERT_TRUE(terraintool::LoadDialogGuids(document().paths.terrainCfgFolder, guids, ui));
    // Finds the section the dialogs use: the highest one FindSections returns for the entry's
    // Guid, or -1 when the entry or its Guid is not found. The two ASSERT_GT checks stop on -1.
    const auto sectionOf = [&](const char* name) {
        const envlib::TerrainEntry* entry = terraintool::FindListedEntry(document().terrainList, name);
        const std::vector<int> sections = entry ? guids.FindSections(entry->Guid) : std::vector<int>{};
        return sections.empty() ? -1 : sections.back();
    };
    const int railSection = sectionOf("QV_RAILROAD_TRACK");
    const int parkSection = sectionOf("QV_POLY_PARK");
    ASSERT_GT(railSection, 0);
    ASSERT_GT(parkSection, 0);

    // A handler is given for each dialog type before the commands run. The texture dialog's
    // CreateSet opens the set dialog, so four dialogs run for three commands.
    ui.onDialog<DlgFlat>([&](DlgFlat& dialog) {
        choose(&dialog, "QV_RAILROAD_TRACK");
        testsupport::chooseComboItem(ctl<QComboBox>(&dialog, DlgFlat::ModeCombo), QStringLiteral("offset"));
        testsupport::typeInto(ctl<QLineEdit>(&dialog, DlgFlat::OffsetEdit), QStringLiteral("1.5"));
        testsupport::click(ctl<QPushButton>(&dialog, DlgFlat::Save));
        testsupport::click(ctl<QPushButton>(&dialog, DlgFlat::Done));
    });
    ui.onDialog<DlgWidth>([&](DlgWidth& dialog) {
        choose(&dialog, "QV_RAILROAD_TRACK");
        testsupport::typeInto(ctl<QLineEdit>(&dialog, DlgWidth::WidthEdit), QStringLiteral("8"));
        testsupport::click(ctl<QPushButton>(&dialog, DlgWidth::Save));
        testsupport::click(ctl<QPushButton>(&dialog, DlgWidth::Done));
    });
    ui.onDialog<DlgCust>([&](DlgCust& cust) {
        testsupport::typeInto(ctl<QLineEdit>(&cust, DlgCust::ReferenceName), QStringLiteral("QV Meadow"));
        testsupport::chooseComboItem(ctl<QComboBox>(&cust, DlgCust::FeatureClass),
                                     QStringLiteral("GroundPolygon"));
        int id = DlgCust::Winter;
        for (const char* bitmap : {"mw.bmp", "mhw.bmp", "msp.bmp", "msu.bmp", "mfa.bmp", "mni.bmp"})
            testsupport::typeInto(ctl<QLineEdit>(&cust, id++), QString::fromLatin1(bitmap));
        testsupport::click(ctl<QPushButton>(&cust, DlgCust::Save));
    });
    ui.onDialog<DlgText2>([&](DlgText2& dialog) {
        choose(&dialog, "QV_POLY_PARK");
        testsupport::click(ctl<QPushButton>(&dialog, DlgText2::CreateSet));
        auto* sets = ctl<QComboBox>(&dialog, DlgText2::TextureSetCombo);
        sets->showPopup();
        sets->hidePopup();
        testsupport::chooseComboItem(sets, QStringLiteral("QV Meadow"));
        testsupport::click(ctl<QPushButton>(&dialog, DlgText2::SaveModification));
        testsupport::click(ctl<QPushButton>(&dialog, DlgText2::Done));
    });
    const std::size_t runBefore = ui.dialogsRun().size();
    for (int command :
         {terraintool::CmdFlattening, terraintool::CmdWidths, terraintool::CmdTextureMappings}) {
        // Each command must be enabled before it is triggered.
        EXPECT_TRUE(frame->command(command)->isEnabled()) << command;
        ASSERT_TRUE(testsupport::trigger(frame->command(command)));
    }
    EXPECT_EQ(ui.dialogsRun().size(), runBefore + 4) << "the three dialogs and one new set";

    // The expected file applies the flattening and width keys to the rail's section and the new
    // set's six bitmaps to the park's section, all over the original bytes, so no other line may
    // change.
    std::string expected =
        terrainWith(before, railSection, {{"FlattenMode", "offset"}, {"FlattenOffsetMeters", "1.5"}});
    expected = terrainWith(expected, railSection, {{"StripWidthMeters", "8"}});
    expected =
        terrainWith(expected, parkSection, {{"Textures", "mw.bmp,mhw.bmp,msp.bmp,msu.bmp,mfa.bmp,mni.bmp"}});
    EXPECT_EQ(read(), expected);
}

} // namespace
