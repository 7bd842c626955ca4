/*
 * Tests the record lists holding a product's features, terrain entries, texture sets and scenery
 * entries. Each list keeps records in order with a 1-based cursor, lookups that move the cursor, a
 * clean flag, and XML load and save. Loading matches element names in any letter case, lets some
 * missing fields carry over from the record before, and turns any node between records into a
 * record. Saving writes a fixed CR LF layout with escaped text that loads back to equal records. A
 * failed load keeps the list, and a failed save keeps the file.
 */
#include "envlib/ProductLists.h"

#include "support/TempDirTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using envlib::FeatureList;
using envlib::FeatureRecord;
using envlib::SceneryEntry;
using envlib::SceneryEntryList;
using envlib::TerrainEntry;
using envlib::TerrainList;
using envlib::TextureList;
using envlib::TextureSet;

class ProductListsTest : public testsupport::TempDirTest
{
};

// A feature with the usual fields set, so each test names only what differs.
FeatureRecord feature(const std::string& name)
{
    FeatureRecord record;
    record.FeatureName = name;
    record.FeatureClass = "Roads";
    record.EditAppearance = "Yes";
    record.EditFlatten = "No";
    record.Visible = "Yes";
    record.Active = "Yes";
    return record;
}

// Feature names in list order, for comparing a whole list at once.
std::vector<std::string> names(const FeatureList& list)
{
    std::vector<std::string> result;
    for (const FeatureRecord& record : list.Records())
        result.push_back(record.FeatureName);
    return result;
}

TEST(RecordListTest, CursorMovesWithinTheList)
{
    FeatureList list;
    FeatureRecord out = feature("stale");
    // On an empty list the cursor is 0 and every move, read, update and delete returns -1. Get
    // also clears its output record.
    EXPECT_EQ(list.CurrentPosition(), 0);
    EXPECT_EQ(list.Seek(1), -1);
    EXPECT_EQ(list.Get(out), -1);
    EXPECT_EQ(out, FeatureRecord());
    EXPECT_EQ(list.Next(), -1);
    EXPECT_EQ(list.Previous(), -1);
    EXPECT_EQ(list.Update(feature("x")), -1);
    EXPECT_EQ(list.Delete(), -1);

    // Add returns the new count and puts the cursor on the added record, so after three adds it
    // sits at 3 and Next fails.
    EXPECT_EQ(list.Add(feature("a")), 1);
    EXPECT_EQ(list.Add(feature("b")), 2);
    EXPECT_EQ(list.Add(feature("c")), 3);
    EXPECT_EQ(list.CurrentPosition(), 3);
    EXPECT_EQ(list.Next(), -1);

    // Seek accepts positions 1..Count. Outside that range it returns -1 and the cursor stays where
    // it was; each case restarts from 2.
    struct SeekCase
    {
        int n;
        int result;
        int position; // after the call, starting from position 2
    };
    for (const SeekCase c : {SeekCase{0, -1, 2}, SeekCase{-1, -1, 2}, SeekCase{4, -1, 2}, SeekCase{1, 0, 1},
                             SeekCase{3, 0, 3}}) {
        ASSERT_EQ(list.Seek(2), 0);
        EXPECT_EQ(list.Seek(c.n), c.result) << c.n;
        EXPECT_EQ(list.CurrentPosition(), c.position) << c.n;
    }

    // Trace: from 1, Previous fails; Next goes to 2 (b); Next goes to 3; Next fails; Previous
    // returns to 2.
    ASSERT_EQ(list.Seek(1), 0);
    EXPECT_EQ(list.Previous(), -1);
    EXPECT_EQ(list.Next(), 0);
    EXPECT_EQ(list.Get(out), 0);
    EXPECT_EQ(out.FeatureName, "b");
    EXPECT_EQ(list.Next(), 0);
    EXPECT_EQ(list.Next(), -1);
    EXPECT_EQ(list.Previous(), 0);
    EXPECT_EQ(list.CurrentPosition(), 2);

    // Update replaces the record under the cursor.
    EXPECT_EQ(list.Update(feature("B")), 0);
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "B", "c"}));
}

