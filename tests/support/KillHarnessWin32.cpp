#include "support/KillHarness.h"

#include "platform/FileCache.h"
#include "platform/StepHook.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

// Windows forks no child, and the operation, a function of the test's, cannot be handed to a
// program started anew. So the operation runs here, and at the step chosen the files below the
// root are copied aside, as a kill there would leave them (every write of the platform layer is on
// disk when its call returns, and a killed program's open files are closed by the system); the
// operation is then stopped by an exception, and the copy put back in place of what it did
// afterwards.
struct Killed
{
};

int g_steps = 0;
int g_killAt = 0;
const fs::path* g_root = nullptr;
const fs::path* g_aside = nullptr;

void copyTree(const fs::path& from, const fs::path& to)
{
    fs::remove_all(to);
    fs::create_directories(to);
    copyFolderContents(from, to);
}

void stopAtStep(const char*)
{
    if (++g_steps != g_killAt)
        return;
    copyTree(*g_root, *g_aside);
    throw Killed{};
}

} // namespace

KillHarness::Outcome KillHarness::run(const std::function<void()>& operation, int killAt) const
{
    const fs::path aside = m_start.string() + ".killed";
    g_steps = 0;
    g_killAt = killAt;
    g_root = &m_root;
    g_aside = &aside;
    const bool failedBefore = ::testing::Test::HasFailure();
    platform::testing::setStepHook(killAt > 0 ? stopAtStep : nullptr);
    Outcome outcome = Outcome::Failed;
    try {
        const platform::FileCache freshStart;
        operation();
        if (failedBefore || !::testing::Test::HasFailure())
            outcome = Outcome::Completed;
    } catch (const Killed&) {
        outcome = Outcome::Killed;
    } catch (...) {
    }
    platform::testing::setStepHook(nullptr);
    g_root = nullptr;
    g_aside = nullptr;
    if (outcome == Outcome::Killed) {
        for (const auto& entry : fs::directory_iterator(m_root))
            fs::remove_all(entry.path());
        copyFolderContents(aside, m_root);
        fs::remove_all(aside);
    }
    return outcome;
}

} // namespace testsupport
