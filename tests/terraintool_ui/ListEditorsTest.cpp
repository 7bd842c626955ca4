/*
 * Exercises the three list editors, DlgCfg for terrain entries, DlgText for texture sets and
 * DlgFeat for features, by driving their controls the way a user would. Each test writes its list
 * files into a fresh temporary folder, opens a dialog built on the scripted UI and the document's
 * app folder, and then clicks, types and picks combo items through the test-support helpers. Saved
 * results are checked by loading the list file again from disk. Messages, answered questions, file
 * choosers and nested dialogs all go through the scripted UI, which the tests query and prime. The
 * last group starts the main window on a demo setup and runs the editor commands from there.
 */
#include "envlib/ProductLists.h"
#include "envlib/ui/CPictureCtrl.h"
#include "support/GuiHelpers.h"
#include "support/QvSetupTest.h"
#include "support/ScriptedUi.h"
#include "support/TempDirTest.h"
#include "terraintool/CCDoc.h"
#include "terraintool/ui/CCApp.h"
#include "terraintool/ui/CCView.h"
#include "terraintool/ui/CMainFrame.h"
#include "terraintool/ui/DlgCfg.h"
#include "terraintool/ui/DlgFeat.h"
#include "terraintool/ui/DlgText.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using terraintool::DlgCfg;
using terraintool::DlgFeat;
using terraintool::DlgText;
using terraintool::RecordForm;
using testsupport::chooseComboItem;
using testsupport::click;
using testsupport::ctl;
using testsupport::setChecked;
using testsupport::typeInto;

// The exact question the editors ask when closing with unsaved changes. expectQuestion matches it
// word for word, so any change to the dialogs' wording must be copied here.
const std::string kNotSaved =
    "The current contents have not been saved !\nAre you sure you want to exit now ?";

// Copies the combo's item texts in display order into std::string, so they compare directly with
// vector literals in EXPECT_EQ. An empty combo gives an empty vector.
std::vector<std::string> itemsOf(QComboBox* combo)
{
    std::vector<std::string> items;
    for (int i = 0; i < combo->count(); ++i)
        items.push_back(combo->itemText(i).toStdString());
    return items;
}

// The record buttons as the form shows them: |<<, >>|, Unlock/Edit, Delete, Save.
std::vector<bool> recordButtons(QWidget* dialog)
{
    // The flags keep the order of the ids below. For example, {true, false, true, true, false}
    // means Previous on, Next off, Unlock and Delete on, Save off, which is what the form shows at
    // the last record when nothing is pending.
    std::vector<bool> enabled;
    for (int id :
         {RecordForm::Previous, RecordForm::Next, RecordForm::Unlock, RecordForm::Delete, RecordForm::Save})
        enabled.push_back(ctl<QPushButton>(dialog, id)->isEnabled());
    return enabled;
}

// "position OF count"
QString positionOf(QWidget* dialog)
{
    // With Position "3" and Count "3" this gives "3 OF 3"; an empty list gives "0 OF 0".
    return ctl<QLineEdit>(dialog, RecordForm::Position)->text() + QStringLiteral(" OF ") +
           ctl<QLineEdit>(dialog, RecordForm::Count)->text();
}

// Each test gets its own temporary folder and a new CCDoc. The same ui and doc serve every dialog
// the test opens, so messages and dialogs run build up across them.
class ListEditorsTest : public testsupport::TempDirTest
{
protected:
    void SetUp() override
    {
        // The base SetUp must run first so the temporary folder exists before the document is
        // built on win().
        TempDirTest::SetUp();
        doc = std::make_unique<terraintool::CCDoc>(win());
    }

    // initDialog runs before show, so the returned dialog has already loaded its list and filled
    // the form. The caller owns the dialog and destroys it at the end of the test.
    template <class D> std::unique_ptr<D> open()
    {
        auto dialog = std::make_unique<D>(ui, doc->appFolder());
        dialog->initDialog();
        dialog->show();
        return dialog;
    }

    // Only name, shape and texture type vary. FeatureClass, ReferenceName, Color and Effect are
    // fixed, and a non-empty Color and Effect let a test see SetChanges empty them.
    static envlib::TerrainEntry entry(const std::string& name, const std::string& shape,
                                      const std::string& text)
    {
        envlib::TerrainEntry e;
        e.Name = name;
        e.ShapeType = shape;
        e.TextType = text;
        e.FeatureClass = "Roads";
        e.ReferenceName = "Asphalt";
        e.Color = "FF00FF";
        e.Effect = "Foam";
        return e;
    }

    // An ASSERT inside a void helper returns only from the helper, not from the test. SaveList
    // returning 0 counts as success here.
    void writeTerrainList(const std::vector<envlib::TerrainEntry>& entries)
    {
        envlib::TerrainList list;
        for (const envlib::TerrainEntry& e : entries)
            list.Add(e);
        ASSERT_EQ(list.SaveList(envlib::TerrainListPath(win())), 0);
    }
    // Reads the file into a fresh list, so the checks see what reached the disk rather than what
    // the dialog holds in memory. EXPECT reports a failed load but still returns whatever records
    // were read.
    std::vector<envlib::TerrainEntry> savedTerrainList()
    {
        envlib::TerrainList list;
        EXPECT_EQ(list.LoadList(envlib::TerrainListPath(win())), 0);
        return list.Records();
    }

    void writeTextureList(const std::vector<envlib::TextureSet>& sets)
    {
        envlib::TextureList list;
        for (const envlib::TextureSet& s : sets)
            list.Add(s);
        ASSERT_EQ(list.SaveList(envlib::TextureListPath(win())), 0);
    }
    std::vector<envlib::TextureSet> savedTextureList()
    {
        envlib::TextureList list;
        EXPECT_EQ(list.LoadList(envlib::TextureListPath(win())), 0);
        return list.Records();
    }

