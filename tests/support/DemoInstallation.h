#pragma once

#include "demo/DemoBuilder.h"
#include "support/TempDirTest.h"

#include <filesystem>

namespace testsupport {

// Builds a demo installation into `target` and points the environment at it as a Wine session in
// its prefix has it (WINEPREFIX, ProgramData, ALLUSERSPROFILE, APPDATA), and the registry at its
// values, for as long as `environment` lives.
// A build that fails is a failure of the test.
demo::DemoPaths buildDemoInstallation(demo::DemoOptions options, const std::filesystem::path& target,
                                      ScopedEnvironment& environment);

} // namespace testsupport
