/*
 * Runs the tool's whole start-up on folders and demo installations built by the QvSetupTest base,
 * with the ScriptedUi answering every dialog and recording every message. The early tests end the
 * program before validation: no program path, no terrain list, or missing descriptor keys, each
 * with one exact message. The full-start tests check that validation appends to the simulator's
 * files and fills the view, including a start found through a Wine prefix. The remaining tests
 * check the water-area flag in the status dialog, that a start-up requested mid-validation runs
 * afterwards, and that a saved location change reruns everything.
 */
#include "demo/DemoBuilder.h"
#include "envlib/ui/CPictureCtrl.h"
#include "envlib/ui/DlgPath.h"
#include "envlib/ui/StatusPictures.h"
#include "platform/FileSystem.h"
#include "platform/ProfileString.h"
#include "platform/TextCodec.h"
#include "platform/WinePrefix.h"
#include "support/GuiHelpers.h"
#include "support/QvSetupTest.h"
#include "support/StartupChecks.h"
#include "terraintool/CCDoc.h"
#include "terraintool/ui/CCApp.h"
#include "terraintool/ui/CCView.h"
#include "terraintool/ui/CMainFrame.h"
#include "terraintool/ui/DlgActive.h"
#include "terraintool/ui/DlgValid.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;
using terraintool::CCView;
using terraintool::DlgActive;
using testsupport::click;
using testsupport::ctl;
using testsupport::waitUntil;

// Top-level tree items after a successful start, in display order; the tree joins
// "Landclass/Waterclass" into one root while the category filter lists "Landclass" alone.
const QStringList kRoots = {
    QStringLiteral("Road Surfaces"),
    QStringLiteral("Railroad Tracks"),
    QStringLiteral("Water Bodies"),
    QStringLiteral("Water Body Coastlines"),
    QStringLiteral("Streams And Small Rivers"),
    QStringLiteral("Landclass/Waterclass"),
    QStringLiteral("Other Terrain Features"),
};

// Reads only column 0 of the top-level items, so child items don't affect the comparison.
QStringList rootItems(QTreeWidget* tree)
{
    QStringList roots;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        roots << tree->topLevelItem(i)->text(0);
    return roots;
}

// QvSetup started on an installation in a fresh folder, with the validation and status
// dialogs answered as a user would: wait for the checks, then close.
class StartupTest : public testsupport::QvSetupTest
{
};

// A bare program name with no folder gives no application path, so InitInstance fails before any
// frame exists.
TEST_F(StartupTest, WithoutAProgramPathTheProgramEndsAtOnce)
{
    app = std::make_unique<terraintool::CCApp>(ui);
    EXPECT_FALSE(app->InitInstance("QvSetup.exe"));
    testsupport::expectNoApplicationPathEnd(ui);
    EXPECT_EQ(app->frame(), nullptr);
}

// The descriptor written here lacks most of its keys, so reading it would add messages of its own.
// Exactly one message proves the terrain-list check comes first.
TEST_F(StartupTest, WithoutTheTerrainListTheProgramEndsBeforeReadingTheDescriptor)
{
    // A damaged descriptor would give its own message; it must not be read at all.
    writeFile("Product/PRODUCT.INI", "[Product]\r\nProduct=X\r\n");
    writeFile("Product/FeatureList.xml", "<FeatureList/>");
    start(win("Product"));

    EXPECT_EQ(ui.exitCode(), 0);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              "It appears that you have not installed the data portion of this product.\n\n"
              "Please install the data portion before running this setup tool.\n\n"
              "Press OK to exit the application.");
    EXPECT_EQ(ui.messages()[0].title, platform::kApplicationTitle);
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Error);
    EXPECT_TRUE(ui.dialogsRun().empty());
}

// Only Path and Version are left out. Both are reported in one message in that order, and no
// dialog runs, so validation never starts.
TEST_F(StartupTest, MissingDescriptorKeysEndTheProgramBeforeTheValidation)
{
    writeFile("Product/TerrainList.xml", "<TerrainList/>");
    writeFile("Product/PRODUCT.INI",
              "[Product]\r\nPlatform=FSX\r\nProduct=X\r\nRegion=CAS\r\n"
              "[Settings]\r\nRegistry=K\r\nSceneryCfg=S\r\nFsxCfg=F\r\nTerrainCfg=T\r\n"
              "Exe=fsx.exe\r\n");
    start(win("Product"));

    EXPECT_EQ(ui.exitCode(), 0);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              "Severe Error(s) Found Below:\n\n"
              "Expected 'Path' entry not defined in PRODUCT.INI\n"
              "Expected 'Version' entry not defined in PRODUCT.INI\n"
              "\nYour product installation may have been unsuccessful\nExiting Application");
    EXPECT_TRUE(ui.dialogsRun().empty());
}

