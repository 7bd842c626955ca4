/*
 * Drives the configuration tool's start-up through its application object and main dialog against
 * a demo installation, while ui records each question and message and answers them as scripted.
 * Each test builds the demo through the fixture and may rewrite the tool's Product.ini with
 * writeDescriptor. It then queues the expected answers or dialog handlers on ui before start-up
 * and inspects the dialog's controls, the descriptor's bytes and what ui recorded. A handler
 * registered with onDialog runs when a dialog of that type is shown, so it must be registered
 * before the step that opens the dialog.
 */
#include "citytool/CKRDoc.h"
#include "citytool/ui/CAboutDlg.h"
#include "citytool/ui/CKRApp.h"
#include "citytool/ui/CKRDlg.h"
#include "envlib/ui/DlgPath.h"
#include "platform/WinePrefix.h"
#include "support/FileBytes.h"
#include "support/GuiHelpers.h"
#include "support/StartupChecks.h"
#include "support/TbConfigTest.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using citytool::CKRDlg;
using testsupport::click;
using testsupport::ctl;
using testsupport::listTexts;
using testsupport::waitUntil;

// The full text of the start-up question for a Prepar3D platform; this test passes it whole, while
// the others pass only its phrase "As you are a Prepar3D user".
constexpr std::string_view kNotice =
    "By default, this application is configured for optimal results in FSX\n"
    "As you are a Prepar3D user, you may want to consult the Tamberlin\n"
    "User's Guide for hints on how to tweak the system to achieve optimal results for the Prepar3D "
    "platform.\n\n\nPress 'Yes' to continue showing this message on program startup";

// Adds to the shared fixture the helpers that rewrite and read back the tool's descriptor and
// count the questions shown.
class StartupTest : public testsupport::TbConfigTest
{
protected:
    // The tool's descriptor of the demo with another platform and ShowMessage (none when empty).
    void writeDescriptor(const std::string& platform, const std::string& showMessage)
    {
        // Every line ends with CRLF, and Path names the demo's simulator folder so the rest of
        // start-up still finds the installation; only Platform and ShowMessage vary between tests.
        std::string text = "[Product]\r\nProduct=Ostrivan\r\nPlatform=" + platform +
                           "\r\nVersion=2.05\r\n\r\n[Settings]\r\nPath=" + demo.simFolder +
                           "\r\nSceneryCfg=Microsoft\\FSX\\SCENERY.CFG\r\nFsxCfg=Microsoft\\FSX\\FSX.CFG\r\n";
        // An empty showMessage leaves the key out altogether, so start-up finds no recorded
        // answer.
        if (!showMessage.empty())
            text += "ShowMessage=" + showMessage + "\r\n";
        // Binary mode keeps the CRLF endings exactly as written, and trunc replaces the descriptor
        // the demo build wrote.
        std::ofstream(demo.cityFolder / "Product.ini", std::ios::binary | std::ios::trunc) << text;
    }

    // Raw bytes, so a comparison catches any rewrite of the file, even one that keeps the same
    // keys and values.
    std::string descriptorBytes() const { return testsupport::bytesOf(demo.cityFolder / "Product.ini"); }

    // Counts only the entries of ui.shown() flagged as questions, so plain messages are left out:
    // one question plus one error message gives 1.
    int questions() const
    {
        int n = 0;
        for (const auto& shown : ui.shown())
            n += shown.question ? 1 : 0;
        return n;
    }
};

// The program path here has no folder part, so InitInstance fails before any dialog is created.
TEST_F(StartupTest, WithoutAProgramPathTheProgramEndsAtOnce)
{
    app = std::make_unique<citytool::CKRApp>(ui);
    EXPECT_FALSE(app->InitInstance("TbConfig.exe"));
    // The shared check confirms the start-up ended the way it does for a missing application path.
    testsupport::expectNoApplicationPathEnd(ui);
    EXPECT_EQ(app->dialog(), nullptr);
}

