/*
 * Tests the terrain tool's entry dialog logic without widgets. It covers which records of a
 * terrain list each dialog kind and class filter lists, how a listed name finds its record, and
 * how TERRAIN.CFG sections are found by Guid and read or rewritten key by key. It also covers how
 * flattening state loads and changes, and how texture sets are matched, offered, turned into
 * values and created. File cases run on TERRAIN.CFG in a temporary FSX folder, with a
 * ScriptedDesktop recording every message box shown.
 */
#include "terraintool/EntryDialogs.h"
#include "support/ListRecords.h"
#include "support/ScriptedDesktop.h"
#include "support/TempDirTest.h"
#include "terraintool/LandclassTables.h"
#include "terraintool/Maintenance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace terraintool;
using Names = std::vector<std::string>;

namespace {

using testsupport::textureSet;

// Builds a record with only the name, class and three flags that listing and lookup read; the
// flags are stored as given.
envlib::TerrainEntry entry(std::string name, std::string featureClass, int textureChange, int lineWidth,
                           int flattenState)
{
    envlib::TerrainEntry e;
    e.Name = std::move(name);
    e.FeatureClass = std::move(featureClass);
    e.TextureChange = textureChange;
    e.LineWidth = lineWidth;
    e.FlattenState = flattenState;
    return e;
}

// One record of each class, each flag set on a different subset, so a crossed pairing or a
// shifted filter index lists the wrong names.
envlib::TerrainList pairingList()
{
    envlib::TerrainList list;
    list.Add(entry("road_a", "Roads", 1, 1, 0));
    list.Add(entry("Rail_B", "Railroads", 1, 0, 1));
    list.Add(entry("coast_c", "Coastlines", 0, 1, 1));
    list.Add(entry("lake_d", "WaterPolygons", 1, 0, 1));
    list.Add(entry("river_e", "WaterPolylines", 1, 1, 0));
    list.Add(entry("ground_f", "GroundPolygon", 0, 0, 1));
    // road_g has no flag set, so no dialog kind lists it, yet it is still found by name.
    list.Add(entry("road_g", "Roads", 0, 0, 0));
    return list;
}

// kind and filter go to ListedEntries; listed holds the expected names in list order.
struct ListingCase
{
    EntryDialogKind kind;
    int filter;
    Names listed;
};

class EntryListingTest : public ::testing::TestWithParam<ListingCase>
{
};

TEST_P(EntryListingTest, ListsPermittedRecordsOfTheFilteredClassUpperCasedInFileOrder)
{
    const envlib::TerrainList list = pairingList();
    EXPECT_EQ(ListedEntries(list, GetParam().kind, GetParam().filter), GetParam().listed);
}

// Filter 0 lists every class, and filters 1 to 6 pick Roads, Railroads, Coastlines, WaterPolygons,
// WaterPolylines and GroundPolygon in that order, e.g. Flattening with filter 2 lists only RAIL_B.
// The width dialog instead maps filter 4 to WaterPolylines.
INSTANTIATE_TEST_SUITE_P(
    FlagsAndFilters, EntryListingTest,
    ::testing::Values(
        // The flag stored as TextureChange admits flattening, LineWidth widths, FlattenState textures.
        ListingCase{EntryDialogKind::Flattening, 0, {"ROAD_A", "RAIL_B", "LAKE_D", "RIVER_E"}},
        ListingCase{EntryDialogKind::LineWidth, 0, {"ROAD_A", "COAST_C", "RIVER_E"}},
        ListingCase{EntryDialogKind::Texture, 0, {"RAIL_B", "COAST_C", "LAKE_D", "GROUND_F"}},
        ListingCase{EntryDialogKind::Flattening, 1, {"ROAD_A"}},
        ListingCase{EntryDialogKind::Flattening, 2, {"RAIL_B"}},
        ListingCase{EntryDialogKind::Texture, 3, {"COAST_C"}},
        ListingCase{EntryDialogKind::Flattening, 4, {"LAKE_D"}},
        ListingCase{EntryDialogKind::Flattening, 5, {"RIVER_E"}},
        ListingCase{EntryDialogKind::Texture, 6, {"GROUND_F"}},
        // The width dialog's fifth button is "Streams".
        ListingCase{EntryDialogKind::LineWidth, 3, {"COAST_C"}},
        ListingCase{EntryDialogKind::LineWidth, 4, {"RIVER_E"}}));

TEST(EntryChoiceTest, FindsTheFirstRecordByItsUpperCasedNameWhateverItsFlags)
{
    envlib::TerrainList list = pairingList();
    list.Add(entry("ROAD_A", "Railroads", 1, 1, 1)); // a later record of the same name

    // Trailing blanks and tabs go before the upper-cased compare, and the first record named
    // ROAD_A wins: the Roads one, not the later Railroads one.
    const envlib::TerrainEntry* found = FindListedEntry(list, "ROAD_A \t ");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->FeatureClass, "Roads");
    // A record with no flag set is found all the same.
    const envlib::TerrainEntry* unflagged = FindListedEntry(list, "ROAD_G");
    ASSERT_NE(unflagged, nullptr);
    EXPECT_EQ(unflagged->Name, "road_g");
    EXPECT_EQ(FindListedEntry(list, "NO_SUCH"), nullptr);
    EXPECT_EQ(FindListedEntry(list, " ROAD_A"), nullptr); // only trailing blanks go
}

