#include "support/DemoInstallation.h"

#include <gtest/gtest.h>

namespace testsupport {

demo::DemoPaths buildDemoInstallation(demo::DemoOptions options, const std::filesystem::path& target,
                                      ScopedEnvironment& environment)
{
    options.target = target;
    demo::DemoPaths paths = demo::build(options);
    EXPECT_TRUE(paths.ok()) << paths.error;
    environment.set(paths.environment);
    return paths;
}

} // namespace testsupport
