#pragma once

#include "support/DemoProgramTest.h"

#include <memory>
#include <optional>
#include <string>

namespace terraintool {
class CCApp;
class CCDoc;
class CCView;
class CMainFrame;
} // namespace terraintool

namespace testsupport {

// QvSetup as its widget tests run it: an installation in the test's folder with the environment
// pointing at it, the program started from its product folder with the scripted Ui, and the
// start-up dialogs answered as a user answers them (the validation closed once its checks are
// over, the status box closed with OK). A test of a new window or dialog starts from here and
// registers a driver for its own dialog.
class QvSetupTest : public DemoProgramTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts QvSetup from `appFolder` and waits until its start-up has run `runs` times, or the
    // program ended.
    void start(const std::string& appFolder, int runs = 1);
    // Starts QvSetup as a program installed once for every product starts: from a folder of its
    // own, with the product folder given on its command line.
    void startWithArgument(const std::string& productFolder, int runs = 1);
    // The demo installation, built and started; false when the start did not reach the main view.
    bool startOnDemo(demo::DemoOptions options = withoutPictures());

    terraintool::CCView* view() const;
    terraintool::CCDoc& document() const;
    terraintool::CMainFrame* frame() const;

    std::unique_ptr<terraintool::CCApp> app;
    // How often the validation ran, and the picture the status box showed last.
    int validations = 0;
    std::optional<int> statusShown;

private:
    void waitForStartup(int runs);
};

} // namespace testsupport
