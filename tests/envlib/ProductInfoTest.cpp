/*
 * Checks how a product's PRODUCT.INI is read into ProductInfo. ReadProductInfo either returns 0
 * with every value kept exactly, or returns -1 after one error box that lists each missing key in
 * a fixed order and asks the desktop to exit with code 0. ReadProductInfoLenient keeps "Error"
 * defaults and shows no box. Also covered: replacing a leading ProgramData word from the
 * environment, cutting values to each reader's buffer, and which descriptor each write helper
 * changes.
 */
#include "envlib/ProductInfo.h"

#include "support/ScriptedDesktop.h"
#include "support/TempDirTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using envlib::ProductInfo;
using testsupport::ScopedEnv;
using testsupport::ScriptedDesktop;

// A descriptor defining all ten keys the strict read needs. The double space in Product and the
// text after the version number show that values are copied exactly.
const std::string kFullDescriptor =
    "[Settings]\r\n"
    "Path=C:\\Program Files\\Microsoft Games\\FSX\r\n"
    "Registry=Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0\r\n"
    "SceneryCfg=Microsoft\\FSX\\Scenery.CFG\r\n"
    "FsxCfg=Microsoft\\FSX\\fsx.CFG\r\n"
    "TerrainCfg=C:\\Program Files\\Microsoft Games\\FSX\r\n"
    "Exe=fsx.exe\r\n"
    "[Product]\r\n"
    "Platform=FSX\r\n"
    "Product=Quenvale  North\r\n"
    "Region=QVN\r\n"
    "Version=1.2 (build 7)\r\n";

class ProductInfoTest : public testsupport::TempDirTest
{
protected:
    // Fresh per test, so the shown boxes and the exit request belong to that test alone.
    ScriptedDesktop desktop;
    ProductInfo info;
};

TEST_F(ProductInfoTest, StrictReadOfACompleteDescriptorKeepsTheValuesExactly)
{
    writeFile("app/PRODUCT.INI", kFullDescriptor);

    // Success means 0 returned, no box shown and no exit requested.
    EXPECT_EQ(envlib::ReadProductInfo(win("app"), info, desktop), 0);

    EXPECT_TRUE(desktop.shown().empty());
    EXPECT_FALSE(desktop.exitCode().has_value());
    EXPECT_EQ(info.appFolder, win("app"));
    EXPECT_EQ(info.descriptorPath, win("app") + "\\PRODUCT.INI");
    EXPECT_EQ(info.Path, "C:\\Program Files\\Microsoft Games\\FSX");
    EXPECT_EQ(info.Registry, "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0");
    EXPECT_EQ(info.Platform, "FSX");
    EXPECT_EQ(info.Product, "Quenvale  North");
    EXPECT_EQ(info.Region, "QVN");
    EXPECT_EQ(info.SceneryCfg, "Microsoft\\FSX\\Scenery.CFG");
    EXPECT_EQ(info.FsxCfg, "Microsoft\\FSX\\fsx.CFG");
    EXPECT_EQ(info.TerrainCfg, "C:\\Program Files\\Microsoft Games\\FSX");
    EXPECT_EQ(info.Exe, "fsx.exe");
    EXPECT_EQ(info.Version, "1.2 (build 7)");
}

TEST_F(ProductInfoTest, StrictReadListsEveryMissingKeyInOrderAndEndsTheProgram)
{
    // Path and Version are left out. The box lists them in the reader's own key order rather than
    // file order, and the file is not touched.
    const std::string bytes = "[Settings]\r\n"
                              "Registry=R\r\nSceneryCfg=S\r\nFsxCfg=F\r\nTerrainCfg=T\r\nExe=fsx.exe\r\n"
                              "[Product]\r\nPlatform=FSX\r\nProduct=Q\r\nRegion=QVN\r\n";
    writeFile("app/PRODUCT.INI", bytes);

    EXPECT_EQ(envlib::ReadProductInfo(win("app"), info, desktop), -1);

    ASSERT_EQ(desktop.shown().size(), 1u);
    const ScriptedDesktop::Shown& box = desktop.shown()[0];
    EXPECT_EQ(box.text, "Severe Error(s) Found Below:\n\n"
                        "Expected 'Path' entry not defined in PRODUCT.INI\n"
                        "Expected 'Version' entry not defined in PRODUCT.INI\n"
                        "\nYour product installation may have been unsuccessful\nExiting Application");
    EXPECT_EQ(box.title, platform::kApplicationTitle);
    EXPECT_EQ(box.icon, platform::Icon::Error);
    EXPECT_FALSE(box.question);
    // The exit code 0 the desktop is asked for is separate from the -1 the read returns.
    EXPECT_EQ(desktop.exitCode(), 0);
    EXPECT_EQ(readFile("app/PRODUCT.INI"), bytes);
}

