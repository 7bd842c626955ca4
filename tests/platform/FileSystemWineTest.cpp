#include "platform/FileCache.h"
#include "platform/FileSystem.h"
#include "platform/ProfileString.h"
#include "platform/Registry.h"
#include "platform/TextCodec.h"
#include "support/TempDirTest.h"

#include <chrono>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Linux's side of the file functions: drive letters through a Wine prefix and its registry, host
// names as bytes, POSIX permissions and symbolic links.
class FileSystemWineTest : public testsupport::TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // A Wine-style prefix whose drive C: is the folder drive_c.
        fs::create_directories(host("prefix/dosdevices"));
        fs::create_directories(host("prefix/drive_c"));
        fs::create_directory_symlink("../drive_c", host("prefix/dosdevices/c:"));
        m_prefix.emplace("WINEPREFIX", host("prefix").string().c_str());
    }
    void TearDown() override
    {
        m_prefix.reset();
        TempDirTest::TearDown();
    }

private:
    std::optional<testsupport::ScopedEnv> m_prefix;
};

TEST_F(FileSystemWineTest, DriveLettersMapThroughThePrefixWithAnyCaseAndSeparators)
{
    writeFile("prefix/drive_c/Program Files/FSX/fsx.exe", "exe");
    const char* spellings[] = {
        "C:\\Program Files\\FSX\\fsx.exe", "c:\\PROGRAM FILES\\fsx\\FSX.EXE",
        "C:/Program Files/FSX/fsx.exe",    "C:\\\\Program Files\\\\FSX\\fsx.exe",
        "C:\\Program Files/FSX//fsx.exe",
    };
    for (const char* p : spellings) {
        EXPECT_TRUE(fileExists(p)) << p;
        EXPECT_EQ(platform::readFile(p).value_or(""), "exe") << p;
    }
    EXPECT_TRUE(folderExists("C:\\Program Files\\FSX\\"));
    EXPECT_TRUE(folderExists("c:\\program files\\fsx\\\\"));
    EXPECT_FALSE(fileExists("C:\\Program Files\\FSX"));
    EXPECT_FALSE(fileExists("C:\\Program Files\\FSX\\fsx.ex"));
    EXPECT_FALSE(fileExists("D:\\Program Files\\FSX\\fsx.exe"));
}

TEST_F(FileSystemWineTest, HostPathsAndNewFilesKeepTheExistingSpelling)
{
    writeFile("prefix/drive_c/Sim/Scenery/a.bgl", "x");
    EXPECT_EQ(toHostPath("C:\\SIM\\scenery\\NEW.BGL"), host("prefix/dosdevices/c:/Sim/Scenery/NEW.BGL"));
    ASSERT_TRUE(replaceFile("C:\\sim\\SCENERY\\new.txt", "n"));
    EXPECT_EQ(readFile("prefix/drive_c/Sim/Scenery/new.txt"), "n");
    EXPECT_TRUE(fileExists(win("prefix/drive_c/SIM/scenery/A.BGL")));
}

TEST_F(FileSystemWineTest, EightBitNamesMapToUtf8AndBack)
{
    // "Café" in Windows-1252 is stored as UTF-8 on the host.
    ASSERT_TRUE(replaceFile(win("Caf\xE9\x80.txt"), "x"));
    EXPECT_TRUE(exists("Caf\xC3\xA9\xE2\x82\xAC.txt"));
    EXPECT_TRUE(fileExists(win("CAF\xC9\x80.TXT"))) << "upper-case e-acute folds to the stored name";
    const auto names = findFiles(win("*.txt"));
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], "Caf\xE9\x80.txt");
    EXPECT_EQ(fromHostText(toHostText("\x80\x8A\x9F\xFF abc")), "\x80\x8A\x9F\xFF abc");
}

TEST_F(FileSystemWineTest, HostNamesOutsideTheCodePageAreRenamedByTheirExactBytes)
{
    const char* stems[] = {
        "HW0711\xC5\x82", // U+0142, outside Windows-1252
        "HW0711\xFF",     // not UTF-8
        "HW0711\xC0\xAF", // an overlong '/', not UTF-8 either
        "HW0711\x1A"
        "41",             // the marker itself, then what would escape an ASCII byte
        "HW0711\x1A\xC5", // the marker itself, then a byte that is not UTF-8
        "HW0711\x1A"
        "C5.x",               // the marker itself, then what would read as an escape
        "HW0711\xE2\x98\x83", // three bytes, outside the code page
    };
    // Once through the plain calls, once within an operation, whose cached listing renames by handle.
    for (bool cached : {false, true}) {
        const std::string folder = cached ? "c" : "u";
        for (std::size_t i = 0; i < std::size(stems); ++i)
            writeFile(folder + "/" + std::to_string(i) + "/" + stems[i] + ".BGL", stems[i]);
        std::optional<FileCache::Operation> operation;
        if (cached)
            operation.emplace();
        for (std::size_t i = 0; i < std::size(stems); ++i) {
            const std::string stem = stems[i];
            SCOPED_TRACE(testing::PrintToString(stem) + (cached ? " cached" : ""));
            const std::string dir = folder + "/" + std::to_string(i);
            const auto names = findFiles(win(dir) + "\\*.BGL");
            ASSERT_EQ(names.size(), 1u);
            const std::string base = names[0].substr(0, names[0].size() - 4);
            ASSERT_TRUE(renameFile(win(dir) + "\\" + names[0], win(dir) + "\\" + base + ".XXX"));
            EXPECT_EQ(readFile(dir + "/" + stem + ".XXX"), stem);
            EXPECT_EQ(findFiles(win(dir) + "\\*.BGL"), std::vector<std::string>{});
            ASSERT_TRUE(renameFile(win(dir) + "\\" + base + ".XXX", win(dir) + "\\" + names[0]));
            EXPECT_EQ(readFile(dir + "/" + stem + ".BGL"), stem);
        }
    }
    EXPECT_EQ(toHostText(fromHostText("a\xC5\x82\xFF")), "a\xC5\x82\xFF");
    // A name from the lists cannot make a separator or a dot through an escape.
    const std::string dots = "\x1A"
                             "2E\x1A"
                             "2E\x1A"
                             "2F\x1A"
                             "5C";
    EXPECT_EQ(toHostText(dots), dots);
}