TEST(RecordListTest, DeleteMovesTheCursorAndRenumbers)
{
    FeatureList list;
    for (const char* name : {"a", "b", "c"})
        list.Add(feature(name));
    int position = -1;
    int count = -1;

    // The last record: the cursor goes to the new last one.
    EXPECT_EQ(list.Delete(&position, &count), 0);
    EXPECT_EQ(position, 2);
    EXPECT_EQ(count, 2);
    FeatureRecord out;
    list.Get(out);
    EXPECT_EQ(out.FeatureName, "b");

    // A middle record: the cursor goes to the following one, which takes its position.
    list.Add(feature("d"));
    ASSERT_EQ(list.Seek(2), 0);
    EXPECT_EQ(list.Delete(&position, &count), 0);
    EXPECT_EQ(position, 2);
    EXPECT_EQ(count, 2);
    list.Get(out);
    EXPECT_EQ(out.FeatureName, "d");
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "d"}));

    // Empty drops every record and resets the cursor to 0.
    list.Empty();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.CurrentPosition(), 0);

    list.Add(feature("only"));
    // Deleting the only record leaves count and cursor at 0, after which Get and Delete fail as on
    // a new list.
    EXPECT_EQ(list.Delete(&position, &count), 0);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(list.CurrentPosition(), 0);
    EXPECT_EQ(list.Get(out), -1);
    EXPECT_EQ(list.Delete(), -1);
}

TEST(RecordListTest, LookupsSelectTheFirstExactMatch)
{
    TerrainList list;
    for (const auto& [name, desc] : std::vector<std::pair<std::string, std::string>>{
             {"QV_Road", "Roads"}, {"QV_Rail", "Rails"}, {"QV_Road", "Second road"}}) {
        TerrainEntry entry;
        entry.Name = name;
        entry.Desc = desc;
        list.Add(entry);
    }
    ASSERT_EQ(list.Seek(2), 0);

    // Lookups are exact and case-sensitive, with no partial match. A miss returns -1 and leaves
    // the cursor at 2. A hit moves the cursor to the first match: 1 for QV_Road, though 3 has that
    // name too.
    EXPECT_EQ(list.FindName("qv_road"), -1);
    EXPECT_EQ(list.FindDesc("Road"), -1);
    EXPECT_EQ(list.CurrentPosition(), 2);
    EXPECT_EQ(list.FindName("QV_Road"), 0);
    EXPECT_EQ(list.CurrentPosition(), 1);
    EXPECT_EQ(list.FindDesc("Second road"), 0);
    EXPECT_EQ(list.CurrentPosition(), 3);

    FeatureList features;
    features.Add(feature("Roads"));
    features.Add(feature("Rivers"));
    EXPECT_EQ(features.FindFeatureName("Roads"), 0);
    EXPECT_EQ(features.CurrentPosition(), 1);

    TextureList textures;
    TextureSet set;
    set.ReferenceName = "Asphalt";
    textures.Add(set);
    textures.Add(TextureSet());
    EXPECT_EQ(textures.FindReferenceName("asphalt"), -1);
    // The two adds left the cursor at 2, and the case-mismatched lookup does not move it.
    EXPECT_EQ(textures.CurrentPosition(), 2);
    EXPECT_EQ(textures.FindReferenceName("Asphalt"), 0);
    EXPECT_EQ(textures.CurrentPosition(), 1);
}

