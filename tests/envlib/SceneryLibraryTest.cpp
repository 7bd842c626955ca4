/*
 * Tests for SceneryLibrary: reading a SCENERY.CFG into numbered area slots, looking areas up by
 * folder, picking free numbers and layers, warning about layer order, and appending or editing
 * sections. It also tests CopyFileChunked and the leading-number text helpers. Each test builds
 * the file from kGeneral and areaText, loads it through the fixture, then compares the file's
 * exact bytes after any write. Writes go through the file on disk and through the loaded table, so
 * a test can check both. The ScriptedDesktop records every message and question, so a test can
 * check error dialogs or confirm that none appeared.
 */
#include "envlib/SceneryLibrary.h"
#include "envlib/FileCopy.h"
#include "envlib/TextHelpers.h"

#include "support/ScriptedDesktop.h"
#include "support/TempDirTest.h"

#include "platform/ProfileString.h"

#include <gtest/gtest.h>

#include <cmath>

#include <chrono>
#include <filesystem>

namespace {

using envlib::SceneryLibrary;

// Builds one CRLF [Area.NNN] section ending in a blank line, with Required always FALSE. The
// number is zero-padded to three digits, so 5 gives "[Area.005]", while 1000 keeps all four digits
// as "[Area.1000]".
std::string areaText(int number, const std::string& title, const std::string& local, int layer,
                     const std::string& active = "TRUE")
{
    // 32 bytes holds "[Area.", any int's digits and sign, "]\r\n" and the terminator.
    char header[32];
    std::snprintf(header, sizeof header, "[Area.%03d]\r\n", number);
    return std::string(header) + "Title=" + title + "\r\nLocal=" + local +
           "\r\nLayer=" + std::to_string(layer) + "\r\nActive=" + active + "\r\nRequired=FALSE\r\n\r\n";
}

// A non-area section placed before the areas, with the same CRLF endings and trailing blank line
// as areaText.
const std::string kGeneral = "[General]\r\nTitle=FS9 World Scenery\r\nClean_on_Exit=TRUE\r\n\r\n";

class SceneryLibraryTest : public testsupport::TempDirTest
{
protected:
    // The library is always given the Windows-style path; host() names the same file for the
    // filesystem calls.
    std::string cfg() const { return win("SCENERY.CFG"); }
    // Rewrites the file and reloads it into the one m_library, so a loop can load several files in
    // turn.
    SceneryLibrary& load(const std::string& bytes)
    {
        writeFile("SCENERY.CFG", bytes);
        // A file written moments ago is parsed again at every read; the simulator's are old. Each
        // rewrite gets a stamp of its own, so the cache tells it from the last one by the stamp.
        m_stamp += std::chrono::seconds(1);
        std::filesystem::last_write_time(host("SCENERY.CFG"), m_stamp);
        m_library.LoadSceneryLibrary(cfg());
        return m_library;
    }

