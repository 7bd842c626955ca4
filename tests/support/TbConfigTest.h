#pragma once

#include "support/DemoProgramTest.h"

#include <memory>
#include <string>

namespace citytool {
class CKRApp;
class CKRDlg;
class CKRDoc;
} // namespace citytool

namespace testsupport {

// TbConfig as its widget tests run it: an installation in the test's folder with the environment
// pointing at it, the program started from the city tool's folder with the scripted Ui, its main
// dialog shown (not run modally, so the test drives it) and its start-up waited for. A test of a
// handler or a nested dialog starts from here and registers a driver for that dialog.
class TbConfigTest : public DemoProgramTest
{
protected:
    TbConfigTest();
    ~TbConfigTest() override;
    void TearDown() override;

    // Starts TbConfig from `appFolder` and waits until its start-up has run `runs` times, or the
    // program ended.
    void start(const std::string& appFolder, int runs = 1);
    // The demo installation, built and started; false when the start did not list the regions.
    bool startOnDemo(demo::DemoOptions options = withoutPictures());
    // Waits until the start-up has run `runs` times in all.
    void waitForStartup(int runs);

    citytool::CKRDlg* dialog() const;
    citytool::CKRDoc& document() const;

    // The host path of a file of the demo's simulator folder, named below it with '/'.
    std::filesystem::path simFile(std::string_view rel) const;

    std::unique_ptr<citytool::CKRApp> app;
};

} // namespace testsupport
