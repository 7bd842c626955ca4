/*
 * GUI tests that drive a running instance of the tool on a demo installation through its feature
 * tree, activation button, menu commands and keys, checking the results in the scenery files on
 * disk and in the widgets. The fixture builds the demo, writes one gray picture into the product's
 * IMAGES folder, starts the application and caches the tree and the button. Helpers then click
 * tree items as a user would, list scenery files in a sorted order so that two listings can be
 * compared, and snapshot the installation without its history folder. Switching a feature off
 * renames its .BGL files to .XXX, and switching it on renames them back. Each test reads the
 * outcome from those files, from the status picture on the button, and from the messages or
 * dialogs that were shown.
 */
#include "demo/DemoBuilder.h"
#include "demo/DemoCatalogue.h"
#include "envlib/SceneryLibrary.h"
#include "envlib/ui/CPictureCtrl.h"
#include "envlib/ui/StatusPictures.h"
#include "platform/FileSystem.h"
#include "platform/ProfileString.h"
#include "support/GuiHelpers.h"
#include "support/KillHarness.h"
#include "support/QvSetupTest.h"
#include "terraintool/CCDoc.h"
#include "terraintool/Maintenance.h"
#include "terraintool/ui/CCApp.h"
#include "terraintool/ui/CCView.h"
#include "terraintool/ui/CMainFrame.h"
#include "terraintool/ui/DlgActive.h"
#include "terraintool/ui/DlgFsx.h"
#include "terraintool/ui/DlgValid.h"
#include "terraintool/ui/DlgWater.h"
#include "terraintool/ui/FeaturePanel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using terraintool::CCView;
using testsupport::click;
using testsupport::ctl;
using testsupport::waitUntil;

// Collects the column-0 text of each direct child in tree order, so a comparison of the result
// with a QStringList checks the order as well as the names.
QStringList childTexts(const QTreeWidgetItem* root)
{
    QStringList names;
    for (int i = 0; i < root->childCount(); ++i)
        names << root->child(i)->text(0);
    return names;
}

// Returns null unless exactly one top-level item has the exact text root, so a repeated category
// name fails the lookup. An empty child returns that category itself. nth skips earlier children
// with the same text: nth-- runs only when the text matches, so with nth = 1 the first match
// leaves nth at 0 and the second match is returned.
QTreeWidgetItem* findItem(QTreeWidget* tree, const QString& root, const QString& child, int nth = 0)
{
    const QList<QTreeWidgetItem*> roots = tree->findItems(root, Qt::MatchExactly);
    if (roots.size() != 1)
        return nullptr;
    if (child.isEmpty())
        return roots.front();
    for (int i = 0; i < roots.front()->childCount(); ++i)
        if (roots.front()->child(i)->text(0) == child && nth-- == 0)
            return roots.front()->child(i);
    return nullptr;
}

// QvSetup started on the demo installation, the validation and status dialogs closed as a user
// would close them.
class FeatureTreeViewTest : public testsupport::QvSetupTest
{
protected:
    // The order matters: the demo is built, then the picture file is written, and only after that
    // is the application started. ASSERT_TRUE on the build stops SetUp, so the test body never
    // runs against a half-built installation.
    void SetUp() override
    {
        QvSetupTest::SetUp();
        demo::DemoOptions options = withoutPictures();
        options.missingAreaLocal.clear();
        options.productEntries = true;
        ASSERT_TRUE(buildDemo(options).ok());
        paths = demo;
        // The one picture this test looks at: the stand-in for features without their own.
        QImage notAvailable(37, 23, QImage::Format_RGB32);
        notAvailable.fill(Qt::gray);
        // create_directories does nothing if IMAGES already exists, so this works whether or not
        // the demo build created the folder.
        std::filesystem::create_directories(paths.productFolder / "IMAGES");
        // The 37x23 size is what later tests check through pictureSize to prove that this file is
        // the one being shown.
        ASSERT_TRUE(notAvailable.save(
            QString::fromStdString((paths.productFolder / "IMAGES" / "NOTAVAIL.JPG").string()), "JPG"));

        // The application starts on the product folder's Windows-style path. It must not have
        // exited and must have shown no message boxes.
        start(paths.productFolderWin);
        ASSERT_FALSE(ui.exitCode());
        // The streamed message runs only when the assertion fails, so front() is reached only when
        // the list is not empty.
        ASSERT_TRUE(ui.messages().empty()) << ui.messages().front().text;
        // Every test uses these two cached controls: the feature tree and the activation button
        // whose status picture shows the selected feature's state.
        tree = ctl<QTreeWidget>(view(), CCView::Tree);
        button = ctl<QPushButton>(view(), CCView::Activation);
    }

