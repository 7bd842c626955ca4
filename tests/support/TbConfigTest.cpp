/*
 * Starts TbConfig's app on the scripted Ui, shows its main dialog without a modal loop and waits
 * for the start-up to run. TearDown drops the app before the base removes the folders.
 */
#include "support/TbConfigTest.h"

#include "citytool/ui/CKRApp.h"
#include "citytool/ui/CKRDlg.h"
#include "support/GuiHelpers.h"

namespace testsupport {

TbConfigTest::TbConfigTest() = default;

TbConfigTest::~TbConfigTest() = default;

void TbConfigTest::TearDown()
{
    // The windows go before the folder they show.
    app.reset();
    DemoProgramTest::TearDown();
}

void TbConfigTest::start(const std::string& appFolder, int runs)
{
    app = std::make_unique<citytool::CKRApp>(ui);
    ASSERT_TRUE(app->InitInstance(appFolder + "\\TbConfig.exe"));
    dialog()->initDialog();
    dialog()->show();
    waitForStartup(runs);
}

void TbConfigTest::waitForStartup(int runs)
{
    // A recorded program end also ends the wait, so a start that exits early does not wait out the
    // timeout.
    waitUntil([&] { return dialog()->startupRuns() >= runs || ui.ending(); }, 30000, "the start-up");
}

bool TbConfigTest::startOnDemo(demo::DemoOptions options)
{
    if (!buildDemo(std::move(options)).ok())
        return false;
    start(demo.cityFolderWin);
    // True only when the dialog exists, has run its start-up at least once and no exit was
    // recorded.
    return app && dialog() && dialog()->startupRuns() >= 1 && !ui.exitCode();
}

citytool::CKRDlg* TbConfigTest::dialog() const
{
    return app->dialog();
}

citytool::CKRDoc& TbConfigTest::document() const
{
    return dialog()->document();
}

std::filesystem::path TbConfigTest::simFile(std::string_view rel) const
{
    // The simulator folder is taken as the city folder's grandparent.
    return demo.cityFolder.parent_path().parent_path() / std::filesystem::path(rel);
}

} // namespace testsupport
