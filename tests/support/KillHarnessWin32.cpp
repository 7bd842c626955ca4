#include "support/KillHarness.h"

#include <gtest/gtest.h>

namespace testsupport {

// A kill needs a process of its own to stop, and Windows cannot fork one from the test: the child
// would have to be this program started again on the same operation, which the harness cannot
// name yet. Until then a run says so rather than pass for a kill.
KillHarness::Outcome KillHarness::run(const std::function<void()>& /*operation*/, int /*killAt*/) const
{
    ADD_FAILURE() << "the kill harness has no child process to stop on Windows yet";
    return Outcome::Failed;
}

} // namespace testsupport
