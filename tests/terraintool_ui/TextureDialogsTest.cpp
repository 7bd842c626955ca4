/*
 * Tests for the texture-resolution, water-tint and airport dialogs on the demo installation. SetUp
 * starts the program, clears the messages start-up showed, and records how many dialogs start-up
 * ran. This lets messages() and dialogsRun() hold only what a test's commands produced. Each test
 * registers ui.onDialog handlers, fires a menu command with run, and then checks the messages
 * shown, bytes of copied files, and settings in PRODUCT.INI. setWaterclassActive renames files to
 * switch the waterclass feature, which the water-tint command checks before opening its dialog.
 */
#include "platform/FileSystem.h"
#include "platform/ProfileString.h"
#include "support/FileBytes.h"
#include "support/GuiHelpers.h"
#include "support/QvSetupTest.h"
#include "terraintool/Airports.h"
#include "terraintool/CCDoc.h"
#include "terraintool/TextureResolution.h"
#include "terraintool/WaterTint.h"
#include "terraintool/ui/CCApp.h"
#include "terraintool/ui/CCView.h"
#include "terraintool/ui/CMainFrame.h"
#include "terraintool/ui/DlgAP.h"
#include "terraintool/ui/DlgWater.h"
#include "terraintool/ui/Dlgres.h"

#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace {

using terraintool::DlgAP;
using terraintool::Dlgres;
using terraintool::DlgWater;
using testsupport::click;
using testsupport::ctl;

// QvSetup on the demo installation: textures in three resolutions, four water tints, and the
// repositioned airports KSEA, KPDX, KBFI (on) and KPAE (off).
class TextureDialogsTest : public testsupport::QvSetupTest
{
protected:
    void SetUp() override
    {
        QvSetupTest::SetUp();
        ASSERT_TRUE(startOnDemo());
        // Start-up messages are dropped here, so a test's message count starts at zero.
        ui.clearShown();
        m_startDialogs = ui.dialogsRun().size();
    }

    // The dialogs run since the start-up's own.
    std::vector<std::string> dialogsRun() const
    {
        // Returns only dialogs opened after SetUp, counted from the size recorded there.
        return {ui.dialogsRun().begin() + static_cast<std::ptrdiff_t>(m_startDialogs), ui.dialogsRun().end()};
    }

    // A failed trigger ends only this helper, as gtest fatal assertions do in subroutines. The
    // test continues, and its later checks report the consequences.
    void run(int command) { ASSERT_TRUE(testsupport::trigger(app->frame()->command(command))); }

    std::filesystem::path productIni() const { return demo.productFolder / "PRODUCT.INI"; }
    std::string setting(const char* key) const
    {
        // Reads the Settings section of the product's PRODUCT.INI. "absent" is returned when the
        // key is missing.
        return platform::readProfileString(demo.productFolderWin + "\\PRODUCT.INI", "Settings", key, "absent",
                                           79);
    }
    // Joins with a backslash, so rel is given in the program's own path form.
    std::string simFile(const std::string& rel) const { return demo.simFolder + "\\" + rel; }
    std::string bytesOf(const std::string& winPath) const
    {
        // "(none)" for an unreadable file still compares unequal to real contents.
        return platform::readFile(winPath).value_or("(none)");
    }

    // Every radio button of the dialog with whether it is checked, in id order.
    static std::vector<std::pair<QString, bool>> radios(QWidget* dialog, std::initializer_list<int> ids)
    {
        // Pairs follow the order of ids as passed, so each test lists them in the order its
        // expected vector uses.
        std::vector<std::pair<QString, bool>> states;
        for (int id : ids) {
            auto* button = ctl<QRadioButton>(dialog, id);
            states.emplace_back(button->text(), button->isChecked());
        }
        return states;
    }

private:
    std::size_t m_startDialogs = 0;

protected:
    // Switches the waterclass feature by renaming its files.
    void setWaterclassActive(bool active)
    {
        const std::string folder = simFile("SCENERY\\ZOVE\\SCENERY\\");
        // Activating renames WC*.XXX to .BGL, and deactivating does the reverse. findFiles returns
        // bare names, hence the folder prefix. If no file matches, nothing is renamed.
        for (const std::string& name : platform::findFiles(folder + (active ? "WC*.XXX" : "WC*.BGL"))) {
            std::string renamed = name;
            // Overwrites the last three characters, so "WC1.XXX" becomes "WC1.BGL".
            renamed.replace(renamed.size() - 3, 3, active ? "BGL" : "XXX");
            ASSERT_TRUE(platform::renameFile(folder + name, folder + renamed));
        }
    }
};

