#include "platform/FileSystem.h"
#include "platform/ProfileString.h"
#include "support/TempDirTest.h"

#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using AtomicReplaceTest = testsupport::TempDirTest;

// A writer process killed at random points never leaves a file that is neither the old nor the new
// content, nor no file at all.
TEST_F(AtomicReplaceTest, KilledWriterLeavesOldOrNewContent)
{
    const std::string a = "[A]\r\n" + std::string(300000, 'a') + "\r\n";
    const std::string b = "[B]\r\n" + std::string(500000, 'b') + "\r\n";
    writeFile("t.cfg", a);
    const std::string path = win("t.cfg");

    std::mt19937 rng(1234);
    for (int round = 0; round < 25; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i)
                platform::replaceFile(path, (i % 2) ? a : b);
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(200, 20000)(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = readFile("t.cfg");
        EXPECT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
    }
}

TEST_F(AtomicReplaceTest, KilledProfileWriterLeavesAWholeFile)
{
    std::string before = "[General]\r\nDefaultTextureCount=2000\r\n";
    for (int i = 0; i < 2000; ++i)
        before += "[Texture." + std::to_string(i) + "]\r\nName=T" + std::to_string(i) + "\r\n";
    writeFile("TERRAIN.CFG", before);
    const std::string path = win("TERRAIN.CFG");

    std::mt19937 rng(99);
    for (int round = 0; round < 15; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i)
                platform::writeProfileString(path, "Texture.1999", "Name", (i % 2) ? "T1999" : "Changed");
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(200, 20000)(rng));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string now = readFile("TERRAIN.CFG");
        std::string changed = before;
        changed.replace(changed.rfind("Name=T1999"), 10, "Name=Changed");
        EXPECT_TRUE(now == before || now == changed) << "round " << round;
    }
}

// A texture copy killed half-way leaves the target as it was or as the new file, never cut short.
TEST_F(AtomicReplaceTest, KilledCopyLeavesOldOrNewTexture)
{
    const std::string a(2 * 1024 * 1024, 'a');
    const std::string b(3 * 1024 * 1024 + 5, 'b');
    writeFile("src/a.dds", a);
    writeFile("src/b.dds", b);
    writeFile("dst/t.dds", a);
    const std::string from[] = {win("src/a.dds"), win("src/b.dds")};
    const std::string to = win("dst/t.dds");

    std::mt19937 rng(4321);
    for (int round = 0; round < 25; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i)
                platform::copyFile(from[i % 2], to);
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(200, 20000)(rng));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string now = readFile("dst/t.dds");
        EXPECT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
    }
    // The killed copies' temporaries go at the next write into the folder.
    ASSERT_TRUE(platform::copyFile(from[1], to));
    EXPECT_EQ(platform::findFiles(win("dst/*.*")), (std::vector<std::string>{".", "..", "t.dds"}));
}

} // namespace

TEST_F(AtomicReplaceTest, TemporariesAKillLeftBehindGoAtTheNextWriteInTheirFolder)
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
