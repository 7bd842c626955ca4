/*
 * Tests the table of texture sections kept in TERRAIN.CFG: loading the counted [Texture.N]
 * sections, looking entries up by name, appending and counting new sections, rewriting the file
 * with chosen sections removed and the rest renumbered, checking referenced bitmaps, and splitting
 * comma lists with ListToken. Each test writes the file into the fixture's temporary folder
 * through writeTable and reads it back with readFile, so the expected bytes, line endings
 * included, are compared exactly. Dialogs go to a ScriptedDesktop, whose recorded messages and
 * icons are what the tests assert on.
 */
#include "envlib/TerrainTable.h"
#include "envlib/TextHelpers.h"

#include "support/ScriptedDesktop.h"
#include "support/TempDirTest.h"

#include "platform/ProfileString.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

using envlib::TerrainTable;
using envlib::TextureSection;

// Builds count sections numbered from 0, each opened by a blank line and holding Name=N<i> and
// Textures=t<i>.bmp; for example sections(1) is
// "\r\n[Texture.0]\r\nName=N0\r\nTextures=t0.bmp\r\n", and a count of 0 gives an empty string.
std::string sections(int count, const std::string& eol = "\r\n")
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += eol + "[Texture." + std::to_string(i) + "]" + eol + "Name=N" + std::to_string(i) + eol +
                "Textures=t" + std::to_string(i) + ".bmp" + eol;
    return text;
}

class TerrainTableTest : public testsupport::TempDirTest
{
protected:
    void writeTable(const std::string& bytes)
    {
        writeFile("TERRAIN.CFG", bytes);
        // A file written moments ago is parsed again at every read; the simulator's are old. Each
        // rewrite gets a stamp of its own, so the cache tells it from the last one by the stamp.
        m_stamp += std::chrono::seconds(1);
        std::filesystem::last_write_time(host("TERRAIN.CFG"), m_stamp);
    }
    // Writes the bytes as TERRAIN.CFG and loads them from the folder win() names; the result is
    // LoadTerrainTable's, 0 for a complete table and -1 when a counted key is missing, as the
    // tests below show.
    int load(const std::string& bytes)
    {
        writeTable(bytes);
        return m_table.LoadTerrainTable(win());
    }

    TerrainTable m_table;
    // Starting an hour back keeps every stamp in the past for up to 3600 rewrites within one test,
    // which the one-second steps of writeTable rely on.
    std::filesystem::file_time_type m_stamp =
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    testsupport::ScriptedDesktop m_desktop;
};

TEST_F(TerrainTableTest, LoadsNameAndTexturesOfTheCountedSections)
{
    EXPECT_EQ(load("[General]\r\nDefaultTextureCount=3\r\n" + sections(4)), 0);
    // Only the counted sections are read: with 3 counted and 4 present, Texture.3 stays unread, so
    // slot 3 is empty and N3 is not found.
    EXPECT_EQ(m_table.count(), 3);
    EXPECT_EQ(m_table.filePath(), win() + "\\TERRAIN.CFG");
    EXPECT_EQ(m_table.slot(2).name, "N2");
    EXPECT_EQ(m_table.slot(2).textures, "t2.bmp");
    EXPECT_EQ(m_table.slot(3).name, "");
    EXPECT_EQ(m_table.FindTextureIndex("N1"), 1);
    // Names match case-sensitively.
    EXPECT_EQ(m_table.FindTextureIndex("n1"), -1);
    EXPECT_EQ(m_table.FindTextureIndex("N3"), -1);
    EXPECT_EQ(m_table.GetTexturesByName("N0"), "t0.bmp");
    EXPECT_EQ(m_table.GetTexturesByName("N9"), "");
}

TEST_F(TerrainTableTest, MissingKeysFailTheLoadButFillWhatThereIs)
{
    // Without DefaultTextureCount the load fails with a count of 0, so no section is read.
    EXPECT_EQ(load("[General]\r\n" + sections(2)), -1);
    EXPECT_EQ(m_table.count(), 0);
    EXPECT_EQ(m_table.slot(0).name, "");

    // Texture.0 has no Textures key: the load reports -1, yet both slots are filled with what the
    // file holds.
    EXPECT_EQ(load("[General]\r\nDefaultTextureCount=2\r\n[Texture.0]\r\nName=A\r\n[Texture.1]\r\nName=B\r\n"
                   "Textures=b.bmp\r\n"),
              -1);
    EXPECT_EQ(m_table.slot(0).name, "A");
    EXPECT_EQ(m_table.slot(0).textures, "");
    EXPECT_EQ(m_table.slot(1).textures, "b.bmp");

    // More sections counted than the table holds: the first 2000 are loaded.
    EXPECT_EQ(load("[General]\r\nDefaultTextureCount=2500\r\n" + sections(2001)), 0);
    // count() reports the file's 2500 although only slots 0 to 1999 exist.
    EXPECT_EQ(m_table.count(), 2500);
    EXPECT_EQ(m_table.slot(1999).name, "N1999");
}