    SceneryLibrary m_library;
    // Stamps start an hour back, so even after many one-second steps every file still looks old.
    std::filesystem::file_time_type m_stamp =
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // Records each message box and question, and answers questions from the replies a test queues.
    testsupport::ScriptedDesktop m_desktop;
};

// Areas 1, 2 and 5 fill their slots, and area 5 counts even though it is inactive. Area 1000 and
// area 7, which has no Layer, leave no slot. That makes 3 the first free number, and layer 3 free,
// because the only area using it is number 1000.
TEST_F(SceneryLibraryTest, LoadsSlotsByAreaNumberAndIgnoresAreasBeyond998)
{
    load(kGeneral + areaText(1, "Base", "Scenery\\Base", 1) + areaText(2, "Two", "Scenery\\Two", 2) +
         areaText(5, "Five", "Scenery\\Five", 5, "FALSE") + areaText(1000, "Far", "Scenery\\Far", 3) +
         "[Area.007]\r\nTitle=No layer\r\nLocal=Scenery\\NoLayer\r\n");

    EXPECT_EQ(m_library.area(5).number, 5);
    EXPECT_EQ(m_library.area(5).title, "Five");
    EXPECT_EQ(m_library.area(5).local, "Scenery\\Five");
    EXPECT_FALSE(m_library.area(5).active);
    EXPECT_EQ(m_library.area(3).number, 0);
    // A section without Layer is an empty slot.
    EXPECT_EQ(m_library.area(7).number, 0);
    // Slots 1 and 2 are taken, so 3 is the lowest free number.
    EXPECT_EQ(m_library.FirstFreeAreaNumber(), 3);
    EXPECT_EQ(m_library.NextFreeLayer(), 3);
    EXPECT_FALSE(m_library.FindArea("Scenery\\Far"));
    EXPECT_FALSE(m_library.FindArea("Scenery\\NoLayer"));
}

// Area n gets layer 999 - n, so areas 1 to 998 use every layer from 998 down to 1. The next free
// layer is therefore 999, and since no number from 1 to 998 is left, FirstFreeAreaNumber gives 0.
TEST_F(SceneryLibraryTest, EveryLayerUsedGivesLayer999AndNoFreeNumber)
{
    std::string text = kGeneral;
    for (int n = 1; n <= 998; ++n)
        text += areaText(n, "A" + std::to_string(n), "Scenery\\A" + std::to_string(n), 999 - n);
    load(text);

    EXPECT_EQ(m_library.NextFreeLayer(), 999);
    EXPECT_EQ(m_library.FirstFreeAreaNumber(), 0);

    // No number is left for a new area: nothing is appended, so no run adds a stray section.
    EXPECT_FALSE(m_library.EnsureArea(cfg(), "QV New", "Scenery\\QvNew", "", "TRUE", "FALSE", m_desktop));
    // The file must be byte-identical, and no SCENERY.QV backup may be made, because nothing was
    // written.
    EXPECT_EQ(readFile("SCENERY.CFG"), text);
    EXPECT_FALSE(exists("SCENERY.QV"));
}

// Active is true for "true" and "TRUE" but false for "Yes". A section with no Active or Title key
// reads as inactive with an empty title.
TEST_F(SceneryLibraryTest, ActiveIsTrueOnlyForTrueInAnyCase)
{
    load(kGeneral + areaText(1, "a", "A", 1, "true") + areaText(2, "b", "B", 2, "Yes") +
         areaText(3, "c", "C", 3, "TRUE") + "[Area.004]\r\nLayer=4\r\nLocal=D\r\n");

    EXPECT_TRUE(m_library.area(1).active);
    EXPECT_FALSE(m_library.area(2).active);
    EXPECT_TRUE(m_library.area(3).active);
    EXPECT_FALSE(m_library.area(4).active);
    EXPECT_EQ(m_library.area(4).title, "");
}

// Both areas name the folder in cases other than "Scenery\\QvExcl". FindArea still returns area 3,
// the lower number, but CheckLayerOrder reports the exclusion layer as not found.
TEST_F(SceneryLibraryTest, FindAreaIgnoresCaseButTheExclusionLayerMustMatchExactly)
{
    load(kGeneral + areaText(3, "QV Exclusions For Default Scenery", "scenery\\qvexcl", 7, "FALSE") +
         areaText(9, "Later", "SCENERY\\QVEXCL", 2));

    const auto found = m_library.FindArea("Scenery\\QvExcl");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->number, 3);
    EXPECT_EQ(found->layer, 7);
    EXPECT_FALSE(found->active);

    std::string warnings;
    m_library.CheckLayerOrder(warnings);
    EXPECT_EQ(warnings, "-\"QV Exclusions For Default Scenery\" layer not found in FSX scenery library.\n");
}

