/*
 * Checks how stored PRODUCT.INI values choose the resolution and tint buttons, and how
 * ChangeTextureResolution and ChangeWaterTint copy files from the application folder into the
 * simulator folder. The fixture builds both folders. progress() collects the range and position
 * calls, and ScriptedDesktop records messages, pauses and busy depth. Together these show the
 * rules the copies follow: files with the same name are overwritten and others are left alone.
 * Entries that cannot be copied are reported one by one and the rest still follow. The choice is
 * written to PRODUCT.INI only after every file was replaced; when that write fails, the error is
 * shown after the success message.
 */
#include "platform/ProfileString.h"
#include "support/ScriptedDesktop.h"
#include "support/TempDirTest.h"
#include "terraintool/TextureResolution.h"
#include "terraintool/WaterTint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using namespace terraintool;

namespace {

// An application folder "app" with its PRODUCT.INI and a simulator folder "sim"; the progress
// callbacks and the desktop record what the copy showed.
class TextureCopyTest : public testsupport::TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // app and sim are the folder paths as the code under test receives them; expected messages
        // join them with backslashes.
        app = win("app");
        sim = win("sim");
        // A setting the copy records is appended after this existing line, as later expectations
        // of the whole file show.
        writeFile("app/PRODUCT.INI", "[Settings]\r\nPath=C:\\FSX\r\n");
        // Both target folders exist beforehand: WORLD/TEXTURE for resolutions and ZoVe/SCENERY for
        // tints.
        std::filesystem::create_directories(host("sim/SCENERY/WORLD/TEXTURE"));
        std::filesystem::create_directories(host("sim/SCENERY/ZoVe/SCENERY"));
    }

    envlib::Progress progress()
    {
        // The first callback receives the bar's range, the second each new position; both only
        // append, so the order of calls is kept.
        return {[this](int low, int high) { ranges.emplace_back(low, high); },
                [this](int position) { positions.push_back(position); }};
    }

    // Files "t00.dds" ... of `count`, holding "<tag>-<n>".
    void fillFolder(const std::string& rel, int count, const std::string& tag)
    {
        for (int i = 0; i < count; ++i) {
            // Pads numbers below 10 with a zero: i = 7 gives "t07.dds" holding "<tag>-07".
            const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
            writeFile(rel + "/t" + n + ".dds", tag + "-" + n);
        }
    }

    std::string setting(const char* key)
    {
        // Reads with "absent" as the default, so a missing key compares as "absent" rather than
        // empty.
        return platform::readProfileString(app + "\\PRODUCT.INI", "Settings", key, "absent", 79);
    }

    std::string app;
    std::string sim;
    testsupport::ScriptedDesktop desktop;
    std::vector<std::pair<int, int>> ranges;
    std::vector<int> positions;
};

// Maps a stored value to a resolution button index and a tint number.
TEST_F(TextureCopyTest, StoredValuesChooseTheButtons)
{
    struct Case
    {
        const char* stored; // nullptr: no key
        int resolution;
        int tint;
    } cases[] = {
        {nullptr, 0, 0}, {"1024", 0, 1024}, {"512", 1, 512}, {"256", 2, 256}, {"2", 2, 2},
        {"", 2, 0},      {"abc", 2, 0},     {" 3x", 2, 3},   {"-1", 2, -1},
    };
    for (const Case& c : cases) {
        std::string ini = "[Settings]\r\n";
        if (c.stored)
            ini += std::string("DefaultTextureRes=") + c.stored + "\r\nDefaultWaterTextures=" + c.stored +
                   "\r\n";
        writeFile("app/PRODUCT.INI", ini);
        EXPECT_EQ(ReadTextureResolution(app), c.resolution) << (c.stored ? c.stored : "(none)");
        EXPECT_EQ(ReadWaterTint(app), c.tint) << (c.stored ? c.stored : "(none)");
    }
    // Index 1 names BGL2, and -1 and 9 both fall back to BGL4.
    EXPECT_EQ(WaterTintFolder(1), "BGL\\BGL2");
    EXPECT_EQ(WaterTintFolder(-1), "BGL\\BGL4");
    EXPECT_EQ(WaterTintFolder(9), "BGL\\BGL4");
}