    void writeFeatureList(const std::vector<envlib::FeatureRecord>& records)
    {
        envlib::FeatureList list;
        for (const envlib::FeatureRecord& r : records)
            list.Add(r);
        ASSERT_EQ(list.SaveList(envlib::FeatureListPath(win())), 0);
    }
    std::vector<envlib::FeatureRecord> savedFeatureList()
    {
        envlib::FeatureList list;
        EXPECT_EQ(list.LoadList(envlib::FeatureListPath(win())), 0);
        return list.Records();
    }

    // Scripted replacement for message boxes, questions, file choosers and nested dialogs. The
    // tests prime it before clicking and inspect it afterwards.
    testsupport::ScriptedUi ui;
    std::unique_ptr<terraintool::CCDoc> doc;
};

// --- terrain entries -------------------------------------------------------------------------

class DlgCfgTest : public ListEditorsTest
{
protected:
    // Three records in this order: QV_Highway (LINE, CUSTOM, TextureChange 1), QV_Lake (POLY,
    // LANDCLASS, FlattenState 1) and QV_Odd. QV_Odd's "AREA" and empty texture type match neither
    // radio pair, and as the last record it is the one shown at opening.
    void SetUp() override
    {
        ListEditorsTest::SetUp();
        envlib::TerrainEntry highway = entry("QV_Highway", "LINE", "CUSTOM");
        highway.TextureChange = 1;
        envlib::TerrainEntry lake = entry("QV_Lake", "POLY", "LANDCLASS");
        lake.FlattenState = 1;
        writeTerrainList({highway, lake, entry("QV_Odd", "AREA", "")});
    }

    QLineEdit* name(QWidget* d) { return ctl<QLineEdit>(d, DlgCfg::Name); }
    QComboBox* selector(QWidget* d) { return ctl<QComboBox>(d, DlgCfg::Selector); }
    // Works for radio buttons and check boxes alike through their common QAbstractButton base.
    bool checked(QWidget* d, int id) { return ctl<QAbstractButton>(d, id)->isChecked(); }
};

