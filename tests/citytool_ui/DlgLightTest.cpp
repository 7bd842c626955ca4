/*
 * Tests the light texture dialog opened from the main dialog for region Metro. Its list of titles
 * comes from Lights/Light.txt, and installing copies the chosen package's texture over the
 * region's texture. SetUp starts on the demo, picks Metro and snapshots the target's bytes, so
 * failure cases can prove the file is untouched. openLights registers a handler first and then
 * clicks the button, because the handler is what acts inside the modal dialog while it is open.
 */
#include "citytool/ui/DlgLight.h"
#include "citytool/ui/CKRDlg.h"
#include "support/FileBytes.h"
#include "support/GuiHelpers.h"
#include "support/TbConfigTest.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using citytool::CKRDlg;
using citytool::DlgLight;
using testsupport::bytesOf;
using testsupport::click;
using testsupport::ctl;

// "Change Taxiway Lighting Texture" of the demo's region Metro, the light dialog driven by each test.
class DlgLightTest : public testsupport::TbConfigTest
{
protected:
    void SetUp() override
    {
        TbConfigTest::SetUp();
        ASSERT_TRUE(startOnDemo());
        ASSERT_TRUE(testsupport::pickListItem(ctl<QListWidget>(dialog(), CKRDlg::RegionList),
                                              QStringLiteral("Metro")));
        // Taken after the region is chosen, so the snapshot is the exact state each test begins
        // from.
        before = bytesOf(target());
    }

    fs::path target() const { return simFile("Scenery/TamberlinMetro/Texture/KR_TAXILIGHT_LM.DDS"); }
    fs::path package(const char* folder) const
    {
        // A package is a subfolder of Lights named by the first field of a Light.txt line, holding
        // a texture with the same file name as the target.
        return demo.cityFolder / "Lights" / folder / "KR_TAXILIGHT_LM.DDS";
    }
    void writeLightList(const std::string& text) const
    {
        // Binary mode keeps the CRLF endings exactly as given, and trunc replaces the demo's own
        // list with the test's.
        std::ofstream(demo.cityFolder / "Lights" / "Light.txt", std::ios::binary | std::ios::trunc) << text;
    }

    // Opens the dialog from the main dialog's button; `drive` acts in it while it is open.
    void openLights(std::function<void(DlgLight&)> drive)
    {
        // drive runs only against a visible dialog. A dialog that closes before showing leaves
        // drive uncalled, which the missing-list test relies on.
        ui.onDialog<DlgLight>([drive](DlgLight& dlg) {
            if (dlg.isVisible())
                drive(dlg);
        });
        click(ctl<QPushButton>(dialog(), CKRDlg::ChangeLights));
    }

    static QStringList titles(DlgLight& dlg)
    {
        return testsupport::listTexts(ctl<QListWidget>(&dlg, DlgLight::Packages));
    }

    std::string before;
};

TEST_F(DlgLightTest, InstallsTheChosenPackageIntoTheRegionsTextures)
{
    openLights([](DlgLight& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Select Light Texture Package"));
        EXPECT_EQ(titles(dlg), (QStringList{QStringLiteral("Amber Taxi Lights"),
                                            QStringLiteral("Blue Edge Lights (Default)"),
                                            QStringLiteral("Green Centerline Lights"),
                                            QStringLiteral("High Intensity White Lights")}));
        testsupport::pickListItem(ctl<QListWidget>(&dlg, DlgLight::Packages),
                                  QStringLiteral("Amber Taxi Lights"));
        EXPECT_EQ(ctl<QLineEdit>(&dlg, DlgLight::ChosenTitle)->text(), QStringLiteral("Amber Taxi Lights"));
        click(ctl<QPushButton>(&dlg, DlgLight::Install));
    });

    // The install is a byte-for-byte copy, followed by exactly one message with the exclamation
    // icon.
    EXPECT_EQ(bytesOf(target()), bytesOf(package("Amber")));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Light texture has been installed !");
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Exclamation);
}

