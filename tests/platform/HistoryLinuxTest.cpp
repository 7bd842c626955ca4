/*
 * Checks that a history kept on a file system other than the files' own still undoes a replaced
 * file exactly.
 */
#include "HistoryFixture.h"

#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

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
    // The same `st_dev` means the same file system, which could not test this case, so the test is
    // skipped.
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
    // The recording's scope has ended, so its entry is final before the undo runs.
    EXPECT_TRUE(undoHistoryEntry(folder, id, {}));
    EXPECT_EQ(files(), before);
    fs::remove_all(folder);
}

} // namespace