// Each test gets its own FSX folder in Windows form and a fresh scripted desktop to record the
// boxes shown.
class EntrySectionTest : public testsupport::TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        m_folder = win("FSX");
    }
    std::string terrain() const { return readFile("FSX/TERRAIN.CFG"); }

    std::string m_folder;
    testsupport::ScriptedDesktop m_desktop;
};

TEST_F(EntrySectionTest, EveryMatchingSectionFrom382IsFoundAscendingWithoutRegardToCase)
{
    writeFile("FSX/TERRAIN.CFG", "[Texture.300]\r\nGuid={ab-1}\r\n"
                                 "[Texture.1500]\r\nGuid={AB-1}\r\n"
                                 "[Texture.400]\r\nGuid={aB-1}\r\n"
                                 "[Texture.401]\r\nName=NoGuid\r\n"
                                 "[Texture.402]\r\nGuid={CD-2}\r\n");
    EntryGuidTable table;
    ASSERT_TRUE(LoadDialogGuids(m_folder, table, m_desktop));
    // Section 300 lies below 382 and is skipped. Guids match without regard to case, and the
    // sections come back ascending: 400 before 1500, though 1500 comes first in the file.
    EXPECT_EQ(table.FindSections("{Ab-1}"), (std::vector<int>{400, 1500}));
    EXPECT_EQ(table.FindSections("{cd-2}"), (std::vector<int>{402}));
    // A record without a Guid must not land on the sections that have none.
    EXPECT_TRUE(table.FindSections("").empty());
    // The text undefined matches no section either.
    EXPECT_TRUE(table.FindSections("undefined").empty());
    // A successful load shows no box.
    EXPECT_TRUE(m_desktop.shown().empty());
}

TEST_F(EntrySectionTest, AMissingTerrainCfgIsReportedAndNeitherReadNorWritten)
{
    EntryGuidTable table;
    EXPECT_FALSE(LoadDialogGuids(m_folder, table, m_desktop));
    EXPECT_FALSE(ReadEntryKeys(m_folder, 400, {"Guid"}, m_desktop).has_value());
    EXPECT_FALSE(SaveEntryKeys(m_folder, 400, {{"StripWidthMeters", "5"}}, m_desktop));
    // Each of the three calls fails and shows the same warning, one box per call.
    ASSERT_EQ(m_desktop.messages().size(), 3u);
    for (const auto& shown : m_desktop.messages()) {
        EXPECT_EQ(shown.text, "Error Accessing TERRAIN.CFG File.\nThis task cannot be executed.");
        EXPECT_EQ(shown.title, "Warning");
        EXPECT_EQ(shown.icon, platform::Icon::Error);
    }
    // None of the calls creates the file.
    EXPECT_FALSE(exists("FSX/TERRAIN.CFG"));
}

TEST_F(EntrySectionTest, ReadsTellAnAbsentKeyFromAnEmptyOrUndefinedOne)
{
    // FlattenMode is present but empty, Textures holds undefined, and StripWidthMeters is absent.
    writeFile("FSX/TERRAIN.CFG", "[Texture.400]\r\nFlattenMode=\r\nTextures=undefined\r\n");
    const auto values =
        ReadEntryKeys(m_folder, 400, {"FlattenMode", "Textures", "StripWidthMeters"}, m_desktop);
    ASSERT_TRUE(values.has_value());
    // One value per requested key, in request order: an absent key is nullopt, an empty one an
    // empty string, and undefined is kept as text.
    EXPECT_EQ(*values, (EntryKeyValues{std::string(), std::string("undefined"), std::nullopt}));
}