TEST_F(TextureCopyTest, LowestResolutionOverwritesSameNamesLeavesOthersAndRecordsTheChoice)
{
    writeFile("app/TEXTURE/LOW/a.dds", "low-a");
    writeFile("app/TEXTURE/LOW/B.DDS", "low-b");
    writeFile("app/TEXTURE/LOW/.hidden", "not a texture");
    writeFile("app/TEXTURE/HIGH/a.dds", "high-a");
    writeFile("sim/SCENERY/WORLD/TEXTURE/a.dds", "old-a");
    writeFile("sim/SCENERY/WORLD/TEXTURE/keep.dds", "keep");

    EXPECT_EQ(ChangeTextureResolution(app, sim, 2, desktop, progress()), 0);

    EXPECT_EQ(readFile("sim/SCENERY/WORLD/TEXTURE/a.dds"), "low-a");
    EXPECT_EQ(readFile("sim/SCENERY/WORLD/TEXTURE/B.DDS"), "low-b");
    EXPECT_EQ(readFile("sim/SCENERY/WORLD/TEXTURE/keep.dds"), "keep");
    EXPECT_FALSE(exists("sim/SCENERY/WORLD/TEXTURE/.hidden"));
    EXPECT_EQ(readFile("app/PRODUCT.INI"), "[Settings]\r\nPath=C:\\FSX\r\nDefaultTextureRes=256\r\n");
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].text, "Textures have been updated with new resolution versions !");
    EXPECT_EQ(desktop.messages()[0].title, "Info");
    EXPECT_EQ(desktop.messages()[0].icon, platform::Icon::Exclamation);
    // Busy depth is back to zero, so each busy state the copy entered was left.
    EXPECT_EQ(desktop.busyDepth(), 0);
}

// With 25 files the range is 1..90. Files 10 and 20 move the bar and each pauses, 2 pauses for 20
// ms in all, and the bar then jumps to 90 at the end.
TEST_F(TextureCopyTest, ProgressMovesOnEveryTenthFileAndEndsFull)
{
    fillFolder("app/TEXTURE/MED", 25, "med");
    EXPECT_EQ(ChangeTextureResolution(app, sim, 1, desktop, progress()), 0);
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{1, 90}}));
    EXPECT_EQ(positions, (std::vector<int>{10, 20, 90}));
    EXPECT_EQ(desktop.pauses(), 2);
    EXPECT_EQ(desktop.pausedMs(), 20);
    EXPECT_EQ(readFile("sim/SCENERY/WORLD/TEXTURE/t24.dds"), "med-24");
    EXPECT_EQ(setting("DefaultTextureRes"), "512");
}

