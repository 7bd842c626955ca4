#include "platform/FileCache.h"
#include "platform/FileSystem.h"
#include "platform/ProfileString.h"
#include "support/TempDirTest.h"

#include <chrono>
#include <cstdint>
#include <filesystem>

namespace fs = std::filesystem;
using namespace platform;

namespace {

using Names = std::vector<std::string>;

class FileCacheTest : public testsupport::TempDirTest
{
protected:
    // Writes behind the cache's back and gives the file, or its folder, the stamp `when`.
    void rewrite(std::string_view rel, std::string_view bytes, fs::file_time_type when)
    {
        writeFile(rel, bytes);
        testsupport::setModifiedTime(host(rel), when);
    }
    void renameBehind(std::string_view from, std::string_view to, fs::file_time_type when)
    {
        fs::rename(host(from), host(to));
        testsupport::setModifiedTime(host(from).parent_path(), when);
    }
    std::string key(std::string_view rel) { return readProfileString(win(rel), "A", "k", "none", 99); }

    // Fixed stamps, so that what the cache trusts does not hang on when or how fast the test runs:
    // one long past, and one no clock has reached yet, which is never two seconds old.
    static fs::file_time_type stamp(std::int64_t secondsSinceEpoch)
    {
        return fs::file_time_type::clock::from_sys(
            std::chrono::sys_seconds(std::chrono::seconds(secondsSinceEpoch)));
    }
    const fs::file_time_type m_old = stamp(1'000'000'000);       // 2001
    const fs::file_time_type m_unsettled = stamp(4'000'000'000); // 2096
};

TEST_F(FileCacheTest, OutsideAnOperationARecentOutsideChangeIsSeenEvenWithTheSameSizeAndStamp)
{
    // Both versions have the same size and the very same stamp, one not yet two seconds old: only
    // the rule that a recent stamp someone else made is never trusted tells them apart.
    rewrite("f.ini", "[A]\r\nk=1\r\n", m_unsettled);
    EXPECT_EQ(key("f.ini"), "1");
    rewrite("f.ini", "[A]\r\nk=2\r\n", m_unsettled);
    EXPECT_EQ(key("f.ini"), "2");

    // Folder listings keep the same rule.
    rewrite("d/RD1.BGL", "", m_unsettled);
    testsupport::setModifiedTime(host("d"), m_unsettled);
    EXPECT_EQ(findFiles(win("d/*.*")), (Names{".", "..", "RD1.BGL"}));
    EXPECT_TRUE(folderHolds(win("d"), "rd1.bgl"));
    renameBehind("d/RD1.BGL", "d/RD1.XXX", m_unsettled);
    EXPECT_EQ(findFiles(win("d/*.*")), (Names{".", "..", "RD1.XXX"}));
    EXPECT_FALSE(folderHolds(win("d"), "rd1.bgl"));
    EXPECT_TRUE(fileExists(win("d/rd1.xxx")));
}

TEST_F(FileCacheTest, AnOperationSeesItsOwnWritesOfEveryKind)
{
    rewrite("f.ini", "[A]\r\nk=1\r\n", m_old);
    rewrite("d/RD1.BGL", "", m_old);
    const FileCache::Operation operation;
    EXPECT_EQ(key("f.ini"), "1");
    EXPECT_EQ(findFiles(win("d/*.*")), (Names{".", "..", "RD1.BGL"}));

    ASSERT_TRUE(writeProfileString(win("f.ini"), "A", "k", "2"));
    EXPECT_EQ(key("f.ini"), "2");
    ASSERT_TRUE(appendText(win("f.ini"), "[B]\nk=3\n"));
    EXPECT_EQ(readProfileString(win("f.ini"), "B", "k", "", 9), "3");
    ASSERT_TRUE(replaceFile(win("F.INI"), "[A]\r\nk=4\r\n"));
    EXPECT_EQ(key("f.ini"), "4");
    ASSERT_TRUE(copyFile(win("f.ini"), win("d/g.ini")));
    EXPECT_EQ(readProfileString(win("d/G.ini"), "A", "k", "", 9), "4");

    ASSERT_TRUE(renameFile(win("d/rd1.bgl"), win("d/RD1.XXX")));
    EXPECT_FALSE(folderHolds(win("d"), "rd1.bgl"));
    EXPECT_TRUE(folderHolds(win("d"), "rd1.xxx"));
    EXPECT_FALSE(renameFile(win("d/g.ini"), win("d/rd1.xxx"))) << "the target exists in another letter case";
    ASSERT_TRUE(deleteFile(win("d/rd1.xxx")));
    EXPECT_EQ(findFiles(win("d/*.*")), (Names{".", "..", "g.ini"}));

    // A renamed folder takes the files below it along: their old paths name nothing now.
    ASSERT_TRUE(renameFile(win("d"), win("e")));
    EXPECT_EQ(readProfileString(win("d/g.ini"), "A", "k", "none", 9), "none");
    EXPECT_EQ(readProfileString(win("e/g.ini"), "A", "k", "none", 9), "4");
    EXPECT_FALSE(folderHolds(win("d"), "g.ini"));
    ASSERT_TRUE(createFolders(win("d")));
    EXPECT_EQ(findFiles(win("d/*.*")), (Names{".", ".."}));
}

TEST_F(FileCacheTest, AnOperationChecksEachFileOnceAndTheNextCallAfterItChecksAgain)
{
    rewrite("f.ini", "[A]\r\nk=1\r\n", m_old);
    {
        const FileCache::Operation operation;
        EXPECT_EQ(key("f.ini"), "1");
        rewrite("f.ini", "[A]\r\nk=22\r\n", m_old);
        EXPECT_EQ(key("f.ini"), "1") << "checked at its first use in the operation only";
    }
    EXPECT_EQ(key("f.ini"), "22");
}

TEST_F(FileCacheTest, AFreshOwnerStartsEmpty)
{
    rewrite("f.ini", "[A]\r\nk=1\r\n", m_old);
    rewrite("d/RD1.BGL", "", m_old);
    testsupport::setModifiedTime(host("d"), m_old);
    EXPECT_EQ(key("f.ini"), "1");
    EXPECT_EQ(findFiles(win("d/*.bgl")), Names{"RD1.BGL"});

    // Same size, same identity, same old stamp: only a cache without earlier copies sees these.
    rewrite("f.ini", "[A]\r\nk=2\r\n", m_old);
    renameBehind("d/RD1.BGL", "d/RD2.BGL", m_old);
    const FileCache fresh;
    EXPECT_EQ(key("f.ini"), "2");
    EXPECT_EQ(findFiles(win("d/*.bgl")), Names{"RD2.BGL"});
}

} // namespace
