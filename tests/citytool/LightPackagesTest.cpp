/*
 * Tests the light-package list and its install. ParseLightPackages turns text into folder and
 * title pairs. ReadLightPackages loads that list from the tool folder's Lights/Light.txt and warns
 * when the file is absent. InstallLightPackage copies the chosen package's texture into the
 * region's Texture folder. The parse cases run as one value-parameterised suite over plain pairs.
 * The install cases use the city fixture, whose scripted desktop records each message box, so a
 * test can check its text, icon and count. Install returns 0 after a copy, 1 when there is nothing
 * to install, and -1 when the source is missing or the copy fails.
 */
#include "CityFixture.h"

#include "citytool/LightPackages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace citytool;

namespace {

using Packages = std::vector<std::pair<std::string, std::string>>; // folder, title

// Reduces each package to a (folder, title) pair so EXPECT_EQ can compare a whole list and print
// both sides on failure. Order is kept, so the comparison also checks that entries follow line
// order.
Packages asPairs(const std::vector<LightPackage>& packages)
{
    Packages pairs;
    for (const LightPackage& p : packages)
        pairs.emplace_back(p.folder, p.title);
    return pairs;
}

// The name becomes the test's suffix through the lambda passed to INSTANTIATE_TEST_SUITE_P, so it
// must be a valid identifier and unique in the suite.
struct ParseCase
{
    const char* name;
    std::string text;
    Packages packages;
};

class LightListParseTest : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(LightListParseTest, SplitsEachLineAtItsFirstComma)
{
    EXPECT_EQ(asPairs(ParseLightPackages(GetParam().text)), GetParam().packages);
}

// Worked sizes for the long cases: "F," plus 600 t's is 602 characters, so the first 510-character
// piece is F with 508 t's, and the remaining 92 t's become a title-only entry. The 1100-t line is
// 1102 characters, split as 510, 510 and 82, and G then starts afresh at its own line. Trailing
// spaces and tabs are dropped from titles, a lone \r stays inside its line, and folders holding
// .., a backslash or a colon are skipped.
INSTANTIATE_TEST_SUITE_P(
    Lines, LightListParseTest,
    ::testing::Values(
        ParseCase{"FolderAndTitle",
                  "Amber,Amber Taxi Lights\r\nBlue,Blue Lights \t\r\n",
                  {{"Amber", "Amber Taxi Lights"}, {"Blue", "Blue Lights"}}},
        ParseCase{"CommaFirstIsSkipped", ",Orphan\nGreen,Green\n", {{"Green", "Green"}}},
        ParseCase{"NoCommaIsATitleAlone", "Just a title\n", {{"", "Just a title"}}},
        ParseCase{"LaterCommasBelongToTheTitle", "Red,Red, bright\n", {{"Red", "Red, bright"}}},
        ParseCase{"LastLineWithoutBreak", "A,a\nB,b", {{"A", "a"}, {"B", "b"}}},
        ParseCase{"ALoneCarriageReturnStaysInItsLine", "A,x\ry\r\nB,b\r", {{"A", "x\ry"}, {"B", "b"}}},
        ParseCase{"UnsafeFoldersAreSkipped", "..,Up\nA\\B,Nested\nC:x,Drive\nOk,Ok\n", {{"Ok", "Ok"}}},
        ParseCase{"LongLinesAreReadIn510CharacterPieces",
                  "F," + std::string(600, 't') + "\n",
                  {{"F", std::string(508, 't')}, {"", std::string(92, 't')}}},
        ParseCase{"ALineOfThreePiecesEndsAtItsOwnBreak",
                  "F," + std::string(1100, 't') + "\nG,g\n",
                  {{"F", std::string(508, 't')},
                   {"", std::string(510, 't')},
                   {"", std::string(82, 't')},
                   {"G", "g"}}}),
    [](const auto& param) { return std::string(param.param.name); });

// With 300 lines, the count and the last folder P299 show the list is not capped at 256 entries.
TEST(LightListTest, HoldsMoreThan256Packages)
{
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "P" + std::to_string(i) + ",Title " + std::to_string(i) + "\r\n";

    const std::vector<LightPackage> packages = ParseLightPackages(text);

    ASSERT_EQ(packages.size(), 300u);
    EXPECT_EQ(packages.back().folder, "P299");
}

// Light.txt gives two folders the same title with Amber first, one line with no comma, and one
// folder (Gone) with no texture, so each install branch is picked by title alone. The target
// starts as "old" so a test can see whether it was overwritten.
class LightPackagesTest : public CityFixture
{
protected:
    static constexpr const char* kTarget = "FSX/Scenery/TamberlinMetro/Texture/KR_TAXILIGHT_LM.DDS";