TEST_F(ProductListsTest, CleanFlagFollowsLoadsSavesAndEdits)
{
    writeFile("FeatureList.xml",
              "<FeatureList><Feature><FeatureName>a</FeatureName></Feature></FeatureList>");
    FeatureList list;
    // A new list is not clean. A successful load or save makes it clean, and Add, Update or Delete
    // makes it dirty again.
    EXPECT_FALSE(list.IsClean());
    ASSERT_EQ(list.LoadList(win("FeatureList.xml")), 0);
    EXPECT_TRUE(list.IsClean());
    list.Add(feature("b"));
    EXPECT_FALSE(list.IsClean());
    ASSERT_EQ(list.SaveList(win("FeatureList.xml")), 0);
    EXPECT_TRUE(list.IsClean());
    list.Update(feature("c"));
    EXPECT_FALSE(list.IsClean());
    list.SaveList(win("FeatureList.xml"));
    list.Delete();
    EXPECT_FALSE(list.IsClean());
}

TEST_F(ProductListsTest, FailedLoadsKeepTheEarlierRecords)
{
    writeFile("broken.xml", "<FeatureList><Feature><FeatureName>x</FeatureName></Feature>");
    writeFile("empty.xml", "");
    writeFile("norecords.xml",
              "<?xml version=\"1.0\"?>\r\n<FeatureList>\r\n<!-- none -->\r\n</FeatureList>\r\n");
    FeatureList list;
    list.Add(feature("kept"));

    // -2 for a missing file. -1 for text that does not parse, such as an unclosed root or an empty
    // file. Either way the earlier record and the dirty flag survive.
    EXPECT_EQ(list.LoadList(win("missing.xml")), -2);
    EXPECT_EQ(list.LoadList(win("broken.xml")), -1);
    EXPECT_EQ(list.LoadList(win("empty.xml")), -1);
    EXPECT_EQ(names(list), std::vector<std::string>{"kept"});
    EXPECT_FALSE(list.IsClean());

    // A well-formed root with no records loads as an empty list, replacing the kept record.
    EXPECT_EQ(list.LoadList(win("norecords.xml")), 0);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.CurrentPosition(), 0);
}

TEST_F(ProductListsTest, FeatureElementsAreReadInAnyLetterCase)
{
    writeFile("FeatureList.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-ASCII\"?>\n"
              "<featurelist>\n"
              "  <feature>\n"
              "    <featurename>Major Roads</featurename>\n"
              "    <FEATURECLASS>Roads</FEATURECLASS>\n"
              "    <prefix>QVRD</prefix>\n"
              "    <editflatten>Yes</editflatten>\n"
              "    <Unknown>ignored</Unknown>\n"
              "    <active>No</active>\n"
              "  </feature>\n"
              "  <Feature><FeatureName>Rivers</FeatureName><EditAppearance>Yes</EditAppearance></Feature>\n"
              "</featurelist>\n");
    FeatureList list;

    ASSERT_EQ(list.LoadList(win("FeatureList.xml")), 0);

    // Fields the file omits take the defaults: EditAppearance "No", Visible empty, Active "Yes".
    // EditFlatten is the exception and carries over from the record before. After the load the
    // cursor is on the last record.
    FeatureRecord first = feature("Major Roads");
    first.Prefix = "QVRD";
    first.EditAppearance = "No";
    first.EditFlatten = "Yes";
    first.Visible = "";
    first.Active = "No";
    // The second feature has no EditFlatten: it keeps the value of the one before it.
    FeatureRecord second;
    second.FeatureName = "Rivers";
    second.EditAppearance = "Yes";
    second.EditFlatten = "Yes";
    second.Active = "Yes";
    EXPECT_EQ(list.Records(), (std::vector<FeatureRecord>{first, second}));
    EXPECT_EQ(list.CurrentPosition(), 2);
}

TEST_F(ProductListsTest, EveryNodeBetweenRecordsAddsOne)
{
    writeFile("FeatureList.xml",
              "<FeatureList>\n"
              "<!-- before any record: nothing -->\n"
              "<Feature><FeatureName>a</FeatureName><EditFlatten>Yes</EditFlatten></Feature>\n"
              "<!-- between -->\n"
              "<Feature><FeatureName>b</FeatureName></Feature>\n"
              "</FeatureList>\n");
    FeatureList list;

    ASSERT_EQ(list.LoadList(win("FeatureList.xml")), 0);

    // The comment between the features becomes a record with no name, the defaults, and
    // EditFlatten carried over from a. The comment before the first feature adds nothing.
    ASSERT_EQ(list.Count(), 3);
    FeatureRecord between;
    between.EditAppearance = "No";
    between.EditFlatten = "Yes";
    between.Active = "Yes";
    EXPECT_EQ(list.Records()[1], between);
    EXPECT_EQ(list.Records()[2].FeatureName, "b");
}

