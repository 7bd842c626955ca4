/*
 * Checks the main window and its view as they stand before any start-up: the menu bar against the
 * command table, the accelerator keys, the window's place and chrome, the view's controls and
 * their first states, the about box, and the view's wait and simulator checks. Each test gets a
 * fresh fixture that builds the document, the frame and a view attached to that frame. The
 * ScriptedUi answers the dialogs the code opens and reports the desktop state the view asks about.
 * Tests that send keys or read visibility show the frame first, because an unshown window reports
 * none of its children as visible.
 */
#include "envlib/ui/StatusPictures.h"
#include "support/GuiHelpers.h"
#include "support/ScriptedUi.h"
#include "terraintool/CCDoc.h"
#include "terraintool/ui/CAboutDlg.h"
#include "terraintool/ui/CCView.h"
#include "terraintool/ui/CMainFrame.h"
#include "terraintool/ui/QvPictures.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using terraintool::CCView;
using terraintool::CMainFrame;
using testsupport::ctl;

// What a menu shows, one line per item: "text [id]", "-" for a separator.
QStringList menuLines(QMenu* menu)
{
    // An action without a "resId" property prints as 0, because an invalid QVariant converts to 0;
    // the local heading's "[0]" below depends on this.
    QStringList lines;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            lines << QStringLiteral("-");
            continue;
        }
        lines << QStringLiteral("%1 [%2]").arg(a->text()).arg(a->property("resId").toInt());
    }
    return lines;
}

// Holds one document, frame and view per test, so enabling a command or showing the frame in one
// test never leaks into another.
class MainFrameTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so ui and doc already exist when the CCView
    // constructor takes them. They are destroyed in reverse order, so the frame goes before the
    // doc and ui that the view was given.
    MainFrameTest() : doc(std::make_unique<terraintool::CCDoc>("C:\\Nowhere")), view(new CCView(ui, *doc))
    {
        // No start-up here: the frame and the view as they are before the first paint.
        view->attachTo(frame);
        frame.setView(view);
    }

    // Receives the dialogs the frame and view open, and supplies the closing and simulator flags
    // that the wait test flips.
    testsupport::ScriptedUi ui;
    std::unique_ptr<terraintool::CCDoc> doc;
    CMainFrame frame;
    CCView* view;
};

// Titles are compared with their '&' mnemonics, so "&File" owning Alt+F matters to the accelerator
// test; ASSERT stops here so that menus[0] through menus[4] below are safe to index.
TEST_F(MainFrameTest, MenuHoldsTheCommandTableInOrder)
{
    const QList<QAction*> menus = frame.menuBar()->actions();
    QStringList titles;
    for (QAction* m : menus)
        titles << m->text();
    ASSERT_EQ(titles, (QStringList{QStringLiteral("&File"), QStringLiteral("&Sim"), QStringLiteral("Terrain"),
                                   QStringLiteral("&Advanced"), QStringLiteral("&Help")}));

    // Each menu is compared whole, separators and ids included, so a reordered, renamed or
    // renumbered item fails here.
    EXPECT_EQ(menuLines(menus[0]->menu()),
              (QStringList{QStringLiteral("&Undo [57643]"), QStringLiteral("&History... [32800]"),
                           QStringLiteral("-"), QStringLiteral("&Open Another Installation... [57601]"),
                           QStringLiteral("-"), QStringLiteral("E&xit [57665]")}));
    EXPECT_EQ(menuLines(menus[1]->menu()),
              (QStringList{QStringLiteral("Modify Sim Settings / Performance Report [32775]"),
                           QStringLiteral("-"), QStringLiteral("Change Sim Location [32774]")}));
    EXPECT_EQ(menuLines(menus[2]->menu()),
              (QStringList{QStringLiteral("----- Global Modifications ----- [32795]"),
                           QStringLiteral("Change Road Surface Colors [32788]"),
                           QStringLiteral("Change Resolution Of Quenvale Textures [32785]"),
                           QStringLiteral("Change Wave Effects [32796]"),
                           QStringLiteral("Change Assigned Water Textures [32792]"),
                           QStringLiteral("Restore Quenvale To Initial Settings [32786]"),
                           QStringLiteral("----- Local Modifications ----- [0]"),
                           QStringLiteral("Quick Quenvale Enable/Disable [32783]"),
                           QStringLiteral("Modify Status Of Repositioned Airports [32797]"),
                           QStringLiteral("Change Water Color Tint (Waterclass) [32789]")}));
    EXPECT_EQ(menuLines(menus[3]->menu()),
              (QStringList{QStringLiteral("Modify Flattening Capability Of Quenvale Features [32779]"),
                           QStringLiteral("Modify Quenvale Feature Widths [32780]"),
                           QStringLiteral("Modify Texture Mappings For Quenvale Features [32781]")}));
    EXPECT_EQ(menuLines(menus[4]->menu()), QStringList{QStringLiteral("&About The Setup Tool [57664]")});

    // The headings have no command; the shell's own commands work from the start.
    EXPECT_FALSE(frame.command(terraintool::CmdGlobalHeading)->isEnabled());
    EXPECT_FALSE(frame.command(terraintool::CmdLocalHeading)->isEnabled());
    for (int id : {terraintool::CmdExit, terraintool::CmdChangeSimLocation, terraintool::CmdAbout})
        EXPECT_TRUE(frame.command(id)->isEnabled()) << id;
}

