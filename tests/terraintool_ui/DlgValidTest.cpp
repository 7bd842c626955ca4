/*
 * Checks the environment-validation dialog DlgValid against environments built on disk in a
 * temporary folder. SetUp describes a complete default environment with three areas, textures, one
 * feature and one cell. Each test may change that description, then writes it to disk and builds
 * the dialog from lists and tables owned by the fixture and from a ScriptedUi that records
 * messages instead of showing them. openAndRun enforces the call order the dialog needs:
 * initDialog, then show, then a wait for the checks to finish. Tests then inspect the three step
 * pictures, the outcome, the recorded messages and how Return and the buttons close the dialog.
 */
#include "terraintool/ui/DlgValid.h"
#include "envlib/SceneryLibrary.h"
#include "envlib/TerrainTable.h"
#include "envlib/ui/StatusPictures.h"
#include "platform/ProfileString.h"
#include "support/EnvironmentBuilder.h"
#include "support/GuiHelpers.h"
#include "support/ScriptedUi.h"
#include "support/TempDirTest.h"
#include "support/ValidationFixture.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using envlib::StatusPicture;
using terraintool::DlgValid;
using testsupport::ctl;
using File = testsupport::EnvironmentBuilder::File;

class DlgValidTest : public testsupport::TempDirTest
{
protected:
    // SetUp only describes the environment; each test may add areas or drop a file before calling
    // write(). The builder must exist before vars takes its environment.
    void SetUp() override
    {
        TempDirTest::SetUp();
        env = std::make_unique<testsupport::EnvironmentBuilder>(root());
        vars.set(env->environment());
        env->area({"Default Terrain", "Scenery\\World", 1})
            .productArea("QV Exclusions For Default Scenery", "Scenery\\QvExcl", 2)
            .productArea("QV Ostland Roads", "Scenery\\QvRoads", 3)
            .defaultTextures(3)
            .productTexture("QV_Road")
            .feature({{"FeatureName", "Roads"}, {"Folder", "QvRoads"}, {"Prefix", "QVR"}})
            .cell("+45+010");
    }

    std::unique_ptr<DlgValid> makeDialog()
    {
        // The dialog receives the fixture's empty lists, library and table. The
        // complete-environment test expects features to hold one entry once the checks have run,
        // so the checks fill these objects.
        return std::make_unique<DlgValid>(ui,
                                          DlgValid::Inputs{testsupport::validationInputsOf(*env),
                                                           {sceneryEntries, terrainList, features, textures},
                                                           library,
                                                           terrain});
    }

    // Opens the dialog as the program does and lets the checks run; they start from its first paint.
    void openAndRun(DlgValid& dialog)
    {
        // initDialog alone must leave every step Pending and start nothing; only show() lets the
        // checks begin. waitUntil then waits for them, with 10000 passed as its bound.
        dialog.initDialog();
        for (int id : {DlgValid::Installation, DlgValid::SceneryLayers, DlgValid::Textures})
            EXPECT_EQ(picture(dialog, id), static_cast<int>(StatusPicture::Pending));
        EXPECT_FALSE(dialog.hasRun()) << "nothing runs before the dialog is on screen";
        dialog.show();
        testsupport::waitUntil([&] { return dialog.hasRun(); }, 10000, "the validation to run");
    }

    // Reads the picture index shown on the push button with control id id, so it can be compared
    // with a StatusPicture value.
    int picture(DlgValid& dialog, int id) { return envlib::shownPicture(ctl<QPushButton>(&dialog, id)); }

    std::unique_ptr<testsupport::EnvironmentBuilder> env;
    testsupport::ScopedEnvironment vars;
    testsupport::ScriptedUi ui;
    // These start empty; the dialog is built with them, and the tests read features back
    // afterwards.
    envlib::SceneryEntryList sceneryEntries;
    envlib::TerrainList terrainList;
    envlib::FeatureList features;
    envlib::TextureList textures;
    envlib::SceneryLibrary library;
    envlib::TerrainTable terrain;
};

TEST_F(DlgValidTest, ACompleteEnvironmentShowsThreeCheckMarksAndEnterCloses)
{
    env->write();
    auto dialog = makeDialog();
    auto* warnings = ctl<QPushButton>(dialog.get(), DlgValid::Warnings);
    auto* hiddenOk = ctl<QPushButton>(dialog.get(), DlgValid::Done);

    // Enter does nothing while the checks have not finished.
    dialog->initDialog();
    // The hidden Done button is disabled before the run, so Return has no default action and
    // result() stays 0.
    EXPECT_FALSE(hiddenOk->isEnabled());
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), 0);

    openAndRun(*dialog);
    for (int id : {DlgValid::Installation, DlgValid::SceneryLayers, DlgValid::Textures})
        EXPECT_EQ(picture(*dialog, id), static_cast<int>(StatusPicture::Passed)) << id;
    EXPECT_TRUE(dialog->outcome().valid);
    EXPECT_FALSE(warnings->isEnabled());
    EXPECT_TRUE(warnings->text().isEmpty());
    // After the run, Done stays hidden but becomes enabled. That is what lets Return close the
    // dialog below with result 1.
    EXPECT_FALSE(hiddenOk->isVisible());
    EXPECT_TRUE(hiddenOk->isEnabled());
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(features.Count(), 1);

    QTest::keyClick(dialog.get(), Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 1);
}

