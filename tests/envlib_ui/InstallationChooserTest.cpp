/*
 * Tests ChooseInstallation together with the remembered-folder list it reads. SetUp points HOME
 * and the XDG folders into the temp directory and unsets WINEPREFIX, so a search finds only what a
 * test writes or remembers. Each ScopedEnv puts its variable back when destroyed. The tests check
 * three cases: several installations found bring up a list dialog, a single one opens without
 * asking unless a choice is forced, and none found leads to a message followed by folder browsing
 * until a folder holding a product is picked.
 */
#include "envlib/ui/InstallationChooser.h"
#include "platform/WinePrefix.h"
#include "support/AccessibilityAudit.h"
#include "support/GuiHelpers.h"
#include "support/ScriptedUi.h"
#include "support/TempDirTest.h"

#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;
using envlib::DlgInstallations;
using envlib::FoundInstallation;
using envlib::Tool;
using testsupport::click;
using testsupport::ctl;

namespace {

// kProgram keys the remembered-folder list; kTitle is the name the no-installation message quotes.
const QString kProgram = QStringLiteral("QvSetup");
const QString kTitle = QStringLiteral("Quenvale Setup");

// An empty home (no prefix anywhere) and a configuration folder of the test's own.
class InstallationChooserTest : public testsupport::TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // The search looks into Wine prefixes; on Windows it asks the system's registry, and the
        // remembered folders lie in the user's own profile, which tests must not change.
        if (!platform::drivesGoThroughAPrefix())
            GTEST_SKIP() << "Windows has no Wine prefixes";
        // The home folder is created empty, so no default prefix is found there.
        fs::create_directories(host("home"));
        for (const auto& [name, rel] : {std::pair{"HOME", "home"}, std::pair{"XDG_CONFIG_HOME", "config"},
                                        std::pair{"XDG_DATA_HOME", "home/.local/share"}})
            m_env.push_back(std::make_unique<testsupport::ScopedEnv>(name, host(rel).c_str()));
        // Passing nullptr unsets the variable for the test's duration.
        m_env.push_back(std::make_unique<testsupport::ScopedEnv>("WINEPREFIX", nullptr));
    }
    void TearDown() override
    {
        // The environment is put back before the base class removes the temp directory.
        m_env.clear();
        TempDirTest::TearDown();
    }
    // Writes the two files a product folder holds and returns its host path, which is the form a
    // found folder takes.
    std::string addProduct(const std::string& rel, const std::string& region)
    {
        writeFile(rel + "/PRODUCT.INI",
                  "[Product]\r\nProduct=Cascadia\r\nRegion=" + region + "\r\nVersion=1.20\r\n");
        writeFile(rel + "/FeatureList.xml", "<FeatureList/>\r\n");
        return host(rel).string();
    }

    testsupport::ScriptedUi ui;

private:
    std::vector<std::unique_ptr<testsupport::ScopedEnv>> m_env;
};