TEST_F(ProductInfoTest, StrictReadTreatsTheDefaultTextAsMissingButAnEmptyValueAsDefined)
{
    std::string bytes = kFullDescriptor;
    // 11 and 10 are the lengths of "Exe=fsx.exe" and "Region=QVN", so exactly those lines are
    // replaced.
    bytes.replace(bytes.find("Exe=fsx.exe"), 11, "Exe=undefined");
    bytes.replace(bytes.find("Region=QVN"), 10, "Region=");
    writeFile("app/PRODUCT.INI", bytes);

    // The literal default text "undefined" counts as missing, while an empty Region counts as
    // defined and is kept empty.
    EXPECT_EQ(envlib::ReadProductInfo(win("app"), info, desktop), -1);

    ASSERT_EQ(desktop.messages().size(), 1u);
    // Exe is the last missing key here, so its line is followed by the blank line that opens the
    // closing text.
    EXPECT_NE(desktop.messages()[0].text.find("Expected 'Exe' entry not defined in PRODUCT.INI\n\n"),
              std::string::npos);
    EXPECT_EQ(desktop.messages()[0].text.find("'Region'"), std::string::npos);
    EXPECT_EQ(info.Region, "");
}

TEST_F(ProductInfoTest, MissingDescriptorReportsAllTenKeys)
{
    // With no file at all every key is missing, and the read does not create the descriptor.
    EXPECT_EQ(envlib::ReadProductInfo(win("app"), info, desktop), -1);

    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].text, "Severe Error(s) Found Below:\n\n"
                                          "Expected 'Path' entry not defined in PRODUCT.INI\n"
                                          "Expected 'Registry' entry not defined in PRODUCT.INI\n"
                                          "Expected 'Platform' entry not defined in PRODUCT.INI\n"
                                          "Expected 'Product' entry not defined in PRODUCT.INI\n"
                                          "Expected 'Region' entry not defined in PRODUCT.INI\n"
                                          "Expected 'SceneryCfg' entry not defined in PRODUCT.INI\n"
                                          "Expected 'FsxCfg' entry not defined in PRODUCT.INI\n"
                                          "Expected 'TerrainCfg' entry not defined in PRODUCT.INI\n"
                                          "Expected 'Exe' entry not defined in PRODUCT.INI\n"
                                          "Expected 'Version' entry not defined in PRODUCT.INI\n"
                                          "\nYour product installation may have been unsuccessful\n"
                                          "Exiting Application");
    EXPECT_EQ(desktop.exitCode(), 0);
    EXPECT_FALSE(exists("app/PRODUCT.INI"));
}

TEST_F(ProductInfoTest, StrictReadCutsValuesToItsBuffer)
{
    std::string bytes = kFullDescriptor;
    // 21 is the length of "Version=1.2 (build 7)". A 600-character value comes back as 510
    // characters.
    bytes.replace(bytes.find("Version=1.2 (build 7)"), 21, "Version=" + std::string(600, 'v'));
    writeFile("app/PRODUCT.INI", bytes);

    EXPECT_EQ(envlib::ReadProductInfo(win("app"), info, desktop), 0);
    EXPECT_EQ(info.Version, std::string(510, 'v'));
}

// One ApplyProgramDataPrefix case: the value, the ProgramData variable, and the expected result.
struct PrefixCase
{
    const char* value;
    const char* programData; // nullptr: unset
    const char* expected;
};

class ProgramDataPrefixTest : public ::testing::TestWithParam<PrefixCase>
{
};

TEST_P(ProgramDataPrefixTest, RewritesTheLeadingWord)
{
    const PrefixCase& c = GetParam();
    ScopedEnv env("ProgramData", c.programData);
    // An unset variable falls back to the Wine prefix's registry: never the machine's own ~/.wine.
    ScopedEnv prefix("WINEPREFIX", "/nonexistent/wine-prefix");
    EXPECT_EQ(envlib::ApplyProgramDataPrefix(c.value), c.expected);
}

// Only a value starting with the exact word ProgramData, case-sensitive, has that word replaced by
// the variable. With the variable unset the word becomes empty, so ProgramData\Microsoft\FSX gives
// \Microsoft\FSX. A value already starting with a drive letter is left as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramDataPrefixTest,
    ::testing::Values(
        PrefixCase{"C:\\FSX", "C:\\ProgramData", "C:\\FSX"},
        PrefixCase{"ProgramData\\Microsoft\\FSX", "C:\\ProgramData", "C:\\ProgramData\\Microsoft\\FSX"},
        PrefixCase{"ProgramData\\Microsoft\\FSX", nullptr, "\\Microsoft\\FSX"},
        PrefixCase{"programdata\\Microsoft\\FSX", "C:\\ProgramData", "programdata\\Microsoft\\FSX"},
        // A full path through the data folder is already complete.
        PrefixCase{"C:\\ProgramData\\FSX", "D:\\PD", "C:\\ProgramData\\FSX"},
        PrefixCase{"ProgramData", "D:\\PD", "D:\\PD"}));