TEST_F(TextureDialogsTest, ResolutionDialogCopiesTheChosenSetAndRecordsIt)
{
    const std::string lowTexture = bytesOf(demo.productFolderWin + "\\TEXTURE\\LOW\\QVCU1U.BMP");
    // The low-resolution texture must differ from the installed one at the start. Otherwise the
    // equality checked after Modify would prove no copy.
    ASSERT_NE(lowTexture, bytesOf(simFile("SCENERY\\WORLD\\TEXTURE\\QVCU1U.BMP")));
    ui.onDialog<Dlgres>([&](Dlgres& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Change Resolution Of Active Texture Sets"));
        EXPECT_EQ(radios(&dialog, {Dlgres::Highest, Dlgres::Medium, Dlgres::Lowest}),
                  (std::vector<std::pair<QString, bool>>{{QStringLiteral("Highest (7/15 cm)"), true},
                                                         {QStringLiteral("Medium (30 cm)"), false},
                                                         {QStringLiteral("Lowest (60cm/1m)"), false}}));
        EXPECT_TRUE(ctl<QPushButton>(&dialog, Dlgres::Modify)->isDefault());

        // Help shows its text but leaves the dialog open. That text is the first of the two
        // messages checked below.
        EXPECT_TRUE(click(ctl<QPushButton>(&dialog, Dlgres::Help)));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(click(ctl<QRadioButton>(&dialog, Dlgres::Lowest)));
        EXPECT_TRUE(click(ctl<QPushButton>(&dialog, Dlgres::Modify)));
        // The progress bar is read after Modify returns, so 90 is its final value for this copy.
        EXPECT_EQ(ctl<QProgressBar>(&dialog, Dlgres::Progress)->value(), 90);
        EXPECT_EQ(dialog.result(), 1);
    });
    run(terraintool::CmdTextureResolution);

    EXPECT_EQ(dialogsRun(), std::vector<std::string>{"terraintool::Dlgres"});
    const auto shown = ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(
        shown[0].text,
        "Quenvale comes preset with very high, 1 meter, resolution textures for all it's features."
        "However, we have provided alternate texture sets at 2 and 5 meter resolutions also.\n\n"
        "You may be interested in switching to one of the lower-resolution texture sets for the folllowing "
        "reasons:\n\n"
        "(1) You have switched to a lower texture resolution setting in FSX for performance reasons.  The "
        "lower\n"
        "    resolution Quenvale textures will look better with lower resolution texture settings in FSX.\n\n"
        "(2) You are having performance-related problems.  Switching to a lower resolution texture set may "
        "help.\n"
        "    Since performance problems can result in blurry textures anyway, switching to a lower "
        "resolution texture\n"
        "    set can only benefit you until the system hardware and/or drivers can be upgraded.\n");
    // Fixes the first 96 characters on their own, where the first two sentences meet with nothing
    // between them.
    EXPECT_EQ(
        shown[0].text.substr(0, 96),
        "Quenvale comes preset with very high, 1 meter, resolution textures for all it's features.However");
    EXPECT_EQ(shown[0].title, "Texture Set Resolution");
    EXPECT_EQ(shown[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(shown[1].text, "Textures have been updated with new resolution versions !");
    EXPECT_EQ(bytesOf(simFile("SCENERY\\WORLD\\TEXTURE\\QVCU1U.BMP")), lowTexture);
    // Choosing Lowest records "256" in PRODUCT.INI.
    EXPECT_EQ(setting("DefaultTextureRes"), "256");
    EXPECT_EQ(ui.busyDepth(), 0);
}

TEST_F(TextureDialogsTest, ModifyIntoAReadOnlyTextureFolderClaimsNoSuccessAndKeepsTheChoice)
{
    std::filesystem::path target;
    // Paths are lowercased before matching, so the texture folder is found whatever case the demo
    // gave it. The last match wins if there are several.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(demo.prefix)) {
        std::string path = entry.path().generic_string();
        std::transform(path.begin(), path.end(), path.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (entry.is_directory() && path.ends_with("/scenery/world/texture"))
            target = entry.path();
    }
    ASSERT_FALSE(target.empty());
    const std::vector<std::string> names = platform::findFiles(demo.productFolderWin + "\\TEXTURE\\LOW\\*.*");
    // Names starting with '.' are left out of the count. The remaining count is both the number of
    // expected error messages and the number in the summary.
    const int files = static_cast<int>(
        std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.front() != '.'; }));
    ASSERT_GT(files, 1);
    const std::string before = setting("DefaultTextureRes");
    // Windows lets files into a read-only folder: its files are made read-only too.
    std::vector<std::filesystem::path> lockedFiles{target};
    for (const auto& entry : std::filesystem::directory_iterator(target))
        lockedFiles.push_back(entry.path());
    // Write permission is removed from the folder and from every file already in it. The same list
    // is restored after run, so the demo can still be changed or removed afterwards.
    for (const auto& locked : lockedFiles)
        std::filesystem::permissions(locked, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);

    ui.onDialog<Dlgres>([&](Dlgres& dialog) {
        EXPECT_TRUE(click(ctl<QRadioButton>(&dialog, Dlgres::Lowest)));
        EXPECT_TRUE(click(ctl<QPushButton>(&dialog, Dlgres::Modify)));
    });
    run(terraintool::CmdTextureResolution);
    for (const auto& locked : lockedFiles)
        std::filesystem::permissions(locked, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);

    const auto shown = ui.messages();
    // One error message per file, plus the closing summary.
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(files) + 1);
    for (int i = 0; i < files; ++i)
        EXPECT_EQ(shown[static_cast<std::size_t>(i)].text.rfind("Error opening file ", 0), 0u) << i;
    EXPECT_EQ(shown.back().text,
              std::to_string(files) +
                  " files could not be replaced.\n\nThe change is not complete and has not "
                  "been recorded; the previous choice is kept.");
    EXPECT_EQ(shown.back().icon, platform::Icon::Error);
    // The setting must keep its earlier value, because the copy did not complete.
    EXPECT_EQ(setting("DefaultTextureRes"), before);
}

