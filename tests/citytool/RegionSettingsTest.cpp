/*
 * Tests the region settings commands. ApplyTreeSeason copies the chosen season's tree bitmap from
 * the tool's TEXTURE folder into the region and records the season code in the region's
 * Season.ini. ApplyBuildingTextures copies the HighRes or LowRes texture set into the region's
 * Texture folder and records HighRes. When the platform is exactly "FSX", it also rewrites
 * TEXTURE_MAX_LOAD in FSX.CFG. The fixture seeds one bitmap per entry of kSeasons and a Season.ini
 * set to Wi with HighRes=0, so each test can see which keys changed. The last test kills the
 * building-texture command before each file step and checks that ticking the box again ends where
 * an uninterrupted run ends.
 */
#include "CityFixture.h"

#include "citytool/RegionSettings.h"
#include "support/KillHarness.h"

#include <gtest/gtest.h>

#include <string>

using namespace citytool;

namespace {

// It starts as "old tree" so a test can tell whether a copy reached it.
constexpr const char* kTreeTarget = "FSX/Scenery/TamberlinMetro/TEXTURE/KR_Tree.bmp";

class RegionSettingsTest : public CityFixture
{
protected:
    void SetUp() override
    {
        CityFixture::SetUp();
        // Each source is named KR_Tree plus the season code and holds that code, so the copied
        // bytes show which season was picked.
        for (const SeasonInfo& s : kSeasons)
            writeFile("App/TEXTURE/KR_Tree" + std::string(s.code) + ".bmp", "tree " + std::string(s.code));
        writeFile(kTreeTarget, "old tree");
        writeFile(regionFile("Metro", "Season.ini"), "[Settings]\r\nSeason=Wi\r\nHighRes=0\r\n");
        doc().region = "Metro";
    }
};

TEST_F(RegionSettingsTest, TreeSeasonCopiesTheSeasonsBitmapFromTheToolsFolderAndRecordsItsCode)
{
    // Only Season changes, from Wi to Fa. The other keys, their order and the \r\n endings are
    // kept. The success box has an empty title and the exclamation icon.
    EXPECT_EQ(ApplyTreeSeason(doc(), SeasonIndex("Fa"), m_desktop), 0);

    EXPECT_EQ(readFile(kTreeTarget), "tree Fa");
    EXPECT_EQ(readFile(regionFile("Metro", "Season.ini")), "[Settings]\r\nSeason=Fa\r\nHighRes=0\r\n");
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text, "Seasonal Tree Textures Changed !");
    EXPECT_EQ(m_desktop.messages()[0].title, "");
    EXPECT_EQ(m_desktop.messages()[0].icon, platform::Icon::Exclamation);
}

TEST_F(RegionSettingsTest, AFailedTreeCopyIsReportedInsteadOfTheSuccessButTheSeasonIsRecorded)
{
    // Recording the season and copying the bitmap are separate steps. Here Hw is recorded although
    // its bitmap is gone, and the error replaces the success message and names the missing source,
    // not the target.
    std::filesystem::remove(host("App/TEXTURE/KR_TreeHw.bmp"));

    EXPECT_EQ(ApplyTreeSeason(doc(), SeasonIndex("Hw"), m_desktop), -1);

    EXPECT_EQ(readFile(kTreeTarget), "old tree");
    EXPECT_EQ(readFile(regionFile("Metro", "Season.ini")), "[Settings]\r\nSeason=Hw\r\nHighRes=0\r\n");
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text, "Error opening file " + win("App") + "\\TEXTURE\\KR_TreeHw.bmp");
    EXPECT_EQ(m_desktop.messages()[0].icon, platform::Icon::Error);

    // No season chosen: there is nothing to copy, and an empty code is recorded.
    m_desktop.clear();
    // kNoSeason records an empty code, and the error text ends right after "Error opening file "
    // with no path.
    EXPECT_EQ(ApplyTreeSeason(doc(), kNoSeason, m_desktop), -1);
    EXPECT_EQ(readFile(kTreeTarget), "old tree");
    EXPECT_EQ(readFile(regionFile("Metro", "Season.ini")), "[Settings]\r\nSeason=\r\nHighRes=0\r\n");
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text, "Error opening file ");
}