TEST_F(StartupTest, AFullStartValidatesAppendsWhatIsMissingAndShowsTheProduct)
{
    demo::DemoOptions options;
    buildDemo(options);
    // Before the start, the missing area is absent from the scenery file, and the texture section
    // reads back as the "none" default.
    const std::string sceneryBefore = platform::readFile(demo.sceneryCfg).value_or("");
    ASSERT_EQ(sceneryBefore.find(options.missingAreaLocal), std::string::npos);
    ASSERT_EQ(platform::readProfileString(demo.terrainCfg, "Texture.383", "Name", "none", 99), "none");

    start(demo.productFolderWin);
    ASSERT_FALSE(ui.exitCode());
    EXPECT_EQ(validations, 1);
    // gtest evaluates the streamed text only on failure, that is only when messages() is
    // non-empty, so front() is never called on an empty list.
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;

    // The validation registered the missing area and the product's texture entries.
    const std::string sceneryAfter = platform::readFile(demo.sceneryCfg).value_or("");
    // The old contents must be an exact prefix of the new ones: validation only appends.
    EXPECT_EQ(sceneryAfter.compare(0, sceneryBefore.size(), sceneryBefore), 0) << "existing bytes kept";
    EXPECT_NE(sceneryAfter.find(options.missingAreaLocal), std::string::npos);
    EXPECT_NE(platform::readProfileString(demo.terrainCfg, "Texture.383", "Name", "none", 99), "none");
    EXPECT_EQ(view()->document().paths.sceneryCfgPath, demo.sceneryCfg);
    EXPECT_EQ(view()->document().paths.fsxCfgPath, demo.fsxCfg);

    // The title is built as product name followed by "(Version v)" from the descriptor.
    EXPECT_EQ(frame()->windowTitle(), QStringLiteral("Cascadia (Version 1.20)"));
    EXPECT_EQ(ctl<QLabel>(view(), CCView::Status)->text(), QStringLiteral("Cascadia"));
    // The welcome text is split over four labels and kept byte for byte, including the doubled
    // spaces, the inner newline and the double period.
    EXPECT_EQ(
        ctl<QLabel>(view(), CCView::Desc1)->text(),
        QStringLiteral("Welcome to the Quenvale setup tool.   The Quenvale setup tool provides a graphical "
                       "interface and interactive help text to help"));
    EXPECT_EQ(ctl<QLabel>(view(), CCView::Desc2)->text(),
              QStringLiteral("you get the most out of your Quenvale X experience.   To review the list of "
                             "individual Quenvale features, use the "));
    EXPECT_EQ(
        ctl<QLabel>(view(), CCView::Desc3)->text(),
        QStringLiteral("\"Feature Tree\" portion of the interface.    Please consult your Quenvale User's "
                       "Guide for more information on using some of the more\n"));
    EXPECT_EQ(ctl<QLabel>(view(), CCView::Desc4)->text(),
              QStringLiteral("advanced configuration features of this setup tool.."));
    // After a start the name label carries asterisks, unlike the "None Selected" of an unstarted
    // view.
    EXPECT_EQ(ctl<QLabel>(view(), CCView::FeatureName)->text(), QStringLiteral("* None Selected *"));
    EXPECT_FALSE(ctl<QPushButton>(view(), CCView::Activation)->isEnabled());
    EXPECT_EQ(rootItems(ctl<QTreeWidget>(view(), CCView::Tree)), kRoots);
    EXPECT_EQ(ctl<QLineEdit>(view(), CCView::RegionEdit)->text(), QStringLiteral("CAS"));
    EXPECT_EQ(ctl<QLineEdit>(view(), CCView::VersionEdit)->text(), QStringLiteral("1.20"));
    // The filter is enabled again while still hidden, so it keeps the enabled state even though
    // the user can't see it.
    EXPECT_TRUE(ctl<QWidget>(view(), CCView::CategoryFilter)->isEnabled())
        << "enabled again after a valid start";
    EXPECT_FALSE(ctl<QWidget>(view(), CCView::CategoryFilter)->isVisible());
    EXPECT_TRUE(ctl<envlib::CPictureCtrl>(view(), CCView::Picture)->hasPicture()) << "the splash picture";
    EXPECT_EQ(statusShown, static_cast<int>(envlib::StatusPicture::Enabled));

    std::cout << "main window: " << testsupport::saveScreenshot(frame(), "QvSetup-main-window") << "\n";
}

