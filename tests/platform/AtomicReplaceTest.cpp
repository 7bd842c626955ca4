#include "platform/FileSystem.h"
#include "platform/ProfileString.h"
#include "support/KillHarness.h"
#include "support/TempDirTest.h"

#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <unistd.h>

namespace {

using AtomicReplaceTest = testsupport::TempDirTest;
using testsupport::KillHarness;

// Stops `operation` before each of its file-system steps in turn, as a kill there would; each stop
// must leave every file as it was or as the uninterrupted run leaves it. Returns the last step it
// stopped at.
int expectEveryKillLeavesOldOrNew(const std::filesystem::path& root, const std::function<void()>& operation)
{
    const KillHarness harness(root);
    const testsupport::Tree before = testsupport::snapshotTree(root);
    EXPECT_EQ(harness.run(operation, 0), KillHarness::Outcome::Completed);
    const testsupport::Tree after = testsupport::snapshotTree(root);
    EXPECT_NE(after, before) << "the operation must change a file";

    int lastKilled = 0;
    for (int killAt = 1;; ++killAt) {
        harness.reset();
        const KillHarness::Outcome outcome = harness.run(operation, killAt);
        EXPECT_NE(outcome, KillHarness::Outcome::Failed) << "step " << killAt;
        if (outcome != KillHarness::Outcome::Killed)
            break;
        lastKilled = killAt;
        EXPECT_EQ(testsupport::killedStateFaults(before, after, testsupport::snapshotTree(root)), "")
            << "killed before step " << killAt;
    }
    // Made, written, flushed and renamed: a write has steps of its own to stop at.
    EXPECT_GE(lastKilled, 3);
    return lastKilled;
}

TEST_F(AtomicReplaceTest, KilledWriterLeavesOldOrNewContentOnLinux)
{
    const std::string a = "[A]\r\n" + std::string(300000, 'a') + "\r\n";
    const std::string b = "[B]\r\n" + std::string(500000, 'b') + "\r\n";
    writeFile("t.cfg", a);
    const std::string path = win("t.cfg");

    expectEveryKillLeavesOldOrNew(root(), [&] { ASSERT_TRUE(platform::replaceFile(path, b)); });
}

TEST_F(AtomicReplaceTest, KilledProfileWriterLeavesAWholeFileOnLinux)
{
    std::string before = "[General]\r\nDefaultTextureCount=2000\r\n";
    for (int i = 0; i < 2000; ++i)
        before += "[Texture." + std::to_string(i) + "]\r\nName=T" + std::to_string(i) + "\r\n";
    writeFile("TERRAIN.CFG", before);
    const std::string path = win("TERRAIN.CFG");

    expectEveryKillLeavesOldOrNew(
        root(), [&] { ASSERT_TRUE(platform::writeProfileString(path, "Texture.1999", "Name", "Changed")); });
    std::string changed = before;
    changed.replace(changed.rfind("Name=T1999"), 10, "Name=Changed");
    EXPECT_EQ(readFile("TERRAIN.CFG"), changed);
}

// A texture copy killed half-way leaves the target as it was or as the new file, never cut short.
TEST_F(AtomicReplaceTest, KilledCopyLeavesOldOrNewTextureOnLinux)
{
    const std::string a(2 * 1024 * 1024, 'a');
    const std::string b(3 * 1024 * 1024 + 5, 'b');
    writeFile("src/a.dds", a);
    writeFile("src/b.dds", b);
    writeFile("dst/t.dds", a);
    const std::string from = win("src/b.dds");
    const std::string to = win("dst/t.dds");
    const auto copy = [&] { ASSERT_TRUE(platform::copyFile(from, to)); };

    const int lastKilled = expectEveryKillLeavesOldOrNew(root(), copy);

    // The temporary a copy killed before its rename leaves goes at the next write into the folder.
    const KillHarness harness(root());
    ASSERT_EQ(harness.run(copy, lastKilled), KillHarness::Outcome::Killed);
    ASSERT_EQ(platform::findFiles(win("dst/*.*")).size(), 4u) << "the killed copy left its temporary";
    ASSERT_TRUE(platform::copyFile(win("src/a.dds"), to));
    EXPECT_EQ(platform::findFiles(win("dst/*.*")), (std::vector<std::string>{".", "..", "t.dds"}));
    EXPECT_EQ(readFile("dst/t.dds"), a);
}

} // namespace

TEST_F(AtomicReplaceTest, TemporariesAKillLeftBehindGoAtTheNextWriteInTheirFolderOnLinux)
{
    writeFile("d/.SCENERY.CFG.qvtmp-a1B2c3", "half");        // a killed writer's: removed
    writeFile("d/.TERRAIN.CFG.qvtmp-zzzzzz", "in progress"); // a live writer's: kept
    writeFile("d/.hidden", "mine");                          // not ours: kept
    writeFile("d/x.qvtmp-abcdef", "not ours either");
    const int live = ::open(host("d/.TERRAIN.CFG.qvtmp-zzzzzz").c_str(), O_RDONLY);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);

    ASSERT_TRUE(platform::replaceFile(win("d/FSX.CFG"), "[A]\r\n"));

    EXPECT_FALSE(exists("d/.SCENERY.CFG.qvtmp-a1B2c3"));
    EXPECT_TRUE(exists("d/.TERRAIN.CFG.qvtmp-zzzzzz"));
    EXPECT_TRUE(exists("d/.hidden"));
    EXPECT_TRUE(exists("d/x.qvtmp-abcdef"));
    EXPECT_EQ(platform::findFiles(win("d/*.*")).size(), 6u) << "the listing follows the removal";
    ::close(live);
}