TEST_F(EntrySectionTest, SaveChangesOnlyTheSectionsKeysInOneReplaceAndSaysSo)
{
    writeFile("FSX/TERRAIN.CFG", "; keep me\r\n[Texture.400]\r\nGuid={A}\r\nFlattenMode=none\r\n\r\n"
                                 "[Texture.401]\r\nFlattenMode=none\r\n");
    EXPECT_TRUE(
        SaveEntryKeys(m_folder, 400, {{"FlattenMode", "offset"}, {"FlattenOffsetMeters", "2.5"}}, m_desktop));
    // The existing key is replaced in place and the new one is added at the end of its section,
    // before the blank line. The comment and the other section stay byte for byte.
    EXPECT_EQ(terrain(),
              "; keep me\r\n[Texture.400]\r\nGuid={A}\r\nFlattenMode=offset\r\nFlattenOffsetMeters=2.5\r\n"
              "\r\n[Texture.401]\r\nFlattenMode=none\r\n");
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    // A save that works shows exactly one success box.
    EXPECT_EQ(m_desktop.messages()[0].text, "Feature setting updated !");
    EXPECT_EQ(m_desktop.messages()[0].title, "Success");
    EXPECT_EQ(m_desktop.messages()[0].icon, platform::Icon::Exclamation);
}