TEST_F(TerrainTableTest, AddTextureAppendsANewNameAfterTheCountedSections)
{
    const std::string original = "[General]\r\nDefaultTextureCount=412\r\n" + sections(412);
    load(original);

    TextureSection existing;
    existing.name = "N411";
    // A name already in the table is refused and the file keeps every byte.
    EXPECT_FALSE(m_table.AddTexture(existing, m_desktop));
    EXPECT_EQ(readFile("TERRAIN.CFG"), original);

    TextureSection fresh;
    fresh.name = "QV_Road";
    fresh.guid = "{1}";
    fresh.textures = "a.bmp,b.bmp";
    fresh.effect = "fx";
    // The new section goes to Texture.<count>, here 412, with only the keys that have values, in
    // the order Name, guid, Textures, Effect, after a blank line in the file's line ending.
    EXPECT_TRUE(m_table.AddTexture(fresh, m_desktop));
    EXPECT_EQ(m_table.count(), 413);
    EXPECT_EQ(readFile("TERRAIN.CFG"),
              original +
                  "\r\n[Texture.412]\r\nName=QV_Road\r\nguid={1}\r\nTextures=a.bmp,b.bmp\r\nEffect=fx\r\n");

    // AddTexture leaves DefaultTextureCount at 412 in the file, as the byte comparison above
    // shows; WriteTextureCount stores the table's 413 there.
    EXPECT_EQ(m_table.WriteTextureCount(), 0);
    EXPECT_EQ(platform::readProfileString(win("TERRAIN.CFG"), "General", "DefaultTextureCount", "", 255),
              "413");
    EXPECT_TRUE(m_desktop.shown().empty());
}

TEST_F(TerrainTableTest, AppendTextureEntryWritesNonEmptyKeysInTableOrder)
{
    load("[General]\nDefaultTextureCount=0\n");
    // Values are assigned in reverse so the written order can only come from the table's key
    // order; layout stays empty, which is why no Layout key appears and the numbers skip 5.
    TextureSection s;
    s.effect = "16";
    s.vectorAutogen = "15";
    s.water = "14";
    s.renderPriority = "13";
    s.renderToTexture = "12";
    s.excludeAutogen = "11";
    s.landClassRemapType = "10";
    s.flattenOffsetMeters = "9";
    s.flattenPriority = "8";
    s.flattenMode = "7";
    s.stripWidthMeters = "6";
    s.textures = "4";
    s.guid = "3";
    s.color = "2";
    s.name = "1";
    // The index is taken as given: Texture.7 is written although the counted total is 0, and the
    // file's LF line ending is used.
    ASSERT_EQ(m_table.AppendTextureEntry(7, s, m_desktop), 0);
    EXPECT_EQ(readFile("TERRAIN.CFG"),
              "[General]\nDefaultTextureCount=0\n\n[Texture.7]\nName=1\nColor=2\nguid=3\nTextures=4\n"
              "StripWidthMeters=6\nFlattenMode=7\nFlattenPriority=8\nFlattenOffsetMeters=9\n"
              "LandClassRemapType=10\nExcludeAutogen=11\nRenderToTexture=12\nRenderPriority=13\nWater=14\n"
              "VectorAutogen=15\nEffect=16\n");
}

TEST_F(TerrainTableTest, AFailedAppendIsReportedAndTheCountStays)
{
    const std::string original = "[General]\r\nDefaultTextureCount=2\r\n" + sections(2);
    load(original);
    // Write access is removed after the load, so the append cannot open the file.
    std::filesystem::permissions(host("TERRAIN.CFG"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);

    TextureSection s;
    s.name = "QV_New";
    // AddTexture still returns true here; the failure shows only as the unchanged count of 2, the
    // untouched file and one error message.
    EXPECT_TRUE(m_table.AddTexture(s, m_desktop));
    EXPECT_EQ(m_table.count(), 2);
    EXPECT_EQ(readFile("TERRAIN.CFG"), original);
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text,
              "Error opening TERRAIN.CFG file.\n\nIs FSX Still Running ?\n\nCannot complete configuration.");
    EXPECT_EQ(m_desktop.messages()[0].icon, platform::Icon::Error);
}