TEST_F(ProductListsTest, TerrainFlagsAreReadAsNumbersAndWrittenAsZeroOrOne)
{
    std::string xml = "<TerrainList>\r\n";
    // LineWidth is read as a number and kept as 1 when nonzero: 2, " 7", -1 and the overflowing
    // value give 1. 0, "abc", "00" and "0x1" give 0.
    for (const char* value : {"2", "0", " 7", "-1", "abc", "00", "0x1", "99999999999999999999"}) {
        xml += "<TEXTURE><Name>N</Name><LineWidth>";
        xml += value;
        xml += "</LineWidth></TEXTURE>\r\n";
    }
    xml += "</TerrainList>\r\n";
    writeFile("TerrainList.xml", xml);
    TerrainList list;

    ASSERT_EQ(list.LoadList(win("TerrainList.xml")), 0);

    std::vector<int> flags;
    for (const TerrainEntry& entry : list.Records())
        flags.push_back(entry.LineWidth);
    EXPECT_EQ(flags, (std::vector<int>{1, 0, 1, 1, 0, 0, 0, 1}));

    ASSERT_EQ(list.SaveList(win("TerrainList.xml")), 0);
    const std::string saved = readFile("TerrainList.xml");
    // Saving writes every element of a terrain entry, empty ones included, and writes each flag
    // only as 0 or 1.
    EXPECT_NE(
        saved.find(
            "<Effect></Effect>\r\n<PrefixList></PrefixList>\r\n<AutogenExclusion>0</AutogenExclusion>\r\n"
            "<TextureChange>0</TextureChange>\r\n<LineWidth>1</LineWidth>\r\n"
            "<FlattenState>0</FlattenState>\r\n</TEXTURE>\r\n"),
        std::string::npos);
    EXPECT_EQ(saved.find("<LineWidth>2"), std::string::npos);
}

TEST_F(ProductListsTest, SceneryEntriesInheritMissingFieldsAndEndAtTheCellList)
{
    // The second entry lacks Active and Required and takes them from the first. The entry after a
    // CellList is not added. Cell elements from every CellList are gathered in any letter case,
    // and other elements in a CellList are ignored.
    writeFile("QVN.xml",
              "<SceneryList>\n"
              "<SceneryEntry><Title>QV Base</Title><Local>Addon Scenery\\QV\\Base</Local>"
              "<Active>TRUE</Active><Required>FALSE</Required></SceneryEntry>\n"
              "<sceneryentry><title>QV Roads</title><local>Addon Scenery\\QV\\Roads</local></sceneryentry>\n"
              "<CellList><Cell>+48+010</Cell><cell>+48+011</cell><Other>x</Other></CellList>\n"
              "<SceneryEntry><Title>After cells</Title></SceneryEntry>\n"
              "<CellList><Cell>+49+010</Cell></CellList>\n"
              "</SceneryList>\n");
    SceneryEntryList list;

    // SceneryEntryListPath builds the path of the region's list file from the folder and the
    // region code.
    ASSERT_EQ(list.LoadList(envlib::SceneryEntryListPath(win(), "QVN")), 0);

    SceneryEntry base{"QV Base", "Addon Scenery\\QV\\Base", "", "TRUE", "FALSE", "", ""};
    SceneryEntry roads{"QV Roads", "Addon Scenery\\QV\\Roads", "", "TRUE", "FALSE", "", ""};
    EXPECT_EQ(list.Records(), (std::vector<SceneryEntry>{base, roads}));
    EXPECT_EQ(list.Cells(), (std::vector<std::string>{"+48+010", "+48+011", "+49+010"}));

    std::string cell;
    // The cell cursor starts on the first cell. NextCell fails past the last one, and FirstCell
    // goes back to the start.
    EXPECT_EQ(list.CurrentCell(cell), 0);
    EXPECT_EQ(cell, "+48+010");
    EXPECT_EQ(list.NextCell(), 0);
    EXPECT_EQ(list.NextCell(), 0);
    EXPECT_EQ(list.CurrentCell(cell), 0);
    EXPECT_EQ(cell, "+49+010");
    EXPECT_EQ(list.NextCell(), -1);
    EXPECT_EQ(list.FirstCell(), 0);
    EXPECT_EQ(list.CurrentCell(cell), 0);
    EXPECT_EQ(cell, "+48+010");

    // A load replaces records and cells.
    writeFile("QVN.xml", "<L><SceneryEntry><Title>Only</Title></SceneryEntry></L>");
    // A reload replaces the cells as well. With none, the cell calls fail and CurrentCell clears
    // its output.
    ASSERT_EQ(list.LoadList(win("QVN.xml")), 0);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(list.Cells().empty());
    EXPECT_EQ(list.FirstCell(), -1);
    EXPECT_EQ(list.NextCell(), -1);
    cell = "stale";
    EXPECT_EQ(list.CurrentCell(cell), -1);
    EXPECT_EQ(cell, "");
}