TEST_F(DlgLightTest, InstallWithoutAChoiceClosesAndChangesNothing)
{
    openLights([](DlgLight& dlg) {
        // Typed text is no choice.
        testsupport::typeInto(ctl<QLineEdit>(&dlg, DlgLight::ChosenTitle),
                              QStringLiteral("Amber Taxi Lights"));
        // Install goes by the list's selection, not the edit box, so nothing is copied and no
        // message appears.
        click(ctl<QPushButton>(&dlg, DlgLight::Install));
    });
    EXPECT_EQ(bytesOf(target()), before);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(DlgLightTest, OddLinesAreListedAsTheirRulesSayAndATitleTwiceInstallsTheFirstPackage)
{
    // The line with an empty folder field is left out, the comma-less line is listed with no
    // package behind it, and both "Twin Lights" titles stay. The list is therefore No Comma
    // Lights, Twin Lights, Twin Lights.
    writeLightList("Amber,Twin Lights\r\n,Skipped Lights\r\nNo Comma Lights\r\nGreen,Twin Lights\r\n");
    openLights([](DlgLight& dlg) {
        EXPECT_EQ(titles(dlg), (QStringList{QStringLiteral("No Comma Lights"), QStringLiteral("Twin Lights"),
                                            QStringLiteral("Twin Lights")}));
        auto* list = ctl<QListWidget>(&dlg, DlgLight::Packages);
        // The second of the twins.
        list->setCurrentRow(2);
        click(ctl<QPushButton>(&dlg, DlgLight::Install));
    });
    // Row 2 comes from the Green line, yet Amber's texture is installed, because a title is
    // matched to the first line that carries it.
    EXPECT_EQ(bytesOf(target()), bytesOf(package("Amber")));

    // A line without a comma names no package: nothing is installed.
    ui.clearShown();
    // clearShown above empties the record, so the checks below see only what this second run
    // shows.
    openLights([](DlgLight& dlg) {
        testsupport::pickListItem(ctl<QListWidget>(&dlg, DlgLight::Packages),
                                  QStringLiteral("No Comma Lights"));
        click(ctl<QPushButton>(&dlg, DlgLight::Install));
    });
    EXPECT_EQ(bytesOf(target()), bytesOf(package("Amber")));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(DlgLightTest, TitlesSortWithoutRegardToCaseAndTheKeysWalkThatOrder)
{
    // Case-insensitive sorting gives amber glow, apple Lights, Blue Lights, Zinc Lights, whereas a
    // case-sensitive order would put the capitals first. Home then Down lands on row 1, apple
    // Lights, whose folder is Amber.
    writeLightList("Green,Zinc Lights\r\nBlue,amber glow\r\nAmber,apple Lights\r\nGreen,Blue Lights\r\n");
    openLights([](DlgLight& dlg) {
        EXPECT_EQ(titles(dlg), (QStringList{QStringLiteral("amber glow"), QStringLiteral("apple Lights"),
                                            QStringLiteral("Blue Lights"), QStringLiteral("Zinc Lights")}));
        auto* list = ctl<QListWidget>(&dlg, DlgLight::Packages);
        // The list needs focus for the key clicks to move its selection.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(ctl<QLineEdit>(&dlg, DlgLight::ChosenTitle)->text(), QStringLiteral("apple Lights"));
        click(ctl<QPushButton>(&dlg, DlgLight::Install));
    });
    EXPECT_EQ(bytesOf(target()), bytesOf(package("Amber")));
}

TEST_F(DlgLightTest, WithoutTheListTheDialogWarnsAndDoesNotStayOpen)
{
    fs::remove(demo.cityFolder / "Lights" / "Light.txt");
    bool drove = false;
    openLights([&](DlgLight&) { drove = true; });

    // The dialog warns with an error icon and closes before it ever shows, so drive never ran.
    EXPECT_FALSE(drove);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Warning: LIGHT.TXT file missing from LIGHTS folder !");
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Error);
    EXPECT_EQ(bytesOf(target()), before);
}

TEST_F(DlgLightTest, AMissingPackageTextureIsReportedAndTheTargetStays)
{
    fs::remove(package("Green"));
    openLights([](DlgLight& dlg) {
        testsupport::pickListItem(ctl<QListWidget>(&dlg, DlgLight::Packages),
                                  QStringLiteral("Green Centerline Lights"));
        click(ctl<QPushButton>(&dlg, DlgLight::Install));
    });
    ASSERT_EQ(ui.messages().size(), 1u);
    // rfind from position 0 can only match at the start, so this checks the message's prefix.
    EXPECT_EQ(ui.messages()[0].text.rfind("Error: Cannot locate file ->", 0), 0u) << ui.messages()[0].text;
    EXPECT_NE(ui.messages()[0].text.find("KR_TAXILIGHT_LM.DDS"), std::string::npos);
    EXPECT_EQ(bytesOf(target()), before);
}

} // namespace