TEST_F(DlgCfgTest, OpensOnTheLastRecordAndShowsEachRecordsChoices)
{
    auto dialog = open<DlgCfg>();
    QWidget* d = dialog.get();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("TERRAIN.CFG Texture Entries"));
    EXPECT_EQ(itemsOf(selector(d)), (std::vector<std::string>{"QV_Highway", "QV_Lake", "QV_Odd"}));
    EXPECT_EQ(selector(d)->currentText(), QStringLiteral("QV_Odd"));
    EXPECT_EQ(name(d)->text(), QStringLiteral("QV_Odd"));
    EXPECT_EQ(positionOf(d), QStringLiteral("3 OF 3"));
    EXPECT_EQ(recordButtons(d), (std::vector<bool>{true, false, true, true, false}));
    // Browsing: nothing can be changed.
    EXPECT_TRUE(name(d)->isReadOnly());
    for (int id : std::initializer_list<int>{DlgCfg::FeatureClass, DlgCfg::Polygon, DlgCfg::FlattenStatus,
                                             DlgCfg::SetChanges, DlgCfg::DiscardChanges, DlgCfg::AddNew})
        EXPECT_FALSE(ctl<QWidget>(d, id)->isEnabled()) << id;
    // A shape or texture type that is neither of the two shows no choice.
    for (int id : {DlgCfg::Polygon, DlgCfg::Polyline, DlgCfg::CustomTexture, DlgCfg::LandclassTexture})
        EXPECT_FALSE(checked(d, id)) << id;

    // The expectations follow from SetUp. Highway's TextureChange of 1 shows as a checked
    // FlattenStatus box, and Lake's FlattenState of 1 shows as a checked TextureChange box.
    struct Case
    {
        const char* name;
        int shape;
        int texture;
        bool flattenStatus; // shows TextureChange
        bool textureChange; // shows FlattenState
        const char* position;
    };
    for (const Case& c :
         {Case{"QV_Highway", DlgCfg::Polyline, DlgCfg::CustomTexture, true, false, "1 OF 3"},
          Case{"QV_Lake", DlgCfg::Polygon, DlgCfg::LandclassTexture, false, true, "2 OF 3"}}) {
        // Picking a name in the selector moves the whole form and the position counter to that
        // record.
        ASSERT_TRUE(chooseComboItem(selector(d), QString::fromLatin1(c.name)));
        EXPECT_EQ(name(d)->text(), QString::fromLatin1(c.name));
        EXPECT_TRUE(checked(d, c.shape)) << c.name;
        EXPECT_TRUE(checked(d, c.texture)) << c.name;
        EXPECT_EQ(checked(d, DlgCfg::FlattenStatus), c.flattenStatus) << c.name;
        EXPECT_EQ(checked(d, DlgCfg::TextureChange), c.textureChange) << c.name;
        EXPECT_EQ(positionOf(d), QString::fromLatin1(c.position));
    }
    // "|<<" steps back one record.
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgCfg::Previous)));
    EXPECT_EQ(name(d)->text(), QStringLiteral("QV_Highway"));
    // At the first record the flags flip: Previous off and Next on.
    EXPECT_EQ(recordButtons(d), (std::vector<bool>{false, true, true, true, false}));
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgCfg::Next)));
    EXPECT_EQ(selector(d)->currentText(), QStringLiteral("QV_Lake"));
    // Browsing and stepping through records never brings up a message or a question.
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(DlgCfgTest, SetChangesStoresLineForAnUnknownShapeAndEmptiesColourAndEffect)
{
    auto dialog = open<DlgCfg>();
    QWidget* d = dialog.get();
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgCfg::Unlock)));
    // While a record is being edited, all five record buttons stay off, so the user can neither
    // move away nor save until SetChanges or DiscardChanges.
    EXPECT_EQ(recordButtons(d), (std::vector<bool>(5, false)));
    ASSERT_TRUE(typeInto(ctl<QLineEdit>(d, DlgCfg::Desc), QStringLiteral("Odd & <ends>")));
    ASSERT_TRUE(setChecked(ctl<QCheckBox>(d, DlgCfg::FlattenStatus), true));
    // QV_Odd's unknown shape "AREA" is stored as LINE and its empty texture type as LANDCLASS, and
    // Color and Effect are emptied. The checked FlattenStatus box ends up as TextureChange 1 with
    // FlattenState 0. The '&' and '<' in Desc check that these characters survive the round trip
    // through the file.
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgCfg::SetChanges)));
    EXPECT_TRUE(name(d)->isReadOnly());
    // After SetChanges the form is read-only again and Save turns on, because a change is now
    // pending.
    EXPECT_EQ(recordButtons(d), (std::vector<bool>{true, false, true, true, true}));

    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgCfg::Save)));
    EXPECT_FALSE(ctl<QPushButton>(d, DlgCfg::Save)->isEnabled());
    const std::vector<envlib::TerrainEntry> saved = savedTerrainList();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[2].ShapeType, "LINE");
    EXPECT_EQ(saved[2].TextType, "LANDCLASS");
    EXPECT_EQ(saved[2].Color, "");
    EXPECT_EQ(saved[2].Effect, "");
    EXPECT_EQ(saved[2].Desc, "Odd & <ends>");
    EXPECT_EQ(saved[2].TextureChange, 1);
    EXPECT_EQ(saved[2].FlattenState, 0);
    EXPECT_EQ(saved[0].Color, "FF00FF") << "records not edited keep their colour";

    // Saved once: a second "Save" finds nothing to write.
    writeFile("TerrainList.xml", "changed meanwhile");
    // Called directly because the Save button is now disabled. The file keeps its new content,
    // which shows that nothing is written when no change is pending.
    dialog->onSaveClicked();
    EXPECT_EQ(readFile("TerrainList.xml"), "changed meanwhile");

    // Nothing unsaved: Cancel closes without asking.
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgCfg::Cancel)));
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(DlgCfgTest, PolylineForcesCustomAndTheTextureListFollowsTheChoices)
{
    // The first of the twelve strings is the set's reference name and the second its feature
    // class. Asphalt and Concrete belong to Roads, while Gravel belongs to Railroads.
    writeTextureList({{"Asphalt", "Roads", "", "", "", "", "", "", "", "", "", ""},
                      {"Gravel", "Railroads", "", "", "", "", "", "", "", "", "", ""},
                      {"Concrete", "Roads", "", "", "", "", "", "", "", "", "", ""}});
    auto dialog = open<DlgCfg>();
    QWidget* d = dialog.get();
    ASSERT_TRUE(chooseComboItem(selector(d), QStringLiteral("QV_Lake")));
    // New empties the form but adds no record yet. Selector and counter stay on QV_Lake at "2 OF
    // 3" until SetChanges.
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgCfg::New)));
    EXPECT_EQ(name(d)->text(), QString());
    EXPECT_EQ(selector(d)->currentText(), QStringLiteral("QV_Lake")) << "New keeps the selector";
    EXPECT_EQ(positionOf(d), QStringLiteral("2 OF 3"));
    EXPECT_EQ(recordButtons(d), (std::vector<bool>(5, false)));
    for (int id : {DlgCfg::Polygon, DlgCfg::Polyline, DlgCfg::CustomTexture, DlgCfg::LandclassTexture})
        EXPECT_FALSE(checked(d, id)) << id;

    auto* texture = ctl<QComboBox>(d, DlgCfg::Texture);
    ASSERT_TRUE(chooseComboItem(ctl<QComboBox>(d, DlgCfg::FeatureClass), QStringLiteral("Roads")));
    ASSERT_TRUE(click(ctl<QRadioButton>(d, DlgCfg::Polygon)));
    ASSERT_TRUE(click(ctl<QRadioButton>(d, DlgCfg::LandclassTexture)));
    // The popup is opened and closed before each count, so any refill it triggers has run. With
    // Polygon and Landclass chosen, the list holds 124 items, far more than the three sets written
    // above.
    texture->showPopup();
    texture->hidePopup();
    EXPECT_EQ(texture->count(), 124);

    // Picking Polyline checks Custom and locks both texture radios. The texture list then holds
    // only the sets whose feature class is the chosen Roads, in file order: Asphalt and Concrete,
    // without Gravel.
    ASSERT_TRUE(click(ctl<QRadioButton>(d, DlgCfg::Polyline)));
    EXPECT_TRUE(checked(d, DlgCfg::CustomTexture));
    EXPECT_FALSE(ctl<QRadioButton>(d, DlgCfg::CustomTexture)->isEnabled());
    EXPECT_FALSE(ctl<QRadioButton>(d, DlgCfg::LandclassTexture)->isEnabled());
    texture->showPopup();
    texture->hidePopup();
    EXPECT_EQ(itemsOf(texture), (std::vector<std::string>{"Asphalt", "Concrete"}));
    ASSERT_TRUE(chooseComboItem(texture, QStringLiteral("Concrete")));
    ASSERT_TRUE(typeInto(name(d), QStringLiteral("QV_Ramp")));
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgCfg::SetChanges)));

    // SetChanges on a New record appends it. The selector gains QV_Ramp as its last item, and the
    // counter moves from "2 OF 3" to "4 OF 4".
    EXPECT_EQ(itemsOf(selector(d)).back(), "QV_Ramp");
    EXPECT_EQ(selector(d)->currentText(), QStringLiteral("QV_Ramp"));
    EXPECT_EQ(positionOf(d), QStringLiteral("4 OF 4"));
    EXPECT_EQ(recordButtons(d), (std::vector<bool>{true, false, true, true, true}));

    // Unsaved: Cancel asks, and only Yes closes, leaving the file as it was.
    ui.expectQuestion(kNotSaved, false, "Warning");
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgCfg::Cancel)));
    EXPECT_TRUE(d->isVisible());
    ui.expectQuestion(kNotSaved, true, "Warning");
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgCfg::Cancel)));
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(savedTerrainList().size(), 3u);
}

