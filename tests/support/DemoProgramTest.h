#pragma once

#include "demo/DemoBuilder.h"
#include "support/ScriptedUi.h"
#include "support/TempDirTest.h"

namespace testsupport {

// What the widget tests of both programs share: the scripted Ui the program is started with, and
// the demo installation in the test's folder with the environment pointing at it for the test's
// lifetime. The program itself belongs to the derived harness, which drops it in its TearDown
// before calling this one: the windows go before the folder they show.
class DemoProgramTest : public TempDirTest
{
protected:
    // The demo installation in the sub-folder "demo"; pictures are left out unless asked for,
    // since drawing them only costs time.
    demo::DemoPaths buildDemo(demo::DemoOptions options = withoutPictures());
    static demo::DemoOptions withoutPictures();

    ScriptedUi ui;
    demo::DemoPaths demo;

private:
    ScopedEnvironment m_environment;
};

} // namespace testsupport