TEST_F(StartupTest, TheProgramRunsTheDialogModallyAndEndsWithDone)
{
    // Unlike startOnDemo, this test calls InitInstance and Run itself, so the handler below runs
    // inside the modal loop of Run.
    buildDemo();
    app = std::make_unique<citytool::CKRApp>(ui);
    ASSERT_TRUE(app->InitInstance(demo.cityFolderWin + "\\TbConfig.exe"));
    int regionsListed = -1;
    ui.onDialog<CKRDlg>([&](CKRDlg& dlg) {
        // The handler waits up to 30000 ms for at least one start-up pass, because that pass fills
        // the region list.
        waitUntil([&] { return dlg.startupRuns() >= 1; }, 30000, "the start-up");
        regionsListed = ctl<QListWidget>(&dlg, CKRDlg::RegionList)->count();
        // Clicking Done closes the modal dialog and lets Run return; regionsListed stays -1 if the
        // handler never ran.
        click(ctl<QPushButton>(&dlg, CKRDlg::Done));
    });
    EXPECT_EQ(app->Run(), 0);
    EXPECT_EQ(regionsListed, 2);
    // Exactly one modal dialog was run, and it was the main dialog.
    EXPECT_EQ(ui.dialogsRun(), std::vector<std::string>{"citytool::CKRDlg"});
}

