/*
 * Drives QvSetup under the scripted Ui for widget tests. SetUp registers two dialog drivers: one
 * waits for the validation to finish and closes it, the other records the status picture and
 * presses OK. The start methods create the application, assert that InitInstance succeeds, and
 * wait until the view's start-up count reaches the runs asked for. TearDown destroys the app
 * before the base test's own teardown.
 */
#include "support/QvSetupTest.h"

#include "envlib/ui/StatusPictures.h"
#include "support/GuiHelpers.h"
#include "terraintool/ui/CCApp.h"
#include "terraintool/ui/CCView.h"
#include "terraintool/ui/DlgActive.h"
#include "terraintool/ui/DlgValid.h"

#include <QPushButton>

namespace testsupport {

using terraintool::DlgActive;
using terraintool::DlgValid;

void QvSetupTest::SetUp()
{
    DemoProgramTest::SetUp();
    ui.onDialog<DlgValid>([this](DlgValid& dialog) {
        // The wait also ends once the Ui is ending, so a program that is closing does not hold the
        // wait until its limit.
        waitUntil([&] { return dialog.hasRun() || ui.ending(); }, 20000, "the validation to finish");
        ++validations;
        // The dialog may have closed itself already, and then no click is made.
        if (dialog.isVisible())
            click(ctl<QPushButton>(&dialog, DlgValid::Close));
    });
    ui.onDialog<DlgActive>([this](DlgActive& dialog) {
        statusShown = envlib::shownPicture(ctl<QPushButton>(&dialog, DlgActive::State));
        click(ctl<QPushButton>(&dialog, DlgActive::Ok));
    });
}

void QvSetupTest::TearDown()
{
    // The windows go before the folder they show.
    app.reset();
    DemoProgramTest::TearDown();
}

void QvSetupTest::start(const std::string& appFolder, int runs)
{
    app = std::make_unique<terraintool::CCApp>(ui);
    ASSERT_TRUE(app->InitInstance(appFolder + "\\QvSetup.exe"));
    waitForStartup(runs);
}

void QvSetupTest::startWithArgument(const std::string& productFolder, int runs)
{
    app = std::make_unique<terraintool::CCApp>(ui);
    ASSERT_TRUE(app->InitInstance(win("bin/QvSetup"), productFolder));
    waitForStartup(runs);
}

void QvSetupTest::waitForStartup(int runs)
{
    waitUntil([&] { return view()->startupRuns() >= runs || ui.ending(); }, 30000, "the start-up");
}

bool QvSetupTest::startOnDemo(demo::DemoOptions options)
{
    if (!buildDemo(std::move(options)).ok())
        return false;
    start(demo.productFolderWin);
    // An ASSERT that fails inside start returns only from start. So these checks require the app
    // and its view to exist, start-up to have run at least once and no exit code to be set.
    return app && app->view() && view()->startupRuns() >= 1 && !ui.exitCode();
}

terraintool::CCView* QvSetupTest::view() const
{
    return app->view();
}

terraintool::CCDoc& QvSetupTest::document() const
{
    return view()->document();
}

terraintool::CMainFrame* QvSetupTest::frame() const
{
    return app->frame();
}

} // namespace testsupport
