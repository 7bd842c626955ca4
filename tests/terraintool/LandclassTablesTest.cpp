/*
 * Pins down the landclass tables: IsLandclassName accepts only exact, case-sensitive entry names,
 * fixed rows of LandclassEntryNames and LandclassTextureTable hold known strings, and every
 * texture row's texture is one of the landclass entry names.
 */
#include "terraintool/LandclassTables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using terraintool::IsLandclassName;
using terraintool::LandclassEntryNames;
using terraintool::LandclassTextureTable;

// Matching is exact. A lower-case copy, a trailing space and the empty string are all rejected, so
// callers must not trim or fold case before asking.
TEST(LandclassTablesTest, NamesMatchExactly)
{
    EXPECT_TRUE(IsLandclassName("OCEAN_SEA_LARGE_LAKE_0"));
    EXPECT_TRUE(IsLandclassName("NON_MOUNTAIN_ROCK"));
    EXPECT_FALSE(IsLandclassName("ocean_sea_large_lake_0"));
    EXPECT_FALSE(IsLandclassName("OCEAN_SEA_LARGE_LAKE_0 "));
    EXPECT_FALSE(IsLandclassName(""));
}

// Rows are checked by position, so inserting, removing or reordering rows in either table breaks
// these expectations.
TEST(LandclassTablesTest, RowsTheDialogsReferToByIndex)
{
    EXPECT_EQ(LandclassEntryNames()[0], "OCEAN_SEA_LARGE_LAKE_0");
    EXPECT_EQ(LandclassEntryNames()[75], "OCEAN_SEA_LARGE_LAKE");
    EXPECT_EQ(LandclassEntryNames()[123], "NON_MOUNTAIN_ROCK");

    const auto& textures = LandclassTextureTable();
    EXPECT_EQ(textures[0].image, "FSX000OceanSeaLargeLake");
    EXPECT_EQ(textures[0].display, "Water");
    EXPECT_EQ(textures[0].texture, "OCEAN_SEA_LARGE_LAKE_0");
    EXPECT_EQ(textures[21].image, "FSX026SoutherDeciduousBroadleafForest");
    EXPECT_EQ(textures[21].display, "Southern Deciduous Broadleaf Forest");
    EXPECT_EQ(textures[35].image, "FSX043Savanna(Woods)");
    EXPECT_EQ(textures[35].display, "Savanna (Woods)");
    EXPECT_EQ(textures[35].texture, "SAVANNA_WOODS");
    EXPECT_EQ(textures[92].display, "NonMountain Rock");
}

TEST(LandclassTablesTest, EveryTextureIsALandclassEntryAndNamesAreUnique)
{
    std::set<std::string_view> names(LandclassEntryNames().begin(), LandclassEntryNames().end());
    EXPECT_EQ(names.size(), 124u);
    std::set<std::string_view> used;
    for (const auto& row : LandclassTextureTable()) {
        EXPECT_TRUE(IsLandclassName(row.texture)) << row.texture;
        used.insert(row.texture);
    }
    // With 124 distinct entry names and 31 of them never used by a texture row, the texture rows
    // name 93 distinct entries between them.
    EXPECT_EQ(names.size() - used.size(), 31u);
}