TEST_F(StartupTest, TheDemoStartsWithItsRegionsAndTheRegionSettingsDisabled)
{
    ASSERT_TRUE(startOnDemo());
    CKRDlg* dlg = dialog();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Tamberlin Scenery Configuration Tool"));
    EXPECT_TRUE(ui.shown().empty()) << "an FSX installation shows no notice";

    // Every control of the form, the hidden ones included, with its text.
    const std::vector<std::pair<int, QString>> buttons = {
        {CKRDlg::ModifyAirport, QStringLiteral("Modify Selected Airport")},
        {CKRDlg::Done, QStringLiteral("Done")},
        {CKRDlg::Refresh, QStringLiteral("Refresh")},
        {CKRDlg::ModifyTrees, QStringLiteral("Modify Tree Textures")},
        {CKRDlg::ChangeLights, QStringLiteral("Change Taxiway Lighting Texture")},
        {CKRDlg::ChangeLocation, QStringLiteral("Change Sim\n Location")},
        {CKRDlg::SelectAll, QStringLiteral("Select All")},
    };
    // Each expectation streams the id, so a failure names the control it was checking.
    for (const auto& [id, text] : buttons)
        EXPECT_EQ(ctl<QPushButton>(dlg, id)->text(), text) << id;
    const std::vector<std::pair<int, QString>> boxes = {
        {CKRDlg::Base, QStringLiteral("Base")},
        {CKRDlg::LargeObjects, QStringLiteral("Lg-Sized Library Objects")},
        {CKRDlg::MedObjects, QStringLiteral("Med Sized Library Objects")},
        {CKRDlg::SmallObjects, QStringLiteral("Small Sized Library Objects")},
        {CKRDlg::AirportFilter, QStringLiteral("Airport")},
        {CKRDlg::SeaportFilter, QStringLiteral("Seaport")},
        {CKRDlg::HighRes, QStringLiteral("High Resolution 4096x4096 Building Textures")},
    };
    for (const auto& [id, text] : boxes)
        EXPECT_EQ(ctl<QCheckBox>(dlg, id)->text(), text) << id;
    const std::vector<std::pair<int, QString>> radios = {
        {CKRDlg::VectorAprons, QStringLiteral("Vector Aprons/Taxiways")},
        {CKRDlg::PhotoAprons, QStringLiteral("Photo Aprons/Taxiways")},
        {CKRDlg::Spring, QStringLiteral("Spring")},
        {CKRDlg::Summer, QStringLiteral("Summer")},
        {CKRDlg::Fall, QStringLiteral("Fall")},
        {CKRDlg::Winter, QStringLiteral("Winter")},
        {CKRDlg::HardWinter, QStringLiteral("Hard Winter")},
    };
    for (const auto& [id, text] : radios)
        EXPECT_EQ(ctl<QRadioButton>(dlg, id)->text(), text) << id;
    // The four text fields are display-only.
    for (int id : {CKRDlg::Description, CKRDlg::Location, CKRDlg::Type, CKRDlg::Icao})
        EXPECT_TRUE(ctl<QLineEdit>(dlg, id)->isReadOnly()) << id;

    // The platform label holds a leading space before the platform name, as the Prepar3D test also
    // shows.
    EXPECT_EQ(ctl<QLabel>(dlg, CKRDlg::PlatformText)->text(), QStringLiteral(" FSX"));
    EXPECT_EQ(ctl<QLabel>(dlg, CKRDlg::VersionText)->text(), QStringLiteral("2.05"));
    QStringList regions = listTexts(ctl<QListWidget>(dlg, CKRDlg::RegionList));
    // Sorted, because only which regions are listed is checked here, not their order.
    regions.sort();
    EXPECT_EQ(regions, (QStringList{QStringLiteral("Coast"), QStringLiteral("Metro")}));
    // No region is chosen yet, so the product list is still empty.
    EXPECT_EQ(ctl<QListWidget>(dlg, CKRDlg::ProductList)->count(), 0);

    // Until a region is chosen: the region's settings are off, both filters on, the vector
    // aprons chosen and no season.
    for (int id : {CKRDlg::ModifyTrees, CKRDlg::ChangeLights})
        EXPECT_FALSE(ctl<QPushButton>(dlg, id)->isEnabled()) << id;
    EXPECT_FALSE(ctl<QCheckBox>(dlg, CKRDlg::HighRes)->isEnabled());
    for (int id : {CKRDlg::ModifyAirport, CKRDlg::SelectAll}) {
        EXPECT_FALSE(ctl<QPushButton>(dlg, id)->isVisible()) << id;
        EXPECT_FALSE(ctl<QPushButton>(dlg, id)->isEnabled()) << id;
    }
    EXPECT_TRUE(ctl<QCheckBox>(dlg, CKRDlg::AirportFilter)->isChecked());
    EXPECT_TRUE(ctl<QCheckBox>(dlg, CKRDlg::SeaportFilter)->isChecked());
    EXPECT_TRUE(ctl<QRadioButton>(dlg, CKRDlg::VectorAprons)->isChecked());
    // The loop relies on the ids from Spring to HardWinter being consecutive.
    for (int id = CKRDlg::Spring; id <= CKRDlg::HardWinter; ++id)
        EXPECT_FALSE(ctl<QRadioButton>(dlg, id)->isChecked()) << id;

    // The controls but the lists sit on the dialog's colour.
    const QColor colour(156, 172, 193);
    EXPECT_EQ(ctl<QCheckBox>(dlg, CKRDlg::Base)->palette().color(QPalette::Window), colour);
    EXPECT_EQ(ctl<QLineEdit>(dlg, CKRDlg::Description)->palette().color(QPalette::Base), colour);
    EXPECT_NE(ctl<QListWidget>(dlg, CKRDlg::RegionList)->palette().color(QPalette::Base), colour);
}

// Which platforms and answers call for the notice is the start-up's own rule; here, that the
// dialog asks it before it lists the regions.
TEST_F(StartupTest, APrepar3dPlatformIsAskedTheNoticeBeforeTheRegionsAreListed)
{
    buildDemo();
    writeDescriptor("PREPAR3D", "");
    // The question must carry the exact notice and the application title; the scripted answer true
    // stands for Yes.
    ui.expectQuestion(std::string(kNotice), true, std::string(platform::kApplicationTitle));
    // Bytes taken before start-up, to show that a Yes answer leaves the descriptor untouched.
    const std::string before = descriptorBytes();
    start(demo.cityFolderWin);

    EXPECT_EQ(questions(), 1);
    // The label shows the platform as the descriptor spells it, in upper case here.
    EXPECT_EQ(ctl<QLabel>(dialog(), CKRDlg::PlatformText)->text(), QStringLiteral(" PREPAR3D"));
    EXPECT_EQ(descriptorBytes(), before) << "Yes writes nothing";
    EXPECT_EQ(ctl<QListWidget>(dialog(), CKRDlg::RegionList)->count(), 2) << "the regions follow the notice";
}

