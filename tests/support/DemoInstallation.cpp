/*
 * Builds a demo installation into a folder and points the test's environment variables and
 * registry values at it, as long as the ScopedEnvironment lives.
 */
#include "support/DemoInstallation.h"

#include <gtest/gtest.h>

namespace testsupport {

demo::DemoPaths buildDemoInstallation(demo::DemoOptions options, const std::filesystem::path& target,
                                      ScopedEnvironment& environment)
{
    options.target = target;
    demo::DemoPaths paths = demo::build(options);
    // The check does not stop the test, so the environment is pointed at the paths even after a
    // failed build.
    EXPECT_TRUE(paths.ok()) << paths.error;
    environment.set(paths.environment);
    // Each registry entry from the build is copied into a CurrentUserValue of its key, name and
    // value.
    std::vector<CurrentUserValue> values;
    for (const auto& v : paths.registry)
        values.push_back({v.key, v.name, v.value});
    environment.setRegistry(values);
    return paths;
}

} // namespace testsupport