    void SetUp() override
    {
        CityFixture::SetUp();
        writeFile("App/Lights/Light.txt", "Amber,Amber Taxi Lights\r\nTwin,Amber Taxi Lights\r\n"
                                          "Loose title\r\nGone,Missing Package\r\n");
        writeFile("App/Lights/Amber/KR_TAXILIGHT_LM.DDS", "amber");
        writeFile("App/Lights/Twin/KR_TAXILIGHT_LM.DDS", "twin");
        writeFile(kTarget, "old");
        doc().region = "Metro";
    }

    LightPlace place() { return {doc().appFolder(), doc().simulatorRoot(), doc().region}; }

    // A failed read yields an empty list rather than stopping the test.
    std::vector<LightPackage> packages()
    {
        auto read = ReadLightPackages(doc().appFolder(), m_desktop);
        return read ? *read : std::vector<LightPackage>{};
    }
};

TEST_F(LightPackagesTest, InstallCopiesThePackageOfTheFirstEntryWithTheChosenTitle)
{
    // Amber and Twin share this title, and the target ends up holding "amber", so the first
    // matching line wins.
    EXPECT_EQ(InstallLightPackage(place(), packages(), "Amber Taxi Lights", m_desktop), 0);

    EXPECT_EQ(readFile(kTarget), "amber");
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text, "Light texture has been installed !");
    EXPECT_EQ(m_desktop.messages()[0].icon, platform::Icon::Exclamation);
}

TEST_F(LightPackagesTest, NoChoiceOrAnEntryWithoutFolderInstallsNothing)
{
    // Both return 1 with no message box at all, and the target keeps "old".
    EXPECT_EQ(InstallLightPackage(place(), packages(), "", m_desktop), 1);
    EXPECT_EQ(InstallLightPackage(place(), packages(), "Loose title", m_desktop), 1);

    EXPECT_EQ(readFile(kTarget), "old");
    EXPECT_TRUE(m_desktop.shown().empty());
}

TEST_F(LightPackagesTest, AMissingTextureOrListIsReported)
{
    EXPECT_EQ(InstallLightPackage(place(), packages(), "Missing Package", m_desktop), -1);
    EXPECT_EQ(readFile(kTarget), "old");
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    // The message joins the tool folder and the package path with backslashes, as win() gives
    // them, whatever the host's separator.
    EXPECT_EQ(m_desktop.messages()[0].text,
              "Error: Cannot locate file ->" + win("App") + "\\Lights\\Gone\\KR_TAXILIGHT_LM.DDS");
    EXPECT_EQ(m_desktop.messages()[0].icon, platform::Icon::Error);

    m_desktop.clear();
    // After clear(), deleting the list makes the read return an empty optional and show exactly
    // one warning.
    std::filesystem::remove(host("App/Lights/Light.txt"));
    EXPECT_FALSE(ReadLightPackages(doc().appFolder(), m_desktop));
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text, "Warning: LIGHT.TXT file missing from LIGHTS folder !");
}

TEST_F(LightPackagesTest, AMissingRegionTextureFolderIsAFailedCopy)
{
    // The source is still there but the whole destination tree is gone. The copy does not create
    // it, and the error names the destination path.
    std::filesystem::remove_all(host("FSX/Scenery"));

    EXPECT_EQ(InstallLightPackage(place(), packages(), "Amber Taxi Lights", m_desktop), -1);

    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text,
              "Error opening file " + win("FSX") + "\\Scenery\\TamberlinMetro\\Texture\\KR_TAXILIGHT_LM.DDS");
}

} // namespace