// The exclusion area sits at layer 12. A warning is expected only for titles that start with "QV "
// in any case, name Roads, Water, Polygons or Railroads, and sit below 12. Layers 12 and 13,
// Bridges, "XQ" and "QVRoads" without a space produce no warning.
TEST_F(SceneryLibraryTest, CheckLayerOrderReportsProductOverlaysStrictlyBelowTheExclusionLayer)
{
    struct Case
    {
        std::string title;
        int layer;
        bool reported;
    };
    const Case cases[] = {
        {"QV Ostland Roads", 10, true},   {"QV Ostland Roads", 12, false},  {"QV Ostland Roads", 13, false},
        {"qv ostland water", 11, true},   {"QV Ostland Polygons", 3, true}, {"QV Ostland Railroads", 4, true},
        {"QV Ostland Bridges", 4, false}, {"XQ Ostland Roads", 4, false},   {"QVRoads", 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + " at " + std::to_string(c.layer));
        // Each case reloads the same library; the fixture's new stamp makes the rewrite be read
        // again.
        load(kGeneral + areaText(1, "QV Exclusions", "Scenery\\QvExcl", 12) +
             areaText(2, c.title, "Scenery\\X", c.layer));
        // Starting with a line already present shows that CheckLayerOrder appends to the text
        // rather than replacing it.
        std::string warnings = "-earlier\n";
        m_library.CheckLayerOrder(warnings);
        EXPECT_EQ(warnings, c.reported
                                ? "-earlier\n-\"" + c.title +
                                      "\" layer is below \"QV Exclusions\" layer in FSX scenery library.\n"
                                : "-earlier\n");
    }
}

// AppendArea returns 0. It writes a separating CRLF and then the section with no trailing blank
// line. It copies the original file to SCENERY.QV only on the first append, so the second append
// leaves that backup as it was. The loaded table learns the new area, so it can be found in any
// case and number 3 becomes the first free one.
TEST_F(SceneryLibraryTest, AppendAreaWritesTheSectionInTheFilesLineEndingAndBacksUpOnce)
{
    const std::string original = kGeneral + areaText(1, "Base", "Scenery\\Base", 1);
    load(original);

    ASSERT_EQ(m_library.AppendArea(cfg(), 2, 5, "QV Roads", "Scenery\\QvRoads", "TRUE", "FALSE", m_desktop),
              0);
    const std::string once = original +
                             "\r\n[Area.002]\r\nTitle=QV Roads\r\nLocal=Scenery\\QvRoads\r\nLayer=5\r\n"
                             "Active=TRUE\r\nRequired=FALSE\r\n";
    EXPECT_EQ(readFile("SCENERY.CFG"), once);
    EXPECT_EQ(readFile("SCENERY.QV"), original);
    const auto found = m_library.FindArea("SCENERY\\QVROADS");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->number, 2);
    EXPECT_EQ(found->layer, 5);
    EXPECT_EQ(m_library.FirstFreeAreaNumber(), 3);

    ASSERT_EQ(m_library.AppendArea(cfg(), 3, 6, "QV Water", "Scenery\\QvWater", "FALSE", "TRUE", m_desktop),
              0);
    EXPECT_EQ(readFile("SCENERY.QV"), original);
    EXPECT_EQ(readFile("SCENERY.CFG"), once + "\r\n[Area.003]\r\nTitle=QV Water\r\nLocal=Scenery\\QvWater\r\n"
                                              "Layer=6\r\nActive=FALSE\r\nRequired=TRUE\r\n");
    EXPECT_TRUE(m_desktop.shown().empty());
}

// A file using bare LF gets both the separator and the section in LF.
TEST_F(SceneryLibraryTest, AppendAreaFollowsAnLfFile)
{
    load("[General]\nTitle=x\n");
    ASSERT_EQ(m_library.AppendArea(cfg(), 1, 1, "T", "L", "TRUE", "FALSE", m_desktop), 0);
    EXPECT_EQ(readFile("SCENERY.CFG"),
              "[General]\nTitle=x\n\n[Area.001]\nTitle=T\nLocal=L\nLayer=1\nActive=TRUE\nRequired=FALSE\n");
}

// Once write permission is removed, AppendArea returns -1 and shows one error message. The file,
// the lookup and the first free number all stay as loaded.
TEST_F(SceneryLibraryTest, AppendToAReadOnlyLibraryIsReportedAndChangesNothing)
{
    const std::string original = kGeneral + areaText(1, "Base", "Scenery\\Base", 1);
    load(original);
    std::filesystem::permissions(host("SCENERY.CFG"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);

    EXPECT_EQ(m_library.AppendArea(cfg(), 2, 2, "QV Roads", "Scenery\\QvRoads", "TRUE", "FALSE", m_desktop),
              -1);

    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text,
              "Error opening SCENERY.CFG file.\n\nIs FSX Still Running ?\n\nCannot complete configuration.");
    EXPECT_EQ(m_desktop.messages()[0].icon, platform::Icon::Error);
    EXPECT_EQ(readFile("SCENERY.CFG"), original);
    EXPECT_FALSE(m_library.FindArea("Scenery\\QvRoads"));
    EXPECT_EQ(m_library.FirstFreeAreaNumber(), 2);
}