TEST_F(ProductListsTest, FeatureListIsWrittenInItsExactFormat)
{
    FeatureList list;
    FeatureRecord record = feature("Roads & Rails");
    record.Desc1 = "<main> roads";
    list.Add(record);

    ASSERT_EQ(list.SaveList(envlib::FeatureListPath(win())), 0);

    // The fixed layout: the XML declaration, then one element per field in a fixed order, with
    // empty fields as empty elements, &, < and > escaped, and CR LF after each line.
    EXPECT_EQ(readFile("FeatureList.xml"), "<?xml version=\"1.0\" encoding=\"UTF-ASCII\"?>\r\n"
                                           "<FeatureList>\r\n"
                                           "<Feature>\r\n"
                                           "<FeatureName>Roads &amp; Rails</FeatureName>\r\n"
                                           "<FeatureClass>Roads</FeatureClass>\r\n"
                                           "<Prefix></Prefix>\r\n"
                                           "<Desc1>&lt;main&gt; roads</Desc1>\r\n"
                                           "<Desc2></Desc2>\r\n"
                                           "<Desc3></Desc3>\r\n"
                                           "<Desc4></Desc4>\r\n"
                                           "<ImagePath></ImagePath>\r\n"
                                           "<EditAppearance>Yes</EditAppearance>\r\n"
                                           "<EditFlatten>No</EditFlatten>\r\n"
                                           "<Visible>Yes</Visible>\r\n"
                                           "<Folder></Folder>\r\n"
                                           "<Performance></Performance>\r\n"
                                           "<Active>Yes</Active>\r\n"
                                           "</Feature>\r\n"
                                           "</FeatureList>\r\n");
}

TEST_F(ProductListsTest, TextureListIsWrittenInItsExactFormat)
{
    TextureList list;
    // The aggregate's field order matches the saved element order, ReferenceName first and Layout
    // last.
    list.Add(TextureSet{"Asphalt", "Roads", "d1", "", "", "w.bmp", "hw.bmp", "sp.bmp", "su.bmp", "fa.bmp", "",
                        "1"});

    ASSERT_EQ(list.SaveList(envlib::TextureListPath(win())), 0);

    EXPECT_EQ(readFile("TextureList.xml"), "<?xml version=\"1.0\" encoding=\"UTF-ASCII\"?>\r\n"
                                           "<TextureList>\r\n<Texture>\r\n"
                                           "<ReferenceName>Asphalt</ReferenceName>\r\n"
                                           "<FeatureClass>Roads</FeatureClass>\r\n"
                                           "<Desc1>d1</Desc1>\r\n<Desc2></Desc2>\r\n<Desc3></Desc3>\r\n"
                                           "<Winter>w.bmp</Winter>\r\n<HardWinter>hw.bmp</HardWinter>\r\n"
                                           "<Spring>sp.bmp</Spring>\r\n<Summer>su.bmp</Summer>\r\n"
                                           "<Fall>fa.bmp</Fall>\r\n<Night></Night>\r\n<Layout>1</Layout>\r\n"
                                           "</Texture>\r\n</TextureList>\r\n");
}

