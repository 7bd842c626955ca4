/*
 * Checks how water features are picked from a terrain list, which texture each season gives a
 * description, and how TERRAIN.CFG texture sections are read and rewritten. BuildWaterFeatureList
 * gives the feature vector that LookUpAssignedTexture, AssignWaterTexture and
 * AssignSeasonalTextures search by description. A lookup returns a texture-table index or -1, and
 * assignments change only the Textures lines while the rest of the file stays byte for byte.
 * WaterTextureBrowser wraps the same steps for one feature at a time. It keeps a displayed row and
 * an assigned row, and Open resets both.
 */
#include "terraintool/WaterTextures.h"

#include "terraintool/WaterTextureBrowser.h"

#include "envlib/ProductLists.h"
#include "support/ScriptedDesktop.h"
#include "support/TempDirTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace terraintool;

// Defaults make a water landclass entry; every entry shares one reference name, written in lower
// case so the upper-casing can be seen.
envlib::TerrainEntry entry(std::string desc, std::string guid, std::string textType = "LANDCLASS",
                           std::string water = "Yes")
{
    envlib::TerrainEntry e;
    e.Desc = std::move(desc);
    e.Guid = std::move(guid);
    e.ReferenceName = "ocean_sea_large_lake_0";
    e.TextType = std::move(textType);
    e.Water = std::move(water);
    return e;
}

// Only exact "LANDCLASS" and "Yes" qualify, so "landclass" and "yes" are dropped. Order is kept,
// and the GUID and reference name come out upper-cased.
TEST(WaterTexturesTest, FeatureListHoldsLandclassWaterEntriesOnly)
{
    envlib::TerrainList list;
    list.Add(entry("Lake", "{a}"));
    list.Add(entry("Road", "{b}", "CUSTOM"));
    list.Add(entry("Dry", "{c}", "LANDCLASS", "No"));
    list.Add(entry("Lower", "{d}", "landclass"));
    list.Add(entry("Yes lower", "{e}", "LANDCLASS", "yes"));
    list.Add(entry("River", "{f}"));

    const std::vector<WaterFeature> features = BuildWaterFeatureList(list);
    ASSERT_EQ(features.size(), 2u);
    EXPECT_EQ(features[0].desc, "Lake");
    EXPECT_EQ(features[0].guid, "{A}");
    EXPECT_EQ(features[0].referenceName, "OCEAN_SEA_LARGE_LAKE_0");
    EXPECT_EQ(features[1].desc, "River");
}

// Each row gives the texture for wet, dry and hard winter.
TEST(WaterTexturesTest, SeasonalRulesTestTheDescriptionInOrder)
{
    struct Case
    {
        const char* desc;
        int wet;
        int dry;
        int winter;
    };
    // Small and medium waters freeze in hard winter, large lakes and rivers stay water, and
    // intermittent or flood descriptions dry to grassland. Lower-case rows holding a size word
    // still get the drying result.
    const Case cases[] = {
        {"Small Lake", kWaterTexture, kWaterTexture, kIceTexture},
        {"Medium Pond", kWaterTexture, kWaterTexture, kIceTexture},
        {"Large Lake", kWaterTexture, kWaterTexture, kWaterTexture},
        {"Small River", kWaterTexture, kWaterTexture, kWaterTexture},
        {"Intermittent Stream", kWaterTexture, kGrasslandTexture, kGrasslandTexture},
        {"Flood Plain", kWaterTexture, kGrasslandTexture, kGrasslandTexture},
        {"small intermittent pond", kWaterTexture, kGrasslandTexture, kGrasslandTexture},
        {"flooded small lake", kWaterTexture, kGrasslandTexture, kGrasslandTexture},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SeasonalTextureIndex(WaterSeason::Wet, c.desc), c.wet) << c.desc;
        EXPECT_EQ(SeasonalTextureIndex(WaterSeason::Dry, c.desc), c.dry) << c.desc;
        EXPECT_EQ(SeasonalTextureIndex(WaterSeason::HardWinter, c.desc), c.winter) << c.desc;
    }
}