TEST_F(ProductInfoTest, StrictReadRewritesTerrainCfg)
{
    ScopedEnv env("ProgramData", "C:\\ProgramData");
    std::string bytes = kFullDescriptor;
    const std::string line = "TerrainCfg=C:\\Program Files\\Microsoft Games\\FSX";
    // The strict read applies the same rewrite to TerrainCfg, giving a full path under the
    // variable's folder.
    bytes.replace(bytes.find(line), line.size(), "TerrainCfg=ProgramData\\Lockheed Martin\\Prepar3D v2");
    writeFile("app/PRODUCT.INI", bytes);

    EXPECT_EQ(envlib::ReadProductInfo(win("app"), info, desktop), 0);
    EXPECT_EQ(info.TerrainCfg, "C:\\ProgramData\\Lockheed Martin\\Prepar3D v2");
}

TEST_F(ProductInfoTest, LenientReadOfAnEmptyDescriptorKeepsTheDefaults)
{
    // The lenient read opens Product.ini and accepts an empty file.
    writeFile("app/Product.ini", "");

    envlib::ReadProductInfoLenient(win("app"), info);

    EXPECT_TRUE(desktop.shown().empty());
    EXPECT_EQ(info.descriptorPath, win("app") + "\\Product.ini");
    EXPECT_EQ(info.Path, "Error");
    EXPECT_EQ(info.SceneryCfg, "Error");
    EXPECT_EQ(info.FsxCfg, "Error");
    EXPECT_EQ(info.Platform, "Error");
    // platformDisplay is Platform with one leading space, the default included.
    EXPECT_EQ(info.platformDisplay, " Error");
    EXPECT_EQ(info.Version, "Error");
    EXPECT_EQ(info.ShowMessage, "");
}

TEST_F(ProductInfoTest, LenientReadTakesValuesAsTheyAreAndCutsThemToItsBuffer)
{
    writeFile("app/Product.ini", "[Settings]\r\nPath=D:\\Sim\r\nShowMessage=N\r\nSceneryCfg=undefined\r\n"
                                 "[Product]\r\nPlatform=P3D\r\nVersion=" +
                                     std::string(520, '9') + "\r\n");

    // The lenient read keeps "undefined" as an ordinary value and cuts Version to 498 characters,
    // 12 fewer than the strict read's 510.
    envlib::ReadProductInfoLenient(win("app"), info);

    EXPECT_EQ(info.Path, "D:\\Sim");
    EXPECT_EQ(info.SceneryCfg, "undefined");
    EXPECT_EQ(info.platformDisplay, " P3D");
    EXPECT_EQ(info.ShowMessage, "N");
    EXPECT_EQ(info.Version, std::string(498, '9'));
}

TEST_F(ProductInfoTest, SettingsAreWrittenToTheDescriptorThatWasRead)
{
    writeFile("app/PRODUCT.INI", kFullDescriptor);
    ASSERT_EQ(envlib::ReadProductInfo(win("app"), info, desktop), 0);

    // Goes to the descriptorPath of the earlier read. The new key is appended at the end of
    // [Settings], before [Product], as a CR LF line.
    EXPECT_TRUE(envlib::WriteProductSetting(info, "Settings", "DefaultTextureRes", "512"));

    std::string expected = kFullDescriptor;
    expected.insert(expected.find("[Product]"), "DefaultTextureRes=512\r\n");
    EXPECT_EQ(readFile("app/PRODUCT.INI"), expected);
}

TEST_F(ProductInfoTest, DeclinedNoticeIsWrittenToThePlatformsDescriptor)
{
    writeFile("sim/Pellucid Software/Tamberlin/PRODUCT.INI", "[Settings]\r\nShowMessage=Y\r\nOther=1\r\n");

    // Given the simulator folder, this finds the city tool's descriptor below it and changes
    // ShowMessage in place, leaving the other keys and the line endings as they were.
    EXPECT_TRUE(envlib::WriteShowMessageDeclined(win("sim")));

    EXPECT_EQ(readFile("sim/Pellucid Software/Tamberlin/PRODUCT.INI"),
              "[Settings]\r\nShowMessage=N\r\nOther=1\r\n");
}

} // namespace
