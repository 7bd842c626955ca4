/*
 * Tests the simulator-location dialog by driving it through a scripted UI. Each test builds a
 * SimulatorLocation from a tool, a registry folder, a folder in use and a marker file name, then
 * opens a DlgPath on it. It clicks, types or presses keys and checks the edit texts, the status
 * picture and the location's validity. ScriptedUi answers questions and folder browsers in the
 * order they were queued and records what was shown, so each expectQuestion or queueFolder must
 * come before the click that uses it.
 */
#include "envlib/ui/DlgPath.h"
#include "envlib/ui/StatusPictures.h"
#include "support/GuiHelpers.h"
#include "support/ScriptedUi.h"
#include "support/TempDirTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using envlib::DlgPath;
using envlib::SimulatorLocation;
using envlib::StatusPicture;
using envlib::Tool;
using testsupport::click;
using testsupport::ctl;

// Shown when OK is pressed while the status shows failure; tests compare it to the recorded text
// exactly, so its spaces, line breaks and question mark must match the dialog's text character for
// character.
constexpr const char* kInvalidOnOk = "The specified FSX path is not valid.  The new path\n"
                                     "will not be saved if you exit now.\n\n"
                                     "Are you sure you want to exit ?";
// Its trailing newline is part of the text the cancel question must match.
constexpr const char* kCancelQuestion = "Are you sure you want to cancel the changes ?\n";

class DlgPathTest : public testsupport::TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        // One folder holds the marker the QvSetup tests name, one holds no marker and one holds
        // only the terrain table the TbConfig variant checks for; which folder a location points
        // at decides the status picture.
        writeFile("FSX/fsx.exe", "MZ");
        writeFile("Other/readme.txt", "not a simulator");
        writeFile("FSXT/TERRAIN.CFG", "[TERRAIN]\r\n");
    }

    // Opens the dialog as the program does (initDialog, then shown).
    void open(DlgPath& dialog)
    {
        dialog.initDialog();
        dialog.show();
    }

    // shownPicture reads which StatusPicture the Status button displays; it returns an int, so
    // each check casts the enum before comparing.
    int picture(DlgPath& dialog) { return envlib::shownPicture(ctl<QPushButton>(&dialog, DlgPath::Status)); }
    QString edit(DlgPath& dialog, int id) { return ctl<QLineEdit>(&dialog, id)->text(); }

    testsupport::ScriptedUi ui;
};

TEST_F(DlgPathTest, ShowsBothLocationsAndTheCheckMarkForASimulatorFolder)
{
    // The folder in use, not the registry's, is what the dialog checks on opening, so this one
    // starts as Passed.
    SimulatorLocation location(Tool::QvSetup, win("Other"), win("FSX"), "fsx.exe");
    DlgPath dialog(ui, location);
    open(dialog);

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Change Simulator Location"));
    // The resId property tells which tool variant's layout was built.
    EXPECT_EQ(dialog.property("resId").toInt(), DlgPath::kResIdQvSetup);
    EXPECT_EQ(edit(dialog, DlgPath::RegistryEdit).toStdString(), win("Other"));
    EXPECT_TRUE(ctl<QLineEdit>(&dialog, DlgPath::RegistryEdit)->isReadOnly());
    EXPECT_EQ(edit(dialog, DlgPath::LocationEdit).toStdString(), win("FSX"));
    EXPECT_EQ(ctl<QPushButton>(&dialog, DlgPath::Browse)->text(), QStringLiteral("Browse For Folder"));
    EXPECT_EQ(picture(dialog), static_cast<int>(StatusPicture::Passed));
    EXPECT_EQ(ctl<QPushButton>(&dialog, DlgPath::Status)->accessibleName(), QStringLiteral("Passed"));
    EXPECT_TRUE(ctl<QPushButton>(&dialog, DlgPath::Ok)->isDefault());

    // The registry's folder is no simulator folder: taking it shows the X.
    ASSERT_TRUE(click(ctl<QPushButton>(&dialog, DlgPath::UseRegistry)));
    // UseRegistry copies the registry folder into the location edit and checks it at once, and the
    // location object follows, so valid() turns false here.
    EXPECT_EQ(edit(dialog, DlgPath::LocationEdit).toStdString(), win("Other"));
    EXPECT_EQ(picture(dialog), static_cast<int>(StatusPicture::Failed));
    EXPECT_FALSE(location.valid());
}

TEST_F(DlgPathTest, AnEmptyRegistryLocationFailsAndOkOnAnInvalidLocationAsks)
{
    // An empty registry location copies an empty path into the edit, and an empty path fails the
    // check.
    SimulatorLocation location(Tool::QvSetup, "", win("FSX"), "fsx.exe");
    DlgPath dialog(ui, location);
    open(dialog);
    ASSERT_TRUE(click(ctl<QPushButton>(&dialog, DlgPath::UseRegistry)));
    EXPECT_EQ(edit(dialog, DlgPath::LocationEdit), QString());
    EXPECT_EQ(picture(dialog), static_cast<int>(StatusPicture::Failed));

    // No keeps the dialog open; Yes leaves with OK, but the location stays marked invalid.
    ui.expectQuestion(kInvalidOnOk, false, std::string(), platform::Icon::None);
    ASSERT_TRUE(click(ctl<QPushButton>(&dialog, DlgPath::Ok)));
    EXPECT_TRUE(dialog.isVisible());
    ui.expectQuestion(kInvalidOnOk, true, std::string(), platform::Icon::None);
    ASSERT_TRUE(click(ctl<QPushButton>(&dialog, DlgPath::Ok)));
    EXPECT_FALSE(dialog.isVisible());
    // Yes still accepts the dialog with result 1, while the location keeps the invalid mark set by
    // the check.
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_FALSE(location.valid());
    // Both questions are recorded, including the one answered No.
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[0].text, kInvalidOnOk);
}