TEST_F(TextureDialogsTest, CancelCopiesAndWritesNothing)
{
    // The dialogs open on the stored choices, and Cancel leaves files and choices alone.
    std::string ini = testsupport::bytesOf(productIni());
    // Each searched text is 22 characters long, so exactly the old value is replaced. The stored
    // 512 and 2 must open the dialogs on Medium and Muddy.
    ini.replace(ini.find("DefaultTextureRes=1024"), 22, "DefaultTextureRes=512");
    ini.replace(ini.find("DefaultWaterTextures=0"), 22, "DefaultWaterTextures=2");
    // Written in binary mode, so the bytes compared at the end are exactly these.
    std::ofstream(productIni(), std::ios::binary) << ini;
    const std::string before = bytesOf(simFile("SCENERY\\WORLD\\TEXTURE\\QVCU1U.BMP"));
    // Activated so the tint command opens its dialog instead of stopping with the warning.
    setWaterclassActive(true);

    ui.onDialog<Dlgres>([&](Dlgres& dialog) {
        EXPECT_TRUE(ctl<QRadioButton>(&dialog, Dlgres::Medium)->isChecked());
        EXPECT_TRUE(click(ctl<QRadioButton>(&dialog, Dlgres::Lowest)));
        EXPECT_TRUE(click(ctl<QPushButton>(&dialog, Dlgres::Cancel)));
        EXPECT_EQ(dialog.result(), 2);
    });
    ui.onDialog<DlgWater>([&](DlgWater& dialog) {
        EXPECT_TRUE(ctl<QRadioButton>(&dialog, DlgWater::MuddyTint)->isChecked());
        EXPECT_TRUE(click(ctl<QRadioButton>(&dialog, DlgWater::ClearTint)));
        EXPECT_TRUE(click(ctl<QPushButton>(&dialog, DlgWater::Cancel)));
    });
    run(terraintool::CmdTextureResolution);
    run(terraintool::CmdWaterTint);

    EXPECT_EQ(dialogsRun(), (std::vector<std::string>{"terraintool::Dlgres", "terraintool::DlgWater"}));
    EXPECT_TRUE(ui.messages().empty());
    // Both Cancels must leave PRODUCT.INI byte-identical to the edited text and leave the texture
    // uncopied.
    EXPECT_EQ(testsupport::bytesOf(productIni()), ini);
    EXPECT_EQ(bytesOf(simFile("SCENERY\\WORLD\\TEXTURE\\QVCU1U.BMP")), before);
}

