/*
 * Runs each file-changing command of the main dialog on the demo and checks that Ctrl+Z puts the
 * installation back exactly. For every command the test chooses the same region and product, takes
 * a snapshot of the tree, runs the command and confirms that something changed. It then makes the
 * dialog active, sends the key, and compares the tree with the snapshot. It also checks the
 * dialog's selection, that nothing was shown, and the Undo action's new text.
 */
#include "citytool/ui/CKRDlg.h"
#include "support/GuiHelpers.h"
#include "support/KillHarness.h"
#include "support/TbConfigTest.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using citytool::CKRDlg;
using testsupport::ctl;

// Every command of TbConfig that changes files, run on the demo and taken back with Ctrl+Z: the
// installation is then as before, byte for byte and name for name.
class TbConfigUndoTest : public testsupport::TbConfigTest
{
protected:
    // Snapshots the whole prefix, leaving out every path that contains /History/, so the history
    // folder's files never count in the comparisons.
    testsupport::Tree installation() const
    {
        testsupport::Tree tree = testsupport::snapshotTree(demo.prefix);
        std::erase_if(tree,
                      [](const auto& file) { return file.first.find("/History/") != std::string::npos; });
        return tree;
    }
    // A failed ASSERT_TRUE inside this void helper returns only from the helper, so the calling
    // test goes on running.
    void choose(const QString& region, const QString& product = {})
    {
        ASSERT_TRUE(testsupport::pickListItem(ctl<QListWidget>(dialog(), CKRDlg::RegionList), region));
        if (!product.isEmpty()) {
            ASSERT_TRUE(testsupport::pickListItem(ctl<QListWidget>(dialog(), CKRDlg::ProductList), product));
        }
    }
    // Finds a context-menu action by its resId property, and returns null when no action has that
    // id.
    QAction* command(int id) const
    {
        for (QAction* action : dialog()->actions())
            if (action->property("resId").toInt() == id)
                return action;
        return nullptr;
    }
};

struct CityCommand
{
    const char* name; // as the Undo entry names it
    std::function<void(CKRDlg*)> run;
};

TEST_F(TbConfigUndoTest, EveryCommandIsUndoneByTheKeyToTheExactFilesBefore)
{
    ASSERT_TRUE(startOnDemo());
    const std::vector<CityCommand> commands = {
        {"Base", [](CKRDlg* d) { testsupport::setChecked(ctl<QCheckBox>(d, CKRDlg::Base), false); }},
        {"Small Sized Library Objects",
         [](CKRDlg* d) { testsupport::setChecked(ctl<QCheckBox>(d, CKRDlg::SmallObjects), true); }},
        {"Photo Aprons/Taxiways",
         [](CKRDlg* d) { testsupport::setChecked(ctl<QRadioButton>(d, CKRDlg::PhotoAprons), true); }},
        {"High Resolution 4096x4096 Building Textures",
         [](CKRDlg* d) { testsupport::setChecked(ctl<QCheckBox>(d, CKRDlg::HighRes), true); }},
        {"Modify Tree Textures",
         [](CKRDlg* d) {
             testsupport::setChecked(ctl<QRadioButton>(d, CKRDlg::Fall), true);
             testsupport::click(ctl<QPushButton>(d, CKRDlg::ModifyTrees));
         }},
    };
    for (const CityCommand& c : commands) {
        // Names the command in any failure inside this round.
        SCOPED_TRACE(c.name);
        // Chosen again every round, so each command starts from the same selection.
        choose(QStringLiteral("Metro"), QStringLiteral("OstrivanIntl"));
        const testsupport::Tree before = installation();
        c.run(dialog());
        ASSERT_NE(installation(), before) << "the command changed nothing";
        ui.clearShown(); // the command's own completion message
        QAction* undo = command(CKRDlg::kUndoCommand);
        ASSERT_NE(undo, nullptr);
        EXPECT_TRUE(undo->isEnabled());
        // The key press reaches the dialog only once it is the active window, and waitUntil allows
        // up to 5000 ms for that.
        QApplication::setActiveWindow(dialog());
        ASSERT_TRUE(testsupport::waitUntil([&] { return QApplication::activeWindow() == dialog(); }, 5000,
                                           "the dialog active"));
        QTest::keyClick(dialog(), Qt::Key_Z, Qt::ControlModifier);
        // An empty fault text means the tree matches the snapshot.
        EXPECT_EQ(testsupport::killedStateFaults(before, before, installation()), "");
        // The product stays chosen and its controls show the files as they are again.
        EXPECT_EQ(ctl<QListWidget>(dialog(), CKRDlg::ProductList)->selectedItems().size(), 1);
        EXPECT_TRUE(ctl<QCheckBox>(dialog(), CKRDlg::Base)->isChecked());
        EXPECT_TRUE(ui.shown().empty()) << ui.shown().front().text;
        // The entry reads the Undo prefix followed by the command's name, for example "&Undo Undo
        // Base".
        EXPECT_EQ(undo->text().toStdString(), std::string("&Undo Undo ") + c.name);
    }
}

} // namespace