class WaterTexturesFileTest : public testsupport::TempDirTest
{
protected:
    // The simulator folder is "FSX", and TERRAIN.CFG inside it is the only file these tests read
    // or write.
    std::string folder() const { return win("FSX"); }
    std::string cfg() const { return readFile("FSX/TERRAIN.CFG"); }

    testsupport::ScriptedDesktop desktop;
};

// Section 5 is skipped for lack of a Textures line, and 12 is taken even though its key is "guid"
// and its value differs in case from the entry's.
TEST_F(WaterTexturesFileTest, TheFirstSectionWithGuidAndTexturesIsReadAndWritten)
{
    // Section 5 has the Guid but no Textures; 12 and 900 both qualify.
    writeFile("FSX/TERRAIN.CFG", "[Texture.5]\r\nGuid={abc}\r\n"
                                 "[Texture.12]\r\nguid={ABC}\r\nTextures=ICE\r\n"
                                 "[Texture.900]\r\nGuid={ABC}\r\nTextures=LOW_SPARSE_GRASSLAND\r\n");
    envlib::TerrainList list;
    list.Add(entry("Pond", "{abc}"));
    list.Add(entry("Pond", "{other}")); // a second description addresses the first feature
    const std::vector<WaterFeature> features = BuildWaterFeatureList(list);

    // A description no feature has gives -1.
    EXPECT_EQ(LookUpAssignedTexture(folder(), features, "Pond"), kIceTexture);
    EXPECT_EQ(LookUpAssignedTexture(folder(), features, "Missing"), -1);

    ASSERT_TRUE(AssignWaterTexture(folder(), features, "Pond", kGrasslandTexture, desktop));
    // Section 12 changes to the new texture. 900 already held it, so this text cannot show whether
    // 900 was touched.
    EXPECT_EQ(cfg(), "[Texture.5]\r\nGuid={abc}\r\n"
                     "[Texture.12]\r\nguid={ABC}\r\nTextures=LOW_SPARSE_GRASSLAND\r\n"
                     "[Texture.900]\r\nGuid={ABC}\r\nTextures=LOW_SPARSE_GRASSLAND\r\n");
    EXPECT_EQ(LookUpAssignedTexture(folder(), features, "Pond"), kGrasslandTexture);
}

// Without TERRAIN.CFG a lookup gives -1 and both assignments still report success without creating
// the file.
TEST_F(WaterTexturesFileTest, CustomTexturesAndMissingFilesAreNotFound)
{
    envlib::TerrainList list;
    list.Add(entry("Pond", "{abc}"));
    const std::vector<WaterFeature> features = BuildWaterFeatureList(list);

    EXPECT_EQ(LookUpAssignedTexture(folder(), features, "Pond"), -1);
    EXPECT_TRUE(AssignWaterTexture(folder(), features, "Pond", kIceTexture, desktop));
    EXPECT_TRUE(AssignSeasonalTextures(folder(), features, WaterSeason::Wet, desktop));
    EXPECT_FALSE(exists("FSX/TERRAIN.CFG")) << "no TERRAIN.CFG is made";

    // QVCUSTOM.BMP is no entry of the texture table, and section 1999 lies outside the sections
    // searched while 1998 lies inside.
    writeFile("FSX/TERRAIN.CFG", "[Texture.1998]\r\nGuid={ABC}\r\nTextures=QVCUSTOM.BMP\r\n"
                                 "[Texture.1999]\r\nGuid={XYZ}\r\nTextures=ICE\r\n");
    list.Add(entry("Beyond", "{xyz}"));
    const std::vector<WaterFeature> two = BuildWaterFeatureList(list);
    EXPECT_EQ(LookUpAssignedTexture(folder(), two, "Pond"), -1) << "a custom texture is none of the table";
    EXPECT_EQ(LookUpAssignedTexture(folder(), two, "Beyond"), -1) << "section 1999 is not searched";

    ASSERT_TRUE(AssignWaterTexture(folder(), two, "Pond", kIceTexture, desktop));
    EXPECT_EQ(LookUpAssignedTexture(folder(), two, "Pond"), kIceTexture);
    // None of these cases, the missing file included, puts up a message.
    EXPECT_TRUE(desktop.messages().empty());
}

