/*
 * Tests the platform file layer through the paths it takes, while `writeFile`, `readFile`,
 * `exists` and `host` reach the same temporary folder directly on disk, behind the layer's back.
 * It covers wildcard listings and matching, case folding in hashing and comparison, renames that
 * never replace a file, byte-exact copies and deletes, appends that keep a file's line ending,
 * path splitting, environment reads, and the check that a relative path stays inside its folder.
 * Each fixture test starts from its own empty folder from `TempDirTest`.
 */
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

using FileSystemTest = testsupport::TempDirTest;

// Only "*.*" brings "." and ".." along. The sort ignores case: "A.bgl" comes before "a1.bglx"
// because '.' (0x2E) sorts below '1' (0x31). With "?.?*" the single '?' rules out "a1.bglx" and
// "README", and "." and ".." do not match it either. A missing folder gives an empty list, not the
// dots.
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
    // Each row gives a name, a pattern and the expected answer. A star spans dots ("x.y.z" against
    // "*.z"), a trailing ".*" also takes a name with no dot ("abc"), and "*" matches the empty
    // name.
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
    // Hash and equality are tested together, because a hashed set keyed by names needs names that
    // compare equal to hash the same.
    const NoCaseHash hash;
    const NoCaseEqual equal;
    // Taking n up to and including the size covers the empty name and every prefix, so every tail
    // length gets checked.
    for (std::size_t n = 0; n <= mixed.size(); ++n) {
        const std::string name = mixed.substr(0, n);
        // `asciiUpper` changes only a to z, so the bytes of the upper half reach both sides as
        // they are.
        EXPECT_TRUE(equal(name, asciiUpper(name)));
        EXPECT_EQ(hash(name), hash(asciiUpper(name))) << n;
    }
    // Each pair differs by 0x20, as a letter and its other case do, but none of them is an ASCII
    // letter pair. The last pair checks that a folded letter does not hide a difference in the
    // byte after it.
    const std::pair<const char*, const char*> apart[] = {
        {"`", "@"}, {"{", "["}, {"\xE9", "\xC9"}, {"a\xE1", "A\xC1"}};
    for (const auto& [a, b] : apart)
        EXPECT_FALSE(equal(a, b)) << a;
}

TEST_F(FileSystemTest, RenameNeverReplacesInAnyLetterCase)
{
    writeFile("d/A.BGL", "active");
    writeFile("d/a.xxx", "inactive");
    // The target "A.XXX" names the existing "a.xxx" in another case, so the rename is refused and
    // both files keep their bytes.
    EXPECT_FALSE(renameFile(win("d/A.BGL"), win("d/A.XXX")));
    EXPECT_EQ(readFile("d/a.xxx"), "inactive");
    EXPECT_EQ(readFile("d/A.BGL"), "active");

    EXPECT_TRUE(renameFile(win("d/a.xxx"), win("d/B.BGL")));
    EXPECT_FALSE(exists("d/a.xxx"));
    EXPECT_EQ(readFile("d/B.BGL"), "inactive");
    // Source and target are the same file here, so a change of case alone is allowed.
    EXPECT_TRUE(renameFile(win("d/B.BGL"), win("d/b.bgl"))) << "a change of letter case only";
    EXPECT_EQ(readFile("d/b.bgl"), "inactive");
    EXPECT_FALSE(renameFile(win("d/missing"), win("d/other")));

    // Between folders the same rule holds.
    writeFile("e/Keep.BGL", "keep");
    // "E/KEEP.bgl" resolves to the existing "e/Keep.BGL" through both the folder and the file
    // name, so the move is refused.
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
    // The rename happens behind the layer's back, so the next lookup must notice it without any
    // call of its own.
    std::filesystem::rename(host("d/LM7.BGL"), host("d/LM7.XXX"));
    EXPECT_FALSE(fileExists(win("d/lm7.bgl")));
    // The source does not exist yet, so this fails on the source. The same rename at the next step
    // can then fail only because of the target.
    EXPECT_FALSE(renameFile(win("d/new.bgl"), win("d/lm7.xxx")));
    writeFile("d/new.bgl", "");
    EXPECT_FALSE(renameFile(win("d/new.bgl"), win("d/lm7.xxx"))) << "target exists in another letter case";
}

TEST_F(FileSystemTest, DeleteAndCopy)
{
    // The bytes hold a NUL and a CR LF, so the copy must take them exactly, with no line-end
    // translation.
    writeFile("d/f", std::string("a\0\r\nb", 5));
    EXPECT_TRUE(copyFile(win("d/F"), win("d/g")));
    EXPECT_EQ(readFile("d/g"), std::string("a\0\r\nb", 5));
    EXPECT_TRUE(deleteFile(win("D/F")));
    // A second delete of the same file fails, and so does a delete aimed at a folder.
    EXPECT_FALSE(deleteFile(win("d/f")));
    EXPECT_FALSE(deleteFile(win("d")));
    EXPECT_FALSE(copyFile(win("d/f"), win("d/h")));
}

// The appended "\n" ends are rewritten in the file's own ending. The CR LF file gains
// "\r\n[B]\r\nk=v\r\n". "[A]" has no ending at all, so CR LF is used, and the text's leading
// newline closes its last line.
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
    // A file that does not exist yet is created with CR LF endings. A missing folder is not
    // created, so the next append fails.
    ASSERT_TRUE(appendText(win("new.cfg"), "a\n"));
    EXPECT_EQ(readFile("new.cfg"), "a\r\n");
    EXPECT_FALSE(appendText(win("no/such/new.cfg"), "a\n"));
}

TEST_F(FileSystemTest, PathPartsAndEnvironment)
{
    // Either separator splits the path, and a bare name has an empty parent.
    EXPECT_EQ(parentFolder("C:\\a\\b\\c.txt"), "C:\\a\\b");
    EXPECT_EQ(parentFolder("C:/a/b"), "C:/a");
    EXPECT_EQ(parentFolder("c.txt"), "");
    EXPECT_EQ(fileName("C:\\a\\b\\c.txt"), "c.txt");
    {
        testsupport::ScopedEnv set("QV_TEST_VAR", "C:\\ProgramData");
        EXPECT_EQ(environmentVariable("QV_TEST_VAR"), "C:\\ProgramData");
    }
    // After this, the variable is passed nullptr and reads back as the empty string.
    testsupport::ScopedEnv unset("QV_TEST_VAR", nullptr);
    EXPECT_EQ(environmentVariable("QV_TEST_VAR"), "");
}

} // namespace

TEST(PathCheckTest, OnlyRelativePathsOfRealNamesStayContained)
{
    // A path passes only when it is relative and non-empty and each part is a real name. "." and
    // ".." parts, empty parts from doubled or trailing separators, a leading separator and a drive
    // prefix all fail. "a..b" passes because only whole parts count.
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
    // Cut at the NUL, this path ends in a ".." part.
    EXPECT_FALSE(platform::IsContainedPath(std::string_view("a\\..\0\\x", 7)));
    // A name is a single part, so separators, "..", and a NUL that would cut "x\0" down to "x" are
    // all refused.
    EXPECT_FALSE(platform::IsContainedName(std::string_view("x\0", 2)));
    EXPECT_TRUE(platform::IsContainedName("RD12"));
    EXPECT_FALSE(platform::IsContainedName("Scenery\\QvEUmain"));
    EXPECT_FALSE(platform::IsContainedName(".."));
}