TEST_F(EntrySectionTest, AFailedWriteIsReportedForWhatItIsWithoutTheSuccessText)
{
    struct Case
    {
        const char* what;
        const char* value;
        bool readOnly;
        const char* message;
    };
    // Each case pairs an input that makes the write fail with the one error text expected for it.
    const Case cases[] = {
        // A value with a line break is refused: it would start a key of its own.
        {"line break", "5\r\nGuid=x", false,
         "The value entered holds a line break and cannot be written to TERRAIN.CFG as one line.\n\n"
         "Remove the line break and try again. The setting was not saved."},
        {"file not writable", "5", true,
         "Error opening TERRAIN.CFG file.\n\nIs FSX Still Running ?\n\nCannot complete configuration."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_desktop.clearShown();
        writeFile("FSX/TERRAIN.CFG", "[Texture.400]\r\nStripWidthMeters=10\r\n");
        // Owner read only, so opening the file for writing fails.
        if (c.readOnly)
            std::filesystem::permissions(host("FSX/TERRAIN.CFG"), std::filesystem::perms::owner_read);
        EXPECT_FALSE(SaveEntryKeys(m_folder, 400, {{"StripWidthMeters", c.value}}, m_desktop));
        // Write permission is given back so that the next case's writeFile can overwrite the file.
        std::filesystem::permissions(host("FSX/TERRAIN.CFG"), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        // In both cases the file keeps its old bytes.
        EXPECT_EQ(terrain(), "[Texture.400]\r\nStripWidthMeters=10\r\n");
        ASSERT_EQ(m_desktop.messages().size(), 1u);
        // The failure shows its own error box instead of the success text.
        EXPECT_EQ(m_desktop.messages()[0].icon, platform::Icon::Error);
        EXPECT_EQ(m_desktop.messages()[0].text, c.message);
    }
}

// before is the state given to LoadFlattening; mode and offset are the values read, nullopt when
// absent; after is the expected state.
struct FlattenLoadCase
{
    const char* what;
    FlattenState before;
    std::optional<std::string> mode;
    std::optional<std::string> offset;
    FlattenState after;
};

TEST(FlatteningTest, LoadKeepsAbsentValuesAndTakesTheOffsetOnlyForOffset)
{
    // A read mode of offset takes the read offset if there is one and enables it. Any other mode,
    // even "Offset", clears and disables the offset. An absent mode keeps the present mode; a kept
    // offset mode still takes a read offset, and an empty present mode disables the offset.
    const std::vector<FlattenLoadCase> cases = {
        {"offset with its offset", {"none", "", false}, "offset", "3", {"offset", "3", true}},
        {"offset without one keeps the present",
         {"offset", "7", true},
         "offset",
         std::nullopt,
         {"offset", "7", true}},
        {"Offset is not offset", {"", "", true}, "Offset", "3", {"Offset", "", false}},
        {"absent mode keeps the present", {"flat", "", false}, std::nullopt, "3", {"flat", "", false}},
        {"absent mode on first load", {"", "", true}, std::nullopt, std::nullopt, {"", "", false}},
        {"absent mode that was offset", {"offset", "4", true}, std::nullopt, "9", {"offset", "9", true}},
    };
    for (const FlattenLoadCase& c : cases) {
        // Each case starts from its own copy of the before state.
        FlattenState state = c.before;
        LoadFlattening(state, c.mode, c.offset);
        EXPECT_EQ(state.mode, c.after.mode) << c.what;
        EXPECT_EQ(state.offset, c.after.offset) << c.what;
        EXPECT_EQ(state.offsetEnabled, c.after.offsetEnabled) << c.what;
    }
}

TEST(FlatteningTest, ChoosingAModeOtherThanOffsetEmptiesTheOffset)
{
    FlattenState state{"offset", "4", true};
    ChooseFlattenMode(state, "flat");
    EXPECT_EQ(state.mode, "flat");
    EXPECT_EQ(state.offset, "");
    // Leaving offset both clears the value and disables the field.
    EXPECT_FALSE(state.offsetEnabled);
    ChooseFlattenMode(state, "offset");
    // Choosing offset again enables the field.
    EXPECT_TRUE(state.offsetEnabled);
}

TEST(TextureSetTest, ACustomValueMatchesTheFirstSetWithItsBitmapsInAnyCase)
{
    envlib::TextureList sets;
    sets.Add(textureSet("Other", "Roads", "x"));
    sets.Add(textureSet("Gravel", "Roads", "grv"));
    sets.Add(textureSet("Gravel Copy", "Roads", "grv"));

    // The six bitmaps compare without regard to case, and the first matching set wins: Gravel Copy
    // has the same bitmaps but comes later.
    EXPECT_EQ(MatchTextureSet(sets, "GRVW.BMP,grvhw.bmp,GrvSp.bmp,grvsu.bmp,grvfa.bmp,grvni.bmp"), "Gravel");
    // Order matters, and a short value matches nothing.
    EXPECT_EQ(MatchTextureSet(sets, "grvhw.bmp,grvw.bmp,grvsp.bmp,grvsu.bmp,grvfa.bmp,grvni.bmp"),
              std::nullopt);
    EXPECT_EQ(MatchTextureSet(sets, "grvw.bmp"), std::nullopt);
    // An empty value matches no set.
    EXPECT_EQ(MatchTextureSet(sets, ""), std::nullopt);
}

TEST(TextureSetTest, ThePolygonDropDownOffersLandclassNamesThenTheSetsOfItsClass)
{
    envlib::TextureList sets;
    sets.Add(textureSet("Golf", "GroundPolygon", "g"));
    sets.Add(textureSet("Gravel", "Roads", "r"));
    sets.Add(textureSet("Park", "GroundPolygon", "p"));

    const Names polygon = TextureSetChoices(sets, true, "GroundPolygon");
    // The polygon drop-down holds all landclass names, followed by the GroundPolygon sets in list
    // order; the Roads set is left out.
    ASSERT_EQ(polygon.size(), LandclassEntryNames().size() + 2);
    EXPECT_EQ(polygon.front(), LandclassEntryNames().front());
    EXPECT_EQ(Names(polygon.end() - 2, polygon.end()), (Names{"Golf", "Park"}));

    // Without landclass names, only the sets of the given class are offered.
    EXPECT_EQ(TextureSetChoices(sets, false, "Roads"), Names{"Gravel"});
    EXPECT_TRUE(TextureSetChoices(sets, false, "Railroads").empty());
    EXPECT_TRUE(TextureSetChoices(sets, false, "roads").empty()); // the class compares exactly
}

TEST(TextureSetTest, TheValueIsALandclassNameAloneOrTheSixBitmapsInSeasonOrder)
{
    envlib::TextureList sets;
    sets.Add(textureSet("Gravel", "Roads", "g"));
    // Any of the landclass names would serve; the fourth is taken.
    const std::string landclass(LandclassEntryNames()[3]);

    // A landclass name is written as itself, while a set name becomes its six bitmap files joined
    // by commas.
    EXPECT_EQ(TexturesValueFor(sets, landclass), landclass);
    EXPECT_EQ(TexturesValueFor(sets, "Gravel"), "gw.bmp,ghw.bmp,gsp.bmp,gsu.bmp,gfa.bmp,gni.bmp");
    // The set name compares exactly, so gravel finds nothing.
    EXPECT_EQ(TexturesValueFor(sets, "gravel"), std::nullopt);
    EXPECT_EQ(TextureTypeOf(landclass), TextureType::Landclass);
    // A value that is not a landclass name counts as custom.
    EXPECT_EQ(TextureTypeOf("gw.bmp,ghw.bmp"), TextureType::Custom);
}

TEST_F(EntrySectionTest, SavingATextureNamingNoSetWritesAndSaysNothing)
{
    const std::string before = "[Texture.400]\r\nTextures=a,b,c,d,e,f\r\n";
    writeFile("FSX/TERRAIN.CFG", before);
    envlib::TextureList sets;
    sets.Add(textureSet("Gravel", "Roads", "g"));

    // Asphalt names no set, so the call fails, writes nothing and shows no box.
    EXPECT_FALSE(SaveTextures(m_folder, 400, sets, "Asphalt", m_desktop));
    EXPECT_EQ(terrain(), before);
    EXPECT_TRUE(m_desktop.shown().empty());

    EXPECT_TRUE(SaveTextures(m_folder, 400, sets, "Gravel", m_desktop));
    // Only the Textures value changes, to the Gravel set's six files.
    EXPECT_EQ(terrain(), "[Texture.400]\r\nTextures=gw.bmp,ghw.bmp,gsp.bmp,gsu.bmp,gfa.bmp,gni.bmp\r\n");
}

TEST_F(EntrySectionTest, ACreatedSetIsAppendedToTheListAndItsFile)
{
    envlib::TextureList sets;
    sets.Add(textureSet("Gravel", "Roads", "g"));
    envlib::TextureSet added = textureSet("Cobbles", "Roads", "c");
    added.Desc1 = "dropped";
    // A blank Layout does not stop the creation, unlike the blank Night field in a later case.
    added.Layout = "";
    std::filesystem::create_directories(host("Product"));

    ASSERT_TRUE(CreateTextureSet(sets, added, win("Product"), m_desktop));
    ASSERT_EQ(sets.Count(), 2);
    EXPECT_EQ(sets.Records()[1].ReferenceName, "Cobbles");
    // The stored record has Desc1 emptied, although the given set held text there.
    EXPECT_EQ(sets.Records()[1].Desc1, "");
    envlib::TextureList reread;
    // Reloading the written file gives the same records, so the list in memory and its file agree.
    ASSERT_EQ(reread.LoadList(win("Product/TextureList.XML")), 0);
    EXPECT_EQ(reread.Records(), sets.Records());
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text, "New Custom Texture Set Created");
    // The success box carries an empty title.
    EXPECT_EQ(m_desktop.messages()[0].title, "");
}

TEST_F(EntrySectionTest, ASetListThatCannotBeWrittenIsReportedWithoutTheSuccessText)
{
    envlib::TextureList sets;
    // No product folder: the list cannot be written.
    EXPECT_FALSE(CreateTextureSet(sets, textureSet("Cobbles", "Roads", "c"), win("Missing"), m_desktop));
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(
        m_desktop.messages()[0].text,
        "There was an error writing to the local TextureList.XML File.\nThe information was not saved.\n");
    // The failure shows an error box instead of the success text.
    EXPECT_EQ(m_desktop.messages()[0].icon, platform::Icon::Error);
}

TEST_F(EntrySectionTest, ASetWithABlankRequiredFieldIsNotCreated)
{
    envlib::TextureList sets;
    envlib::TextureSet added = textureSet("Cobbles", "Roads", "c");
    // Night counts as a required field.
    added.Night.clear();

    EXPECT_FALSE(CreateTextureSet(sets, added, win("Product"), m_desktop));
    EXPECT_EQ(sets.Count(), 0);
    EXPECT_FALSE(exists("Product/TextureList.XML"));
    // Only the blank-field warning shows, not a write error, though no product folder exists
    // either.
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text,
              "One or more required fields are blank !\n\nNew texture set not created.");
    EXPECT_EQ(m_desktop.messages()[0].title, "Warning");
    EXPECT_EQ(m_desktop.messages()[0].icon, platform::Icon::Error);
}

} // namespace
