/*
 * Tests reading and editing of INI-style profile files through readProfileString,
 * writeProfileString and ProfileBatch. Each test builds its files in the temporary folder from
 * TempDirTest, writing and reading them by host path and handing the library the Windows-style
 * path from win(). Parameterised read cases fix the parsing rules, and write cases fix the exact
 * bytes of one edit, also checked against testsupport::referenceProfileWrite. The batch tests
 * replay that reference writer step by step and check that a commit leaves CacheStore an index
 * equal to a fresh parse. Further tests cover refused writes, missing and read-only files, writes
 * that change nothing, and outside changes seen by later reads.
 */
#include "platform/ProfileString.h"
#include "platform/CacheStore.h"
#include "platform/FileSystem.h"
#include "support/ReferenceProfile.h"
#include "support/TempDirTest.h"

#include <filesystem>

using platform::readProfileString;
using platform::writeProfileString;

namespace {

// One read scenario: the whole file's bytes, the arguments passed to readProfileString, and the
// string it must return. The name labels a failure and becomes the test's name.
struct ReadCase
{
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    const char* def;
    // Buffer size as the reader takes it: the result keeps at most size-1 bytes, so 4 turns
    // "abcdef" into "abc" and "undefined" into "und", and 0 gives "".
    std::size_t size;
    std::string expected;
};

class ProfileReadTest : public testsupport::TempDirTest, public ::testing::WithParamInterface<ReadCase>
{
};

// Each case writes its own bytes to f.ini and reads them back through the Windows-style path.
TEST_P(ProfileReadTest, ReadsAsWindowsDoes)
{
    const ReadCase& c = GetParam();
    writeFile("f.ini", c.file);
    EXPECT_EQ(readProfileString(win("f.ini"), c.section, c.key, c.def, c.size), c.expected) << c.name;
}

// The length 17 keeps the NUL after 'a': "[s]\r\n" is 5 bytes, "k=a\0b\r\n" is 7 and "z=1\r\n" is
// 5. A plain literal would end the string at that NUL.
const std::string kNul("[s]\r\nk=a\0b\r\nz=1\r\n", 17);

// The cases fix these rules: only a leading ';' makes a comment; a key on the header line is not
// found; keys and values are trimmed; one matching pair of outer quotes is removed; the first
// matching section and key win; and only ASCII letters match without regard to case.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileReadTest,
    ::testing::Values(
        ReadCase{"plain", "[s]\r\nk=v\r\n", "s", "k", "d", 256, "v"},
        ReadCase{"case of names", "[Settings]\r\nPath=C:\\FSX\r\n", "SETTINGS", "path", "d", 256, "C:\\FSX"},
        ReadCase{"LF only", "[s]\nk=v\n", "s", "k", "d", 256, "v"},
        ReadCase{"lone CR", "[s]\rk=v\r", "s", "k", "d", 256, "v"},
        ReadCase{"no final newline", "[s]\r\nk=v", "s", "k", "d", 256, "v"},
        ReadCase{"blanks around header", "  [  Sec \t]\r\nk=v\r\n", "Sec", "k", "d", 256, "v"},
        ReadCase{"header without bracket", "[Sec   \r\nk=v\r\n", "Sec", "k", "d", 256, "v"},
        ReadCase{"text after bracket", "[a]b]\r\nk=v\r\n", "a", "k", "d", 256, "v"},
        ReadCase{"key on header line", "[s]k=v\r\n", "s", "k", "d", 256, "d"},
        ReadCase{"comment", "[s]\r\n;k=v\r\n", "s", ";k", "d", 256, "d"},
        ReadCase{"hash is text", "[s]\r\n#h=v3\r\n", "s", "#h", "d", 256, "v3"},
        ReadCase{"no end-of-line comment", "[s]\r\nx=a ;note\r\n", "s", "x", "d", 256, "a ;note"},
        ReadCase{"trimmed", "[s]\r\n \t k \t =  v w \t\r\n", "s", "k", "d", 256, "v w"},
        ReadCase{"double quotes", "[s]\r\nk=\"  v  \"\r\n", "s", "k", "d", 256, "  v  "},
        ReadCase{"single quotes", "[s]\r\nk='v'\r\n", "s", "k", "d", 256, "v"},
        ReadCase{"mixed quotes stay", "[s]\r\nk=\"v'\r\n", "s", "k", "d", 256, "\"v'"},
        ReadCase{"one pair only", "[s]\r\nx='\"v\"'\r\n", "s", "x", "d", 256, "\"v\""},
        ReadCase{"empty quotes", "[s]\r\nk=\"\"\r\n", "s", "k", "d", 256, ""},
        ReadCase{"lone quote", "[s]\r\nk=\"\r\n", "s", "k", "d", 256, "\""},
        ReadCase{"line without equals", "[s]\r\nk\r\n", "s", "k", "d", 256, "d"},
        ReadCase{"before first header", "k=v\r\n[s]\r\n", "", "k", "d", 256, "d"},
        ReadCase{"empty section header", "[]\r\nk=v\r\n", "", "k", "d", 256, "v"},
        ReadCase{"caller spaces trimmed", "[s]\r\nk=v\r\n", "  s ", " k  ", "d", 256, "v"},
        ReadCase{"caller tab matches nothing", "[s]\r\nk=v\r\n", "s\t", "k", "d", 256, "d"},
        ReadCase{"first section wins", "[s]\r\na=1\r\n[s]\r\nb=2\r\n", "s", "b", "d", 256, "d"},
        ReadCase{"first key wins", "[s]\r\nk=1\r\nK=2\r\n", "s", "k", "d", 256, "1"},
        ReadCase{"empty key", "[s]\r\n=v\r\n", "s", "", "d", 256, "v"},
        ReadCase{"empty value is found", "[s]\r\nk=   \r\n", "s", "k", "d", 256, ""},
        ReadCase{"default trailing spaces cut", "", "s", "k", "  d  e  ", 256, "  d  e"},
        ReadCase{"truncated value", "[s]\r\nk=abcdef\r\n", "s", "k", "d", 4, "abc"},
        ReadCase{"truncated default", "", "s", "k", "undefined", 4, "und"},
        ReadCase{"size zero", "[s]\r\nk=abc\r\n", "s", "k", "d", 0, ""},
        ReadCase{"high bytes exact", "[\xC4s]\r\nk=\xE9t\xE9\r\n", "\xC4s", "k", "d", 256, "\xE9t\xE9"},
        ReadCase{"high bytes not folded", "[\xE4s]\r\nk=v\r\n", "\xC4S", "k", "d", 256, "d"},
        ReadCase{"BOM is part of the line", "\xEF\xBB\xBF[s]\r\nk=v\r\n", "s", "k", "d", 256, "d"},
        ReadCase{"NUL is ordinary", kNul, "s", "z", "d", 256, "1"},
        ReadCase{"ctrl-z is ordinary", "[s]\r\nk=a\x1a\r\n", "s", "k", "d", 256, "a\x1a"}),
    [](const ::testing::TestParamInfo<ReadCase>& p) {
        // Test names may hold only letters, digits and '_', so every other character becomes '_':
        // "LF only" becomes "LF_only".
        std::string n = p.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

// One edit: the file's bytes before it, the arguments to writeProfileString, and the whole file
// expected after it.
struct WriteCase
{
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

class ProfileWriteTest : public testsupport::TempDirTest, public ::testing::WithParamInterface<WriteCase>
{
};

TEST_P(ProfileWriteTest, EditsExactlyOnePlace)
{
    const WriteCase& c = GetParam();
    writeFile("f.ini", c.before);
    ASSERT_TRUE(writeProfileString(win("f.ini"), c.section, c.key, c.value)) << c.name;
    EXPECT_EQ(readFile("f.ini"), c.after) << c.name;
    // Holds only for values that valueAsRead leaves unchanged. A value with outer blanks or an
    // enclosing pair of quotes would read back differently.
    EXPECT_EQ(readProfileString(win("f.ini"), c.section, c.key, "?", 999), c.value) << c.name;
    // The reference writer the batch tests and the fuzz target check against gives the same bytes.
    EXPECT_EQ(testsupport::referenceProfileWrite(c.before, c.section, c.key, c.value), c.after) << c.name;
}

// The expected bytes show the placement rules. A new key goes after the section's last entry,
// above any blank lines and comments that follow it. A new section goes at the end of the file. A
// replaced line keeps its key's spelling and the blanks before the '='. New lines take the file's
// own line ending.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWriteTest,
    ::testing::Values(
        WriteCase{"new section", "[App1]\r\nk1=s1\r\n", "App3", "k5", "s5",
                  "[App1]\r\nk1=s1\r\n[App3]\r\nk5=s5\r\n"},
        WriteCase{"new key after last entry", "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n", "A", "n", "v",
                  "[A]\r\na=1\r\nn=v\r\n\r\n[B]\r\nb=2\r\n"},
        WriteCase{"comment stays below new key", "[A]\r\na=1\r\n; note\r\n[B]\r\n", "a", "n", "v",
                  "[A]\r\na=1\r\nn=v\r\n; note\r\n[B]\r\n"},
        WriteCase{"empty section", "[A]\r\n[B]\r\nb=2\r\n", "A", "n", "v", "[A]\r\nn=v\r\n[B]\r\nb=2\r\n"},
        WriteCase{"replace keeps spelling, gains newline", "[SectionName]\r\nTestKey=TestValue",
                  "SECTIONNAME", "TESTKEY", "TestValue2", "[SectionName]\r\nTestKey=TestValue2\r\n"},
        WriteCase{"first duplicate replaced", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", "9",
                  "[A]\r\nk=9\r\nk=2\r\n"},
        WriteCase{"blanks after equals kept", "[A]\r\n  k =  old  \r\nz=1\r\n", "A", "k", "new",
                  "[A]\r\n  k =  new\r\nz=1\r\n"},
        WriteCase{"LF file stays LF", "[A]\nk=1\n", "B", "x", "y", "[A]\nk=1\n[B]\nx=y\n"},
        WriteCase{"no final newline before new section", "[A]\r\nk=1", "B", "x", "y",
                  "[A]\r\nk=1\r\n[B]\r\nx=y\r\n"},
        WriteCase{"no final newline in section", "[A]\r\nk=1", "A", "x", "y", "[A]\r\nk=1\r\nx=y\r\n"},
        WriteCase{"empty file", "", "A", "k", "v", "[A]\r\nk=v\r\n"},
        WriteCase{"value verbatim", "[A]\r\n", "A", "k", "\"q\" ;x", "[A]\r\nk=\"q\" ;x\r\n"},
        WriteCase{"empty value", "[A]\r\nk=1\r\n", "A", "k", "", "[A]\r\nk=\r\n"},
        WriteCase{"caller spaces trimmed", "[A]\r\n", " A ", " k ", "v", "[A]\r\nk=v\r\n"},
        WriteCase{"empty LF line below a new key stays in a file of mixed endings", "[A]\rk=1\n\n[B]\r", "A",
                  "n", "v", "[A]\rk=1\nn=v\n\n[B]\r"},
        WriteCase{"second same-named section untouched", "[A]\r\nx=1\r\n[A]\r\nk=2\r\n", "A", "k", "3",
                  "[A]\r\nx=1\r\nk=3\r\n[A]\r\nk=2\r\n"}),
    [](const ::testing::TestParamInfo<WriteCase>& p) {
        // Same renaming as for the read cases.
        std::string n = p.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

using ProfileStringTest = testsupport::TempDirTest;

// The file mixes a comment with high bytes, text before any header, a tab-indented header and
// trailing blanks, and only the edited value may change.
TEST_F(ProfileStringTest, UntouchedBytesStayByteForByte)
{
    const std::string before = "; header comment \xE9\xFC\r\n"
                               "junk before sections\r\n"
                               "[General]\r\n"
                               "Title=Caf\xE9  \r\n"
                               "\r\n"
                               "   ; indented comment\r\n"
                               "\t[Area.001]\t\r\n"
                               "Local=Scenery\\World\r\n"
                               "Active=TRUE\r\n"
                               "\r\n"
                               "[Area.002]\r\n"
                               "Local=Scenery\\Base\r\n";
    writeFile("SCENERY.CFG", before);
    ASSERT_TRUE(writeProfileString(win("SCENERY.CFG"), "Area.001", "Active", "FALSE"));
    std::string expected = before;
    // 11 is the length of "Active=TRUE", which occurs once in the file. It is replaced by
    // "Active=FALSE", so every other byte must survive unchanged.
    expected.replace(expected.find("Active=TRUE"), 11, "Active=FALSE");
    EXPECT_EQ(readFile("SCENERY.CFG"), expected);
}

TEST_F(ProfileStringTest, MissingFileReadsDefaultsAndWriteCreatesIt)
{
    EXPECT_EQ(readProfileString(win("none.ini"), "s", "k", "undefined", 511), "undefined");
    // A missing file gives the default, clipped to 510 bytes.
    EXPECT_FALSE(exists("none.ini")) << "a read never creates a file";
    ASSERT_TRUE(writeProfileString(win("none.ini"), "Settings", "Path", "C:\\FSX"));
    EXPECT_EQ(readFile("none.ini"), "[Settings]\r\nPath=C:\\FSX\r\n");
}

// Each entry must be refused by both writers. The refused shapes are a value with a line break or
// NUL, and a name that is empty, all blanks, holds ']', '=' or a line break, or reads as a header
// or comment.
TEST_F(ProfileStringTest, RefusedWritesLeaveTheFileAlone)
{
    const std::string before = "[A]\r\nk=1\r\n";
    writeFile("f.ini", before);
    struct Bad
    {
        const char* section;
        const char* key;
        std::string value;
    };
    const Bad bad[] = {{"A", "k", "a\r\nb"},
                       {"A", "k", "a\nb"},
                       {"A", "k", std::string("a\0b", 3)},
                       {"A]", "k", "v"},
                       {"A", ";k", "v"},
                       {"A", "k=x", "v"},
                       {"", "k", "v"},
                       {"A", "", "v"},
                       {"A", "  ", "v"},
                       {"A\r", "k", "v"},
                       {"A", "k\n", "v"},
                       {"A", "[B]", "v"},
                       // Names as the reader sees them: a blank before '[' or ';' still makes a
                       // header or a comment of the line, and a name of blanks reads as none.
                       {"A", "\t[B]", "v"},
                       {"A", "\t;k", "v"},
                       {"\t", "k", "v"},
                       {"A", "\t", "v"}};
    for (const Bad& b : bad) {
        EXPECT_FALSE(writeProfileString(win("f.ini"), b.section, b.key, b.value))
            << b.section << "/" << b.key;
        // Checked inside the loop, so a refused write that still touched the file is caught at the
        // entry that did it.
        EXPECT_EQ(readFile("f.ini"), before);
        EXPECT_FALSE(testsupport::referenceProfileWrite(before, b.section, b.key, b.value))
            << b.section << "/" << b.key;
    }
}

TEST_F(ProfileStringTest, WriteFailsOnMissingFolderAndReadOnlyFile)
{
    EXPECT_FALSE(writeProfileString(win("no/such/folder/f.ini"), "A", "k", "v"));
    // The failed write leaves no folders behind.
    EXPECT_FALSE(exists("no"));

    writeFile("ro.ini", "[A]\r\nk=1\r\n");
    // Owner read only, so the write below must fail without changing the bytes, and reads still
    // work.
    std::filesystem::permissions(host("ro.ini"), std::filesystem::perms::owner_read);
    EXPECT_FALSE(writeProfileString(win("ro.ini"), "A", "k", "2"));
    EXPECT_EQ(readFile("ro.ini"), "[A]\r\nk=1\r\n");
    EXPECT_EQ(readProfileString(win("ro.ini"), "A", "k", "", 10), "1");
}

TEST_F(ProfileStringTest, IdenticalWriteDoesNotTouchTheFile)
{
    writeFile("f.ini", "[A]\r\nk=1\r\n");
    const auto before = std::filesystem::last_write_time(host("f.ini"));
    // A second name of the same file: a replace would leave it naming the old file.
    std::filesystem::create_hard_link(host("f.ini"), host("witness"));
    // "a" and "K" match "A" and "k" and the value is already "1", so there is nothing to write.
    ASSERT_TRUE(writeProfileString(win("f.ini"), "a", "K", "1"));
    EXPECT_EQ(std::filesystem::last_write_time(host("f.ini")), before);
    EXPECT_TRUE(std::filesystem::equivalent(host("f.ini"), host("witness")));
}

TEST_F(ProfileStringTest, OutsideChangesAreSeenByTheNextRead)
{
    writeFile("f.ini", "[A]\r\nk=1\r\n");
    EXPECT_EQ(readProfileString(win("f.ini"), "A", "k", "", 10), "1");
    // Same size, same second: only the recent-stamp rule catches this one.
    writeFile("f.ini", "[A]\r\nk=2\r\n");
    EXPECT_EQ(readProfileString(win("f.ini"), "A", "k", "", 10), "2");
    // An old stamp with another size is caught by the size.
    writeFile("f.ini", "[A]\r\nk=33\r\n");
    // Set an hour back: the stamp alone would not show the change, but the new value is one byte
    // longer.
    std::filesystem::last_write_time(host("f.ini"),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(readProfileString(win("f.ini"), "A", "k", "", 10), "33");
    // Our own write is seen at once.
    ASSERT_TRUE(writeProfileString(win("f.ini"), "A", "k", "4"));
    EXPECT_EQ(readProfileString(win("f.ini"), "A", "k", "", 10), "4");
    std::filesystem::remove(host("f.ini"));
    // Once the file is gone, the read falls back to the default rather than a cached value.
    EXPECT_EQ(readProfileString(win("f.ini"), "A", "k", "gone", 10), "gone");
}

TEST_F(ProfileStringTest, HostileInputReadsWithoutCrash)
{
    std::string big(200000, 'x');
    // A 200000-byte value, then a header of 200000 'x' with no closing bracket, then NULs,
    // brackets and a Ctrl-Z.
    std::string file =
        "[s]\r\nlong=" + big + "\r\n[" + big + "\r\nk=v\r\n" + std::string("\0\0[\0]\0=\0", 9) + "\x1a";
    writeFile("f.ini", file);
    // A size of 999 gives 998 bytes, and the long line causes no failure.
    EXPECT_EQ(readProfileString(win("f.ini"), "s", "long", "", 999).size(), 998u);
    // An unclosed header still names its section, as in the "header without bracket" case.
    EXPECT_EQ(readProfileString(win("f.ini"), big, "k", "", 10), "v");
    EXPECT_TRUE(writeProfileString(win("f.ini"), "s", "k2", "v2"));
    EXPECT_EQ(readProfileString(win("f.ini"), "s", "k2", "", 10), "v2");
}

// The batch edits a copy in memory. set, append, read and sectionNames all work on that copy, and
// only commit replaces the file.
TEST_F(ProfileStringTest, ABatchCollectsItsWritesIntoOneReplace)
{
    writeFile("t.ini", "; head\r\n[A]\r\nk=1\r\n");
    platform::ProfileBatch batch(win("t.ini"));
    ASSERT_TRUE(batch.readable());
    EXPECT_TRUE(batch.set("A", "k", "2"));
    EXPECT_TRUE(batch.set("B", "n", "v"));
    // Appended with LF endings. The expected bytes show them written as the file's CRLF, with the
    // leading "\n" kept as a blank line.
    batch.append("\n[C]\nx=  y  \n");
    // Refused as the single writes refuse them, the copy untouched.
    EXPECT_FALSE(batch.set("A", "[Area.1]", "v"));
    EXPECT_FALSE(batch.set("A", "k", "a\nb"));
    // The pending value is seen at once, with names matched without regard to case.
    EXPECT_EQ(batch.read("a", "K", "d", 99), "2");
    // The appended "x=  y  " reads back trimmed, as any line does.
    EXPECT_EQ(batch.read("C", "x", "d", 99), "y");
    EXPECT_EQ(batch.sectionNames(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(readFile("t.ini"), "; head\r\n[A]\r\nk=1\r\n") << "nothing lands before the commit";

    ASSERT_TRUE(batch.commit());
    const std::string expected = "; head\r\n[A]\r\nk=2\r\n[B]\r\nn=v\r\n\r\n[C]\r\nx=  y  \r\n";
    EXPECT_EQ(readFile("t.ini"), expected);
    EXPECT_EQ(platform::readProfileString(win("t.ini"), "B", "n", "d", 99), "v");

    // A read-only file: the commit fails and the file stays as it was.
    std::filesystem::permissions(host("t.ini"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    // set succeeds because it only changes the copy. The commit then fails on the read-only file.
    platform::ProfileBatch again(win("t.ini"));
    EXPECT_TRUE(again.set("A", "k", "3"));
    EXPECT_FALSE(again.commit());
    EXPECT_EQ(readFile("t.ini"), expected);
}

// A batch gives the bytes that the same writes made one by one by the reference writer give, on
// files of every shape.
TEST_F(ProfileStringTest, ABatchGivesTheBytesOfTheSameWritesOneByOne)
{
    // File shapes: empty, no final newline, duplicate and case-folded sections, orphan lines,
    // quoted values, and mixed CR, LF and CRLF endings.
    const std::string files[] = {
        "",
        "[A]",
        "[A]\r\nk=1",
        "; c\n[A]\nk=1\n\n; tail\n[B]\nx\n[a]\nk=dup\n",
        "[A]\rk= \"q\" \r[B]\r",
        "pre=1\r\n[ A ]\r\n  K = 1 ;no\r\n=e\r\norphan\r\n\r\n[C]\r\nz=9",
        "x\r[A]\nk=1\n\n[B]\r\nm=2\r[C]\rz=1", // mixed endings
        "[A]\nk=1\r",                          // an appended LF joins the last lone CR
    };
    // One step of the replay. A null key means the value is appended as raw text instead of set.
    struct Step
    {
        const char* section;
        const char* key; // nullptr: append the value as text
        const char* value;
    };
    // Steps run in order on every file, so each step meets what the earlier ones left.
    const Step steps[] = {{"A", "k", "2"},
                          {"A", "n", "new"},
                          {"B", "m", ""},
                          {"D", "d", "1"},
                          {"d", "D", "2"},
                          {nullptr, nullptr, "\n[E]\ne=1\n"},
                          {"E", "f", "3"},
                          {"A", "k", "3"},
                          {"C", "z", "8"},
                          {"A", "[x]", "refused"},
                          // A tab at an end is no part of the name the reader sees: each write of
                          // these adds a line or a section that the next one cannot find.
                          {"D\t", "k", "t1"},
                          {"D\t", "k", "t2"},
                          {"A", "k\t", "t3"},
                          {"A", "k\t", "t4"},
                          // The blanks after '=' stay at each write: a value that begins with
                          // one grows by it each time.
                          {"F", "s", " sp"},
                          {"F", "s", " sp"},
                          {"A", "k", " b1"},
                          {"A", "k", " b2"},
                          {nullptr, nullptr, "tail"},
                          {"A", "k", "4"}};
    for (const std::string& file : files) {
        // The pointer difference gives each shape's index 0 to 7, so each shape gets its own file,
        // f0.ini to f7.ini.
        const std::string name = "f" + std::to_string(&file - files) + ".ini";
        std::string expected = file;
        writeFile(name, file);
        platform::ProfileBatch batch(win(name));
        for (const Step& step : steps) {
            if (!step.key) {
                // Converts the appended text to the ending lineEndingOf finds in the bytes so far.
                // The next bytes() check holds the batch to the same result.
                expected += platform::textModeBytes(step.value, platform::lineEndingOf(expected));
                batch.append(step.value);
                continue;
            }
            const std::optional<std::string> edited =
                testsupport::referenceProfileWrite(expected, step.section, step.key, step.value);
            // The reference returns nothing for a refused write. set must refuse in exactly those
            // cases, and the expected bytes then stay as they were.
            EXPECT_EQ(batch.set(step.section, step.key, step.value), edited.has_value()) << step.key;
            if (edited)
                expected = *edited;
            // Compared after every set, refused or not, so the first step that goes wrong is the
            // one reported.
            EXPECT_EQ(batch.bytes(), expected)
                << testing::PrintToString(file) << " after " << step.section << "/" << step.key;
        }
        ASSERT_TRUE(batch.commit());
        EXPECT_EQ(readFile(name), expected);
        // After the commit, the batch's reads and fresh reads of the file must agree for every
        // key, including the refused and tab-ended ones.
        for (const Step& step : steps) {
            if (step.key) {
                EXPECT_EQ(batch.read(step.section, step.key, "-", 99),
                          readProfileString(win(name), step.section, step.key, "-", 99))
                    << step.section << "/" << step.key;
            }
        }
    }

    // A commit hands the cache the new bytes with their index moved along from the old one, not
    // indexed again: after each kind of write that index is the one a fresh read makes.
    for (const std::string& file : files) {
        // The 'g' names keep these files apart from the 'f' files above. Each step commits its own
        // batch, so the edits pile up on one file per shape.
        const std::string name = "g" + std::to_string(&file - files) + ".ini";
        writeFile(name, file);
        for (const Step& step : steps) {
            platform::ProfileBatch batch(win(name));
            // set's result is not checked: a refused step still commits, with its bytes unchanged.
            if (step.key)
                batch.set(step.section, step.key, step.value);
            else
                batch.append(step.value);
            ASSERT_TRUE(batch.commit());
            // The cached index left by the commit is compared with one parsed from the bytes now
            // on disk.
            const auto kept = platform::CacheStore::installed()->sharedProfile(win(name));
            ASSERT_TRUE(kept);
            EXPECT_TRUE(*kept == platform::ProfileIndex(readFile(name)))
                << testing::PrintToString(file) << " after " << (step.key ? step.key : step.value);
        }
    }
}

// valueAsRead applies the reader's value rules: outer blanks trimmed and one matching pair of
// outer quotes removed, so "\"v'" stays as written.
TEST(ProfileValueTest, ValuesAsTheReaderReturnsThem)
{
    const std::pair<const char*, const char*> cases[] = {
        {"  QV_Field  ", "QV_Field"}, {"\"  q  \"", "  q  "}, {"'v'", "v"}, {"\"v'", "\"v'"}, {"", ""}};
    for (const auto& [written, read] : cases)
        EXPECT_EQ(platform::valueAsRead(written), read) << written;
}

} // namespace