// A read-only target and a subfolder each get one warning naming the failing path, and c.dds is
// still copied. The summary counts 2, the return is -1 and the stored 512 is kept.
TEST_F(TextureCopyTest, UncopyableEntriesAreReportedOnceEachTheRestFollowsAndNoSuccessIsClaimed)
{
    writeFile("app/TEXTURE/HIGH/a.dds", "high-a");
    writeFile("app/TEXTURE/HIGH/b.dds", "high-b");
    writeFile("app/TEXTURE/HIGH/c.dds", "high-c");
    std::filesystem::create_directories(host("app/TEXTURE/HIGH/sub"));
    writeFile("sim/SCENERY/WORLD/TEXTURE/b.dds", "old-b");
    std::filesystem::permissions(host("sim/SCENERY/WORLD/TEXTURE/b.dds"), std::filesystem::perms::owner_read);

    writeFile("app/PRODUCT.INI", "[Settings]\r\nDefaultTextureRes=512\r\n");
    EXPECT_EQ(ChangeTextureResolution(app, sim, 0, desktop, progress()), -1);

    EXPECT_EQ(readFile("sim/SCENERY/WORLD/TEXTURE/a.dds"), "high-a");
    EXPECT_EQ(readFile("sim/SCENERY/WORLD/TEXTURE/b.dds"), "old-b");
    EXPECT_EQ(readFile("sim/SCENERY/WORLD/TEXTURE/c.dds"), "high-c");
    EXPECT_FALSE(exists("sim/SCENERY/WORLD/TEXTURE/sub"));
    const auto shown = desktop.messages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, "Error opening file " + sim + "\\SCENERY\\WORLD\\TEXTURE\\b.dds");
    EXPECT_EQ(shown[0].title, "Warning");
    EXPECT_EQ(shown[0].icon, platform::Icon::Error);
    EXPECT_EQ(shown[1].text, "Error opening file " + app + "\\TEXTURE\\HIGH\\sub");
    EXPECT_EQ(shown[1].title, "Warning");
    EXPECT_EQ(shown[2].text, "2 files could not be replaced.\n\nThe change is not complete and has not been "
                             "recorded; the previous choice is kept.");
    EXPECT_EQ(shown[2].icon, platform::Icon::Error);
    EXPECT_EQ(setting("DefaultTextureRes"), "512") << "the old choice stays";
    // No temporary of the refused copy is left beside the textures.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(host("sim/SCENERY/WORLD/TEXTURE")),
                            std::filesystem::directory_iterator()),
              3);
}

// With no MED folder the bar only reaches its end at 90, the success box still shows and 512 is
// still recorded.
TEST_F(TextureCopyTest, AMissingSourceFolderCopiesNothingButStillRecords)
{
    EXPECT_EQ(ChangeTextureResolution(app, sim, 1, desktop, progress()), 0);
    EXPECT_EQ(positions, std::vector<int>{90});
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].text, "Textures have been updated with new resolution versions !");
    EXPECT_EQ(setting("DefaultTextureRes"), "512");
}

// On a non-Windows host the backslash is part of the file name, so a name like this would reach
// outside the folder once the path is read as Windows-style.
TEST_F(TextureCopyTest, ANameThatWouldLeaveTheTargetFolderIsSkipped)
{
    // A host file name holding a Windows separator would name a file outside the folder.
    writeFile("app/TEXTURE/LOW/..\\escape.dds", "out");
    writeFile("app/TEXTURE/LOW/in.dds", "in");
    EXPECT_EQ(ChangeTextureResolution(app, sim, 2, desktop, progress()), 0);
    EXPECT_EQ(readFile("sim/SCENERY/WORLD/TEXTURE/in.dds"), "in");
    EXPECT_FALSE(exists("sim/SCENERY/WORLD/escape.dds"));
    EXPECT_FALSE(exists("sim/SCENERY/WORLD/TEXTURE/..\\escape.dds"));
    // The skipped name raises no warning; the only message is the success box.
    EXPECT_EQ(desktop.messages().size(), 1u);
}

// A read-only PRODUCT.INI fails only the recording. The copy has already happened and been
// announced, the second box names the file, and the result is -1.
TEST_F(TextureCopyTest, AChoiceThatCannotBeRecordedIsReportedAfterTheCopy)
{
    writeFile("app/TEXTURE/LOW/a.dds", "low-a");
    std::filesystem::permissions(host("app/PRODUCT.INI"), std::filesystem::perms::owner_read);
    EXPECT_EQ(ChangeTextureResolution(app, sim, 2, desktop, progress()), -1);
    EXPECT_EQ(readFile("sim/SCENERY/WORLD/TEXTURE/a.dds"), "low-a");
    const auto shown = desktop.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Textures have been updated with new resolution versions !");
    EXPECT_NE(shown[1].text.find(app + "\\PRODUCT.INI"), std::string::npos) << shown[1].text;
    EXPECT_EQ(shown[1].icon, platform::Icon::Error);
    EXPECT_EQ(readFile("app/PRODUCT.INI"), "[Settings]\r\nPath=C:\\FSX\r\n");
}