TEST_F(StartupTest, StartedOnTheProductFolderWithNothingSetItFindsTheSimulatorThroughThePrefix)
{
    // Only hosts whose drive letters map into a prefix can run this.
    if (!platform::drivesGoThroughAPrefix())
        GTEST_SKIP() << "Windows has no Wine prefixes";
    buildDemo();
    const std::string sceneryBefore = platform::readFile(demo.sceneryCfg).value_or("");
    // As a new Linux user starts it: none of a Wine session's variables, the program elsewhere.
    std::vector<std::unique_ptr<testsupport::ScopedEnv>> unset;
    // Each ScopedEnv is kept in the vector so the variable stays cleared for the whole test, as in
    // a shell with no Wine session.
    for (const char* name : {"WINEPREFIX", "ProgramData", "ALLUSERSPROFILE", "APPDATA"})
        unset.push_back(std::make_unique<testsupport::ScopedEnv>(name, nullptr));
    testsupport::ScopedEnv home("HOME", host("home").c_str());

    // The argument is a host-style path with a trailing slash instead of a drive path, and the app
    // folder must come back as the same host text.
    startWithArgument(demo.productFolder.string() + "/");
    ASSERT_FALSE(ui.exitCode());
    EXPECT_EQ(validations, 1);
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
    EXPECT_EQ(document().appFolder(), platform::fromHostText(demo.productFolder.string()));
    EXPECT_EQ(document().paths.sceneryCfgPath, demo.sceneryCfg);
    EXPECT_EQ(document().paths.fsxCfgPath, demo.fsxCfg);
    EXPECT_EQ(frame()->windowTitle(), QStringLiteral("Cascadia (Version 1.20)"));
    EXPECT_EQ(rootItems(ctl<QTreeWidget>(view(), CCView::Tree)), kRoots);
    // The validation wrote into the demo's prefix, not into one of HOME.
    std::ifstream scenery(demo.prefix / "drive_c/ProgramData/Microsoft/FSX/SCENERY.CFG", std::ios::binary);
    const std::string sceneryAfter{std::istreambuf_iterator<char>(scenery), std::istreambuf_iterator<char>()};
    EXPECT_GT(sceneryAfter.size(), sceneryBefore.size());
    EXPECT_FALSE(fs::exists(host("home/.wine")));
}

TEST_F(StartupTest, AStartMessageDuringTheStartUpRunsItAgainAfterwardsNotInsideIt)
{
    demo::DemoOptions options;
    options.pictures = false;
    buildDemo(options);

    int open = 0;
    int mostOpen = 0;
    // Counts validation dialogs open at once; mostOpen keeps the peak. A nested start-up would
    // open a second dialog inside this handler and push it to 2.
    ui.onDialog<terraintool::DlgValid>([&](terraintool::DlgValid& dialog) {
        mostOpen = std::max(mostOpen, ++open);
        if (validations == 0) {
            // As a location change would, while this validation still runs.
            QMetaObject::invokeMethod(
                view(), [this] { view()->RunStartupSequence(); }, Qt::QueuedConnection);
        }
        // Waits up to 20000 ms for the validation to finish before closing, so the counts reflect
        // completed runs.
        waitUntil([&] { return dialog.hasRun(); }, 20000, "the validation to finish");
        // Incremented only here, so the start-up request is queued on the first dialog alone.
        ++validations;
        --open;
        click(ctl<QPushButton>(&dialog, terraintool::DlgValid::Close));
    });
    start(demo.productFolderWin, 2);

    // Two runs and two validations, with no overlap: the queued request ran after the first
    // start-up ended.
    EXPECT_EQ(view()->startupRuns(), 2);
    EXPECT_EQ(validations, 2);
    EXPECT_EQ(mostOpen, 1) << "the second start-up ran inside the first";
}