// Six features each get their hard-winter texture in one pass. The LF-only line endings and the
// [General] section come back unchanged.
TEST_F(WaterTexturesFileTest, HardWinterAssignsEveryFeatureInOneReplace)
{
    const char* descs[] = {"Small Lake",  "Medium Pond",         "Large Lake",
                           "Small River", "Intermittent Stream", "Flood Plain"};
    envlib::TerrainList list;
    std::string bytes = "[General]\nDefaultTextureCount=6\n";
    for (int i = 0; i < 6; ++i) {
        const std::string guid = "{G" + std::to_string(i) + "}";
        list.Add(entry(descs[i], guid));
        bytes +=
            "[Texture." + std::to_string(400 + i) + "]\nGuid=" + guid + "\nTextures=OCEAN_SEA_LARGE_LAKE_0\n";
    }
    writeFile("FSX/TERRAIN.CFG", bytes);

    ASSERT_TRUE(
        AssignSeasonalTextures(folder(), BuildWaterFeatureList(list), WaterSeason::HardWinter, desktop));
    const char* expected[] = {"ICE",
                              "ICE",
                              "OCEAN_SEA_LARGE_LAKE_0",
                              "OCEAN_SEA_LARGE_LAKE_0",
                              "LOW_SPARSE_GRASSLAND",
                              "LOW_SPARSE_GRASSLAND"};
    std::string want = "[General]\nDefaultTextureCount=6\n";
    for (int i = 0; i < 6; ++i)
        want += "[Texture." + std::to_string(400 + i) + "]\nGuid={G" + std::to_string(i) +
                "}\nTextures=" + expected[i] + "\n";
    EXPECT_EQ(cfg(), want);
}

TEST_F(WaterTexturesFileTest, ASeasonalAssignmentWritesFeaturesDescribedAlikeToTheFirstOfThem)
{
    writeFile("FSX/TERRAIN.CFG", "[Texture.400]\r\nGuid={A}\r\nTextures=OCEAN_SEA_LARGE_LAKE_0\r\n"
                                 "[Texture.401]\r\nGuid={B}\r\nTextures=OCEAN_SEA_LARGE_LAKE_0\r\n"
                                 "[Texture.402]\r\nGuid={C}\r\nTextures=OCEAN_SEA_LARGE_LAKE_0\r\n");
    envlib::TerrainList list;
    list.Add(entry("Small Lake", "{missing}"));
    list.Add(entry("Small Lake", "{A}"));
    list.Add(entry("Medium Lake", "{B}"));
    list.Add(entry("Medium Lake", "{C}"));

    ASSERT_TRUE(
        AssignSeasonalTextures(folder(), BuildWaterFeatureList(list), WaterSeason::HardWinter, desktop));
    // The first "Small Lake" has no section, so neither has the second; the second "Medium Lake"
    // writes to the first's section again.
    EXPECT_EQ(cfg(), "[Texture.400]\r\nGuid={A}\r\nTextures=OCEAN_SEA_LARGE_LAKE_0\r\n"
                     "[Texture.401]\r\nGuid={B}\r\nTextures=ICE\r\n"
                     "[Texture.402]\r\nGuid={C}\r\nTextures=OCEAN_SEA_LARGE_LAKE_0\r\n");
}