    QString featureText() const { return ctl<QLabel>(view(), CCView::FeatureName)->text(); }
    int impact() const { return ctl<QProgressBar>(view(), CCView::Impact)->value(); }
    // Builds simFolder\SCENERY\<folder>\SCENERY\<pattern>, for example files("QvCASRoads",
    // "HW*.BGL"). Sorting makes two calls comparable with == whatever order findFiles returns.
    std::vector<std::string> files(const std::string& folder, const std::string& pattern) const
    {
        std::vector<std::string> names =
            platform::findFiles(paths.simFolder + "\\SCENERY\\" + folder + "\\SCENERY\\" + pattern);
        std::sort(names.begin(), names.end());
        return names;
    }
    // A null item records a failure and returns false, so ASSERT_TRUE(select(findItem(...)))
    // reports a missing item instead of crashing.
    bool select(QTreeWidgetItem* item)
    {
        if (!item) {
            ADD_FAILURE() << "no such tree item";
            return false;
        }
        // As a user picks it: the category opened, the item clicked.
        if (item->parent())
            item->parent()->setExpanded(true);
        // The parent is expanded and the item scrolled into view first, because visualItemRect is
        // empty for a hidden or collapsed item and the click would miss.
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        // Success means the click really moved the tree's current item, not just that a click was
        // sent.
        return tree->currentItem() == item;
    }

    // The installation's files, without the history its commands are recorded in.
    testsupport::Tree installationFiles() const
    {
        // The filter matches "/History/" with forward slashes, so it relies on the snapshot's keys
        // using '/'. Leaving history out lets an undo be compared with the state from before its
        // command.
        testsupport::Tree files = testsupport::snapshotTree(paths.prefix);
        std::erase_if(files,
                      [](const auto& file) { return file.first.find("/History/") != std::string::npos; });
        return files;
    }

    demo::DemoPaths paths;
    // Both pointers stay null until SetUp finds the controls.
    QTreeWidget* tree = nullptr;
    QPushButton* button = nullptr;
};