TEST_F(DlgCfgTest, DeleteRefillsTheSelectorWhileTheFormShowsTheLastRecord)
{
    auto dialog = open<DlgCfg>();
    QWidget* d = dialog.get();
    ASSERT_TRUE(chooseComboItem(selector(d), QStringLiteral("QV_Highway")));
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgCfg::Delete)));

    // The selector is refilled without QV_Highway and shows its first item, yet the form moves to
    // the last record, QV_Odd at "2 OF 2". Until the user picks a name, selector and form show
    // different records.
    EXPECT_EQ(itemsOf(selector(d)), (std::vector<std::string>{"QV_Lake", "QV_Odd"}));
    EXPECT_EQ(selector(d)->currentText(), QStringLiteral("QV_Lake"))
        << "the record that took the deleted one's place";
    EXPECT_EQ(name(d)->text(), QStringLiteral("QV_Odd"));
    EXPECT_EQ(positionOf(d), QStringLiteral("2 OF 2"));
    EXPECT_EQ(recordButtons(d), (std::vector<bool>{true, false, true, true, true}));
    // Picking the name the selector shows brings its record into the form.
    ASSERT_TRUE(chooseComboItem(selector(d), QStringLiteral("QV_Lake")));
    EXPECT_EQ(name(d)->text(), QStringLiteral("QV_Lake"));
    EXPECT_EQ(positionOf(d), QStringLiteral("1 OF 2"));
}

// This test overwrites SetUp's list with a single record, so Delete empties the list entirely.
TEST_F(DlgCfgTest, DeletingTheOnlyRecordLeavesAnEmptyFormToSave)
{
    writeTerrainList({entry("QV_Only", "POLY", "CUSTOM")});
    auto dialog = open<DlgCfg>();
    QWidget* d = dialog.get();
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgCfg::Delete)));

    EXPECT_EQ(name(d)->text(), QString());
    EXPECT_FALSE(checked(d, DlgCfg::Polygon));
    EXPECT_EQ(selector(d)->count(), 0);
    EXPECT_EQ(positionOf(d), QStringLiteral("0 OF 0"));
    // With no records left only Save is on, and saving writes a list with no records.
    EXPECT_EQ(recordButtons(d), (std::vector<bool>{false, false, false, false, true}));
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgCfg::Save)));
    EXPECT_TRUE(savedTerrainList().empty());
}

TEST_F(DlgCfgTest, TypingIntoTheSelectorIsRefusedAndAddNewOpensTheTextureSetEditor)
{
    auto dialog = open<DlgCfg>();
    QWidget* d = dialog.get();
    const QString before = selector(d)->currentText();
    // The selector's line edit accepts typing, but each change raises an error message and the
    // text goes back. More than one message may be shown, so the loop checks every one.
    ASSERT_TRUE(typeInto(selector(d)->lineEdit(), QStringLiteral("Q")));
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(selector(d)->currentText(), before) << "the typed letter stays";
    for (const auto& shown : ui.messages()) {
        EXPECT_EQ(shown.text, "Manual Editing Of This Entry Not Allowed !");
        EXPECT_EQ(shown.title, "Warning");
        EXPECT_EQ(shown.icon, platform::Icon::Error);
    }
    EXPECT_EQ(name(d)->text(), QStringLiteral("QV_Odd"));

    // The callback runs when a DlgText is opened from inside DlgCfg and cancels it at once. AddNew
    // works only while editing, so Unlock comes first.
    ui.onDialog<DlgText>([](DlgText& sets) { click(ctl<QPushButton>(&sets, DlgText::Cancel)); });
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgCfg::Unlock)));
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgCfg::AddNew)));
    EXPECT_EQ(ui.dialogsRun(), (std::vector<std::string>{"terraintool::DlgText"}));
}

TEST_F(DlgCfgTest, ChoosingARecordWhileEditingSetsTheButtonsAndSetChangesLeavesTheFormAsItIs)
{
    auto dialog = open<DlgCfg>();
    QWidget* d = dialog.get();
    // QV_Odd, shown at opening, has a shape and a texture type that are neither of the two.
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgCfg::Unlock)));
    // Unlock at QV_Odd turns every record button off, as in the SetChanges test above.
    EXPECT_EQ(recordButtons(d), (std::vector<bool>(5, false)));
    ASSERT_TRUE(chooseComboItem(selector(d), QStringLiteral("QV_Highway")));
    EXPECT_EQ(name(d)->text(), QStringLiteral("QV_Highway"));
    // Picking a record while editing sets the buttons by position (first: Previous off, Next on),
    // yet the name field stays writable.
    EXPECT_EQ(recordButtons(d), (std::vector<bool>{false, true, true, true, false}));
    EXPECT_FALSE(name(d)->isReadOnly()) << "still editing";
    ASSERT_TRUE(chooseComboItem(selector(d), QStringLiteral("QV_Odd")));
    EXPECT_EQ(recordButtons(d), (std::vector<bool>{true, false, true, true, false}));

    ASSERT_TRUE(typeInto(name(d), QStringLiteral("QV_Even")));
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgCfg::SetChanges)));
    // Stored as a line with a landclass texture, but the form still shows no choice.
    for (int id : {DlgCfg::Polygon, DlgCfg::Polyline, DlgCfg::CustomTexture, DlgCfg::LandclassTexture})
        EXPECT_FALSE(checked(d, id)) << id;
    EXPECT_EQ(name(d)->text(), QStringLiteral("QV_Even"));
    EXPECT_TRUE(name(d)->isReadOnly());
    EXPECT_EQ(positionOf(d), QStringLiteral("3 OF 3"));
    EXPECT_EQ(recordButtons(d), (std::vector<bool>{true, false, true, true, true}));
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgCfg::Save)));
    const std::vector<envlib::TerrainEntry> saved = savedTerrainList();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[2].Name, "QV_Even");
    EXPECT_EQ(saved[2].ShapeType, "LINE");
    EXPECT_EQ(saved[2].TextType, "LANDCLASS");
}

