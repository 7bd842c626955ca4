/*
 * Covers the list editor's rules. StoredTerrainEntry builds the entry to save from a form plus the
 * parsed shape and texture choices. TextureChoices reads TextureList.xml from a folder on every
 * call and filters its sets by feature class, or returns the landclass names. SamplePicturePath
 * maps a season file to a JPG under IMAGES. The remaining checks cover season-file lookup, folder
 * stripping and the active flag. The fixture tests write files into a temporary folder and pass
 * its backslash-joined path from win().
 */
#include "terraintool/ListEditorRules.h"

#include "terraintool/LandclassTables.h"

#include "support/TempDirTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using terraintool::ShapeChoice;
using terraintool::TextureKind;

// ShapeChoiceOf and TextureKindOf match case-sensitively, so "poly", "custom", empty and AREA all
// count as unknown. Color and Effect are cleared in every case, while Name is kept as given.
TEST(ListEditorRulesTest, StoredEntryTakesTheFormsChoices)
{
    struct Case
    {
        const char* shapeType; // as read from the file
        const char* textType;
        const char* storedShape;
        const char* storedText;
    };
    // A choice that shows as neither button is stored as the second of its group.
    for (const Case& c :
         {Case{"POLY", "CUSTOM", "POLY", "CUSTOM"}, Case{"LINE", "LANDCLASS", "LINE", "LANDCLASS"},
          Case{"poly", "custom", "LINE", "LANDCLASS"}, Case{"", "", "LINE", "LANDCLASS"},
          Case{"AREA", "CUSTOM", "LINE", "CUSTOM"}}) {
        envlib::TerrainEntry form;
        form.Name = "QV_Road";
        form.Color = "FF00FF";
        form.Effect = "Wave";
        form.ShapeType = c.shapeType;
        form.TextType = c.textType;
        const envlib::TerrainEntry stored = terraintool::StoredTerrainEntry(
            form, terraintool::ShapeChoiceOf(c.shapeType), terraintool::TextureKindOf(c.textType));
        EXPECT_EQ(stored.ShapeType, c.storedShape) << c.shapeType;
        EXPECT_EQ(stored.TextType, c.storedText) << c.textType;
        EXPECT_EQ(stored.Color, "");
        EXPECT_EQ(stored.Effect, "");
        EXPECT_EQ(stored.Name, "QV_Road");
    }
}

// Each test starts with two Roads sets and one Railroads set, in that file order, so filtering by
// class and keeping file order can both be seen.
class TextureChoicesTest : public testsupport::TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        writeFile(
            "TextureList.xml",
            "<TextureList>"
            "<Texture><ReferenceName>Asphalt</ReferenceName><FeatureClass>Roads</FeatureClass></Texture>"
            "<Texture><ReferenceName>Gravel</ReferenceName><FeatureClass>Railroads</FeatureClass></Texture>"
            "<Texture><ReferenceName>Concrete</ReferenceName><FeatureClass>Roads</FeatureClass></Texture>"
            "</TextureList>");
    }

    // Defaults to the Roads class, which yields Asphalt and Concrete in the order they appear in
    // the file.
    std::vector<std::string> choices(ShapeChoice shape, TextureKind kind, const char* featureClass = "Roads")
    {
        return terraintool::TextureChoices(win(), shape, kind, featureClass);
    }
};

TEST_F(TextureChoicesTest, OffersTheSetsOfTheClassOrTheLandclassNames)
{
    const std::vector<std::string> roads = {"Asphalt", "Concrete"};
    EXPECT_EQ(choices(ShapeChoice::Polyline, TextureKind::Custom), roads);
    EXPECT_EQ(choices(ShapeChoice::Polygon, TextureKind::Custom), roads);
    // ShapeChoice::None still gets the custom sets of the class, and the class name is compared
    // case-sensitively, so "roads" matches nothing.
    EXPECT_EQ(choices(ShapeChoice::None, TextureKind::Custom, "Railroads"),
              std::vector<std::string>{"Gravel"});
    EXPECT_TRUE(choices(ShapeChoice::Polygon, TextureKind::Custom, "roads").empty());

    const auto& landclass = terraintool::LandclassEntryNames();
    EXPECT_EQ(choices(ShapeChoice::Polygon, TextureKind::Landclass),
              std::vector<std::string>(landclass.begin(), landclass.end()));
    // The landclass names are offered only for a polygon; a polyline with Landclass, or any shape
    // with TextureKind::None, gets an empty list.
    EXPECT_TRUE(choices(ShapeChoice::Polyline, TextureKind::Landclass).empty());
    EXPECT_TRUE(choices(ShapeChoice::Polygon, TextureKind::None).empty());
}

