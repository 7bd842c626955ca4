/*
 * Builds the harness's demo installation under the test's temporary root.
 */
#include "support/DemoProgramTest.h"

#include "support/DemoInstallation.h"

namespace testsupport {

demo::DemoOptions DemoProgramTest::withoutPictures()
{
    demo::DemoOptions options;
    options.pictures = false;
    return options;
}

demo::DemoPaths DemoProgramTest::buildDemo(demo::DemoOptions options)
{
    // The result is kept in the demo member for the test and also returned.
    demo = buildDemoInstallation(std::move(options), root() / "demo", m_environment);
    return demo;
}

} // namespace testsupport