// One building-texture case: the platform string, the box state and the starting FSX.CFG, then the
// expected Texture\a.dds, Season.ini and FSX.CFG afterwards. If warning is set, it is the single
// error message expected.
struct TexturesCase
{
    const char* name;
    const char* platform;
    bool highRes;
    const char* fsxCfg;
    const char* copied; // the contents of Texture\a.dds afterwards
    const char* seasonIni;
    const char* fsxCfgAfter;
    const char* warning; // nullptr: none
};

class BuildingTexturesTest : public RegionSettingsTest, public ::testing::WithParamInterface<TexturesCase>
{
};

// a.dds exists in both sets and b.dds only in HighRes, so b.dds shows up only for a high copy.
// keep.dds shows that files outside the set are left in place. busyDepth must be back at 0 once
// the command returns.
TEST_P(BuildingTexturesTest, CopiesTheSetRecordsItAndSetsTheTextureLimitOnFsxOnly)
{
    const TexturesCase& c = GetParam();
    writeFile(regionFile("Metro", "HighRes/a.dds"), "high a");
    writeFile(regionFile("Metro", "HighRes/b.dds"), "high b");
    writeFile(regionFile("Metro", "LowRes/a.dds"), "low a");
    writeFile("FSX/Scenery/TamberlinMetro/Texture/a.dds", "old a");
    writeFile("FSX/Scenery/TamberlinMetro/Texture/keep.dds", "kept");
    // Each case supplies its own FSX.CFG. The fixture does not write one.
    writeFile("AppData/FSX.CFG", c.fsxCfg);
    doc().info.Platform = c.platform;

    ApplyBuildingTextures(doc(), c.highRes, m_desktop);

    EXPECT_EQ(readFile("FSX/Scenery/TamberlinMetro/Texture/a.dds"), c.copied);
    EXPECT_EQ(exists("FSX/Scenery/TamberlinMetro/Texture/b.dds"), c.highRes);
    EXPECT_EQ(readFile("FSX/Scenery/TamberlinMetro/Texture/keep.dds"), "kept");
    EXPECT_EQ(readFile(regionFile("Metro", "Season.ini")), c.seasonIni);
    EXPECT_EQ(readFile("AppData/FSX.CFG"), c.fsxCfgAfter);
    if (c.warning) {
        ASSERT_EQ(m_desktop.messages().size(), 1u);
        EXPECT_EQ(m_desktop.messages()[0].text, c.warning);
        EXPECT_EQ(m_desktop.messages()[0].icon, platform::Icon::Error);
    } else {
        EXPECT_TRUE(m_desktop.shown().empty());
    }
    EXPECT_EQ(m_desktop.busyDepth(), 0);
}

// The high set needs a limit of 4096 and the low set 1024. kNoLimit lacks the key, and the file is
// then left byte for byte with one warning.
constexpr const char* kLimit1024 = "[Display]\r\nX=1\r\n[GRAPHICS]\r\nTEXTURE_MAX_LOAD=1024\r\n";
constexpr const char* kLimit4096 = "[Display]\r\nX=1\r\n[GRAPHICS]\r\nTEXTURE_MAX_LOAD=4096\r\n";
constexpr const char* kNoLimit = "[Display]\r\nX=1\r\n[GRAPHICS]\r\n";

// Only the exact upper-case "FSX" changes FSX.CFG. "PREPAR3D" and lower-case "fsx" still copy the
// set and record HighRes=1 but leave the limit at 1024.
INSTANTIATE_TEST_SUITE_P(
    Platforms, BuildingTexturesTest,
    ::testing::Values(TexturesCase{"FsxHigh", "FSX", true, kLimit1024, "high a",
                                   "[Settings]\r\nSeason=Wi\r\nHighRes=1\r\n", kLimit4096, nullptr},
                      TexturesCase{"FsxLow", "FSX", false, kLimit4096, "low a",
                                   "[Settings]\r\nSeason=Wi\r\nHighRes=0\r\n", kLimit1024, nullptr},
                      TexturesCase{"Prepar3dLeavesFsxCfg", "PREPAR3D", true, kLimit1024, "high a",
                                   "[Settings]\r\nSeason=Wi\r\nHighRes=1\r\n", kLimit1024, nullptr},
                      TexturesCase{"LowerCaseFsxIsAnotherPlatform", "fsx", true, kLimit1024, "high a",
                                   "[Settings]\r\nSeason=Wi\r\nHighRes=1\r\n", kLimit1024, nullptr},
                      TexturesCase{"FsxWithoutTheKeyWarns", "FSX", true, kNoLimit, "high a",
                                   "[Settings]\r\nSeason=Wi\r\nHighRes=1\r\n", kNoLimit,
                                   "Warning: TEXTURE_MAX_LOAD not found in FSX.CFG file."}),
    [](const auto& param) { return std::string(param.param.name); });