TEST_F(ListEditorsTest, NewEmptiesTheFieldsAndKeepsTheSelectorOfEntriesAndSets)
{
    writeTerrainList({entry("QV_Highway", "LINE", "CUSTOM"), entry("QV_Lake", "POLY", "LANDCLASS")});
    writeTextureList({{"Asphalt", "Roads", "", "", "", "", "", "", "", "", "", ""},
                      {"Gravel", "Railroads", "", "", "", "", "", "", "", "", "", ""}});
    // The dialogs are held through their common RecordForm base, so one loop covers both. Field is
    // the dialog's name field, and first is the record picked before New.
    struct Case
    {
        std::unique_ptr<RecordForm> dialog;
        int selector;
        int field;
        const char* first;
    };
    Case cases[] = {{open<DlgCfg>(), DlgCfg::Selector, DlgCfg::Name, "QV_Highway"},
                    {open<DlgText>(), DlgText::Selector, DlgText::ReferenceName, "Asphalt"}};
    for (Case& c : cases) {
        QWidget* d = c.dialog.get();
        auto* selector = ctl<QComboBox>(d, c.selector);
        ASSERT_TRUE(chooseComboItem(selector, QString::fromLatin1(c.first)));
        ASSERT_TRUE(click(ctl<QPushButton>(d, RecordForm::New)));
        EXPECT_EQ(ctl<QLineEdit>(d, c.field)->text(), QString()) << c.first;
        EXPECT_EQ(selector->currentText(), QString::fromLatin1(c.first));
        // Unlike DlgFeat, these two editors keep the counter on the record picked before New: "1
        // OF 2" after choosing the first of two.
        EXPECT_EQ(positionOf(d), QStringLiteral("1 OF 2")) << c.first;
        EXPECT_EQ(recordButtons(d), (std::vector<bool>(5, false))) << c.first;
    }
}

TEST_F(ListEditorsTest, AListFileThatDidNotParseIsNeverWrittenOver)
{
    struct Case
    {
        const char* file;
        std::function<std::unique_ptr<RecordForm>()> open;
        int nameField;
        const char* error;
    };
    // The lambdas capture this to reach the member template open(), and wrapping the result in
    // unique_ptr<RecordForm> gives all three cases one type.
    const Case cases[] = {
        {"TerrainList.xml", [this] { return std::unique_ptr<RecordForm>(open<DlgCfg>()); }, DlgCfg::Name,
         "There was an error writing to the local TerrainList.XML File.\nThe information was not saved.\n"},
        {"TextureList.xml", [this] { return std::unique_ptr<RecordForm>(open<DlgText>()); },
         DlgText::ReferenceName,
         "There was an error writing to the local TextureList.XML File.\nThe information was not saved.\n"},
        {"FeatureList.xml", [this] { return std::unique_ptr<RecordForm>(open<DlgFeat>()); },
         DlgFeat::FeatureName,
         "There was an error writing to the local FeatureList.XML File.\nThe information was not saved.\n"},
    };
    for (const Case& c : cases) {
        // The text is cut off inside an unclosed element and ends with the file's own name, so it
        // cannot parse and each file's content differs.
        const std::string broken = std::string("<List><Record><Name>kept</Name>") + c.file;
        writeFile(c.file, broken);
        std::unique_ptr<RecordForm> dialog = c.open();
        QWidget* d = dialog.get();
        // An unparsable list opens as empty, with the counter at "0 OF 0".
        EXPECT_EQ(positionOf(d), QStringLiteral("0 OF 0")) << c.file;
        ASSERT_TRUE(click(ctl<QPushButton>(d, RecordForm::New)));
        ASSERT_TRUE(typeInto(ctl<QLineEdit>(d, c.nameField), QStringLiteral("Added")));
        ASSERT_TRUE(click(ctl<QPushButton>(d, RecordForm::SetChanges)));
        ASSERT_TRUE(click(ctl<QPushButton>(d, RecordForm::Save)));

        // After the failed save the file still holds the same broken text, so no part of the new
        // list reached it.
        EXPECT_EQ(readFile(c.file), broken);
        ASSERT_EQ(ui.messages().size(), 1u) << c.file;
        EXPECT_EQ(ui.messages()[0].text, c.error);
        EXPECT_EQ(ui.messages()[0].title, "Warning");
        EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Error);
        EXPECT_TRUE(ctl<QPushButton>(d, RecordForm::Save)->isEnabled()) << "the changes stay unsaved";
        // Clearing what was shown keeps the next case's check of exactly one message correct.
        // Cancel then needs a Yes because the added record is still unsaved.
        ui.clearShown();
        ui.expectQuestion(kNotSaved, true, "Warning");
        ASSERT_TRUE(click(ctl<QPushButton>(d, RecordForm::Cancel)));
    }
}

// The base fixture writes no list, so the terrain list file does not exist here.
TEST_F(ListEditorsTest, AMissingListOpensAnEmptyFormThatClosesWithoutAsking)
{
    auto dialog = open<DlgCfg>();
    QWidget* d = dialog.get();
    EXPECT_EQ(ctl<QLineEdit>(d, DlgCfg::Name)->text(), QString());
    EXPECT_EQ(positionOf(d), QStringLiteral("0 OF 0"));
    EXPECT_EQ(recordButtons(d), (std::vector<bool>(5, false)));
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgCfg::Cancel)));
    EXPECT_FALSE(d->isVisible());
    // An empty list with nothing pending closes without any question.
    EXPECT_TRUE(ui.shown().empty());
}