TEST_F(InstallationChooserTest, SeveralFoundAreListedAndTheOnePickedIsOpened)
{
    const std::string first = addProduct("a/Quenvale", "CAS");
    const std::string second = addProduct("b/Quenvale", "EUR");
    envlib::RememberFolder(kProgram, second);
    // Remembered last, so it is listed first; its trailing slash is dropped, so it is found as the
    // same folder as first.
    envlib::RememberFolder(kProgram, first + "/"); // newest first, without its trailing separator

    ui.onDialog<DlgInstallations>([](DlgInstallations& dialog) {
        EXPECT_EQ(testsupport::accessibilityProblems(&dialog), std::vector<std::string>{});
        auto* list = ctl<QTreeWidget>(&dialog, DlgInstallations::List);
        ASSERT_EQ(list->topLevelItemCount(), 2);
        // Column 1 shows the region and column 2 the version, both read from PRODUCT.INI.
        EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("CAS"));
        EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("1.20"));
        // Picking the second row makes the result the folder remembered earlier.
        list->setCurrentItem(list->topLevelItem(1));
        click(ctl<QPushButton>(&dialog, DlgInstallations::Open));
    });
    // The last argument false means the user is not made to choose when only one installation is
    // found.
    const FoundInstallation chosen = envlib::ChooseInstallation(ui, Tool::QvSetup, kProgram, kTitle, false);
    EXPECT_EQ(chosen.folder, second);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(InstallationChooserTest, OneFoundIsOpenedWithoutAskingUnlessAskedToChoose)
{
    const std::string only = addProduct("a/Quenvale", "CAS");
    envlib::RememberFolder(kProgram, only);
    EXPECT_EQ(envlib::ChooseInstallation(ui, Tool::QvSetup, kProgram, kTitle, false).folder, only);
    // A single installation opens without any dialog.
    EXPECT_TRUE(ui.dialogsRun().empty());

    ui.onDialog<DlgInstallations>(
        [](DlgInstallations& dialog) { click(ctl<QPushButton>(&dialog, DlgInstallations::Cancel)); });
    // true forces the dialog even for one installation; Cancel there returns an empty folder.
    EXPECT_TRUE(envlib::ChooseInstallation(ui, Tool::QvSetup, kProgram, kTitle, true).folder.empty());
    EXPECT_EQ(ui.dialogsRun().size(), 1U);
}

TEST_F(InstallationChooserTest, NoneFoundSaysWhereItLookedAndTakesOnlyAProductFolder)
{
    const std::string product = addProduct("mine/Quenvale", "CAS");
    writeFile("other/readme.txt", "no product here");
    // Queued folders answer the browsers in order: the first has no PRODUCT.INI and is refused
    // with a message, the second is taken.
    ui.queueFolder(win("other"));
    ui.queueFolder(win("mine/Quenvale"));

    const FoundInstallation chosen = envlib::ChooseInstallation(ui, Tool::QvSetup, kProgram, kTitle, false);
    EXPECT_EQ(chosen.folder, product);
    // A browsed folder carries no prefix.
    EXPECT_TRUE(chosen.prefix.empty());
    const auto messages = ui.messages();
    ASSERT_EQ(messages.size(), 2U);
    EXPECT_NE(messages[0].text.find("No installation of Quenvale Setup's product was found."),
              std::string::npos);
    EXPECT_NE(messages[0].text.find("Looked in ~/.wine, the Proton prefixes of every Steam library"),
              std::string::npos);
    EXPECT_NE(messages[1].text.find("This folder holds no PRODUCT.INI"), std::string::npos);

    // A browsed folder is no search result; remembered it is found next time.
    envlib::RememberFolder(kProgram, chosen.folder);
    // The browsed folder appears in the list only once it has been remembered.
    EXPECT_EQ(envlib::RememberedFolders(kProgram), std::vector<std::string>{product});
}

TEST_F(InstallationChooserTest, RemembersTenFoldersAtMostNewestFirst)
{
    // Twelve entries, then folder 5 again: the cap keeps 11 down to 2, and re-remembering 5 moves
    // it to the front without a duplicate, giving 5, 11, 10, 9, 8, 7, 6, 4, 3, 2.
    for (int i = 0; i < 12; ++i)
        envlib::RememberFolder(kProgram, "/folder/" + std::to_string(i));
    envlib::RememberFolder(kProgram, "/folder/5");
    const std::vector<std::string> folders = envlib::RememberedFolders(kProgram);
    ASSERT_EQ(folders.size(), 10U);
    EXPECT_EQ(folders[0], "/folder/5");
    EXPECT_EQ(folders[1], "/folder/11");
    EXPECT_EQ(folders[9], "/folder/2");
    // Each program name keeps its own list, so another key sees nothing.
    EXPECT_TRUE(envlib::RememberedFolders(QStringLiteral("TbConfig")).empty());
}

} // namespace