// Nothing is cached between calls: each call rereads the file, and a file that does not parse
// gives an empty list rather than an error.
TEST_F(TextureChoicesTest, ReadsTheSetsAnewEachTime)
{
    EXPECT_EQ(choices(ShapeChoice::Polyline, TextureKind::Custom, "Coastlines"), std::vector<std::string>{});
    writeFile("TextureList.xml", "<TextureList><Texture><ReferenceName>Sand</ReferenceName>"
                                 "<FeatureClass>Coastlines</FeatureClass></Texture></TextureList>");
    EXPECT_EQ(choices(ShapeChoice::Polyline, TextureKind::Custom, "Coastlines"),
              std::vector<std::string>{"Sand"});
    writeFile("TextureList.xml", "<TextureList><Texture>");
    EXPECT_TRUE(choices(ShapeChoice::Polyline, TextureKind::Custom, "Coastlines").empty());
}

class SamplePictureTest : public testsupport::TempDirTest
{
};

TEST_F(SamplePictureTest, SeasonFileNamesItsSamplePicture)
{
    writeFile("IMAGES/QVASPHALT_SU.JPG", "jpeg");
    writeFile("IMAGES/NoImage.JPG", "jpeg");
    writeFile("secret.JPG", "jpeg");
    const std::string sample = win() + "\\IMAGES\\QVASPHALT_SU.JPG";
    const std::string noImage = win() + "\\IMAGES\\NoImage.JPG";

    struct Case
    {
        const char* seasonFile;
        std::string expected;
    };
    for (const Case& c :
         {Case{"QVASPHALT_SU.BMP", sample}, Case{"qvasphalt_su.bmp", win() + "\\IMAGES\\qvasphalt_su.JPG"},
          Case{"QVASPHALT_SU", noImage}, Case{"MISSING.BMP", noImage}, Case{"", noImage},
          Case{".BMP", noImage}, Case{"..\\secret.bmp", noImage}})
        EXPECT_EQ(terraintool::SamplePicturePath(win(), c.seasonFile), c.expected) << c.seasonFile;
}

TEST(ListEditorRulesTest, SeasonsAndSmallRules)
{
    // The six fields after the first five hold the season files, and SeasonFile must return them
    // in kSeasonNames order.
    const envlib::TextureSet set{"A", "Roads", "", "", "", "w", "hw", "sp", "su", "fa", "ni", "1"};
    const std::vector<std::string> files = {"w", "hw", "sp", "su", "fa", "ni"};
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(terraintool::SeasonFile(set, terraintool::kSeasonNames[i]), files[i]);

    // Folders are stripped whether split by backslash or slash, and a bare or empty name comes
    // back as it was.
    EXPECT_EQ(terraintool::FileNameWithoutFolder("C:\\Textures\\road.bmp"), "road.bmp");
    EXPECT_EQ(terraintool::FileNameWithoutFolder("/home/u/road.bmp"), "road.bmp");
    EXPECT_EQ(terraintool::FileNameWithoutFolder("road.bmp"), "road.bmp");
    EXPECT_EQ(terraintool::FileNameWithoutFolder(""), "");

    // Only the exact text Yes counts as active; other case, padding, empty, No and 1 are all
    // inactive.
    EXPECT_TRUE(terraintool::IsInitiallyActive("Yes"));
    for (const char* active : {"yes", "YES", "Yes ", "", "No", "1"})
        EXPECT_FALSE(terraintool::IsInitiallyActive(active)) << active;
}

} // namespace