// --- texture sets ----------------------------------------------------------------------------

class DlgTextTest : public ListEditorsTest
{
protected:
    void SetUp() override
    {
        ListEditorsTest::SetUp();
        // Asphalt names two texture files, ROAD_W.bmp and ROAD_S.bmp, and the layout "3_PLUS_4".
        // Gravel has no files at all.
        writeTextureList(
            {{"Asphalt", "Roads", "d1", "", "", "ROAD_W.bmp", "", "", "ROAD_S.bmp", "", "", "3_PLUS_4"},
             {"Gravel", "Railroads", "", "", "", "", "", "", "", "", "", ""}});
        // The two pictures have different sizes so the sample's size tells them apart: 40x30 is
        // ROAD_W, and 20x10 is NoImage, shown when a file has no sample.
        writePicture("IMAGES/ROAD_W.JPG", 40, 30);
        writePicture("IMAGES/NoImage.JPG", 20, 10);
    }

    void writePicture(const std::string& rel, int width, int height)
    {
        // QImage::save does not create folders, so an empty file is written first through
        // writeFile and then overwritten with a real JPEG.
        writeFile(rel, "");
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::darkGray);
        ASSERT_TRUE(picture.save(QString::fromStdString(host(rel).string()), "JPG"));
    }

    QSize sample(QWidget* d) { return ctl<envlib::CPictureCtrl>(d, DlgText::Sample)->pictureSize(); }
    QString caption(QWidget* d) { return ctl<QLabel>(d, DlgText::SampleCaption)->text(); }
    QLineEdit* field(QWidget* d, int id) { return ctl<QLineEdit>(d, id); }
};

TEST_F(DlgTextTest, TheSamplePictureFollowsTheChosenSeason)
{
    auto dialog = open<DlgText>();
    QWidget* d = dialog.get();
    ASSERT_TRUE(chooseComboItem(ctl<QComboBox>(d, DlgText::Selector), QStringLiteral("Asphalt")));
    // Summer first: its file has no sample, so the picture says so.
    EXPECT_EQ(caption(d), QStringLiteral("SUMMER"));
    EXPECT_EQ(sample(d), QSize(20, 10));

    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgText::ShowWinter)));
    EXPECT_EQ(caption(d), QStringLiteral("WINTER"));
    // Winter's file has a sample picture, so the sample changes to ROAD_W's 40x30.
    EXPECT_EQ(sample(d), QSize(40, 30));
    EXPECT_EQ(dialog->season(), "WINTER");

    // The season stays chosen while moving through the sets.
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgText::Next)));
    EXPECT_EQ(field(d, DlgText::ReferenceName)->text(), QStringLiteral("Gravel"));
    EXPECT_EQ(caption(d), QStringLiteral("WINTER"));
    // Gravel names no files, so the winter sample falls back to NoImage.
    EXPECT_EQ(sample(d), QSize(20, 10));
}

TEST_F(DlgTextTest, BrowseTakesTheFileNameAndCancellingEmptiesTheField)
{
    auto dialog = open<DlgText>();
    QWidget* d = dialog.get();
    ASSERT_TRUE(chooseComboItem(ctl<QComboBox>(d, DlgText::Selector), QStringLiteral("Asphalt")));
    // Before Unlock the browse buttons are disabled.
    EXPECT_FALSE(ctl<QPushButton>(d, DlgText::BrowseNight)->isEnabled());
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgText::Unlock)));

    const QString workingFolder = QDir::currentPath();
    // The queued answer stands in for the file chooser's result. Only the file name is kept, the
    // folder part is dropped, and the sample is reloaded for that name.
    ui.queueOpenFile("C:\\Textures\\ROAD_W.bmp");
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgText::BrowseSummer)));
    EXPECT_EQ(field(d, DlgText::Summer)->text(), QStringLiteral("ROAD_W.bmp"));
    EXPECT_EQ(sample(d), QSize(40, 30)) << "the sample of the chosen file";

    // An empty answer acts as a cancelled chooser and empties the field. Browsing also leaves the
    // process's current folder where it was.
    ui.queueOpenFile("");
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgText::BrowseWinter)));
    EXPECT_EQ(field(d, DlgText::Winter)->text(), QString());
    EXPECT_EQ(QDir::currentPath(), workingFolder);
    EXPECT_EQ(ui.browseTitles(), (std::vector<std::string>{"Open", "Open"}));

    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgText::SetChanges)));
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgText::Save)));
    const std::vector<envlib::TextureSet> saved = savedTextureList();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].Summer, "ROAD_W.bmp");
    EXPECT_EQ(saved[0].Winter, "");
    // Fields the user did not touch, such as the layout, are saved unchanged.
    EXPECT_EQ(saved[0].Layout, "3_PLUS_4");
}