TEST_F(TextureDialogsTest, WaterTintNeedsTheWaterclassFeatureThenCopiesTheTint)
{
    // With the feature off, the command only warns; no dialog opens.
    setWaterclassActive(false);
    run(terraintool::CmdWaterTint);
    EXPECT_TRUE(dialogsRun().empty());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "You must first activate (turn on) the Quenvale waterclass feature\nto "
                                     "continue on with this process !\n");
    EXPECT_EQ(ui.messages()[0].title, "Warning");
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Exclamation);

    // The warning is cleared, so the second run's messages are counted from zero.
    ui.clearShown();
    setWaterclassActive(true);
    ui.onDialog<DlgWater>([&](DlgWater& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Change Water Coloring"));
        EXPECT_EQ(radios(&dialog, {DlgWater::ClearTint, DlgWater::AlgaeTint, DlgWater::MuddyTint,
                                   DlgWater::MuddyAlgaeTint}),
                  (std::vector<std::pair<QString, bool>>{
                      {QStringLiteral("Clear Water Coloring (blue tint)"), true},
                      {QStringLiteral("Algae/Plankton Tint"), false},
                      {QStringLiteral("Muddy Water Tint"), false},
                      {QStringLiteral(" Muddy and Algae/Plankton Tint"), false}}));
        EXPECT_TRUE(click(ctl<QPushButton>(&dialog, DlgWater::Help)));
        EXPECT_TRUE(click(ctl<QRadioButton>(&dialog, DlgWater::AlgaeTint)));
        EXPECT_TRUE(click(ctl<QPushButton>(&dialog, DlgWater::Modify)));
        // Progress is read after Modify returns, so 6 is its final value for this tint.
        EXPECT_EQ(ctl<QProgressBar>(&dialog, DlgWater::Progress)->value(), 6);
        EXPECT_EQ(dialog.result(), 1);
    });
    run(terraintool::CmdWaterTint);

    const auto shown = ui.messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text,
              "Quenvale gives you the ability to change the ocean water coloring/tint.\n\n"
              "This effect will mostly be seen in the warmer ocean water currents.  FSX normally\n"
              "presents this entire area in very bright, blue tropical colors.  The Quenvale\n"
              "textures will give you a darker water color.  Plus, you have the option of adding a \n"
              "muddy tint, a greenish tint from algae/plankton or a normal blue/green tint. \n\n"
              "True tropical areas will retain the default tropical textures.\n");
    EXPECT_EQ(shown[0].title, "Water Texture Coloring");
    EXPECT_EQ(shown[1].text, "Water textures have been changed !");
    EXPECT_EQ(shown[1].title, "Info");
    // The algae tint copies these files from the product's BGL2 folder into the scenery folder,
    // byte for byte. The setting records "1".
    for (const char* name : {"ZVWATER01.BGL", "ZVWATER06.BGL"})
        EXPECT_EQ(bytesOf(simFile(std::string("SCENERY\\ZoVe\\SCENERY\\") + name)),
                  bytesOf(demo.productFolderWin + "\\BGL\\BGL2\\" + name))
            << name;
    EXPECT_EQ(setting("DefaultWaterTextures"), "1");
}