TEST_F(DlgPathTest, ATypedLocationIsWhatOkTests)
{
    SimulatorLocation location(Tool::QvSetup, "", win("Other"), "fsx.exe");
    DlgPath dialog(ui, location);
    open(dialog);
    EXPECT_EQ(picture(dialog), static_cast<int>(StatusPicture::Failed));

    // A trailing separator still passes, and locationInUse keeps the typed text as it stands,
    // separator included.
    ASSERT_TRUE(testsupport::typeInto(ctl<QLineEdit>(&dialog, DlgPath::LocationEdit),
                                      QString::fromStdString(win("FSX") + "\\")));
    ASSERT_TRUE(click(ctl<QPushButton>(&dialog, DlgPath::Ok)));
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_TRUE(location.valid());
    EXPECT_EQ(location.locationInUse(), win("FSX") + "\\");
    // No question is asked because the location already passed.
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(DlgPathTest, BrowseTakesTheChosenFolderAndACancelledBrowserChangesNothing)
{
    SimulatorLocation location(Tool::QvSetup, "", win("Other"), "fsx.exe");
    DlgPath dialog(ui, location);
    open(dialog);

    // An empty queued folder stands for a cancelled browser: the edit and the picture keep their
    // old values.
    ui.queueFolder("");
    ASSERT_TRUE(click(ctl<QPushButton>(&dialog, DlgPath::Browse)));
    EXPECT_EQ(edit(dialog, DlgPath::LocationEdit).toStdString(), win("Other"));
    EXPECT_EQ(picture(dialog), static_cast<int>(StatusPicture::Failed));

    ui.queueFolder(win("FSX"));
    ASSERT_TRUE(click(ctl<QPushButton>(&dialog, DlgPath::Browse)));
    EXPECT_EQ(edit(dialog, DlgPath::LocationEdit).toStdString(), win("FSX"));
    EXPECT_EQ(picture(dialog), static_cast<int>(StatusPicture::Passed));
    // Each browse is recorded with its title, the cancelled one included.
    EXPECT_EQ(ui.browseTitles(),
              (std::vector<std::string>{"Select FSX Folder Location", "Select FSX Folder Location"}));
}

TEST_F(DlgPathTest, CancelAndEscapeAskBeforeLeaving)
{
    SimulatorLocation location(Tool::QvSetup, "", win("FSX"), "fsx.exe");
    DlgPath dialog(ui, location);
    open(dialog);

    // No keeps the dialog open; only Yes leaves.
    ui.expectQuestion(kCancelQuestion, false, std::string());
    ASSERT_TRUE(click(ctl<QPushButton>(&dialog, DlgPath::Cancel)));
    EXPECT_TRUE(dialog.isVisible());

    ui.expectQuestion(kCancelQuestion, true, std::string());
    // Escape goes through the same question as Cancel and leaves with result 2, not OK's 1.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 2);
}

TEST_F(DlgPathTest, TheCityToolVariantHasItsOwnTextsAndTestsForTheTerrainTable)
{
    // The marker name is empty here; validity for this tool rests on the terrain table alone.
    SimulatorLocation location(Tool::TbConfig, "", win("FSX"), "");
    DlgPath dialog(ui, location);
    open(dialog);

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Change FSX Location"));
    EXPECT_EQ(dialog.property("resId").toInt(), DlgPath::kResIdTbConfig);
    EXPECT_EQ(ctl<QPushButton>(&dialog, DlgPath::Browse)->text(), QStringLiteral("Browse For FSX"));
    QStringList labels;
    // Labels have no control ids, so the test gathers their texts and looks for each one by
    // content.
    for (QLabel* l : dialog.findChildren<QLabel*>())
        labels << l->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("FSX Location In Windows Registry:")));
    EXPECT_TRUE(labels.contains(QStringLiteral("FSX Location Used By Ostrivan:")));
    EXPECT_TRUE(labels.contains(QStringLiteral(
        "Green checkmark indicates a valid location for FSX.\nRed X indicates invalid location.")));
    // fsx.exe alone does not make a folder valid for the city tool; TERRAIN.CFG does.
    EXPECT_EQ(picture(dialog), static_cast<int>(StatusPicture::Failed));
    // This folder holds only the terrain table, yet it passes.
    ui.queueFolder(win("FSXT"));
    ASSERT_TRUE(click(ctl<QPushButton>(&dialog, DlgPath::Browse)));
    EXPECT_EQ(picture(dialog), static_cast<int>(StatusPicture::Passed));
}

} // namespace