TEST_F(FeatureTreeViewTest, SelectingAFeatureShowsItAndTheButtonSwitchesItsFilesOffAndOn)
{
    // The catalogue's visible features, sorted, under their categories.
    QStringList roads;
    // Builds the expected child list of Road Surfaces from the catalogue's visible Roads features,
    // sorted without regard to case to match the tree's order. The catalogue's "Roads" class
    // appears under the "Road Surfaces" category.
    for (const demo::FeatureDef& f : demo::demoFeatures())
        if (f.featureClass == "Roads" && f.visible)
            roads << QString::fromStdString(f.name);
    roads.sort(Qt::CaseInsensitive);
    // The demo catalogue yields seven categories.
    ASSERT_EQ(tree->topLevelItemCount(), 7);
    EXPECT_EQ(childTexts(findItem(tree, QStringLiteral("Road Surfaces"), {})), roads);
    EXPECT_FALSE(roads.contains(QStringLiteral("Bridge Extrusions")));
    EXPECT_EQ(impact(), 0);

    // A category changes nothing that is shown.
    ASSERT_TRUE(select(findItem(tree, QStringLiteral("Road Surfaces"), {})));
    EXPECT_EQ(featureText(), QStringLiteral("* None Selected *"));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(impact(), 0);
    EXPECT_TRUE(view()->features().firstSelection());

    const QString freeways = QStringLiteral("Freeways And Highways");
    ASSERT_TRUE(select(findItem(tree, QStringLiteral("Road Surfaces"), freeways)));
    EXPECT_EQ(featureText(), freeways);
    EXPECT_EQ(ctl<QLabel>(view(), CCView::Desc1)->text(),
              QStringLiteral("Multi-lane freeways and divided highways, placed from survey data."));
    EXPECT_EQ(ctl<QComboBox>(view(), CCView::FeatureCombo)->currentText(), freeways);
    EXPECT_EQ(impact(), 15);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(envlib::shownPicture(button), static_cast<int>(envlib::StatusPicture::Active));
    EXPECT_TRUE(ctl<envlib::CPictureCtrl>(view(), CCView::Picture)->hasPicture());
    EXPECT_EQ(ctl<envlib::CPictureCtrl>(view(), CCView::Picture)->pictureSize(), QSize(37, 23))
        << "its own picture is not installed";

    // The MR files are listed first so that the test can prove that switching freeways touches
    // only HW files.
    const std::vector<std::string> majorRoads = files("QvCASRoads", "MR*.*");
    // There is one HW*.BGL file per demo cell, so after the click the count of .XXX files must
    // equal the number of cells.
    ASSERT_EQ(files("QvCASRoads", "HW*.BGL").size(), demo::demoCells().size());
    ASSERT_TRUE(click(button));
    EXPECT_TRUE(files("QvCASRoads", "HW*.BGL").empty());
    EXPECT_EQ(files("QvCASRoads", "HW*.XXX").size(), demo::demoCells().size());
    EXPECT_EQ(files("QvCASRoads", "MR*.*"), majorRoads);
    EXPECT_EQ(envlib::shownPicture(button), static_cast<int>(envlib::StatusPicture::Inactive));
    // The progress bar returns to 0 once the switch is over.
    EXPECT_EQ(ctl<QProgressBar>(view(), CCView::Progress)->value(), 0);

    ASSERT_TRUE(click(button));
    EXPECT_EQ(files("QvCASRoads", "HW*.BGL").size(), demo::demoCells().size());
    EXPECT_EQ(envlib::shownPicture(button), static_cast<int>(envlib::StatusPicture::Active));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(FeatureTreeViewTest, AskingAboutAnotherFeatureLeavesTheCurrentFeaturesStateAlone)
{
    ASSERT_TRUE(
        select(findItem(tree, QStringLiteral("Road Surfaces"), QStringLiteral("Freeways And Highways"))));
    terraintool::CCDoc& doc = view()->document();
    ASSERT_TRUE(doc.current.active);
    const std::vector<demo::FeatureDef>& features = demo::demoFeatures();
    // Picks the first catalogue feature that ships inactive and has a prefix, so its state differs
    // from that of the selected, active freeways.
    const auto off = std::find_if(features.begin(), features.end(), [](const demo::FeatureDef& f) {
        return !f.initiallyActive && !f.prefix.empty();
    });
    ASSERT_NE(off, features.end());

    // Commands such as the water tint ask about other features; the current one stays as it was.
    const terraintool::CurrentFeature before = doc.current;
    EXPECT_FALSE(doc.IsFeatureActive(ui, off->folder, off->prefix));
    EXPECT_EQ(doc.current.folder, before.folder);
    EXPECT_EQ(doc.current.record.Prefix, before.record.Prefix);
    EXPECT_TRUE(doc.current.active);
    EXPECT_EQ(envlib::shownPicture(button), static_cast<int>(envlib::StatusPicture::Active));
}

TEST_F(FeatureTreeViewTest, AfterDialogsThatAskAboutOtherFeaturesTheButtonSwitchesExactlyTheSelectedOne)
{
    ASSERT_TRUE(
        select(findItem(tree, QStringLiteral("Road Surfaces"), QStringLiteral("Freeways And Highways"))));
    // The settings dialog asks about every feature, the water tint about the waterclass; both are
    // opened and left without a change.
    ui.onDialog<terraintool::DlgFsx>(
        [](terraintool::DlgFsx& d) { click(ctl<QPushButton>(&d, terraintool::DlgFsx::Exit)); });
    ui.onDialog<terraintool::DlgWater>(
        [](terraintool::DlgWater& d) { click(ctl<QPushButton>(&d, terraintool::DlgWater::Cancel)); });
    // Counting the dialogs that run confirms both commands actually opened a dialog; clearShown
    // then leaves only what the switch itself shows.
    const std::size_t dialogsBefore = ui.dialogsRun().size();
    ASSERT_TRUE(testsupport::trigger(frame()->command(terraintool::CmdSimSettings)));
    ASSERT_TRUE(testsupport::trigger(frame()->command(terraintool::CmdWaterTint)));
    ASSERT_EQ(ui.dialogsRun().size(), dialogsBefore + 2) << "both dialogs opened";
    ui.clearShown();

    const testsupport::Tree before = installationFiles();
    const std::vector<std::string> freeways = files("QvCASRoads", "HW*.BGL");
    ASSERT_EQ(freeways.size(), demo::demoCells().size());
    ASSERT_TRUE(click(button));
    const testsupport::Tree after = installationFiles();

    // Exactly the freeways' files went from .BGL to .XXX, in their own folder.
    std::vector<std::string> gone, came;
    // Files present before and after must keep identical bytes. Only the removed and added paths
    // are collected, in the snapshot's iteration order.
    for (const auto& [path, bytes] : before)
        if (!after.contains(path))
            gone.push_back(path);
        else
            EXPECT_EQ(after.at(path), bytes) << path;
    for (const auto& [path, bytes] : after)
        if (!before.contains(path))
            came.push_back(path);
    ASSERT_EQ(gone.size(), freeways.size());
    ASSERT_EQ(came.size(), freeways.size());
    // gone[i] is paired with came[i] by position. Each removed path, with its last four characters
    // (".BGL") replaced by ".XXX", must equal the added path.
    for (std::size_t i = 0; i < gone.size(); ++i) {
        EXPECT_NE(gone[i].find("QvCASRoads"), std::string::npos) << gone[i];
        EXPECT_EQ(came[i], gone[i].substr(0, gone[i].size() - 4) + ".XXX");
    }
    EXPECT_TRUE(files("QvCASRoads", "HW*.BGL").empty());
    EXPECT_EQ(envlib::shownPicture(button), static_cast<int>(envlib::StatusPicture::Inactive));
    // The title is streamed only on failure, when the list is not empty.
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title;
}

TEST_F(FeatureTreeViewTest, CommandsThatSwitchTheSelectedFeatureShowItsNewState)
{
    // Converts the button's picture index back to the enum so that assertions compare enum values.
    auto shown = [this] { return static_cast<envlib::StatusPicture>(envlib::shownPicture(button)); };

    // Switched off by the button, back on by the restore.
    ASSERT_TRUE(
        select(findItem(tree, QStringLiteral("Road Surfaces"), QStringLiteral("Freeways And Highways"))));
    ASSERT_TRUE(click(button));
    ASSERT_EQ(shown(), envlib::StatusPicture::Inactive);
    // The restore's confirmation is answered yes before the command runs, and the restore brings
    // the switched-off freeways back to .BGL.
    ui.expectQuestion("This process will completely restore the Quenvale environment", true);
    ASSERT_TRUE(testsupport::trigger(frame()->command(terraintool::CmdRestoreInitial)));
    ASSERT_EQ(files("QvCASRoads", "HW*.BGL").size(), demo::demoCells().size());
    EXPECT_EQ(shown(), envlib::StatusPicture::Active);

    // The repositioned objects lie in one of the areas the quick switch turns off by renaming.
    ASSERT_TRUE(select(
        findItem(tree, QStringLiteral("Other Terrain Features"), QStringLiteral("Repositioned Objects"))));
    ASSERT_EQ(shown(), envlib::StatusPicture::Active);
    ui.expectQuestion("is currently ENABLED", true);
    // After the quick switch the selected feature's files appear as OR*.XXX under QvRepos, and
    // both the button and doc.current report it inactive.
    ASSERT_TRUE(testsupport::trigger(frame()->command(terraintool::CmdQuickEnableDisable)));
    ASSERT_FALSE(files("QvRepos", "OR*.XXX").empty());
    EXPECT_EQ(shown(), envlib::StatusPicture::Inactive);
    EXPECT_FALSE(document().current.active);
}

TEST_F(FeatureTreeViewTest, WhileAFeatureSwitchesTheWindowTakesNoInput)
{
    const QString freeways = QStringLiteral("Freeways And Highways");
    ASSERT_TRUE(select(findItem(tree, QStringLiteral("Road Surfaces"), freeways)));
    QTreeWidgetItem* other =
        findItem(tree, QStringLiteral("Railroad Tracks"), QStringLiteral("Abandoned Rail Beds"));
    ASSERT_NE(other, nullptr);
    other->parent()->setExpanded(true);
    tree->scrollToItem(other);
    // The click position is taken before the switch starts.
    const QPoint otherAt = tree->visualItemRect(other).center();

    // In the switch's first pause the user clicks another feature and presses a command's key
    // (Ctrl+Alt+R would ask whether to remove duplicate files).
    int attempts = 0;
    // A zero-delay timer fires only when the event loop next runs, which happens inside the
    // click's switch. Its mouse click and Ctrl+Alt+R therefore arrive while the switch is in
    // progress.
    QTimer::singleShot(0, view(), [&] {
        ++attempts;
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, otherAt);
        QTest::keyClick(frame(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    });
    ASSERT_TRUE(click(button));

    // attempts == 1 proves the injected input was really sent once during the switch. The checks
    // that follow show it was ignored: the selection is unchanged, the switch completed, and no
    // dialog appeared.
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(featureText(), freeways);
    EXPECT_EQ(document().current.record.FeatureName, "Freeways And Highways");
    EXPECT_TRUE(files("QvCASRoads", "HW*.BGL").empty()) << "the switch was left half done";
    EXPECT_EQ(files("QvCASRoads", "HW*.XXX").size(), demo::demoCells().size());
    EXPECT_EQ(envlib::shownPicture(button), static_cast<int>(envlib::StatusPicture::Inactive));
    EXPECT_TRUE(ui.shown().empty());

    // Once it is over, the window takes input again.
    ASSERT_TRUE(select(other));
    EXPECT_EQ(featureText(), QStringLiteral("Abandoned Rail Beds"));
}

TEST_F(FeatureTreeViewTest, TheTreeShowsOnlyVisibleFeaturesOfItsCategoriesAndTheFirstOfTwoNames)
{
    auto record = [](std::string name, std::string cls, std::string visible, std::string desc,
                     std::string performance) {
        envlib::FeatureRecord r;
        r.FeatureName = std::move(name);
        r.FeatureClass = std::move(cls);
        r.Visible = std::move(visible);
        r.Desc1 = std::move(desc);
        r.Performance = std::move(performance);
        r.Prefix = "HW";
        r.Folder = "QvxxxRoads";
        r.ImagePath = "IMAGES\\NONE.JPG";
        return r;
    };
    envlib::FeatureList& list = view()->document().featureList;
    // The document's list is replaced, then the tree is rebuilt from it directly.
    list.Empty();
    list.Add(record("Twin", "Roads", "Yes", "first twin", "75"));
    // Visible "yes" in lower case does not show the feature: "Quiet" appears neither in the tree
    // nor in the combo.
    list.Add(record("Quiet", "Roads", "yes", "hidden", "1"));
    // Night Lighting features appear in the combo, but the loop below finds no category showing
    // "Airport Lights".
    list.Add(record("Airport Lights", "Night Lighting", "Yes", "lights", "1"));
    list.Add(record("Twin", "Other Terrain Features", "Yes", "second twin", "2"));
    view()->features().FillFeatureTree();

    EXPECT_EQ(childTexts(findItem(tree, QStringLiteral("Road Surfaces"), {})),
              QStringList{QStringLiteral("Twin")});
    EXPECT_EQ(childTexts(findItem(tree, QStringLiteral("Other Terrain Features"), {})),
              QStringList{QStringLiteral("Twin")});
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        for (const QString& name : childTexts(tree->topLevelItem(i)))
            EXPECT_TRUE(name == QStringLiteral("Twin")) << name.toStdString();
    const QStringList comboItems = testsupport::listTexts(ctl<QComboBox>(view(), CCView::FeatureCombo));
    // The combo holds one entry per record it lists, so both "Twin" records appear.
    EXPECT_EQ(comboItems, (QStringList{QStringLiteral("Airport Lights"), QStringLiteral("Twin"),
                                       QStringLiteral("Twin")}));
    EXPECT_TRUE(view()->document().folders.folders().size() >= 1);

    // Selecting the Twin under Other Terrain Features shows the first Twin's description, since
    // records are found by name.
    ASSERT_TRUE(select(findItem(tree, QStringLiteral("Other Terrain Features"), QStringLiteral("Twin"))));
    EXPECT_EQ(ctl<QLabel>(view(), CCView::Desc1)->text(), QStringLiteral("first twin"));
    EXPECT_EQ(impact(), 49) << "75 + 1 fills the bar";
    EXPECT_EQ(ctl<envlib::CPictureCtrl>(view(), CCView::Picture)->pictureSize(), QSize(37, 23));
}

TEST_F(FeatureTreeViewTest, MenuAndKeyCommandsRunTheirOperations)
{
    terraintool::CMainFrame* frame = app->frame();
    // The whole product off, through the water area's state.
    ui.expectQuestion("Quenvale X - Cascadia is currently ENABLED.   Would you like to DISABLE it ?", true,
                      std::string("Change Quenvale X Status"));
    // Disabling the whole product answers yes and expects exactly one message, titled Warning.
    ASSERT_TRUE(testsupport::trigger(frame->command(terraintool::CmdQuickEnableDisable)));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, "Warning");
    // A fresh library loaded from the scenery configuration file checks the water area's state as
    // written to disk, not as held in memory.
    envlib::SceneryLibrary library;
    library.LoadSceneryLibrary(paths.sceneryCfg);
    const auto water = library.FindArea("Scenery\\QvCASWater");
    ASSERT_TRUE(water);
    EXPECT_FALSE(water->active);

    // The abandoned rail beds ship switched off; switched on, a restore switches them off again.
    ASSERT_TRUE(
        select(findItem(tree, QStringLiteral("Railroad Tracks"), QStringLiteral("Abandoned Rail Beds"))));
    EXPECT_EQ(envlib::shownPicture(button), static_cast<int>(envlib::StatusPicture::Inactive));
    // Switching on the rail beds, which ship inactive, leaves no AR*.XXX file. The restore then
    // returns them to .XXX with a single Info message.
    ASSERT_TRUE(click(button));
    EXPECT_TRUE(files("QvCASRail", "AR*.XXX").empty());
    ui.clearShown();
    ui.expectQuestion("This process will completely restore the Quenvale environment", true,
                      std::string("Restore Quenvale Recommended Settings"));
    ASSERT_TRUE(testsupport::trigger(frame->command(terraintool::CmdRestoreInitial)));
    EXPECT_TRUE(files("QvCASRail", "AR*.BGL").empty());
    EXPECT_FALSE(files("QvCASRail", "AR*.XXX").empty());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, "Info");

    ui.clearShown();
    ui.expectQuestion("cleanup any problems with duplicate scenery files", true,
                      std::string("System Cleanup"));
    // On the freshly built demo the duplicate sweep finds nothing to remove.
    ASSERT_TRUE(testsupport::trigger(frame->command(terraintool::CmdRemoveDuplicates)));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "No duplicate files were found\n\nYour environment is as it should be.");

    ui.clearShown();
    ui.expectQuestion("clear all Quenvale X entries from the TERRAIN.CFG file", true,
                      std::string("System Cleanup"));
    ASSERT_TRUE(testsupport::trigger(frame->command(terraintool::CmdResetTerrainEntries)));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              "Quenvale X entries in the FSX TERRAIN.CFG file have been reset to the defaults.");
    // A busy depth of 0 shows that every command ended its busy state.
    EXPECT_EQ(ui.busyDepth(), 0);
}

