/*
 * Opens every window reachable from the demo start-up and from each menu command, audits each for
 * accessibility, and checks that exactly the expected set of classes was audited. Dialog hooks
 * registered on ui drive the run. A general hook audits and closes any modal dialog, following the
 * openers table into a nested dialog whose own hook runs while the click is handled. Dedicated
 * hooks handle DlgValid, which must finish validating first, and DlgActive. A second test checks
 * that the DlgActive status box puts focus on its default OK button and closes on Enter.
 */
#include "support/AccessibilityAudit.h"
#include "support/GuiHelpers.h"
#include "support/QvSetupTest.h"
#include "terraintool/ui/CCApp.h"
#include "terraintool/ui/CMainFrame.h"
#include "terraintool/ui/DlgActive.h"
#include "terraintool/ui/DlgText2.h"
#include "terraintool/ui/DlgValid.h"
#include "terraintool/ui/DlgWText.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace terraintool;
using testsupport::ctl;

// Every window of QvSetup as a screen reader and a keyboard user meet it: the start-up's dialogs,
// the main window, each command's dialog and the dialogs those open.
class AccessibilityTest : public testsupport::QvSetupTest
{
protected:
    // audited holds what auditWindow returns for each window. The final check compares it to
    // qualified class names, so a window audited twice counts once.
    void audit(QWidget* window) { audited.insert(testsupport::auditWindow(window)); }

    // Audits the dialog, opens the dialog it leads to (by the button of `opener`, when it has one),
    // then closes it as Esc does.
    void auditAndClose(envlib::ModalDialog& dialog)
    {
        testsupport::waitUntil([&] { return dialog.isVisible(); }, 5000, "the dialog to show");
        audit(&dialog);
        // metaObject's className includes the namespace, which is why the table's keys read
        // "terraintool::DlgWText".
        if (const auto it = openers.find(dialog.metaObject()->className()); it != openers.end()) {
            auto* button = ctl<QAbstractButton>(&dialog, it->second.first);
            // An empty string means no radio button; otherwise it holds the radio's control id as
            // text, for example DlgText2::Custom.
            if (!it->second.second.isEmpty())
                testsupport::setChecked(ctl<QRadioButton>(&dialog, it->second.second.toInt()), true);
            testsupport::click(button);
        }
        // The click may already have closed the dialog, so it is closed here only if it is still
        // shown.
        if (dialog.isVisible())
            dialog.done(2);
    }

    std::set<std::string> audited;
    // Class name -> the button that opens a nested dialog, and a radio button to check first.
    std::map<std::string, std::pair<int, QString>> openers = {
        {"terraintool::DlgWText", {DlgWText::QuickSelect, {}}},
        {"terraintool::DlgText2", {DlgText2::CreateSet, QString::number(DlgText2::Custom)}},
    };
};

TEST_F(AccessibilityTest, EveryWindowNamesItsControlsAndTabsInReadingOrder)
{
    demo::DemoOptions options;
    options.developer = true;
    options.productEntries = true;
    // The dedicated hooks for DlgValid and DlgActive are registered alongside the general one;
    // each audits and closes its dialog itself.
    ui.onAnyDialog([this](envlib::ModalDialog& dialog) { auditAndClose(dialog); });
    ui.onDialog<DlgValid>([this](DlgValid& dialog) {
        // The validation dialog is audited only once hasRun is true, with 20000 as the wait's
        // limit.
        testsupport::waitUntil([&] { return dialog.hasRun(); }, 20000, "the validation to finish");
        audit(&dialog);
        dialog.done(2);
    });
    ui.onDialog<DlgActive>([this](DlgActive& dialog) {
        audit(&dialog);
        dialog.done(2);
    });
    ASSERT_TRUE(startOnDemo(options));
    // The main window is audited directly, since no dialog hook sees it.
    audit(frame());

    for (int command :
         {CmdAbout, CmdChangeSimLocation, CmdSimSettings, CmdRoadSurfaces, CmdTextureResolution,
          CmdWaveEffects, CmdWaterTextures, CmdAirports, CmdWaterTint, CmdFlattening, CmdWidths,
          CmdTextureMappings, CmdTextureSetEditor, CmdTerrainEntryEditor, CmdFeatureListEditor, CmdHistory}) {
        // Tags any failure inside a command's dialogs with the command's id.
        SCOPED_TRACE(command);
        testsupport::trigger(frame()->command(command));
    }
    // Equality fails both on a window that was never reached and on one that was not expected; 21
    // classes in all.
    EXPECT_EQ(audited, (std::set<std::string>{
                           "terraintool::CMainFrame", "terraintool::DlgValid", "terraintool::DlgActive",
                           "terraintool::CAboutDlg",  "envlib::DlgPath",       "terraintool::DlgFsx",
                           "terraintool::DlgRoad",    "terraintool::Dlgres",   "terraintool::DlgWave",
                           "terraintool::DlgWText",   "terraintool::DlgSel",   "terraintool::DlgAP",
                           "terraintool::DlgWater",   "terraintool::DlgFlat",  "terraintool::DlgWidth",
                           "terraintool::DlgText2",   "terraintool::DlgCust",  "terraintool::DlgText",
                           "terraintool::DlgCfg",     "terraintool::DlgFeat",  "envlib::DlgHistory"}));
}

TEST(DlgActiveTest, EnterClosesTheStatusBoxWhichOpensOnOk)
{
    DlgActive box(true);
    box.initDialog();
    box.show();
    // The box is made active so the focus check below can see OK as the application's focus
    // widget.
    QApplication::setActiveWindow(&box);
    auto* ok = ctl<QPushButton>(&box, DlgActive::Ok);
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return QApplication::focusWidget() == ok; }, 5000, "focus on OK"));
    EXPECT_TRUE(ok->isDefault());
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_FALSE(box.isVisible());
    // Enter on the default OK button closes the box with result 2.
    EXPECT_EQ(box.result(), 2);
}

} // namespace
