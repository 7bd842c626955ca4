#include "support/KillHarness.h"

#include "platform/FileCache.h"
#include "platform/History.h"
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
    if (++g_steps == g_killAt)
        ::_exit(kKilledStatus);
}

} // namespace

KillHarness::KillHarness(fs::path root) : m_root(std::move(root))
{
    m_start = m_root.parent_path() / (m_root.filename().string() + ".start");
    fs::remove_all(m_start);
    fs::copy(m_root, m_start, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

KillHarness::~KillHarness()
{
    std::error_code ec;
    fs::remove_all(m_start, ec);
}

void KillHarness::reset() const
{
    for (const fs::directory_entry& entry : fs::directory_iterator(m_root))
        fs::remove_all(entry.path());
    fs::copy(m_start, m_root, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

KillHarness::Outcome KillHarness::run(const std::function<void()>& operation, int killAt) const
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return Outcome::Failed;
    if (child == 0) {
        g_steps = 0;
        g_killAt = killAt;
        platform::testing::setStepHook(killAt > 0 ? stopAtStep : nullptr);
        int status = kFailedStatus;
        try {
            const platform::FileCache freshStart;
            operation();
            if (!::testing::Test::HasFailure())
                status = 0;
        } catch (...) {
        }
        std::fflush(nullptr);
        ::_exit(status);
    }
    int status = 0;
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

std::string KillHarness::undoAfterKillFaults(const fs::path& history, const std::string& command,
                                             const std::function<void()>& operation) const
{
    const fs::path relative = fs::relative(history, m_root);
    auto files = [&] {
        Tree tree = snapshotTree(m_root);
        std::erase_if(tree, [&](const auto& file) {
            return file.first.rfind(relative.generic_string() + "/", 0) == 0 ||
                   isPlatformTemporary(file.first);
        });
        return tree;
    };
    auto recorded = [&] {
        const platform::HistoryRecording recording(history, command);
        operation();
    };
    auto undoNewest = [&] {
        platform::finishInterruptedUndo(history);
        const std::vector<platform::HistoryEntry> entries = platform::historyEntries(history);
        if (!entries.empty()) {
            EXPECT_TRUE(platform::undoHistoryEntry(history, entries.front().id, {}));
        }
    };
    reset();
    const Tree before = files();
    std::string faults;
    for (int step = 1;; ++step) {
        reset();
        const Outcome outcome = run(recorded, step);
        if (outcome == Outcome::Failed || (outcome == Outcome::Completed && step == 1)) {
            reset();
            return faults +
                   (outcome == Outcome::Failed
                        ? "the command failed when killed before step " + std::to_string(step)
                        : std::string("the command made no change")) +
                   "\n";
        }
        if (run(undoNewest, 0) != Outcome::Completed)
            faults += "the undo failed after a kill before step " + std::to_string(step) + "\n";
        else if (const std::string found = killedStateFaults(before, before, files()); !found.empty())
            faults += "after a kill before step " + std::to_string(step) + " and an undo: " + found;
        if (outcome == Outcome::Completed) {
            reset();
            return faults;
        }
    }
}

} // namespace testsupport
