/*
 * Checks the helpers that turn feature records into what the feature page shows. They put the
 * region into folder names, group visible features under class roots while filling a shared folder
 * list, find a record by name, scale a value onto the performance bar and choose a picture path.
 * Only the picture test needs files, and it uses a temporary directory.
 */
#include "terraintool/FeatureTree.h"

#include "support/TempDirTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using envlib::FeatureRecord;
using terraintool::BuildFeatureTree;
using terraintool::FolderList;
using terraintool::SubstituteRegion;

namespace {

// Builds a record with name, class, visibility and folder set; every other field keeps its
// default.
FeatureRecord feature(std::string name, std::string featureClass, std::string visible, std::string folder)
{
    FeatureRecord r;
    r.FeatureName = std::move(name);
    r.FeatureClass = std::move(featureClass);
    r.Visible = std::move(visible);
    r.Folder = std::move(folder);
    return r;
}

struct RegionCase
{
    const char* folder;
    const char* region;
    const char* expected;
};

class SubstituteRegionTest : public ::testing::TestWithParam<RegionCase>
{
};

// Only the first lower-case xxx is replaced, by at most three region letters. EURO gives RdEURmain
// and E gives RdEmain. Upper-case XXX and a folder without xxx pass through unchanged, and xxx_xxx
// keeps its second placeholder.
TEST_P(SubstituteRegionTest, ReplacesTheFirstLowerCasePlaceholder)
{
    EXPECT_EQ(SubstituteRegion(GetParam().folder, GetParam().region), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SubstituteRegionTest,
    ::testing::Values(RegionCase{"Rdxxxmain", "EU", "RdEUmain"}, RegionCase{"Rdxxxmain", "USA", "RdUSAmain"},
                      RegionCase{"RdXXXmain", "EU", "RdXXXmain"}, RegionCase{"Rdxxxmain", "E", "RdEmain"},
                      RegionCase{"Rdxxxmain", "EURO", "RdEURmain"}, RegionCase{"xxx_xxx", "EU", "EU_xxx"},
                      RegionCase{"ZOVE", "EU", "ZOVE"}));

// Only a Visible value of exactly Yes shows, so Hidden Roads with yes and Rail with No stay out.
// Children are grouped by class root and sorted, so Motorways comes before Secondary Roads, and
// the same name under two classes appears under each root.
TEST(FeatureTreeTest, ShowsVisibleFeaturesOfKnownClassesSortedUnderTheirRoots)
{
    const std::vector<FeatureRecord> features = {
        feature("Secondary Roads", "Roads", "Yes", "Rdxxx"),
        feature("Hidden Roads", "Roads", "yes", "HiddenFolder"),
        feature("airport lights", "Night Lighting", "Yes", "Lights"),
        feature("Motorways", "Roads", "Yes", "Rdxxx"),
        feature("Lakes", "Water Bodies", "Yes", "Wbxxx"),
        feature("alpine meadows", "Landclass", "Yes", "Lc"),
        feature("Motorways", "Other Terrain Features", "Yes", "Other"),
        feature("Rail", "Railroads", "No", "Rr"),
    };
    // Filled as a side effect, in record order, with the region put into each folder.
    FolderList folders;

    const terraintool::FeatureTreeModel model = BuildFeatureTree(features, "EU", folders);

    EXPECT_EQ(model.children[0], (std::vector<std::string>{"Motorways", "Secondary Roads"}));
    EXPECT_TRUE(model.children[1].empty());
    EXPECT_EQ(model.children[2], (std::vector<std::string>{"Lakes"}));
    EXPECT_EQ(model.children[5], (std::vector<std::string>{"alpine meadows"}));
    EXPECT_EQ(model.children[6], (std::vector<std::string>{"Motorways"}));
    // The hidden list holds every visible name, night lighting included, sorted without regard to case.
    EXPECT_EQ(model.visibleNames, (std::vector<std::string>{"airport lights", "alpine meadows", "Lakes",
                                                            "Motorways", "Motorways", "Secondary Roads"}));
    // Every folder once, upper-cased, hidden features' folders included.
    EXPECT_EQ(folders.folders(),
              (std::vector<std::string>{"RDEU", "HIDDENFOLDER", "LIGHTS", "WBEU", "LC", "OTHER", "RR"}));
}

// Forty distinct folders plus folder7, which differs from Folder7 only in case. After two runs the
// list holds 40 entries ending with FOLDER39, so neither the case-different name nor the rerun
// adds anything.
TEST(FeatureTreeTest, FolderListGrowsPastThirtyAndNeverRepeatsAFolder)
{
    std::vector<FeatureRecord> features;
    for (int i = 0; i < 40; ++i)
        features.push_back(feature("F" + std::to_string(i), "Roads", "Yes", "Folder" + std::to_string(i)));
    features.push_back(feature("Again", "Roads", "Yes", "folder7"));
    FolderList folders;

    BuildFeatureTree(features, "EU", folders);
    BuildFeatureTree(features, "EU", folders); // a second start-up run

    ASSERT_EQ(folders.folders().size(), 40u);
    EXPECT_EQ(folders.folders()[39], "FOLDER39");
}

// The lookup is exact and case-sensitive: the first of two Roads records wins, and roads finds
// nothing.
TEST(FeatureTreeTest, FindFeatureReturnsTheFirstRecordOfThatName)
{
    std::vector<FeatureRecord> features = {feature("Roads", "Roads", "Yes", "A"),
                                           feature("Roads", "Roads", "Yes", "B")};
    ASSERT_NE(terraintool::FindFeature(features, "Roads"), nullptr);
    EXPECT_EQ(terraintool::FindFeature(features, "Roads")->Folder, "A");
    EXPECT_EQ(terraintool::FindFeature(features, "roads"), nullptr);
}

// Leading spaces are skipped and the fraction dropped, then one is added and the result is kept
// within 0 to 49. So 10 gives 11 and 2.9 gives 3, while high gives 1. 75 would give 76 and ends at
// 49, -7 would give -6 and ends at 0, and an oversized number also ends at 49.
TEST(FeatureTreeTest, PerformanceBarIsTheIntegerValuePlusOneWithinTheBar)
{
    EXPECT_EQ(terraintool::PerformanceBarPosition("10"), 11);
    EXPECT_EQ(terraintool::PerformanceBarPosition("75"), 49);
    EXPECT_EQ(terraintool::PerformanceBarPosition("  2.9"), 3);
    EXPECT_EQ(terraintool::PerformanceBarPosition("high"), 1);
    EXPECT_EQ(terraintool::PerformanceBarPosition("-7"), 0);
    EXPECT_EQ(terraintool::PerformanceBarPosition("99999999999999"), 49);
}

class FeaturePictureTest : public testsupport::TempDirTest
{
};

TEST_F(FeaturePictureTest, OwnPictureInsideTheProgramsFolderOrTheNotAvailableOne)
{
    writeFile("Product/IMAGES/ROADS.JPG", "j");
    writeFile("outside.jpg", "j");
    const std::string app = win("Product");
    const std::string notAvailable = app + "\\IMAGES\\NOTAVAIL.JPG";
    const std::pair<std::string, std::string> cases[] = {
        {"IMAGES\\ROADS.JPG", app + "\\IMAGES\\ROADS.JPG"},
        {"IMAGES\\NONE.JPG", notAvailable},
        {"", notAvailable},
        {"..\\outside.jpg", notAvailable},
        {win("outside.jpg"), notAvailable},
    };
    for (const auto& [image, shown] : cases)
        EXPECT_EQ(terraintool::FeaturePicturePath(app, image), shown) << image;
}

} // namespace