// Every kind of command, run on the demo and taken back through File > Undo or Ctrl+Z: the
// installation is then as before, byte for byte and name for name, and the Undo names the command.
TEST_F(FeatureTreeViewTest, EveryCommandIsUndoneByMenuOrKeyToTheExactFilesBefore)
{
    // byKey chooses whether the undo is sent as Ctrl+Z to the window or triggered as the menu
    // action.
    struct Command
    {
        std::string name; // as the Undo entry names it
        std::function<void()> run;
        bool byKey;
    };
    terraintool::CMainFrame* frame = app->frame();
    // The commands run in turn, each starting from the state the previous undo left.
    const std::vector<Command> commands = {
        {"Switch Freeways And Highways",
         [&] {
             ASSERT_TRUE(select(
                 findItem(tree, QStringLiteral("Road Surfaces"), QStringLiteral("Freeways And Highways"))));
             ASSERT_TRUE(click(button));
         },
         true},
        {"Quick Quenvale Enable/Disable",
         [&] {
             ui.expectQuestion("Would you like to DISABLE it ?", true);
             ASSERT_TRUE(testsupport::trigger(frame->command(terraintool::CmdQuickEnableDisable)));
         },
         false},
        {"Reset Quenvale Terrain Entries",
         [&] {
             ui.expectQuestion("clear all Quenvale X entries from the TERRAIN.CFG file", true);
             ASSERT_TRUE(testsupport::trigger(frame->command(terraintool::CmdResetTerrainEntries)));
         },
         true},
    };
    QAction* undo = frame->command(terraintool::CmdUndo);
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        const testsupport::Tree before = installationFiles();
        command.run();
        // A command that changed nothing would make its undo check meaningless.
        ASSERT_NE(installationFiles(), before) << "the command changed nothing";
        ui.clearShown();
        EXPECT_EQ(undo->text().toStdString(), "&Undo " + command.name);
        if (command.byKey) {
            // Ctrl+Z reaches the window's shortcut only while the window is active, so the test
            // waits up to 5000 ms for activation.
            QApplication::setActiveWindow(frame);
            ASSERT_TRUE(
                waitUntil([&] { return QApplication::activeWindow() == frame; }, 5000, "the window active"));
            QTest::keyClick(frame, Qt::Key_Z, Qt::ControlModifier);
        } else {
            ASSERT_TRUE(testsupport::trigger(undo));
        }
        // Passing before as both reference trees demands that every file match its state before
        // the command.
        EXPECT_EQ(testsupport::killedStateFaults(before, before, installationFiles()), "");
        EXPECT_TRUE(ui.shown().empty()) << ui.shown().front().text;
        // After the undo, the menu reads "&Undo Undo <name>", so the undo itself is recorded as
        // the next command that can be undone.
        EXPECT_EQ(undo->text().toStdString(), "&Undo Undo " + command.name);
    }
    // The button shows the state the undo left.
    EXPECT_EQ(envlib::shownPicture(button), static_cast<int>(envlib::StatusPicture::Active));
}

} // namespace