// A sub-folder inside the set is not copied. It yields -1 and one error naming its source path,
// while a.dds and z.dds around it are still copied and HighRes=1 is still recorded.
TEST_F(RegionSettingsTest, ASubFolderOfTheSetIsOneFailedCopyAndTheOthersGoOn)
{
    writeFile(regionFile("Metro", "HighRes/a.dds"), "high a");
    writeFile(regionFile("Metro", "HighRes/Sub/x.dds"), "nested");
    writeFile(regionFile("Metro", "HighRes/z.dds"), "high z");
    writeFile("FSX/Scenery/TamberlinMetro/Texture/keep.dds", "kept");
    // A non-FSX platform keeps FSX.CFG out of this test. No FSX.CFG exists here, so touching it
    // would add a second message.
    doc().info.Platform = "PREPAR3D";

    EXPECT_EQ(ApplyBuildingTextures(doc(), true, m_desktop), -1);

    EXPECT_EQ(readFile("FSX/Scenery/TamberlinMetro/Texture/a.dds"), "high a");
    EXPECT_EQ(readFile("FSX/Scenery/TamberlinMetro/Texture/z.dds"), "high z");
    EXPECT_FALSE(exists("FSX/Scenery/TamberlinMetro/Texture/Sub"));
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text, "Error opening file " + win(regionFile("Metro", "HighRes/Sub")));
    EXPECT_EQ(readFile(regionFile("Metro", "Season.ini")), "[Settings]\r\nSeason=Wi\r\nHighRes=1\r\n");
}

// Ticking the box as a user does, from what the region shows when chosen: stopped at any file
// step, the box comes back as it was and ticking it again ends where an uninterrupted run ends.
TEST_F(RegionSettingsTest, AKilledBuildingTextureChangeIsFinishedByTickingTheBoxAgain)
{
    // The region starts low (LowRes copied, limit 1024, HighRes=0), so the first tick switches to
    // the high set.
    writeFile(regionFile("Metro", "HighRes/a.dds"), "high a");
    writeFile(regionFile("Metro", "LowRes/a.dds"), "low a");
    writeFile("FSX/Scenery/TamberlinMetro/Texture/a.dds", "low a");
    writeFile("AppData/FSX.CFG", "[GRAPHICS]\r\nTEXTURE_MAX_LOAD=1024\r\n");
    // Each tick reads the box from Season.ini, as the control shows it when the region is chosen,
    // and applies the opposite. Each run gets a fresh desktop, so messages from a killed run do
    // not carry over.
    const auto tick = [&] {
        testsupport::ScriptedDesktop desktop;
        const bool shown = ReadSeasonSettings(doc().simulatorRoot(), "Metro", desktop).highRes;
        EXPECT_EQ(ApplyBuildingTextures(doc(), !shown, desktop), 0);
    };

    const testsupport::KillHarness harness(root());
    // A run with 0 completes. The tree it leaves is the reference every re-tick must match.
    ASSERT_EQ(harness.run(tick, 0), testsupport::KillHarness::Outcome::Completed);
    const testsupport::Tree after = testsupport::snapshotTree(root());
    EXPECT_EQ(after.at("AppData/FSX.CFG"), "[GRAPHICS]\r\nTEXTURE_MAX_LOAD=4096\r\n");
    using Outcome = testsupport::KillHarness::Outcome;
    // For a re-tick to match, a killed run must still read as low. If HighRes=1 were recorded
    // before the copies or the limit change finished, the re-tick would apply low instead.
    const int killed = harness.killBeforeEachStep(tick, [&](int step, Outcome outcome) {
        if (outcome == Outcome::Completed)
            return;
        ASSERT_EQ(outcome, Outcome::Killed) << "step " << step;
        ASSERT_EQ(harness.run(tick, 0), Outcome::Completed);
        EXPECT_EQ(testsupport::snapshotTree(root()), after) << "ticked again after step " << step;
    });
    // More than one kill shows the command has several file steps and that the harness stopped it
    // at each of them.
    EXPECT_GT(killed, 1);
}

} // namespace