TEST_F(DlgValidTest, WarningsButtonShowsTheCollectedLines)
{
    // An extra area given 1, where the exclusions area was given 2, produces the single "is below"
    // warning line expected here. The rest of the environment stays complete.
    env->area({"QV Ostland Railroads", "Scenery\\QvRail", 1});
    env->write();
    auto dialog = makeDialog();
    openAndRun(*dialog);

    auto* warnings = ctl<QPushButton>(dialog.get(), DlgValid::Warnings);
    // With warnings collected, the button's text announces them; in the complete case it was empty
    // and disabled.
    EXPECT_EQ(warnings->text(), QStringLiteral("Warning messages are available\nClick button to read."));
    const std::string lines =
        "-\"QV Ostland Railroads\" layer is below \"QV Exclusions For Default Scenery\" "
        "layer in FSX scenery library.\n";
    EXPECT_EQ(dialog->outcome().warnings, lines);

    // The click shows the collected lines followed by a fixed closing paragraph as one message
    // under an exclamation icon.
    ASSERT_TRUE(testsupport::click(warnings));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              lines +
                  "\nThese issues should be resolved to get the most enjoyment out of "
                  "your Quenvale environment.\nFor assistance, please visit the support "
                  "forums at " +
                  std::string("http://www.quenvale.com/forum"));
    EXPECT_EQ(ui.messages()[0].title, "The Following Inconsistencies Were Found In Your FSX Environment:");
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Exclamation);

    // Button 2 closes with 2.
    ASSERT_TRUE(testsupport::click(ctl<QPushButton>(dialog.get(), DlgValid::Close)));
    EXPECT_EQ(dialog->result(), 2);
}

TEST_F(DlgValidTest, AMissingTextureListShowsTheXOnBothProductSteps)
{
    // Without the texture list, both product steps fail while Installation still passes. The
    // single Critical Error names the list's path, Done is enabled so the dialog can still be
    // closed, and busyDepth back at 0 shows the busy state also ends on this failing path.
    env->without(File::TextureList).write();
    auto dialog = makeDialog();
    openAndRun(*dialog);

    EXPECT_EQ(picture(*dialog, DlgValid::Installation), static_cast<int>(StatusPicture::Passed));
    EXPECT_EQ(picture(*dialog, DlgValid::SceneryLayers), static_cast<int>(StatusPicture::Failed));
    EXPECT_EQ(picture(*dialog, DlgValid::Textures), static_cast<int>(StatusPicture::Failed));
    EXPECT_EQ(ctl<QPushButton>(dialog.get(), DlgValid::Textures)->accessibleName(), QStringLiteral("Failed"));
    EXPECT_FALSE(dialog->outcome().valid);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, "Critical Error");
    EXPECT_NE(ui.messages()[0].text.find(env->listPath(File::TextureList)), std::string::npos);
    EXPECT_TRUE(ctl<QPushButton>(dialog.get(), DlgValid::Done)->isEnabled());
    EXPECT_EQ(ui.busyDepth(), 0);
}

TEST_F(DlgValidTest, ABackupThatCannotBeMadeIsNamedAndTheLayersStepShowsItsCheckMark)
{
    env->productArea("QV Ostland Polygons", "Scenery\\QvPoly", 0, false).write();
    // A folder where the backup would go: no copy can be made there.
    std::filesystem::create_directories(host("ProgramData/Microsoft/FSX/SCENERY.QV"));
    auto dialog = makeDialog();
    openAndRun(*dialog);

    // A backup that cannot be made fails no step and leaves the outcome valid. It is reported only
    // as one exclamation message naming SCENERY.QV, and the busy depth still returns to 0.
    for (int id : {DlgValid::Installation, DlgValid::SceneryLayers, DlgValid::Textures})
        EXPECT_EQ(picture(*dialog, id), static_cast<int>(StatusPicture::Passed)) << id;
    EXPECT_TRUE(dialog->outcome().valid);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].text.find("SCENERY.QV"), std::string::npos) << ui.messages()[0].text;
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(ui.busyDepth(), 0);
}

} // namespace
