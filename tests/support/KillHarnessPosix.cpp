/*
 * Runs a test's operation in a forked child, so that it can end part-way as a kill would end it.
 * The child sets a step hook that exits with a known status at the chosen step. The parent waits
 * for the child and turns its exit status into an Outcome. Rounds always run in this process, and
 * each round's preparation runs in the parent before its fork.
 */
#include "support/KillHarness.h"

#include "platform/FileCache.h"
#include "platform/StepHook.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

constexpr int kKilledStatus = 77;
constexpr int kFailedStatus = 78;

int g_steps = 0;
int g_killAt = 0;

void stopAtStep(const char*)
{
    // Steps count from 1, so with killAt 3 the third hooked step exits the child. When killAt is 0
    // or less, this hook is never set.
    if (++g_steps == g_killAt)
        ::_exit(kKilledStatus);
}

} // namespace

fs::path harnessStartFolder(const fs::path& root)
{
    return root.parent_path() / (root.filename().string() + ".start");
}

fs::path testFolderHandedDown()
{
    return {};
}

KillHarness::Outcome KillHarness::run(const std::function<void()>& operation, int killAt) const
{
    // Flushes stdio before the fork, so that output still buffered is not written twice, once by
    // each process.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return Outcome::Failed;
    if (child == 0) {
        // The child resets its own copies of the counters; the parent's copies are not touched.
        g_steps = 0;
        g_killAt = killAt;
        platform::testing::setStepHook(killAt > 0 ? stopAtStep : nullptr);
        // The status stays failed when the operation throws or a gtest assertion fails in the
        // child.
        int status = kFailedStatus;
        try {
            const platform::FileCache freshStart;
            operation();
            if (!::testing::Test::HasFailure())
                status = 0;
        } catch (...) {
        }
        // _exit skips destructors and atexit handlers, so the child runs none of the test
        // framework's teardown; flushing first keeps the child's output.
        std::fflush(nullptr);
        ::_exit(status);
    }
    int status = 0;
    // A child that was ended by a signal, not by exit, counts as failed.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return Outcome::Failed;
    switch (WEXITSTATUS(status)) {
    case 0:
        return Outcome::Completed;
    case kKilledStatus:
        return Outcome::Killed;
    default:
        return Outcome::Failed;
    }
}

bool KillHarness::roundsRunHere(const std::function<void()>&, const std::function<void()>&, int&) const
{
    return true;
}

KillHarness::Outcome KillHarness::runRound(int, const std::function<void()>& operation,
                                           const std::function<void()>& prepare, int killAt) const
{
    if (prepare)
        prepare();
    return run(operation, killAt);
}

} // namespace testsupport
