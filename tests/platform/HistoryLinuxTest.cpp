#include "HistoryFixture.h"

#include "platform/FileCache.h"
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace platform;
using testsupport::Tree;

namespace {

using historytest::HistoryTest;

TEST_F(HistoryTest, AHistoryOnAnotherFileSystemKeepsCopiesOnLinux)
{
    const fs::path shm = "/dev/shm";
    struct stat here
    {
    }, there{};
    if (::stat(root().c_str(), &here) != 0 || ::stat(shm.c_str(), &there) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system to keep the history on";
    const fs::path folder = shm / ("qv-history-" + std::to_string(::getpid()));
    const Tree before = files();
    std::string id;
    {
        const HistoryRecording recording(folder, "restore");
        EXPECT_TRUE(replaceFile(win("sim/TERRAIN.CFG"), "restored"));
        id = recording.entryId();
    }
    EXPECT_TRUE(undoHistoryEntry(folder, id, {}));
    EXPECT_EQ(files(), before);
    fs::remove_all(folder);
}

// A kill anywhere in a command or in its undo leaves files and history such that the next start
// and one undo reach exactly the files from before the command.
TEST_F(HistoryTest, AKillAnywhereStillUndoesToTheStateBeforeOnLinux)
{
    const Tree before = files();
    auto command = [this] {
        const HistoryRecording recording(history(), "sweep and write");
        const FileCache::Operation operation;
        EXPECT_TRUE(renameFile(win("sim/Scenery/qv_cell1.BGL"), win("sim/Scenery/qv_cell1.XXX")));
        EXPECT_TRUE(replaceFile(win("sim/TERRAIN.CFG"), "new terrain"));
        EXPECT_TRUE(renameFile(win("sim/Scenery/qv_cell2.BGL"), win("sim/Scenery/qv_cell2.XXX")));
        EXPECT_TRUE(copyFile(win("product/Road/road.bmp"), win("sim/Texture/road.bmp")));
    };
    auto undoNewest = [this] {
        finishInterruptedUndo(history());
        const std::vector<HistoryEntry> entries = historyEntries(history());
        ASSERT_FALSE(entries.empty());
        EXPECT_TRUE(undoHistoryEntry(history(), entries.front().id, {}));
    };
    auto tidy = [](Tree tree) {
        std::erase_if(tree, [](const auto& file) {
            return file.first.rfind("product/History/", 0) == 0 ||
                   testsupport::isPlatformTemporary(file.first);
        });
        return tree;
    };

    testsupport::KillHarness harness(root());
    for (int killAt = 1;; ++killAt) {
        SCOPED_TRACE("command killed before step " + std::to_string(killAt));
        harness.reset();
        const auto outcome = harness.run(command, killAt);
        ASSERT_NE(outcome, testsupport::KillHarness::Outcome::Failed);
        if (outcome == testsupport::KillHarness::Outcome::Completed)
            break;
        if (historyEntries(history()).empty()) {
            EXPECT_EQ(tidy(testsupport::snapshotTree(root())), before); // killed before its first change
            continue;
        }
        ASSERT_EQ(harness.run(undoNewest, 0), testsupport::KillHarness::Outcome::Completed);
        EXPECT_EQ(tidy(testsupport::snapshotTree(root())), before);
    }
    for (int killAt = 1;; ++killAt) {
        SCOPED_TRACE("undo killed before step " + std::to_string(killAt));
        harness.reset();
        ASSERT_EQ(harness.run(command, 0), testsupport::KillHarness::Outcome::Completed);
        const auto outcome = harness.run(undoNewest, killAt);
        ASSERT_NE(outcome, testsupport::KillHarness::Outcome::Failed);
        if (outcome == testsupport::KillHarness::Outcome::Completed)
            break;
        ASSERT_EQ(harness.run(undoNewest, 0), testsupport::KillHarness::Outcome::Completed);
        EXPECT_EQ(tidy(testsupport::snapshotTree(root())), before);
    }
}

} // namespace