TEST_F(DlgTextTest, NewThenDiscardShowsTheSetAgainAndADuplicateNameIsFoundFirst)
{
    auto dialog = open<DlgText>();
    QWidget* d = dialog.get();
    // New followed by DiscardChanges goes back to the record shown before, Gravel at "2 OF 2",
    // with the browsing button set.
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgText::New)));
    EXPECT_EQ(field(d, DlgText::ReferenceName)->text(), QString());
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgText::DiscardChanges)));
    EXPECT_EQ(field(d, DlgText::ReferenceName)->text(), QStringLiteral("Gravel"));
    EXPECT_EQ(positionOf(d), QStringLiteral("2 OF 2"));
    EXPECT_EQ(recordButtons(d), (std::vector<bool>{true, false, true, true, false}));

    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgText::New)));
    // A second "Asphalt" is accepted and appended, which makes three sets.
    ASSERT_TRUE(typeInto(field(d, DlgText::ReferenceName), QStringLiteral("Asphalt")));
    ASSERT_TRUE(typeInto(field(d, DlgText::Desc1), QStringLiteral("second")));
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgText::SetChanges)));
    EXPECT_EQ(positionOf(d), QStringLiteral("3 OF 3"));

    auto* selector = ctl<QComboBox>(d, DlgText::Selector);
    // Gravel is picked first so that choosing index 2 afterwards is a real change of selection.
    // The form then shows the first Asphalt's "d1" at "1 OF 3", which means the record is looked
    // up by name and the first match wins.
    ASSERT_TRUE(chooseComboItem(selector, QStringLiteral("Gravel")));
    ASSERT_TRUE(chooseComboItem(selector, 2)); // the second "Asphalt"
    EXPECT_EQ(field(d, DlgText::Desc1)->text(), QStringLiteral("d1"));
    EXPECT_EQ(positionOf(d), QStringLiteral("1 OF 3"));
}

TEST_F(DlgTextTest, AFailedSaveIsReportedAndTheChangesStayUnsaved)
{
    auto dialog = open<DlgText>();
    QWidget* d = dialog.get();
    // The list file is made read-only, so the Save after Delete cannot write it.
    std::filesystem::permissions(host("TextureList.xml"), std::filesystem::perms::owner_read);
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgText::Delete)));
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgText::Save)));

    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(
        ui.messages()[0].text,
        "There was an error writing to the local TextureList.XML File.\nThe information was not saved.\n");
    EXPECT_EQ(ui.messages()[0].title, "Warning");
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Error);
    // Save stays on, the file keeps both sets, and closing still asks because the deletion is
    // pending.
    EXPECT_TRUE(ctl<QPushButton>(d, DlgText::Save)->isEnabled());
    EXPECT_EQ(savedTextureList().size(), 2u);
    ui.expectQuestion(kNotSaved, true, "Warning");
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgText::Cancel)));
}

// --- features --------------------------------------------------------------------------------

class DlgFeatTest : public ListEditorsTest
{
protected:
    // Every field is fixed except the name and the Active text, so tests can compare "Yes" with
    // other spellings such as "yes".
    static envlib::FeatureRecord feature(const std::string& name, const std::string& active)
    {
        envlib::FeatureRecord r;
        r.FeatureName = name;
        r.FeatureClass = "Roads";
        r.Prefix = "HW";
        r.Desc1 = "Four lanes";
        r.EditAppearance = "Yes";
        r.EditFlatten = "No";
        r.Visible = "No";
        r.Folder = "QvxxxRoads";
        r.Performance = "14";
        r.Active = active;
        return r;
    }
    QLineEdit* field(QWidget* d, int id) { return ctl<QLineEdit>(d, id); }
    QCheckBox* active(QWidget* d) { return ctl<QCheckBox>(d, DlgFeat::InitiallyActive); }
};

TEST_F(DlgFeatTest, OnlyAnExactYesChecksInitiallyActiveAndSetChangesStoresNo)
{
    writeFeatureList({feature("Highways", "Yes"), feature("Ramps", "yes")});
    auto dialog = open<DlgFeat>();
    QWidget* d = dialog.get();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("QV Feature List"));
    EXPECT_EQ(ctl<QPushButton>(d, DlgFeat::Unlock)->text(), QStringLiteral("Edit"));
    // The dialog opens on the last record, Ramps, whose Active text is "yes". Only an exact "Yes"
    // checks the box, and the box is disabled while browsing.
    EXPECT_EQ(field(d, DlgFeat::FeatureName)->text(), QStringLiteral("Ramps"));
    EXPECT_FALSE(active(d)->isChecked());
    EXPECT_FALSE(active(d)->isEnabled());
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgFeat::Previous)));
    EXPECT_TRUE(active(d)->isChecked());
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgFeat::Next)));

    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgFeat::Unlock)));
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgFeat::SetChanges)));
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgFeat::Save)));
    const std::vector<envlib::FeatureRecord> saved = savedFeatureList();
    ASSERT_EQ(saved.size(), 2u);
    // The unchanged, unchecked box is stored as "No", while Highways, which was not edited, keeps
    // "Yes".
    EXPECT_EQ(saved[1].Active, "No");
    EXPECT_EQ(saved[0].Active, "Yes");
    envlib::FeatureRecord expected = feature("Ramps", "No");
    // The whole record compares equal to one built with "No", so every other field survives load,
    // SetChanges and save.
    EXPECT_EQ(saved[1], expected) << "every other field as it was";
}