// A folder already present in any case returns false and writes nothing. A missing folder is
// appended at number 3 and at layer 2, the gap between layers 1 and 3, and then returns true.
// Asking again returns false because the table now holds the new area.
TEST_F(SceneryLibraryTest, EnsureAreaAppendsOnlyAMissingFolderAtTheFirstFreeNumberAndLayer)
{
    const std::string original =
        kGeneral + areaText(1, "Base", "Scenery\\Base", 1) + areaText(2, "Two", "Scenery\\Two", 3);
    load(original);

    EXPECT_FALSE(m_library.EnsureArea(cfg(), "Base", "scenery\\BASE", "", "TRUE", "FALSE", m_desktop));
    EXPECT_EQ(readFile("SCENERY.CFG"), original);

    EXPECT_TRUE(
        m_library.EnsureArea(cfg(), "QV Roads", "Scenery\\QvRoads", "remote", "FALSE", "TRUE", m_desktop));
    EXPECT_EQ(readFile("SCENERY.CFG"), original +
                                           "\r\n[Area.003]\r\nTitle=QV Roads\r\nLocal=Scenery\\QvRoads\r\n"
                                           "Layer=2\r\nActive=FALSE\r\nRequired=TRUE\r\n");
    EXPECT_FALSE(m_library.EnsureArea(cfg(), "QV Roads", "Scenery\\QvRoads", "", "TRUE", "FALSE", m_desktop));
}

TEST_F(SceneryLibraryTest, EnsureAreaSkipsTheNumberOfASectionWithoutLayerSoTheAreaReadsBack)
{
    // The reader takes the first [Area.002]; an area appended under that number would be
    // invisible and appended again at every run.
    const std::string original = kGeneral + areaText(1, "Base", "Scenery\\Base", 1) +
                                 "[Area.002]\r\nTitle=Broken\r\nLocal=Scenery\\Broken\r\n\r\n";
    load(original);
    // Slot 2 reads as empty, yet the area goes to number 3, because a [Area.002] section already
    // exists.
    EXPECT_TRUE(m_library.EnsureArea(cfg(), "QV Roads", "Scenery\\QvRoads", "", "TRUE", "FALSE", m_desktop));

    // A fresh library reads the file as a later start would, proving the area is found there.
    SceneryLibrary reloaded;
    reloaded.LoadSceneryLibrary(cfg());
    const auto found = reloaded.FindArea("Scenery\\QvRoads");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->number, 3);
    const std::string once = readFile("SCENERY.CFG");
    EXPECT_FALSE(reloaded.EnsureArea(cfg(), "QV Roads", "Scenery\\QvRoads", "", "TRUE", "FALSE", m_desktop));
    EXPECT_EQ(readFile("SCENERY.CFG"), once);
}

TEST_F(SceneryLibraryTest, AFolderAndTitleNamedUndefinedReadBackSoTheNextStartAppendsNothing)
{
    // "undefined" is what a read gives for a missing key; a list naming its folder so must not
    // make the area unfindable and appended again at every start. A missing key still reads empty.
    load(kGeneral + "[Area.001]\r\nLayer=1\r\n");
    // The file's area 1 has no Title or Local, so its empty values must not be taken for this
    // folder named "undefined".
    EXPECT_TRUE(m_library.EnsureArea(cfg(), "undefined", "undefined", "", "TRUE", "FALSE", m_desktop));
    const std::string once = readFile("SCENERY.CFG");

    SceneryLibrary reloaded;
    reloaded.LoadSceneryLibrary(cfg());
    EXPECT_EQ(reloaded.area(1).local, "");
    EXPECT_EQ(reloaded.area(1).title, "");
    EXPECT_EQ(reloaded.area(2).local, "undefined");
    EXPECT_EQ(reloaded.area(2).title, "undefined");
    EXPECT_FALSE(reloaded.EnsureArea(cfg(), "undefined", "undefined", "", "TRUE", "FALSE", m_desktop));
    EXPECT_EQ(readFile("SCENERY.CFG"), once);
}