// When the status box is due is the start-up's rule; here, that the box shows the flag it is given
// (the picture for each state is the box's own).
struct WaterCase
{
    // Names both the printed parameter and the generated test instance.
    const char* name;
    bool active;
    envlib::StatusPicture shown;

    // Lets gtest print a case by its name instead of raw bytes.
    friend void PrintTo(const WaterCase& c, std::ostream* out) { *out << c.name; }
};

class StartupWaterTest : public StartupTest, public ::testing::WithParamInterface<WaterCase>
{
};

TEST_P(StartupWaterTest, TheStatusDialogShowsTheWaterAreasFlag)
{
    demo::DemoOptions options;
    options.pictures = false;
    options.productEntries = true;
    options.waterArea = true;
    options.waterAreaActive = GetParam().active;
    buildDemo(options);

    start(demo.productFolderWin);
    ASSERT_FALSE(ui.exitCode());
    // The status picture follows the demo's water-area flag: active shows Enabled, inactive shows
    // Disabled.
    EXPECT_EQ(statusShown, static_cast<int>(GetParam().shown));
}

// Instance names come from each case's name, such as ".../Active" and ".../Inactive".
INSTANTIATE_TEST_SUITE_P(Water, StartupWaterTest,
                         ::testing::Values(WaterCase{"Active", true, envlib::StatusPicture::Enabled},
                                           WaterCase{"Inactive", false, envlib::StatusPicture::Disabled}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(StartupTest, ASavedLocationChangeRunsTheWholeStartAgain)
{
    demo::DemoOptions options;
    options.pictures = false;
    buildDemo(options);
    start(demo.productFolderWin);
    ASSERT_FALSE(ui.exitCode());
    ASSERT_EQ(validations, 1);

    // Cancelled: nothing is saved and nothing runs again.
    ui.onDialog<envlib::DlgPath>([this](envlib::DlgPath& dialog) {
        // Answering yes confirms the cancellation, so the dialog closes with nothing saved.
        ui.expectQuestion("Are you sure you want to cancel the changes ?", true);
        click(ctl<QPushButton>(&dialog, envlib::DlgPath::Cancel));
    });
    ASSERT_TRUE(testsupport::trigger(app->frame()->command(terraintool::CmdChangeSimLocation)));
    // A start-up after a saved change is a posted message: once the posted events are served,
    // it would have run.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(validations, 1);

    // The same simulator, named with a trailing backslash, counts as a new location.
    const std::string newLocation = demo.simFolder + "\\";
    ui.onDialog<envlib::DlgPath>([&](envlib::DlgPath& dialog) {
        // The dialog opens with the current, already valid location marked Passed.
        EXPECT_EQ(envlib::shownPicture(ctl<QPushButton>(&dialog, envlib::DlgPath::Status)),
                  static_cast<int>(envlib::StatusPicture::Passed));
        // The queued folder is what the Browse click receives, before OK saves it.
        ui.queueFolder(newLocation);
        click(ctl<QPushButton>(&dialog, envlib::DlgPath::Browse));
        click(ctl<QPushButton>(&dialog, envlib::DlgPath::Ok));
    });
    // Cleared so that non-empty text later proves the second start-up set the welcome text again.
    ctl<QLabel>(view(), CCView::Desc1)->clear();
    ASSERT_TRUE(testsupport::trigger(app->frame()->command(terraintool::CmdChangeSimLocation)));
    // The second start-up is posted, so the test waits up to 30000 ms for it to run.
    waitUntil([&] { return view()->startupRuns() >= 2; }, 30000, "the second start-up");

    EXPECT_EQ(validations, 2);
    // The saved descriptor and the document both keep the new location exactly, trailing backslash
    // included.
    EXPECT_EQ(
        platform::readProfileString(demo.productFolderWin + "\\PRODUCT.INI", "Settings", "Path", "", 511),
        newLocation);
    EXPECT_EQ(view()->document().info.Path, newLocation);
    EXPECT_FALSE(ctl<QLabel>(view(), CCView::Desc1)->text().isEmpty()) << "the welcome text is shown again";
    EXPECT_EQ(ctl<QLabel>(view(), CCView::FeatureName)->text(), QStringLiteral("* None Selected *"));
    EXPECT_EQ(rootItems(ctl<QTreeWidget>(view(), CCView::Tree)), kRoots);
    EXPECT_EQ(frame()->windowTitle(), QStringLiteral("Cascadia (Version 1.20)"));
}

} // namespace