// Tint 1 copies BGL/BGL2 into ZoVe/SCENERY, and BGL3 is left unread.
TEST_F(TextureCopyTest, TintCopiesItsFolderIntoTheWaterclassFolderAndStoresTheIndex)
{
    fillFolder("app/BGL/BGL2", 7, "algae");
    fillFolder("app/BGL/BGL3", 7, "muddy");
    writeFile("sim/SCENERY/ZoVe/SCENERY/t00.dds", "old");
    writeFile("sim/SCENERY/ZoVe/SCENERY/other.bgl", "other");

    EXPECT_EQ(ChangeWaterTint(app, sim, 1, desktop, progress()), 0);

    EXPECT_EQ(readFile("sim/SCENERY/ZoVe/SCENERY/t00.dds"), "algae-00");
    EXPECT_EQ(readFile("sim/SCENERY/ZoVe/SCENERY/t06.dds"), "algae-06");
    EXPECT_EQ(readFile("sim/SCENERY/ZoVe/SCENERY/other.bgl"), "other");
    // For 7 files the range is 1..35 and the positions are 5 and then 7, with one pause between
    // them.
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{1, 35}}));
    EXPECT_EQ(positions, (std::vector<int>{5, 7}));
    EXPECT_EQ(desktop.pauses(), 1);
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].text, "Water textures have been changed !");
    EXPECT_EQ(desktop.messages()[0].title, "Info");
    EXPECT_EQ(desktop.messages()[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(readFile("app/PRODUCT.INI"), "[Settings]\r\nPath=C:\\FSX\r\nDefaultWaterTextures=1\r\n");
}

// Tint 2 reads BGL3. The read-only t01.dds is kept, and the singular "1 file" wording is used. The
// stored tint 1 stays because not every file was replaced.
TEST_F(TextureCopyTest, ATintWhoseFilesCannotAllBeReplacedIsNeitherAnnouncedNorRecorded)
{
    fillFolder("app/BGL/BGL3", 3, "muddy");
    writeFile("sim/SCENERY/ZoVe/SCENERY/t01.dds", "old");
    std::filesystem::permissions(host("sim/SCENERY/ZoVe/SCENERY/t01.dds"),
                                 std::filesystem::perms::owner_read);
    writeFile("app/PRODUCT.INI", "[Settings]\r\nDefaultWaterTextures=1\r\n");

    EXPECT_EQ(ChangeWaterTint(app, sim, 2, desktop, progress()), -1);

    EXPECT_EQ(readFile("sim/SCENERY/ZoVe/SCENERY/t00.dds"), "muddy-00");
    EXPECT_EQ(readFile("sim/SCENERY/ZoVe/SCENERY/t01.dds"), "old");
    const auto shown = desktop.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Error opening file " + sim + "\\SCENERY\\ZoVe\\SCENERY\\t01.dds");
    EXPECT_EQ(shown[1].text, "1 file could not be replaced.\n\nThe change is not complete and has not been "
                             "recorded; the previous choice is kept.");
    EXPECT_EQ(setting("DefaultWaterTextures"), "1");
}

// -1 falls to the last folder, BGL4, yet is stored unchanged as "-1" rather than as the folder's
// index.
TEST_F(TextureCopyTest, AnIndexOutsideTheTableTakesTheLastTintAndIsStoredAsItIs)
{
    fillFolder("app/BGL/BGL4", 2, "both");
    EXPECT_EQ(ChangeWaterTint(app, sim, -1, desktop, progress()), 0);
    EXPECT_EQ(readFile("sim/SCENERY/ZoVe/SCENERY/t01.dds"), "both-01");
    EXPECT_EQ(setting("DefaultWaterTextures"), "-1");
}

} // namespace