TEST_F(TerrainTableTest, MakeTextureSectionTakesTexturesFromTheSetOrTheLandclassReference)
{
    envlib::TextureList sets;
    // Each set is a name, four empty values, six texture file names and a layout; for a CUSTOM
    // entry the six names are joined with commas into Textures and the layout is copied.
    sets.Add({"SET_A", "", "", "", "", "w", "hw", "sp", "su", "fa", "ni", "LayoutA"});
    sets.Add({"SET_B", "", "", "", "", "w2", "hw2", "sp2", "su2", "fa2", "ni2", "LayoutB"});

    // The index is built from the same list, so both lookups see SET_A and SET_B.
    const envlib::TextureSetIndex index(sets);
    // Both forms build the same section.
    const auto make = [&](const envlib::TerrainEntry& e) {
        const TextureSection viaIndex = envlib::MakeTextureSection(e, index, m_desktop);
        EXPECT_EQ(envlib::MakeTextureSection(e, sets, m_desktop), viaIndex);
        return viaIndex;
    };

    envlib::TerrainEntry entry;
    entry.ReferenceName = "SET_A";
    entry.TextType = "CUSTOM";
    entry.Name = "QV_Road";
    entry.Color = "C";
    entry.Guid = "G";
    entry.StripWidthMeters = "S";
    entry.FlattenMode = "FM";
    entry.FlattenPriority = "FP";
    entry.FlattenOffsetMeters = "FO";
    entry.LandclassRemapType = "LR";
    entry.ExcludeAutogen = "EA";
    entry.RenderToTexture = "RT";
    entry.RenderPriority = "RP";
    entry.Water = "W";
    entry.VectorAutogen = "VA";
    entry.Effect = "E";
    // Desc has no place in the section, so the expected value leaves it out.
    entry.Desc = "not written";

    TextureSection expected{
        "QV_Road", "C",  "G", "w,hw,sp,su,fa,ni", "LayoutA", "S", "FM", "FP", "FO", "LR", "EA", "RT", "RP",
        "W",       "VA", "E"};
    EXPECT_EQ(make(entry), expected);

    // A LANDCLASS entry takes its ReferenceName as Textures and gets no layout.
    entry.TextType = "LANDCLASS";
    entry.ReferenceName = "Land_17";
    expected.textures = "Land_17";
    expected.layout = "";
    EXPECT_EQ(make(entry), expected);
    EXPECT_TRUE(m_desktop.shown().empty());

    // Not a set of the list: warned about, built with "ERROR" and the last set's layout.
    entry.TextType = "CUSTOM";
    entry.ReferenceName = "SET_GONE";
    expected.textures = "ERROR";
    expected.layout = "LayoutB";
    EXPECT_EQ(make(entry), expected);
    // Two messages, because make builds the section twice, once through the index and once through
    // the list, and each build warns.
    ASSERT_EQ(m_desktop.messages().size(), 2u);
    EXPECT_EQ(m_desktop.messages()[0].text,
              "One of the internal XML files used by Quenvale has been corruped.\nThe TERRAIN.CFG entry is "
              "QV_Road\nThis is a serious error that may result in incorrect QV or FSX performance.\n");
    EXPECT_EQ(m_desktop.messages()[0].title, "Warning");
    EXPECT_EQ(m_desktop.messages()[0].icon, platform::Icon::Error);
}

TEST_F(TerrainTableTest, RewriteRemovesMarkedSectionsAndRenumbersTheRest)
{
    // The count becomes the number of kept sections, 6 minus 2 gives 4; lines before [General],
    // its other keys, and the comment after the last section stay, the comment moving with
    // Texture.5, which becomes Texture.3.
    const std::string original = "; keep me\r\n[General]\r\nDefaultTextureCount=6\r\nOther=1\r\n" +
                                 sections(6) + "; trailing comment of 5\r\n";
    writeTable(original);

    // The predicate gets each section's number as it was in the file; true removes the section.
    ASSERT_EQ(envlib::RewriteTerrainTable(
                  win(), [](int n) { return n == 2 || n == 4; }, m_desktop),
              0);

    EXPECT_EQ(readFile("TERRAIN.CFG"),
              "; keep me\r\n[General]\r\nDefaultTextureCount=4\r\nOther=1\r\n"
              "\r\n[Texture.0]\r\nName=N0\r\nTextures=t0.bmp\r\n"
              "\r\n[Texture.1]\r\nName=N1\r\nTextures=t1.bmp\r\n"
              "\r\n[Texture.2]\r\nName=N3\r\nTextures=t3.bmp\r\n"
              "\r\n[Texture.3]\r\nName=N5\r\nTextures=t5.bmp\r\n; trailing comment of 5\r\n");
    // The file as it was before the rewrite is kept as TERRAIN.TMP.
    EXPECT_EQ(readFile("TERRAIN.TMP"), original);
    EXPECT_TRUE(m_desktop.shown().empty());
}