TEST_F(StartupTest, NoToTheNoticeIsWrittenBackAndTheNextStartShowsNone)
{
    buildDemo();
    // Platform in mixed case with ShowMessage=Y still leads to the notice, so neither the case of
    // the name nor a Y answer stops it.
    writeDescriptor("Prepar3D", "Y");
    ui.expectQuestion("As you are a Prepar3D user", false);
    start(demo.cityFolderWin);
    ASSERT_EQ(questions(), 1);
    // The distribution platform's PRODUCT.INI is the tool's own descriptor, in another case.
    EXPECT_NE(descriptorBytes().find("ShowMessage=N\r\n"), std::string::npos) << descriptorBytes();
    EXPECT_EQ(descriptorBytes().find("ShowMessage=Y"), std::string::npos);

    // Dropping the application and clearing the record first means the count below reflects only
    // the second start-up.
    app.reset();
    ui.clearShown();
    start(demo.cityFolderWin);
    EXPECT_EQ(questions(), 0);
}

TEST_F(StartupTest, ANoticeThatCannotBeRecordedIsReported)
{
    buildDemo();
    writeDescriptor("PREPAR3D", "");
    // With the descriptor owner-read-only, writing back the No answer fails.
    fs::permissions(demo.cityFolder / "Product.ini", fs::perms::owner_read, fs::perm_options::replace);
    ui.expectQuestion("As you are a Prepar3D user", false);
    start(demo.cityFolderWin);
    // Full owner rights come back right after start-up, so the file can be written and removed
    // again afterwards.
    fs::permissions(demo.cityFolder / "Product.ini", fs::perms::owner_all, fs::perm_options::replace);

    // The failed write is reported in exactly one message, an error that names PRODUCT.INI.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].text.find("PRODUCT.INI"), std::string::npos);
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Error);
}

TEST_F(StartupTest, AMissingDescriptorLeavesTheRegionListEmptyWithoutAMessage)
{
    buildDemo();
    // Without a descriptor, start-up lists no region, the platform label reads " Error", and no
    // question or message is shown.
    fs::remove(demo.cityFolder / "Product.ini");
    start(demo.cityFolderWin);
    EXPECT_EQ(ctl<QListWidget>(dialog(), CKRDlg::RegionList)->count(), 0);
    EXPECT_EQ(ctl<QLabel>(dialog(), CKRDlg::PlatformText)->text(), QStringLiteral(" Error"));
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(StartupTest, AMissingProductsFolderIsNamedWithWhereItWasLookedFor)
{
    buildDemo();
    // Only the Products folder is removed and the simulator path stays valid, so the message can
    // name where the regions were expected.
    fs::remove_all(demo.cityFolder / "Products");
    start(demo.cityFolderWin);
    EXPECT_EQ(ctl<QListWidget>(dialog(), CKRDlg::RegionList)->count(), 0);
    ASSERT_EQ(ui.messages().size(), 1u);
    // The expected folder is the document's simulator path followed by the fixed product
    // subfolders.
    const std::string products = document().info.Path + "\\Pellucid Software\\Tamberlin\\Products";
    // Under Wine the folder is looked for through the prefix, which the message names; Windows
    // looks where the path says.
    const std::string expected =
        "No region can be listed: the folder\n\n" + products + "\n\nwas not found.\n\nLooked for at: " +
        (platform::drivesGoThroughAPrefix()
             ? demo.prefix.string() +
                   "/dosdevices/c:/Program Files (x86)/Microsoft Games/Microsoft Flight Simulator "
                   "X/Pellucid Software/Tamberlin/Products\nWine prefix: " +
                   demo.prefix.string()
             : products + "\n");
    // Only the start of the message is compared, so any text after the expected part may differ.
    EXPECT_EQ(ui.messages()[0].text.substr(0, expected.size()), expected);
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Error);
}

