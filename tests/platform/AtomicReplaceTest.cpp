#include "platform/FileSystem.h"
#include "platform/ProfileString.h"
#include "support/KillHarness.h"
#include "support/TempDirTest.h"

#include <functional>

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

    const int lastKilled = harness.killBeforeEachStep(operation, [&](int step, KillHarness::Outcome outcome) {
        EXPECT_NE(outcome, KillHarness::Outcome::Failed) << "step " << step;
        if (outcome == KillHarness::Outcome::Killed) {
            EXPECT_EQ(testsupport::killedStateFaults(before, after, testsupport::snapshotTree(root)), "")
                << "killed before step " << step;
        }
    });
    // Made, written, flushed and renamed: a write has steps of its own to stop at.
    EXPECT_GE(lastKilled, 3);
    return lastKilled;
}

// The harness itself: a kill before a step leaves what the steps before it wrote, and nothing of
// what came after; the killed child's files reach the test.
TEST_F(AtomicReplaceTest, AKillLeavesWhatTheStepsBeforeItWrote)
{
    writeFile("a.cfg", "old a");
    writeFile("b.cfg", "old b");
    const auto both = [&] {
        ASSERT_TRUE(platform::replaceFile(win("a.cfg"), "new a"));
        ASSERT_TRUE(platform::replaceFile(win("b.cfg"), "new b"));
    };
    int firstWithNewA = 0;
    const int lastKilled =
        KillHarness(root()).killBeforeEachStep(both, [&](int step, KillHarness::Outcome outcome) {
            if (outcome != KillHarness::Outcome::Killed) {
                EXPECT_EQ(outcome, KillHarness::Outcome::Completed);
                EXPECT_EQ(readFile("a.cfg") + readFile("b.cfg"), "new anew b");
                return;
            }
            EXPECT_EQ(readFile("b.cfg"), "old b") << "killed before step " << step;
            if (readFile("a.cfg") == "new a" && firstWithNewA == 0)
                firstWithNewA = step;
            EXPECT_EQ(readFile("a.cfg"), firstWithNewA == 0 ? "old a" : "new a")
                << "killed before step " << step;
        });
    EXPECT_GT(firstWithNewA, 1);
    EXPECT_GT(lastKilled, firstWithNewA);
    EXPECT_EQ(readFile("a.cfg") + readFile("b.cfg"), "old aold b") << "the start is put back";
}

TEST_F(AtomicReplaceTest, KilledWriterLeavesOldOrNewContent)
{
    const std::string a = "[A]\r\n" + std::string(300000, 'a') + "\r\n";
    const std::string b = "[B]\r\n" + std::string(500000, 'b') + "\r\n";
    writeFile("t.cfg", a);
    const std::string path = win("t.cfg");

    expectEveryKillLeavesOldOrNew(root(), [&] { ASSERT_TRUE(platform::replaceFile(path, b)); });
}

TEST_F(AtomicReplaceTest, KilledProfileWriterLeavesAWholeFile)
{
    std::string before = "[General]\r\nDefaultTextureCount=2000\r\n";
    for (int i = 0; i < 2000; ++i)
        before += "[Texture." + std::to_string(i) + "]\r\nName=T" + std::to_string(i) + "\r\n";
    writeFile("TERRAIN.CFG", before);
    const std::string path = win("TERRAIN.CFG");

    const auto write = [&] {
        ASSERT_TRUE(platform::writeProfileString(path, "Texture.1999", "Name", "Changed"));
    };
    expectEveryKillLeavesOldOrNew(root(), write);
    write();
    std::string changed = before;
    changed.replace(changed.rfind("Name=T1999"), 10, "Name=Changed");
    EXPECT_EQ(readFile("TERRAIN.CFG"), changed);
}

// A texture copy killed half-way leaves the target as it was or as the new file, never cut short.
TEST_F(AtomicReplaceTest, KilledCopyLeavesOldOrNewTexture)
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