TEST_F(TerrainTableTest, RewriteSkipRulesAtTheEndAndForHeadersWithoutANumber)
{
    // LF file; a marked last section; other sections after a kept and after a removed entry stay
    // where they are, byte for byte.
    writeTable("[General]\nDefaultTextureCount=9\n[TEXTURE.0]\nName=A\n[texture_extra]\nName=X\n[Texture.1]\n"
               "Name=B\n[TextureNoPoint]\nName=Y\n[Texture.2]\nName=C\n[Texture.3]\nName=D");
    writeFile("TERRAIN.TMP", "stale");

    ASSERT_EQ(envlib::RewriteTerrainTable(
                  win(), [](int n) { return n == 1 || n == 3; }, m_desktop),
              0);

    // The upper-case [TEXTURE.0] is written back as [Texture.0]; [texture_extra] and
    // [TextureNoPoint] carry no number and stay; Texture.3, last in the file and without a final
    // line break, is removed; the count is the 2 kept sections, not the old 9 minus 2.
    EXPECT_EQ(readFile("TERRAIN.CFG"),
              "[General]\nDefaultTextureCount=2\n[Texture.0]\nName=A\n[texture_extra]\n"
              "Name=X\n[TextureNoPoint]\nName=Y\n[Texture.1]\nName=C\n");
    // The stale TERRAIN.TMP is replaced by a copy of the table.
    EXPECT_EQ(readFile("TERRAIN.TMP").substr(0, 9), "[General]");
}

TEST_F(TerrainTableTest, RewriteKeepsEveryOtherSectionInAnyLineEnding)
{
    // CR LF, LF and CR endings are each written back unchanged; the trace names the ending of a
    // failing round.
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(eol)));
        const auto lines = [eol](std::initializer_list<const char*> items) {
            std::string out;
            for (const char* item : items)
                out += std::string(item) + eol;
            return out;
        };
        writeTable(lines({"[General]", "DefaultTextureCount=4", "[Texture.0]", "Name=Keep", "[Texture.1]",
                          "Name=QV_Gone", "[UserTweaks]", "Mine=1", "[TextInfo]", "Note=x", "[texture.2]",
                          "Name=QV_Gone2", "[Texture.3]", "Name=Keep2"}));

        ASSERT_EQ(envlib::RewriteTerrainTable(
                      win(), [](int n) { return n == 1 || n == 2; }, m_desktop),
                  0);

        // [texture.2] is removed though lower-case, and [UserTweaks] and [TextInfo] between
        // numbered sections keep their places.
        EXPECT_EQ(readFile("TERRAIN.CFG"),
                  lines({"[General]", "DefaultTextureCount=2", "[Texture.0]", "Name=Keep", "[UserTweaks]",
                         "Mine=1", "[TextInfo]", "Note=x", "[Texture.1]", "Name=Keep2"}));
        EXPECT_TRUE(m_desktop.shown().empty());
    }
}