// Browsing: the override starts on the list's last water feature, looks up a feature's assigned
// texture, steps one row at a time and stops at both ends, jumps by display name; an assignment
// writes the shown texture and makes it the assigned one.
TEST_F(WaterTexturesFileTest, BrowserStepsWithinTheTableAndAssignsTheShownTexture)
{
    // Section 4 holds a custom texture, so Lake has no table row.
    writeFile("FSX/TERRAIN.CFG", "[Texture.3]\r\nGuid={ABC}\r\nTextures=LOW_SPARSE_GRASSLAND\r\n"
                                 "[Texture.4]\r\nGuid={DEF}\r\nTextures=QVCUSTOM.BMP\r\n");
    envlib::TerrainList list;
    list.Add(entry("Pond", "{abc}"));
    list.Add(entry("Road", "{xyz}", "CUSTOM"));
    list.Add(entry("Lake", "{def}"));
    WaterTextureBrowser browser(folder());
    browser.Open(list);
    // The custom Road entry is left out, and the browser starts on the last water feature, Lake.
    EXPECT_EQ(browser.FeatureDescs(), (std::vector<std::string>{"Pond", "Lake"}));
    EXPECT_EQ(browser.Current(), "Lake");
    // A failed Select still moves the display to row 0, and Previous at row 0 is refused and stays
    // there.
    EXPECT_FALSE(browser.Select("Lake")) << "a custom texture is none of the table";
    EXPECT_EQ(browser.Displayed(), 0);
    EXPECT_FALSE(browser.Previous());
    EXPECT_EQ(browser.Displayed(), 0);

    ASSERT_TRUE(browser.Select("Pond"));
    EXPECT_EQ(browser.Displayed(), kGrasslandTexture);
    EXPECT_EQ(browser.Assigned(), kGrasslandTexture);
    // The picture path joins the given base folder, "LCImages" and the row's image file name.
    EXPECT_EQ(browser.DisplayedPicture("C:\\QV"), "C:\\QV\\LCImages\\FSX002LowSparseGrassland.jpg");
    ASSERT_TRUE(browser.Previous());
    EXPECT_EQ(browser.DisplayedTexture().display, "Water");
    EXPECT_EQ(browser.AssignedTexture().display, "Low Sparse Grassland") << "browsing assigns nothing";

    // ShowByName jumps to a row by display name; at the last row Next is refused, and an unknown
    // name leaves the display where it was.
    const int last = static_cast<int>(LandclassTextureTable().size()) - 1;
    ASSERT_TRUE(browser.ShowByName(LandclassTextureTable().back().display));
    EXPECT_EQ(browser.Displayed(), last);
    EXPECT_FALSE(browser.Next());
    EXPECT_EQ(browser.Displayed(), last);
    EXPECT_FALSE(browser.ShowByName("No Such Texture"));
    EXPECT_EQ(browser.Displayed(), last);

    // A description no feature has gets nothing written, yet the shown texture counts as assigned.
    const std::string before = cfg();
    // Current becomes "Missing" and Assigned takes the shown row, even though the file is
    // unchanged.
    EXPECT_TRUE(browser.Assign("Missing", desktop));
    EXPECT_EQ(browser.Current(), "Missing");
    EXPECT_EQ(browser.Assigned(), last);
    EXPECT_EQ(cfg(), before);

    ASSERT_TRUE(browser.ShowByName("Water"));
    // Assigning Pond writes the shown Water row's texture into section 3 and leaves section 4
    // alone.
    ASSERT_TRUE(browser.Assign("Pond", desktop));
    EXPECT_EQ(browser.Assigned(), kWaterTexture);
    EXPECT_EQ(cfg(), "[Texture.3]\r\nGuid={ABC}\r\nTextures=OCEAN_SEA_LARGE_LAKE_0\r\n"
                     "[Texture.4]\r\nGuid={DEF}\r\nTextures=QVCUSTOM.BMP\r\n");

    // Opening again starts over from the first row.
    browser.Next();
    // Open resets both the displayed and the assigned row to 0, whatever the earlier Next did.
    browser.Open(list);
    EXPECT_EQ(browser.Displayed(), 0);
    EXPECT_EQ(browser.Assigned(), 0);
    EXPECT_TRUE(desktop.messages().empty());
}

} // namespace