TEST_F(ProductListsTest, SavedListsLoadBackUnchanged)
{
    // A round trip with awkward text: markup characters, a non-ASCII byte, both quote kinds, line
    // breaks, surrounding spaces and CR LF must all come back unchanged.
    FeatureList features;
    FeatureRecord a = feature("Roads & <Rails>");
    a.Desc2 = "line one\nline two";
    a.Folder = "QV\\%REGION%\\Roads";
    a.Performance = " 12 ";
    features.Add(a);
    FeatureRecord b = feature("Caf\xe9 \"quoted\" 'single'");
    b.EditFlatten = "Yes";
    features.Add(b);
    // c's empty fields must load back empty, not as defaults and not as the value of the record
    // before.
    FeatureRecord c = feature("");
    c.EditAppearance = "";
    c.EditFlatten = ""; // after a "Yes" that a missing value would inherit
    c.Active = "";
    c.Desc3 = "   ";
    c.Desc4 = "\r\n";
    features.Add(c);

    TerrainList terrain;
    TerrainEntry entry;
    entry.Name = "QV_Road&Rail";
    entry.Guid = "{1234}";
    // Effect holds < and > and the sequence ]]>, all of which must come back exactly.
    entry.Effect = "a>b<c]]>";
    entry.AutogenExclusion = 1;
    entry.FlattenState = 1;
    terrain.Add(entry);
    // A default entry must survive the round trip too.
    terrain.Add(TerrainEntry());

    TextureList textures;
    // A first record with every field empty must load back as a record rather than vanish.
    textures.Add(TextureSet()); // nothing at all in the first record
    textures.Add(TextureSet{"A&B", "", "", "", "", "w", "", "", "", "", "", "1"});

    ASSERT_EQ(features.SaveList(win("FeatureList.xml")), 0);
    ASSERT_EQ(terrain.SaveList(win("TerrainList.xml")), 0);
    ASSERT_EQ(textures.SaveList(win("TextureList.xml")), 0);

    FeatureList features2;
    TerrainList terrain2;
    TextureList textures2;
    ASSERT_EQ(features2.LoadList(win("FeatureList.xml")), 0);
    ASSERT_EQ(terrain2.LoadList(win("TerrainList.xml")), 0);
    ASSERT_EQ(textures2.LoadList(win("TextureList.xml")), 0);
    // The loaded records must equal the saved ones field by field.
    EXPECT_EQ(features2.Records(), features.Records());
    EXPECT_EQ(terrain2.Records(), terrain.Records());
    EXPECT_EQ(textures2.Records(), textures.Records());
}

TEST_F(ProductListsTest, FailedSaveLeavesTheFileAlone)
{
    FeatureList list;
    list.Add(feature("a"));
    // Saving into a folder that does not exist returns -1 and keeps the list dirty.
    EXPECT_EQ(list.SaveList(win("no/such/folder/FeatureList.xml")), -1);
    EXPECT_FALSE(list.IsClean());

    writeFile("ro/FeatureList.xml", "old");
    // A read-only target also makes the save return -1, and the file keeps its old bytes.
    std::filesystem::permissions(host("ro/FeatureList.xml"), std::filesystem::perms::owner_read);
    EXPECT_EQ(list.SaveList(win("ro/FeatureList.xml")), -1);
    EXPECT_EQ(readFile("ro/FeatureList.xml"), "old");
}

} // namespace
