#include "platform/FileSystem.h"
#include "platform/Environment.h"
#include "platform/FileCache.h"
#include "platform/PathCheck.h"
#include "platform/Registry.h"
#include "platform/TextCodec.h"
#include "support/TempDirTest.h"

#include <filesystem>

namespace fs = std::filesystem;
using namespace platform;

namespace {

class FileSystemTest : public testsupport::TempDirTest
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

TEST_F(FileSystemTest, DriveLettersMapThroughThePrefixWithAnyCaseAndSeparators)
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

TEST_F(FileSystemTest, HostPathsAndNewFilesKeepTheExistingSpelling)
{
    writeFile("prefix/drive_c/Sim/Scenery/a.bgl", "x");
    EXPECT_EQ(toHostPath("C:\\SIM\\scenery\\NEW.BGL"), host("prefix/dosdevices/c:/Sim/Scenery/NEW.BGL"));
    ASSERT_TRUE(replaceFile("C:\\sim\\SCENERY\\new.txt", "n"));
    EXPECT_EQ(readFile("prefix/drive_c/Sim/Scenery/new.txt"), "n");
    EXPECT_TRUE(fileExists(win("prefix/drive_c/SIM/scenery/A.BGL")));
}

TEST_F(FileSystemTest, EightBitNamesMapToUtf8AndBack)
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

TEST_F(FileSystemTest, HostNamesOutsideTheCodePageAreRenamedByTheirExactBytes)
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

TEST_F(FileSystemTest, WildcardSearchListsDotsAndSortsWithoutCase)
{
    for (const char* n : {"b.BGL", "A.bgl", "c.xxx", "README", "a1.bglx"})
        writeFile(std::string("d/") + n, "");
    EXPECT_EQ(findFiles(win("d") + "\\*.*"),
              (std::vector<std::string>{".", "..", "A.bgl", "a1.bglx", "b.BGL", "c.xxx", "README"}));
    EXPECT_EQ(findFiles(win("d") + "\\*.bgl"), (std::vector<std::string>{"A.bgl", "b.BGL"}));
    EXPECT_EQ(findFiles(win("D") + "\\?.?*"), (std::vector<std::string>{"A.bgl", "b.BGL", "c.xxx"}));
    EXPECT_TRUE(findFiles(win("nowhere") + "\\*.*").empty());
}

TEST(WildcardTest, MatchesAsWindowsDoes)
{
    struct Case
    {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"RD12345.BGL", "RD*.BGL", true},
        {"rd1.bgl", "RD*.BGL", true},
        {"RD1.BGLX", "RD*.BGL", false},
        {"README", "*.*", true},
        {"a", "?", true},
        {"ab", "?", false},
        {"abc", "a*c", true},
        {"abXc", "a*c", true},
        {"abcd", "a*c", false},
        {"abc", "abc.*", true},
        {"abc.d", "abc.*", true},
        {"x.y.z", "*.z", true},
        {"..", "*", true},
        {"file", "*e", true},
        {"", "*", true},
        {"a*b", "a*", true}, // a star of the pattern stays a wildcard where the name holds one
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchesWildcard(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST(NoCaseNameTest, OnlyAsciiLettersFold)
{
    // Names of every length up to three words and a tail: each letter in either case hashes and
    // compares alike, bytes around them and of the upper half stay as they are.
    const std::string mixed = "aBcDeFgHiJkLmNoPqRsTuVwXyZ`{@[\xE9\xC9\x80\xFFTexture.1999";
    const NoCaseHash hash;
    const NoCaseEqual equal;
    for (std::size_t n = 0; n <= mixed.size(); ++n) {
        const std::string name = mixed.substr(0, n);
        EXPECT_TRUE(equal(name, asciiUpper(name)));
        EXPECT_EQ(hash(name), hash(asciiUpper(name))) << n;
    }
    const std::pair<const char*, const char*> apart[] = {
        {"`", "@"}, {"{", "["}, {"\xE9", "\xC9"}, {"a\xE1", "A\xC1"}};
    for (const auto& [a, b] : apart)
        EXPECT_FALSE(equal(a, b)) << a;
}

TEST_F(FileSystemTest, RenameNeverReplacesInAnyLetterCase)
{
    writeFile("d/A.BGL", "active");
    writeFile("d/a.xxx", "inactive");
    EXPECT_FALSE(renameFile(win("d/A.BGL"), win("d/A.XXX")));
    EXPECT_EQ(readFile("d/a.xxx"), "inactive");
    EXPECT_EQ(readFile("d/A.BGL"), "active");

    EXPECT_TRUE(renameFile(win("d/a.xxx"), win("d/B.BGL")));
    EXPECT_FALSE(exists("d/a.xxx"));
    EXPECT_EQ(readFile("d/B.BGL"), "inactive");
    EXPECT_TRUE(renameFile(win("d/B.BGL"), win("d/b.bgl"))) << "a change of letter case only";
    EXPECT_EQ(readFile("d/b.bgl"), "inactive");
    EXPECT_FALSE(renameFile(win("d/missing"), win("d/other")));

    // Between folders the same rule holds.
    writeFile("e/Keep.BGL", "keep");
    EXPECT_FALSE(renameFile(win("d/b.bgl"), win("E/KEEP.bgl")));
    EXPECT_EQ(readFile("e/Keep.BGL"), "keep");
    EXPECT_TRUE(renameFile(win("d/b.bgl"), win("E/moved.bgl")));
    EXPECT_EQ(readFile("e/moved.bgl"), "inactive");
    EXPECT_FALSE(exists("d/b.bgl"));
}

TEST_F(FileSystemTest, CaseInsensitiveLookupsFollowOwnAndOutsideChanges)
{
    writeFile("d/RD1.BGL", "");
    EXPECT_TRUE(fileExists(win("d/rd1.bgl")));
    EXPECT_FALSE(fileExists(win("d/rd1.xxx")));

    // Our own changes are seen at once, in any letter case.
    ASSERT_TRUE(renameFile(win("d/rd1.bgl"), win("d/RD1.XXX")));
    EXPECT_TRUE(fileExists(win("d/rd1.xxx")));
    EXPECT_FALSE(fileExists(win("d/rd1.bgl")));
    EXPECT_TRUE(renameFile(win("d/RD1.XXX"), win("d/rd1.xxx"))) << "a change of letter case only";
    EXPECT_EQ(findFiles(win("d/*.xxx")), std::vector<std::string>{"rd1.xxx"});
    ASSERT_TRUE(deleteFile(win("d/rd1.XXX")));
    EXPECT_FALSE(fileExists(win("d/RD1.xxx")));

    // So are another program's, made within the same second.
    writeFile("d/LM7.BGL", "");
    EXPECT_TRUE(fileExists(win("d/lm7.bgl")));
    std::filesystem::rename(host("d/LM7.BGL"), host("d/LM7.XXX"));
    EXPECT_FALSE(fileExists(win("d/lm7.bgl")));
    EXPECT_FALSE(renameFile(win("d/new.bgl"), win("d/lm7.xxx")));
    writeFile("d/new.bgl", "");
    EXPECT_FALSE(renameFile(win("d/new.bgl"), win("d/lm7.xxx"))) << "target exists in another letter case";
}

TEST_F(FileSystemTest, DeleteAndCopy)
{
    writeFile("d/f", std::string("a\0\r\nb", 5));
    EXPECT_TRUE(copyFile(win("d/F"), win("d/g")));
    EXPECT_EQ(readFile("d/g"), std::string("a\0\r\nb", 5));
    EXPECT_TRUE(deleteFile(win("D/F")));
    EXPECT_FALSE(deleteFile(win("d/f")));
    EXPECT_FALSE(deleteFile(win("d")));
    EXPECT_FALSE(copyFile(win("d/f"), win("d/h")));
}

TEST_F(FileSystemTest, CopyLandsWholeAndIsRefusedWhereAWriteWouldBe)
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

TEST_F(FileSystemTest, AppendTextFollowsTheFilesLineEnding)
{
    struct Case
    {
        const char* before;
        const char* after;
    } cases[] = {
        {"[A]\r\nx=1\r\n", "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
        {"[A]\nx=1\n", "[A]\nx=1\n\n[B]\nk=v\n"},
        {"[A]", "[A]\r\n[B]\r\nk=v\r\n"},
    };
    for (const Case& c : cases) {
        writeFile("f.cfg", c.before);
        ASSERT_TRUE(appendText(win("f.cfg"), "\n[B]\nk=v\n"));
        EXPECT_EQ(readFile("f.cfg"), c.after);
    }
    ASSERT_TRUE(appendText(win("new.cfg"), "a\n"));
    EXPECT_EQ(readFile("new.cfg"), "a\r\n");
    EXPECT_FALSE(appendText(win("no/such/new.cfg"), "a\n"));
}

TEST_F(FileSystemTest, PathPartsAndEnvironment)
{
    EXPECT_EQ(parentFolder("C:\\a\\b\\c.txt"), "C:\\a\\b");
    EXPECT_EQ(parentFolder("C:/a/b"), "C:/a");
    EXPECT_EQ(parentFolder("c.txt"), "");
    EXPECT_EQ(fileName("C:\\a\\b\\c.txt"), "c.txt");
    {
        testsupport::ScopedEnv set("QV_TEST_VAR", "C:\\ProgramData");
        EXPECT_EQ(environmentVariable("QV_TEST_VAR"), "C:\\ProgramData");
    }
    testsupport::ScopedEnv unset("QV_TEST_VAR", nullptr);
    EXPECT_EQ(environmentVariable("QV_TEST_VAR"), "");
}

TEST_F(FileSystemTest, RegistryValueComesFromThePrefixUserHive)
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

} // namespace

TEST(PathCheckTest, OnlyRelativePathsOfRealNamesStayContained)
{
    const std::pair<const char*, bool> paths[] = {
        {"Scenery\\QvEUmain", true},
        {"Scenery/World", true},
        {"QvRoads", true},
        {"a..b", true},
        {"", false},
        {".", false},
        {"..", false},
        {"..\\x", false},
        {"a\\..\\..\\x", false},
        {"a\\.\\b", false},
        {"a\\\\b", false},
        {"a\\", false},
        {"\\x", false},
        {"/x", false},
        {"C:\\x", false},
        {"C:x", false},
    };
    for (const auto& [path, contained] : paths)
        EXPECT_EQ(platform::IsContainedPath(path), contained) << '"' << path << '"';
    // The system ends a name at a NUL byte: "..\0x" would be "..".
    EXPECT_FALSE(platform::IsContainedPath(std::string_view("..\0x", 4)));
    EXPECT_FALSE(platform::IsContainedPath(std::string_view("a\\..\0\\x", 7)));
    EXPECT_FALSE(platform::IsContainedName(std::string_view("x\0", 2)));
    EXPECT_TRUE(platform::IsContainedName("RD12"));
    EXPECT_FALSE(platform::IsContainedName("Scenery\\QvEUmain"));
    EXPECT_FALSE(platform::IsContainedName(".."));
}