TEST_F(StartupTest, ANewSimulatorLocationIsSavedAndTheStartUpRunsAgain)
{
    ASSERT_TRUE(startOnDemo());
    // A second simulator folder: it holds TERRAIN.CFG and no city products.
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing.
    fs::create_directories(root() / "Other", ec);
    std::ofstream(root() / "Other" / "TERRAIN.CFG") << "[TERRAIN]\r\n";
    // Registered before the click: the location dialog must open with an empty registry field, and
    // then receives the new folder in Windows form and is confirmed with Ok.
    ui.onDialog<envlib::DlgPath>([this](envlib::DlgPath& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Change FSX Location"));
        EXPECT_EQ(ctl<QLineEdit>(&dlg, envlib::DlgPath::RegistryEdit)->text(), QString());
        testsupport::typeInto(ctl<QLineEdit>(&dlg, envlib::DlgPath::LocationEdit),
                              QString::fromStdString(win("Other")));
        click(ctl<QPushButton>(&dlg, envlib::DlgPath::Ok));
    });
    auto* regions = ctl<QListWidget>(dialog(), CKRDlg::RegionList);
    // A region and a product are chosen first, so the test can show which of the two choices
    // survives the move.
    ASSERT_TRUE(testsupport::pickListItem(regions, QStringLiteral("Metro")));
    ASSERT_TRUE(testsupport::pickListItem(ctl<QListWidget>(dialog(), CKRDlg::ProductList),
                                          QStringLiteral("OstrivanIntl")));
    click(ctl<QPushButton>(dialog(), CKRDlg::ChangeLocation));
    // Waits for the second start-up pass, the one the location change starts.
    waitForStartup(2);

    EXPECT_EQ(document().info.Path, win("Other"));
    // The new path is also written into the descriptor.
    EXPECT_NE(descriptorBytes().find("Path=" + win("Other")), std::string::npos);
    EXPECT_EQ(regions->count(), 0);
    EXPECT_EQ(ctl<QListWidget>(dialog(), CKRDlg::ProductList)->count(), 0);
    EXPECT_EQ(document().region, "Metro") << "the region stays until another is chosen";
    // The product does not: the layer boxes act on no product of the new simulator folder.
    ui.clearShown();
    // Unchecking Base after the move must create no product folder under the new simulator folder
    // and must show nothing.
    EXPECT_TRUE(testsupport::setChecked(ctl<QCheckBox>(dialog(), CKRDlg::Base), false));
    EXPECT_FALSE(fs::exists(root() / "Other" / "Pellucid Software"));
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(StartupTest, TheAboutBoxOpensFromF1AndFromTheContextMenu)
{
    ASSERT_TRUE(startOnDemo());
    int opened = 0;
    ui.onDialog<citytool::CAboutDlg>([&](citytool::CAboutDlg& about) {
        ++opened;
        EXPECT_EQ(about.windowTitle(), QStringLiteral("About TbConfig"));
        click(ctl<QPushButton>(&about, citytool::CAboutDlg::Ok));
    });
    // The dialog is made the active window so the F1 key press reaches it.
    dialog()->activateWindow();
    QTest::keyClick(dialog(), Qt::Key_F1);
    EXPECT_EQ(opened, 1);

    // The context menu: the history's entries (nothing to undo yet), another installation, About.
    const QList<QAction*> actions = dialog()->actions();
    QStringList entries;
    for (QAction* action : actions)
        entries << QStringLiteral("%1 [%2]").arg(action->text()).arg(action->property("resId").toInt());
    EXPECT_EQ(entries, (QStringList{QStringLiteral("&Undo [17]"), QStringLiteral("&History... [18]"),
                                    QStringLiteral("&Open Another Installation... [19]"),
                                    QStringLiteral("&About TbConfig... [16]")}));
    // The first action, Undo, is disabled while nothing has been done.
    EXPECT_FALSE(actions.constFirst()->isEnabled());
    // Triggering the last action, About, opens the box a second time.
    testsupport::trigger(actions.constLast());
    EXPECT_EQ(opened, 2);
}

} // namespace