TEST_F(TextureDialogsTest, AirportDialogListsSortedAndSwitchesTheSelectedAirport)
{
    const std::string airports = simFile("Scenery\\QvRepos\\SCENERY\\");
    ui.onDialog<DlgAP>([&](DlgAP& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Airports Repositioned By Quenvale"));
        auto* list = ctl<QListWidget>(&dialog, DlgAP::Airports);
        // Re-reads the list on every call, so each check sees the items as the last toggle left
        // them.
        auto items = [list] { return testsupport::listTexts(list); };
        EXPECT_EQ(items(), (QStringList{QStringLiteral("KBFI "), QStringLiteral("KPAE (Disabled)"),
                                        QStringLiteral("KPDX "), QStringLiteral("KSEA ")}));
        auto* toggle = ctl<QPushButton>(&dialog, DlgAP::Toggle);
        EXPECT_TRUE(toggle->isDefault());

        // Nothing selected: nothing happens.
        EXPECT_TRUE(click(toggle));
        EXPECT_EQ(items().size(), 4);

        EXPECT_TRUE(testsupport::pickListItem(list, QStringLiteral("KPAE (Disabled)")));
        // Enabling KPAE drops "(Disabled)" from its item. Its files are then found under their
        // .BGL names, both in the airport folder and in the world scenery folder.
        EXPECT_TRUE(click(toggle));
        EXPECT_EQ(items(), (QStringList{QStringLiteral("KBFI "), QStringLiteral("KPAE "),
                                        QStringLiteral("KPDX "), QStringLiteral("KSEA ")}));
        EXPECT_TRUE(platform::fileExists(airports + "KPAE_AP.BGL"));
        EXPECT_TRUE(platform::fileExists(simFile("SCENERY\\WORLD\\SCENERY\\ZAV_KPAE_CAS.BGL")));

        EXPECT_TRUE(testsupport::pickListItem(list, QStringLiteral("KSEA ")));
        // Disabling KSEA adds "(Disabled)" to the last item and leaves its file renamed to .XXX.
        EXPECT_TRUE(click(toggle));
        EXPECT_EQ(items().last(), QStringLiteral("KSEA (Disabled)"));
        EXPECT_TRUE(platform::fileExists(airports + "KSEA_EX.XXX"));
        EXPECT_TRUE(click(ctl<QPushButton>(&dialog, DlgAP::Done)));
        EXPECT_EQ(dialog.result(), 2);
    });
    run(terraintool::CmdAirports);
    EXPECT_EQ(dialogsRun(), std::vector<std::string>{"terraintool::DlgAP"});
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(TextureDialogsTest, AirportCommandWithoutAnAirportEntryWarnsAndOpensNothing)
{
    // Emptying the document's scenery entries makes the command warn and return before opening the
    // dialog.
    document().sceneryEntries.Empty();
    run(terraintool::CmdAirports);
    EXPECT_TRUE(dialogsRun().empty());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              "XML file for region is either corrupt or is not up-to-date.\n\nCannot access "
              "airport modification data.\n");
    EXPECT_EQ(ui.messages()[0].title, "Warning");
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Error);
}

TEST_F(TextureDialogsTest, AnAirportFileThatWillNotGoIsReportedOnceAndTheItemShowsTheFiles)
{
    // A folder where KPAE's world file would go: the rename cannot take that name.
    ASSERT_TRUE(platform::createFolders(simFile("SCENERY\\WORLD\\SCENERY\\ZAV_KPAE_CAS.BGL\\inside")));
    const std::string airports = simFile("Scenery\\QvRepos\\SCENERY\\");
    ui.onDialog<DlgAP>([&](DlgAP& dialog) {
        auto* list = ctl<QListWidget>(&dialog, DlgAP::Airports);
        EXPECT_TRUE(testsupport::pickListItem(list, QStringLiteral("KPAE (Disabled)")));
        EXPECT_TRUE(click(ctl<QPushButton>(&dialog, DlgAP::Toggle)));
        const QStringList texts = testsupport::listTexts(list);
        // The item still shows KPAE as disabled, because it reflects the files as they are now.
        // The airport file also keeps its .XXX name.
        EXPECT_TRUE(texts.contains(QStringLiteral("KPAE (Disabled)")))
            << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(platform::fileExists(airports + "KPAE_AP.XXX"));
        EXPECT_TRUE(click(ctl<QPushButton>(&dialog, DlgAP::Done)));
    });
    run(terraintool::CmdAirports);
    // Exactly one message, naming the file that could not be renamed.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(
        ui.messages()[0].text,
        "Error renaming file " + simFile("SCENERY\\WORLD\\SCENERY\\ZAV_KPAE_CAS.XXX") +
            "\n\nThe airport was not switched completely. The list shows it as its files are now; press "
            "\"Enable/Disable\" again to finish the switch.");
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Error);
}

} // namespace