TEST_F(DlgFeatTest, NewKeepsVisibilityFolderPerformanceAndTheInitialState)
{
    writeFeatureList({feature("Highways", "Yes")});
    auto dialog = open<DlgFeat>();
    QWidget* d = dialog.get();
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgFeat::New)));
    for (int id : {DlgFeat::FeatureName, DlgFeat::Prefix, DlgFeat::ImagePath, DlgFeat::Desc1})
        EXPECT_EQ(field(d, id)->text(), QString()) << id;
    for (int id : {DlgFeat::FeatureClass, DlgFeat::EditAppearance, DlgFeat::Selector})
        EXPECT_EQ(ctl<QComboBox>(d, id)->currentText(), QString()) << id;
    // Unlike the other two editors, New here empties the selector and sets the counter to "0 OF
    // 0". Folder, Performance, Visible and the Active box keep the shown record's values.
    EXPECT_EQ(positionOf(d), QStringLiteral("0 OF 0"));
    EXPECT_EQ(field(d, DlgFeat::Folder)->text(), QStringLiteral("QvxxxRoads"));
    EXPECT_EQ(field(d, DlgFeat::Performance)->text(), QStringLiteral("14"));
    EXPECT_EQ(ctl<QComboBox>(d, DlgFeat::Visible)->currentText(), QStringLiteral("No"));
    EXPECT_TRUE(active(d)->isChecked());

    ASSERT_TRUE(typeInto(field(d, DlgFeat::FeatureName), QStringLiteral("Bridges & <Ramps>")));
    // The picture's button offers nothing: no chooser opens.
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgFeat::BrowseImage)));
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgFeat::SetChanges)));
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgFeat::Save)));
    // Neither the browse button nor saving a new record shows any message, question or chooser.
    EXPECT_TRUE(ui.shown().empty());

    const std::vector<envlib::FeatureRecord> saved = savedFeatureList();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1].FeatureName, "Bridges & <Ramps>");
    EXPECT_EQ(saved[1].Folder, "QvxxxRoads");
    EXPECT_EQ(saved[1].Performance, "14");
    EXPECT_EQ(saved[1].Visible, "No");
    EXPECT_EQ(saved[1].Active, "Yes");
    EXPECT_EQ(saved[1].Prefix, "");

    // Read back, the special characters show as typed.
    auto again = open<DlgFeat>();
    EXPECT_EQ(field(again.get(), DlgFeat::FeatureName)->text(), QStringLiteral("Bridges & <Ramps>"));
    click(ctl<QPushButton>(again.get(), DlgFeat::Cancel));
}

TEST_F(DlgFeatTest, DeletingTheLastRemainingFeatureLeavesAnEmptyFormToSave)
{
    writeFeatureList({feature("Highways", "Yes")});
    auto dialog = open<DlgFeat>();
    QWidget* d = dialog.get();
    // Deleting the only feature empties every field, Folder included, and unchecks the box. Only
    // Save is left on.
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgFeat::Delete)));
    EXPECT_EQ(field(d, DlgFeat::FeatureName)->text(), QString());
    EXPECT_EQ(field(d, DlgFeat::Folder)->text(), QString());
    EXPECT_FALSE(active(d)->isChecked());
    EXPECT_EQ(recordButtons(d), (std::vector<bool>{false, false, false, false, true}));
    ui.expectQuestion(kNotSaved, true, "Warning");
    ASSERT_TRUE(click(ctl<QPushButton>(d, DlgFeat::Cancel)));
    // Yes to the question closes without saving, so the file still holds the one record.
    EXPECT_EQ(savedFeatureList().size(), 1u) << "closed without saving";
}

// --- the keys of the main window -------------------------------------------------------------

class ListEditorCommandsTest : public testsupport::QvSetupTest
{
protected:
    // Runs the command; when it opens the editor, checks that it shows the whole list and closes it.
    template <class D> void openAndClose(int command, int expectedCount)
    {
        // The callback runs only if the command actually opens D. Count and Position being equal
        // shows that the editor opened on the last record. The reference capture holds because the
        // callback runs during trigger.
        ui.onDialog<D>([&](D& dialog) {
            EXPECT_EQ(ctl<QLineEdit>(&dialog, RecordForm::Count)->text(), QString::number(expectedCount));
            EXPECT_EQ(ctl<QLineEdit>(&dialog, RecordForm::Position)->text(), QString::number(expectedCount));
            click(ctl<QPushButton>(&dialog, RecordForm::Cancel));
        });
        ASSERT_TRUE(testsupport::trigger(frame()->command(command)));
    }

    // The prefix test (rfind at position 0) keeps "terraintool::Dlg..." names, and dropping
    // DlgValid and DlgActive leaves only the three list editors to compare.
    std::vector<std::string> editorsRun() const
    {
        std::vector<std::string> run;
        for (const std::string& name : ui.dialogsRun())
            if (name.rfind("terraintool::Dlg", 0) == 0 && name != "terraintool::DlgValid" &&
                name != "terraintool::DlgActive")
                run.push_back(name);
        return run;
    }
};

TEST_F(ListEditorCommandsTest, DevelopersOpenAllThreeEditorsOnTheInstalledLists)
{
    demo::DemoOptions options = withoutPictures();
    options.developer = true;
    // Developer mode on a demo without pictures. The expected counts come from the lists the
    // document loaded at start.
    ASSERT_TRUE(startOnDemo(options));
    ASSERT_TRUE(document().developer);
    const terraintool::CCDoc& doc = document();
    ASSERT_GT(doc.terrainList.Count(), 0);

    openAndClose<DlgCfg>(terraintool::CmdTerrainEntryEditor, doc.terrainList.Count());
    openAndClose<DlgText>(terraintool::CmdTextureSetEditor, doc.textureList.Count());
    openAndClose<DlgFeat>(terraintool::CmdFeatureListEditor, doc.featureList.Count());
    // The editors appear in the order their commands were run.
    EXPECT_EQ(editorsRun(), (std::vector<std::string>{"terraintool::DlgCfg", "terraintool::DlgText",
                                                      "terraintool::DlgFeat"}));
}

TEST_F(ListEditorCommandsTest, WithoutTheDeveloperFlagOnlyTheTextureSetEditorOpens)
{
    ASSERT_TRUE(startOnDemo());
    ASSERT_FALSE(document().developer);
    // Without the developer flag the terrain and feature commands are disabled.
    for (int command : {terraintool::CmdTerrainEntryEditor, terraintool::CmdFeatureListEditor})
        EXPECT_FALSE(frame()->command(command)->isEnabled()) << command;
    // Calling the view's handlers directly still opens no editor, so the developer check does not
    // rest only on the actions being disabled.
    view()->onTerrainEntryEditor();
    view()->onFeatureListEditor();
    EXPECT_TRUE(editorsRun().empty());
    openAndClose<DlgText>(terraintool::CmdTextureSetEditor, document().textureList.Count());
    EXPECT_EQ(editorsRun(), std::vector<std::string>{"terraintool::DlgText"});
}

} // namespace