TEST_F(TerrainTableTest, ARewriteThatCannotWriteLeavesTheTableInPlace)
{
    // Clears the desktop after checking, so the next case again expects exactly one message.
    const auto expectFailureMessage = [this] {
        ASSERT_EQ(m_desktop.messages().size(), 1u);
        EXPECT_EQ(
            m_desktop.messages()[0].text,
            "Error opening TERRAIN.CFG file.\n\nArea you running FSX ?\n\nCannot complete configuration.");
        EXPECT_EQ(m_desktop.messages()[0].title, "Warning");
        EXPECT_EQ(m_desktop.messages()[0].icon, platform::Icon::Error);
        m_desktop.clear();
    };

    // With no table at all the rewrite fails and creates none.
    EXPECT_EQ(envlib::RewriteTerrainTable(
                  win(), [](int) { return true; }, m_desktop),
              -1);
    expectFailureMessage();
    EXPECT_FALSE(exists("TERRAIN.CFG"));

    const std::string original = "[General]\r\nDefaultTextureCount=2\r\n" + sections(2);
    writeTable(original);
    std::filesystem::permissions(host("TERRAIN.CFG"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    // A read-only table: the rewrite fails and the bytes stay as they were.
    EXPECT_EQ(envlib::RewriteTerrainTable(
                  win(), [](int n) { return n == 0; }, m_desktop),
              -1);
    expectFailureMessage();
    EXPECT_EQ(readFile("TERRAIN.CFG"), original);
}

TEST_F(TerrainTableTest, CheckReferencedTexturesLooksUpProductBitmapsUpToTheFirstOtherFile)
{
    writeFile("FSX/SCENERY/WORLD/TEXTURE/b.bmp", "BM");
    writeFile("FSX/SCENERY/WORLD/TEXTURE/e.bmp", "BM");
    load("[General]\r\nDefaultTextureCount=4\r\n"
         "[Texture.0]\r\nName=QV_One\r\nTextures=a.bmp,b.BMP,c.dds,d.bmp\r\n"
         "[Texture.1]\r\nName=Default\r\nTextures=x.bmp\r\n"
         "[Texture.2]\r\nName=QV_Two\r\nTextures=e.bmp,,f.bmp\r\n"
         "[Texture.3]\r\nName=qv_three\r\nTextures=g.bmp\r\n");
    // Bitmaps are looked for under the root's SCENERY\WORLD\TEXTURE folder, where only b.bmp and
    // e.bmp exist.
    m_table.setSimulatorRoot(win("FSX"));

    std::string warnings;
    m_table.CheckReferencedTextures(warnings);
    const std::string folder = win("FSX") + "\\SCENERY\\WORLD\\TEXTURE\\";
    // Only names beginning with QV_ in that case are checked, so x.bmp of Default and g.bmp of
    // qv_three raise nothing. In QV_One the check stops at c.dds, the first file that is not a
    // bitmap, so a.bmp is reported and d.bmp is not looked at, while b.BMP raises nothing. In
    // QV_Two the empty token is passed over and f.bmp is reported.
    EXPECT_EQ(warnings, "-Missing referenced texture in TERRAIN.CFG \"" + folder + "a.bmp\".\n" +
                            "-Missing referenced texture in TERRAIN.CFG \"" + folder + "f.bmp\".\n");

    load("[General]\r\nDefaultTextureCount=3\r\n[Texture.0]\r\nName=A\r\nTextures=\r\n[Texture.1]\r\n"
         "Textures=x\r\n[Texture.2]\r\nName=C\r\nTextures=\r\n");
    warnings.clear();
    m_table.CheckReferencedTextures(warnings);
    // Texture.1 has no Name, so the entries found do not match the count of 3; that line is the
    // only warning.
    EXPECT_EQ(warnings,
              "-The Number Of Actual Texture Entries Does Not Match The 'DefaultTextureCount' Value In "
              "TERRAIN.CFG.\n");
}

TEST(ListTokenTest, CountsOnlyNonEmptyRuns)
{
    struct Case
    {
        std::string value;
        int n;
        int result;
        std::string token;
    };
    // Tokens are numbered from 0 among non-empty runs. A number past the last token returns -1 but
    // leaves the first token in the output, as for "x,,y" with 2; empty input gives -1 and an
    // empty token. Tabs come back as spaces and blanks at a token's ends are kept, as " q" and "a
    // b " show, while nothing after the line break is returned as a token and the run before it
    // comes back as "c".
    const Case cases[] = {
        {"x,,y", 0, 0, "x"},
        {"x,,y", 1, 0, "y"},
        {"x,,y", 2, -1, "x"},
        {",,a,", 0, 0, "a"},
        {"", 0, -1, ""},
        {"a\tb ,c  \t\r\nd,e", 0, 0, "a b "},
        {"a\tb ,c  \t\r\nd,e", 1, 0, "c"},
        {"a\tb ,c  \t\r\nd,e", 2, -1, "a b "},
        {" p , q", 1, 0, " q"},
    };
    for (const Case& c : cases) {
        // The output starts as "junk" so each case shows the token is overwritten, also when -1 is
        // returned.
        std::string token = "junk";
        EXPECT_EQ(envlib::ListToken(c.value, c.n, ',', token), c.result) << c.value << " #" << c.n;
        EXPECT_EQ(token, c.token) << c.value << " #" << c.n;
    }
}

} // namespace