TEST_F(FileSystemWineTest, CopyLandsWholeAndIsRefusedWhereAWriteWouldBe)
{
    // Larger than one pass of any copy loop, and not a multiple of its block.
    std::string big(3 * 1024 * 1024 + 17, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>((i * 7919) >> 5);
    writeFile("src/big.dds", big);
    writeFile("dst/big.dds", "old");
    fs::permissions(host("dst/big.dds"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(copyFileReporting(win("SRC/BIG.DDS"), win("dst/big.dds")), CopyResult::Copied);
    EXPECT_EQ(readFile("dst/big.dds"), big);
    EXPECT_EQ(fs::status(host("dst/big.dds")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A link is followed: its target gets the new bytes.
    writeFile("dst/real.dds", "old");
    fs::create_symlink("real.dds", host("dst/link.dds"));
    EXPECT_EQ(copyFileReporting(win("src/big.dds"), win("dst/link.dds")), CopyResult::Copied);
    EXPECT_TRUE(fs::is_symlink(host("dst/link.dds")));
    EXPECT_EQ(readFile("dst/real.dds"), big);

    writeFile("dst/readonly.dds", "kept");
    fs::permissions(host("dst/readonly.dds"), fs::perms::owner_read);
    fs::create_directories(host("dst/folder.dds"));
    fs::create_directories(host("src/sub"));
    struct Case
    {
        const char* from;
        const char* to;
        CopyResult result;
    } cases[] = {
        {"src/missing.dds", "dst/new.dds", CopyResult::SourceUnreadable},
        {"src/sub", "dst/new.dds", CopyResult::SourceUnreadable},
        {"src/big.dds", "dst/readonly.dds", CopyResult::TargetUnwritable},
        {"src/big.dds", "dst/folder.dds", CopyResult::TargetUnwritable},
        {"src/big.dds", "nofolder/new.dds", CopyResult::TargetUnwritable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(copyFileReporting(win(c.from), win(c.to)), c.result) << c.from << " -> " << c.to;
        EXPECT_FALSE(copyFile(win(c.from), win(c.to)));
    }
    EXPECT_EQ(readFile("dst/readonly.dds"), "kept");
    EXPECT_FALSE(exists("dst/new.dds"));
    EXPECT_TRUE(fs::is_directory(host("dst/folder.dds")));
    // Nothing but the files themselves: no temporary outlives a copy, done or refused.
    EXPECT_EQ(findFiles(win("dst/*.*")), (std::vector<std::string>{".", "..", "big.dds", "folder.dds",
                                                                   "link.dds", "readonly.dds", "real.dds"}));
}

TEST_F(FileSystemWineTest, RegistryValueComesFromThePrefixUserHive)
{
    writeFile("prefix/user.reg",
              "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21\n\n"
              "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\10.0] 1700000000\n"
              "#time=1d9\n"
              "\"AppPath\"=\"C:\\\\Program Files\\\\FSX\\\\\"\n"
              "\"Other\"=dword:00000001\n");
    EXPECT_EQ(readCurrentUserValue("Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0", "AppPath"),
              "C:\\Program Files\\FSX\\");
    EXPECT_EQ(readCurrentUserValue("software\\microsoft\\microsoft games\\flight simulator\\10.0", "apppath"),
              "C:\\Program Files\\FSX\\");
    EXPECT_EQ(readCurrentUserValue("Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0", "Other"),
              "");
    EXPECT_EQ(readCurrentUserValue("Software\\Nothing", "AppPath"), "");
}

// A cached file named by drive letter: the prefix in force decides which file it is.
class FileCacheWineTest : public testsupport::TempDirTest
{
protected:
    // Written behind the cache's back with a stamp long past, which the cache trusts.
    void rewrite(std::string_view rel, std::string_view bytes, fs::file_time_type when)
    {
        writeFile(rel, bytes);
        fs::last_write_time(host(rel), when);
    }
    const fs::file_time_type m_old =
        fs::file_time_type::clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(1'000'000'000)));
};

TEST_F(FileCacheWineTest, ADrivePathFollowsThePrefixInForce)
{
    for (const char* prefix : {"one", "two"}) {
        fs::create_directories(host(std::string(prefix) + "/dosdevices"));
        fs::create_directory_symlink("../drive_c", host(std::string(prefix) + "/dosdevices/c:"));
        rewrite(std::string(prefix) + "/drive_c/f.ini", std::string("[A]\r\nk=") + prefix + "\r\n", m_old);
    }
    for (const char* prefix : {"one", "two", "one"}) {
        const testsupport::ScopedEnv wine("WINEPREFIX", host(prefix).string().c_str());
        EXPECT_EQ(readProfileString("C:\\f.ini", "A", "k", "none", 9), prefix);
        const FileCache::Operation operation;
        EXPECT_EQ(readProfileString("c:\\F.INI", "A", "k", "none", 9), prefix);
    }
}

} // namespace
