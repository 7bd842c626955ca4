#include "platform/ProfileString.h"
#include "support/TempDirTest.h"

#include <filesystem>
#include <iterator>

using platform::writeProfileString;

namespace {

// POSIX permission bits and symbolic links, which a Windows file has not.
using ProfileStringTest = testsupport::TempDirTest;

TEST_F(ProfileStringTest, WriteKeepsPermissionsAndFollowsSymlinksOnLinux)
{
    writeFile("real/f.ini", "[A]\r\nk=1\r\n");
    std::filesystem::permissions(host("real/f.ini"), std::filesystem::perms(0640));
    std::filesystem::create_symlink(host("real/f.ini"), host("link.ini"));

    ASSERT_TRUE(writeProfileString(win("link.ini"), "A", "k", "2"));
    EXPECT_TRUE(std::filesystem::is_symlink(host("link.ini")));
    EXPECT_EQ(readFile("real/f.ini"), "[A]\r\nk=2\r\n");
    EXPECT_EQ(std::filesystem::status(host("real/f.ini")).permissions(), std::filesystem::perms(0640));
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(host("real")), {}), 1);
}

} // namespace