TEST_F(MainFrameTest, AcceleratorKeysReachTheirCommandsAheadOfMenuMnemonics)
{
    using K = QKeyCombination;
    // Each command lists every binding in order; the last two have two bindings each (Ctrl+Alt and
    // Ctrl+Shift with the same letter).
    const std::vector<std::pair<int, std::vector<K>>> table = {
        {terraintool::CmdTextureSetEditor, {K(Qt::AltModifier, Qt::Key_G)}},
        {terraintool::CmdTerrainEntryEditor, {K(Qt::AltModifier, Qt::Key_T)}},
        {terraintool::CmdFeatureListEditor, {K(Qt::AltModifier, Qt::Key_F)}},
        {terraintool::CmdResetTerrainEntries,
         {K(Qt::ControlModifier | Qt::AltModifier, Qt::Key_C),
          K(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_C)}},
        {terraintool::CmdRemoveDuplicates,
         {K(Qt::ControlModifier | Qt::AltModifier, Qt::Key_R),
          K(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_R)}},
    };
    for (const auto& [id, keys] : table) {
        // Whole vectors are compared, so an extra or missing binding fails, and each bound id must
        // also have an action.
        EXPECT_EQ(frame.acceleratorKeys(id), keys) << id;
        ASSERT_NE(frame.command(id), nullptr) << id;
    }
    // The document keys of the framework are not bound.
    EXPECT_TRUE(frame.acceleratorKeys(57600).empty());

    // Alt+F belongs to its command, never to the File menu.
    frame.show();
    // Key clicks reach shortcuts only through the active window, so the test stops if activation
    // never happens.
    QApplication::setActiveWindow(&frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    int fired = 0;
    QAction* editor = frame.command(terraintool::CmdFeatureListEditor);
    QObject::connect(editor, &QAction::triggered, [&] { ++fired; });
    // The feature-list editor starts disabled. Its Alt+F must neither fire nor fall through to the
    // "&File" mnemonic and open that menu.
    QTest::keyClick(&frame, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(fired, 0) << "a disabled command does not fire";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the File menu opened for a disabled command";
    // Closes any menu that did open so the next key click isn't swallowed by a stray popup.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    // Once enabled, the same key fires the command exactly once and still opens no menu.
    editor->setEnabled(true);
    QTest::keyClick(&frame, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the File menu did not open";
}

// The frame is never shown here, so this checks the geometry and title it is constructed with: at
// (0,0) and no larger than 840 by 640.
TEST_F(MainFrameTest, FrameSitsAtTheTopLeftWithoutToolOrStatusBar)
{
    EXPECT_EQ(frame.pos(), QPoint(0, 0));
    EXPECT_LE(frame.width(), 840);
    EXPECT_LE(frame.height(), 640);
    EXPECT_TRUE(frame.findChildren<QToolBar*>().isEmpty());
    EXPECT_TRUE(frame.findChildren<QStatusBar*>().isEmpty());
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Setup Tool"));
}

TEST_F(MainFrameTest, ViewHasEveryControlOfItsFormWithTheHiddenOnesHiddenAndDisabled)
{
    // Shown so that isVisible reflects each control's own hidden state and not just an unshown
    // window.
    frame.show();
    struct Control
    {
        int id;
        const char* type;
        bool shown;
    };
    // Types are matched by exact class name, so a subclass of QLabel or a plain widget in place of
    // envlib::CPictureCtrl fails the STREQ.
    const Control controls[] = {
        {CCView::FeatureName, "QLabel", true},
        {CCView::Picture, "envlib::CPictureCtrl", true},
        {CCView::Tree, "QTreeWidget", true},
        {CCView::Activation, "QPushButton", true},
        {CCView::ImpactLabel, "QLabel", true},
        {CCView::Impact, "QProgressBar", true},
        {CCView::ImpactLow, "QLabel", true},
        {CCView::ImpactHigh, "QLabel", true},
        {CCView::Desc1, "QLabel", true},
        {CCView::Desc2, "QLabel", true},
        {CCView::Desc3, "QLabel", true},
        {CCView::Desc4, "QLabel", true},
        {CCView::Progress, "QProgressBar", true},
        {CCView::Status, "QLabel", true},
        {CCView::CategoryFilter, "QComboBox", false},
        {CCView::FeatureCombo, "QComboBox", false},
        {CCView::GoTo, "QPushButton", false},
        {CCView::First, "QPushButton", false},
        {CCView::Last, "QPushButton", false},
        {CCView::RegionEdit, "QLineEdit", false},
        {CCView::VersionEdit, "QLineEdit", false},
        {CCView::PerformanceEdit, "QLineEdit", false},
    };
    for (const Control& c : controls) {
        QWidget* w = ctl<QWidget>(view, c.id);
        EXPECT_STREQ(w->metaObject()->className(), c.type) << c.id;
        EXPECT_EQ(w->isVisible(), c.shown) << c.id;
        // Controls kept hidden must also be disabled, so keyboard focus or shortcuts can't reach
        // them.
        if (!c.shown) {
            EXPECT_FALSE(w->isEnabled()) << c.id;
        }
        // Labels and buttons are exempt because their text names them; every other control needs
        // an accessible name.
        EXPECT_FALSE(w->accessibleName().isEmpty() && !qobject_cast<QLabel*>(w) &&
                     !qobject_cast<QAbstractButton*>(w))
            << c.id << " has no accessible name";
    }
    EXPECT_EQ(ctl<QLabel>(view, CCView::FeatureName)->text(), QStringLiteral("None Selected"));
    EXPECT_EQ(ctl<QLabel>(view, CCView::Status)->text(), QStringLiteral("Status"));
    EXPECT_EQ(ctl<QPushButton>(view, CCView::GoTo)->text(), QStringLiteral("Go To "));
    EXPECT_EQ(ctl<QPushButton>(view, CCView::First)->text(), QStringLiteral("|<<"));
    EXPECT_EQ(ctl<QPushButton>(view, CCView::Last)->text(), QStringLiteral(">>|"));
    // The impact bar's range tops out at 49.
    EXPECT_EQ(ctl<QProgressBar>(view, CCView::Impact)->maximum(), 49);
    // The activation button starts showing the select-feature picture before any feature is
    // chosen.
    EXPECT_EQ(envlib::shownPicture(ctl<QPushButton>(view, CCView::Activation)),
              static_cast<int>(terraintool::QvPicture::SelectFeature));

    // The filter lists its categories in this exact order, with the all-features entry first.
    const QStringList items = testsupport::listTexts(ctl<QComboBox>(view, CCView::CategoryFilter));
    EXPECT_EQ(items, (QStringList{QStringLiteral("* All Features *"), QStringLiteral("Landclass"),
                                  QStringLiteral("Night Lighting"), QStringLiteral("Other Terrain Features"),
                                  QStringLiteral("Railroad Tracks"), QStringLiteral("Road Surfaces"),
                                  QStringLiteral("Streams And Small Rivers"), QStringLiteral("Water Bodies"),
                                  QStringLiteral("Water Body Coastlines")}));
}

TEST_F(MainFrameTest, AboutBoxShowsTheProductAndItsVersion)
{
    // The dialog's title stays fixed whatever product it is given; only the two labels carry the
    // arguments, and the version gains a "Version " prefix.
    terraintool::CAboutDlg about("Cascadia", "1.20");
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About QvSetup"));
    EXPECT_EQ(ctl<QLabel>(&about, terraintool::CAboutDlg::ProductName)->text(), QStringLiteral("Cascadia"));
    EXPECT_EQ(ctl<QLabel>(&about, terraintool::CAboutDlg::ProductVersion)->text(),
              QStringLiteral("Version 1.20"));
    about.show();
    ASSERT_TRUE(testsupport::click(ctl<QPushButton>(&about, terraintool::CAboutDlg::Ok)));
    // Result 1 is QDialog::Accepted, so OK closes the box as accepted.
    EXPECT_EQ(about.result(), 1);

    // The menu command opens it through the Ui.
    bool opened = false;
    // The handler runs when the Ui runs a CAboutDlg and clicks OK so the command returns. opened
    // proves the command goes through the Ui and doesn't build its own box.
    ui.onDialog<terraintool::CAboutDlg>([&](terraintool::CAboutDlg& dialog) {
        opened = true;
        testsupport::click(ctl<QPushButton>(&dialog, terraintool::CAboutDlg::Ok));
    });
    ASSERT_TRUE(testsupport::trigger(frame.command(terraintool::CmdAbout)));
    EXPECT_TRUE(opened);
}

TEST_F(MainFrameTest, WaitAndSimulatorCheckGoThroughTheDesktop)
{
    // With the Ui not closing, the wait returns 0; after setClosing(true) it returns 1. The
    // simulator check simply follows the Ui's flag.
    EXPECT_EQ(view->WaitWithMessages(10), 0);
    ui.setClosing(true);
    EXPECT_EQ(view->WaitWithMessages(10), 1);
    EXPECT_FALSE(view->IsSimulatorRunning());
    ui.setSimulatorRunning(true);
    EXPECT_TRUE(view->IsSimulatorRunning());
}

} // namespace
