/*
 * Runs an accessibility audit over the main dialog, both before and after a region and product are
 * chosen. It also audits each dialog that the lights button, the About action and the location
 * button open. The test then checks that the set of audited window names is exactly the expected
 * four.
 */
#include "citytool/ui/CKRDlg.h"
#include "support/AccessibilityAudit.h"
#include "support/GuiHelpers.h"
#include "support/TbConfigTest.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <set>

namespace {

using citytool::CKRDlg;
using testsupport::ctl;

// Every window of TbConfig as a screen reader and a keyboard user meet it.
class AccessibilityTest : public testsupport::TbConfigTest
{
protected:
    // Stores the name auditWindow returns in a set, so auditing the main dialog twice still counts
    // as one entry.
    void audit(QWidget* window) { audited.insert(testsupport::auditWindow(window)); }

    std::set<std::string> audited;
};

TEST_F(AccessibilityTest, EveryWindowNamesItsControlsAndTabsInReadingOrder)
{
    // Every modal dialog opened later is audited once it shows and then closed with done(2). Each
    // click therefore returns before the next one opens another dialog.
    ui.onAnyDialog([this](envlib::ModalDialog& dialog) {
        testsupport::waitUntil([&] { return dialog.isVisible(); }, 5000, "the dialog to show");
        audit(&dialog);
        dialog.done(2);
    });
    ASSERT_TRUE(startOnDemo());
    audit(dialog());

    // A region and a product chosen: every box of the dialog in use.
    auto* products = ctl<QListWidget>(dialog(), CKRDlg::ProductList);
    ASSERT_TRUE(
        testsupport::pickListItem(ctl<QListWidget>(dialog(), CKRDlg::RegionList), QStringLiteral("Metro")));
    ASSERT_GT(products->count(), 0);
    ASSERT_TRUE(testsupport::pickListItem(products, products->item(0)->text()));
    audit(dialog());

    testsupport::click(ctl<QPushButton>(dialog(), CKRDlg::ChangeLights));
    testsupport::trigger(dialog()->actions().constLast()); // About
    testsupport::click(ctl<QPushButton>(dialog(), CKRDlg::ChangeLocation));
    EXPECT_EQ(audited, (std::set<std::string>{"citytool::CKRDlg", "citytool::DlgLight", "citytool::CAboutDlg",
                                              "envlib::DlgPath"}));
}

} // namespace