// SetAreaActive returns 0 and changes only the Active value of the area found by folder in any
// case. The loaded table keeps its old value. An unknown folder also returns 0 and leaves the file
// untouched.
TEST_F(SceneryLibraryTest, SetAreaActiveWritesOnlyTheFoundAreasKey)
{
    const std::string original =
        kGeneral + areaText(1, "Base", "Scenery\\Base", 1) + areaText(2, "Roads", "Scenery\\QvRoads", 2);
    load(original);

    EXPECT_EQ(m_library.SetAreaActive(cfg(), "SCENERY\\QVROADS", false), 0);
    std::string expected = original;
    // The last "Active=TRUE" belongs to area 2; 11 is the length of that text.
    expected.replace(expected.rfind("Active=TRUE"), 11, "Active=FALSE");
    EXPECT_EQ(readFile("SCENERY.CFG"), expected);
    // The table keeps what was loaded.
    EXPECT_TRUE(m_library.area(2).active);

    EXPECT_EQ(m_library.SetAreaActive(cfg(), "Scenery\\Nowhere", true), 0);
    EXPECT_EQ(readFile("SCENERY.CFG"), expected);
}

// The copy must keep CR, LF, NUL, 0x1A and 0xFF unchanged, so the bytes are not translated. Called
// without a desktop, a failure returns -1 and shows nothing. Called with one, a failure shows an
// error that names the file, source or destination, that could not be opened.
TEST_F(SceneryLibraryTest, CopyFileChunkedCopiesBytesAndReportsTheFileItCouldNotOpen)
{
    std::string bytes(5000, 'x');
    // The length constructor is needed because the string literal holds a NUL.
    bytes += std::string("\r\n\0\x1a\xff", 5);
    writeFile("src.bin", bytes);

    EXPECT_EQ(envlib::CopyFileChunked(win("src.bin"), win("dst.bin")), 0);
    EXPECT_EQ(readFile("dst.bin"), bytes);

    EXPECT_EQ(envlib::CopyFileChunked(win("missing.bin"), win("dst2.bin")), -1);
    EXPECT_FALSE(exists("dst2.bin"));
    EXPECT_TRUE(m_desktop.shown().empty());

    EXPECT_EQ(envlib::CopyFileChunked(win("missing.bin"), win("dst2.bin"), m_desktop), -1);
    EXPECT_EQ(envlib::CopyFileChunked(win("src.bin"), win("nofolder\\dst.bin"), m_desktop), -1);
    ASSERT_EQ(m_desktop.messages().size(), 2u);
    EXPECT_EQ(m_desktop.messages()[0].text, "Error opening file " + win("missing.bin"));
    EXPECT_EQ(m_desktop.messages()[0].icon, platform::Icon::Error);
    EXPECT_EQ(m_desktop.messages()[1].text, "Error opening file " + win("nofolder\\dst.bin"));
}

// Leading whitespace is skipped and reading stops at the first non-digit. With no digits the
// result is 0, and a value too large for int is clamped to 2147483647.
TEST(LeadingIntegerTest, ReadsLikeAtoi)
{
    const std::pair<const char*, int> cases[] = {{"12", 12}, {"  7x", 7}, {"-3", -3},
                                                 {"abc", 0}, {"", 0},     {"99999999999", 2147483647}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(envlib::leadingInteger(text), value) << text;
}

// The decimal point is always '.', one sign and an exponent are accepted, and "+-1" gives 0.
// Underflow gives 0 and overflow gives HUGE_VAL.
TEST(LeadingRealTest, ReadsLikeAtofWithAPointWhateverTheLocale)
{
    const std::pair<const char*, double> cases[] = {
        {"0.33", 0.33}, {"  4.500000", 4.5}, {"+2.5", 2.5}, {"-1", -1.0}, {".5x", 0.5},   {"0.5abc", 0.5},
        {"1e2", 100.0}, {"abc", 0.0},        {"", 0.0},     {"+-1", 0.0}, {"1e-999", 0.0}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(envlib::leadingReal(text), value) << text;
    EXPECT_EQ(envlib::leadingReal("1e999"), HUGE_VAL);
}

} // namespace
