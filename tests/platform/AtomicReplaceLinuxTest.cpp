#include "platform/FileSystem.h"
#include "support/TempDirTest.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using AtomicReplaceTest = testsupport::TempDirTest;

} // namespace

// A temporary file is a killed writer's when no process holds its lock.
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
