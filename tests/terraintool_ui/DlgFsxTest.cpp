/*
 * Tests the simulator settings dialog DlgFsx against a temporary FSX.CFG and a PRODUCT.INI of
 * performance weights. SetUp writes the weights. open writes the settings file, builds the dialog
 * from the app folder, the settings path and the feature shares, then runs initDialog and show.
 * Each test then moves controls as a user would, presses a button, and compares the file byte for
 * byte with kFsxCfg as edited by with. Messages go to ScriptedUi, whose record shownTexts drains
 * between steps; the last two tests run the menu command on the demo installation instead.
 */
#include "terraintool/ui/DlgFsx.h"

#include "platform/FileSystem.h"
#include "support/GuiHelpers.h"
#include "support/QvSetupTest.h"
#include "support/ScriptedUi.h"
#include "support/TempDirTest.h"
#include "terraintool/CCDoc.h"
#include "terraintool/FeatureActivation.h"
#include "terraintool/ui/CCApp.h"
#include "terraintool/ui/CMainFrame.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using terraintool::DlgFsx;
using testsupport::ctl;

// A settings file as the simulator writes it: section names in its own letter case, keys the
// dialog never touches, a comment and CR LF endings.
const std::string kFsxCfg =
    "; written by the simulator\r\n"
    "[Main]\r\nUser Objects=Airplane, Helicopter\r\nFIBER_FRAME_TIME_FRACTION=0.33\r\n"
    "ProcSpeed=6421\r\n"
    "\r\n[DISPLAY]\r\nTEXTURE_BANDWIDTH_MULT=40\r\nUPPER_FRAMERATE_LIMIT=30\r\n"
    "\r\n[GRAPHICS]\r\nTEXTURE_MAX_LOAD=1024\r\nNUM_LIGHTS=8\r\nEFFECTS_QUALITY=1\r\n"
    "GROUND_SHADOWS=0\r\n"
    "\r\n[TERRAIN]\r\nLOD_RADIUS=4.500000\r\nMESH_COMPLEXITY=80\r\nMESH_RESOLUTION=25\r\n"
    "TEXTURE_RESOLUTION=29\r\nAUTOGEN_DENSITY=3\r\nDETAIL_TEXTURE=1\r\nWATER_EFFECTS=5\r\n"
    "\r\n[scenery]\r\nIMAGE_COMPLEXITY=4\r\nLENSFLARE=1\r\n"
    "\r\n[TRAFFICMANAGER]\r\nAirlineDensity=30\r\nGADensity=40\r\nFreewayDensity=16\r\n"
    "ShipsAndFerriesDensity=20\r\nLeisureBoatsDensity=25\r\nAIRPORT_SCENERY_DENSITY=3\r\n"
    "IFROnly=0\r\n";

// The file with one line's value replaced.
std::string with(std::string bytes, const std::string& oldLine, const std::string& newLine)
{
    // Searches for the line together with its CR LF, so "X=1" cannot match inside "X=10". Only the
    // first match is replaced, and only its text, so the line ending stays. An absent line throws,
    // failing the test at once instead of comparing against an unedited file.
    const std::size_t at = bytes.find(oldLine + "\r\n");
    if (at == std::string::npos)
        throw std::runtime_error("no line " + oldLine);
    bytes.replace(at, oldLine.size(), newLine);
    return bytes;
}

// Moves a slider as a user does: the control must be reachable, and the move notifies.
bool moveSlider(QSlider* slider, int position)
{
    // A hidden or disabled slider fails the test here rather than being moved in a way no user
    // could.
    if (!slider->isVisible() || !slider->isEnabled()) {
        ADD_FAILURE() << "slider " << slider->objectName().toStdString() << " is not reachable";
        return false;
    }
    // setValue emits valueChanged when the value changes, and the dialog's labels update from that
    // move.
    slider->setValue(position);
    // Returns false when the slider clamps the position, for example 5 on a slider whose maximum
    // is 4.
    return slider->value() == position;
}

class DlgFsxTest : public testsupport::TempDirTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs before anything here uses win() or writeFile.
        TempDirTest::SetUp();
        doc = std::make_unique<terraintool::CCDoc>(win("app"));
        doc->paths.fsxCfgPath = win("sim/FSX.CFG");
        // Day: land detail and mesh complexity weigh 0..1 each; night: shadows and the lighting
        // share 0..2 each; every other weight is 0.
        std::string day = "[Day]\r\n";
        std::string night = "[Night]\r\n";
        // Every entry of WeightTable gets a Min and a Max key in both sections. The day span is
        // therefore 1+1=2 and the night span 2+2=4, the denominators of the load bars.
        for (const terraintool::WeightEntryInfo& e : terraintool::WeightTable()) {
            const std::string name(e.name);
            const int dayMax = name == "LandDetail" || name == "MeshComplexity" ? 1 : 0;
            const int nightMax = name == "Shadows" || name == "QVObjects" ? 2 : 0;
            day += name + "Min=0\r\n" + name + "Max=" + std::to_string(dayMax) + "\r\n";
            night += name + "Min=0\r\n" + name + "Max=" + std::to_string(nightMax) + "\r\n";
        }
        writeFile("app/PRODUCT.INI", "[Product]\r\nRegion=EU\r\n" + day + night);
    }

    // The default shares {0, 50} give the lighting the 0.5 share used in the night bar arithmetic.
    // Each call rewrites FSX.CFG and replaces, and so destroys, any dialog already built.
    DlgFsx& open(const std::string& fsxCfg = kFsxCfg, terraintool::FeatureShares shares = {0, 50})
    {
        writeFile("sim/FSX.CFG", fsxCfg);
        dialog =
            std::make_unique<DlgFsx>(ui, DlgFsx::Inputs{doc->appFolder(), doc->paths.fsxCfgPath, shares});
        // initDialog runs before show, so the controls are filled before the first check.
        dialog->initDialog();
        dialog->show();
        return *dialog;
    }

    QSlider* slider(int id) { return ctl<QSlider>(dialog.get(), id); }
    QString label(int id) { return ctl<QLabel>(dialog.get(), id)->text(); }
    QLineEdit* edit(int id) { return ctl<QLineEdit>(dialog.get(), id); }
    bool press(int id) { return testsupport::click(ctl<QPushButton>(dialog.get(), id)); }
    int bar(int id) { return ctl<QProgressBar>(dialog.get(), id)->value(); }
    std::string fsxCfg() { return readFile("sim/FSX.CFG"); }

    // The texts of the messages shown since the last call.
    std::vector<std::string> shownTexts()
    {
        std::vector<std::string> texts;
        for (const auto& m : ui.messages())
            texts.push_back(m.text);
        // Clearing the record makes the next call return only messages shown after this one.
        ui.clearShown();
        return texts;
    }

    // Shown after an update that passes its checks, even when nothing changed or a single field
    // was refused. A failed write or a value with a line break shows no notice.
    static constexpr const char* kNotice = "FSX Has Been Updated To Reflect New Settings !";

    testsupport::ScriptedUi ui;
    std::unique_ptr<terraintool::CCDoc> doc;
    std::unique_ptr<DlgFsx> dialog;
};

TEST_F(DlgFsxTest, OpeningShowsTheFileInEveryControl)
{
    DlgFsx& d = open();
    // The title's double space is part of the expected text.
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Internal  Settings That Can Effect Quenvale Performance"));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(ui.busyDepth(), 0);

    struct Shown
    {
        int slider;
        int label;
        int position;
        int maximum;
        const char* text;
    };
    // Each row holds the slider id, its label's id, the position and maximum read from kFsxCfg,
    // and the label text. Scaled settings show an offset: TEXTURE_RESOLUTION 29 is position 7,
    // MESH_RESOLUTION 25 is position 8, and LOD_RADIUS 4.5 is position 2.
    const Shown sliders[] = {
        {DlgFsx::GlobalTexture, 1149, 4, 4, "Very High"},
        {DlgFsx::TextureResolution, 1150, 7, 7, "7cm"},
        {DlgFsx::LodRadius, 1151, 2, 2, "Large"},
        {DlgFsx::MeshComplexity, 1152, 80, 100, "80"},
        {DlgFsx::MeshResolution, 1153, 8, 8, "1m"},
        {DlgFsx::WaterEffects, 1154, 5, 7, "Mid 2.x"},
        {DlgFsx::SceneryComplexity, 1155, 4, 5, "Very Dense"},
        {DlgFsx::AutogenDensity, 1156, 3, 5, "Dense"},
        {DlgFsx::SpecialEffects, 1157, 1, 2, "Medium"},
        {DlgFsx::AirlineTraffic, 1158, 30, 100, "30"},
        {DlgFsx::GeneralAviation, 1159, 40, 100, "40"},
        {DlgFsx::AirportVehicles, 1160, 3, 5, "Dense"},
        {DlgFsx::RoadVehicles, 1161, 16, 100, "16"},
        {DlgFsx::ShipsAndFerries, 1162, 20, 100, "20"},
        {DlgFsx::LeisureBoats, 1163, 25, 100, "25"},
    };
    for (const Shown& s : sliders) {
        EXPECT_EQ(slider(s.slider)->value(), s.position) << s.slider;
        EXPECT_EQ(slider(s.slider)->maximum(), s.maximum) << s.slider;
        EXPECT_EQ(label(s.label), QString::fromLatin1(s.text)) << s.slider;
    }
    EXPECT_TRUE(ctl<QCheckBox>(&d, DlgFsx::LandDetail)->isChecked());
    EXPECT_FALSE(ctl<QCheckBox>(&d, DlgFsx::GroundShadows)->isChecked());
    EXPECT_EQ(edit(DlgFsx::FrameRate)->text(), QStringLiteral("30"));
    EXPECT_EQ(edit(DlgFsx::FiberFraction)->text(), QStringLiteral("0.33"));
    EXPECT_EQ(edit(DlgFsx::BandwidthMult)->text(), QStringLiteral("40"));
    // In Qt button text, "&&" stands for one literal ampersand.
    EXPECT_EQ(ctl<QPushButton>(&d, DlgFsx::UpdateExit)->text(), QStringLiteral("Update && Exit"));
    EXPECT_TRUE(ctl<QPushButton>(&d, DlgFsx::UpdateExit)->isDefault());

    // The sliders are coloured by their group.
    const std::pair<int, QColor> colours[] = {{DlgFsx::GlobalTexture, QColor(0, 128, 0)},
                                              {DlgFsx::WaterEffects, QColor(0, 128, 0)},
                                              {DlgFsx::SpecialEffects, QColor(255, 255, 255)},
                                              {DlgFsx::LeisureBoats, QColor(128, 0, 0)}};
    for (const auto& [id, colour] : colours) {
        EXPECT_TRUE(slider(id)->autoFillBackground()) << id;
        EXPECT_EQ(slider(id)->palette().color(QPalette::Window), colour) << id;
    }

    // Day: land detail 1 + mesh complexity 0.8 of a span of 2; night: the lighting share 0.5 of
    // 2 of a span of 4.
    EXPECT_EQ(bar(DlgFsx::DayLoad), 91);
    // The night load, 1 of 4, is 25% and reads 26, one above, just as the day's 1.8 of 2, 90%,
    // reads 91.
    EXPECT_EQ(bar(DlgFsx::NightLoad), 26);
    // Opening alone writes nothing.
    EXPECT_EQ(fsxCfg(), kFsxCfg);
}

TEST_F(DlgFsxTest, IndicatorsFollowTheControlsOnlyAfterAnUpdate)
{
    DlgFsx& d = open();
    ASSERT_TRUE(moveSlider(slider(DlgFsx::MeshComplexity), 0));
    ASSERT_TRUE(testsupport::setChecked(ctl<QCheckBox>(&d, DlgFsx::LandDetail), false));
    ASSERT_TRUE(testsupport::setChecked(ctl<QCheckBox>(&d, DlgFsx::GroundShadows), true));
    // The label follows the slider at once, while both bars keep their opening values until an
    // update.
    EXPECT_EQ(label(1152), QStringLiteral("0"));
    EXPECT_EQ(bar(DlgFsx::DayLoad), 91);
    EXPECT_EQ(bar(DlgFsx::NightLoad), 26);

    ASSERT_TRUE(press(DlgFsx::UpdateOnly));
    // After the update, day is 0 of 2 and reads 1. Night is shadows 2 plus lighting 1, so 3 of 4,
    // 75%, and reads 76.
    EXPECT_EQ(bar(DlgFsx::DayLoad), 1);
    EXPECT_EQ(bar(DlgFsx::NightLoad), 76);
    // UpdateOnly leaves the dialog open; UpdateExit closes it with result 1.
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(shownTexts(), std::vector<std::string>{kNotice});
    EXPECT_EQ(fsxCfg(), with(with(with(kFsxCfg, "MESH_COMPLEXITY=80", "MESH_COMPLEXITY=0"),
                                  "DETAIL_TEXTURE=1", "DETAIL_TEXTURE=0"),
                             "GROUND_SHADOWS=0", "GROUND_SHADOWS=1"));
}

TEST_F(DlgFsxTest, MissingWeightsDisableTheIndicatorsButNotTheSettings)
{
    std::string ini = readFile("app/PRODUCT.INI");
    // Given a single position, erase cuts the file from the night QVObjectsMax line to its end, so
    // that line and every later night weight are missing. The search starts at [Night], so the day
    // section is untouched.
    ini.erase(ini.find("QVObjectsMax=2\r\n", ini.find("[Night]")));
    writeFile("app/PRODUCT.INI", ini);

    DlgFsx& d = open();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              "The INI file that contains the performance calculation weights is corrupt "
              "or missing.\n\nTherefore, the performance load indicators section has "
              "been disabled.");
    EXPECT_EQ(ui.messages()[0].title, "Warning");
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Error);
    EXPECT_FALSE(d.indicatorsOn());
    EXPECT_FALSE(ctl<QProgressBar>(&d, DlgFsx::DayLoad)->isEnabled());
    EXPECT_FALSE(ctl<QProgressBar>(&d, DlgFsx::NightLoad)->isEnabled());
    ui.clearShown();

    // The settings still write with the indicators off: UpdateExit closes with result 1 and shows
    // the notice.
    ASSERT_TRUE(moveSlider(slider(DlgFsx::WaterEffects), 7));
    ASSERT_TRUE(press(DlgFsx::UpdateExit));
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{kNotice});
    EXPECT_EQ(fsxCfg(), with(kFsxCfg, "WATER_EFFECTS=5", "WATER_EFFECTS=7"));
}

TEST_F(DlgFsxTest, ACustomTextureLoadAddsTheCustomPosition)
{
    // A TEXTURE_MAX_LOAD of 4096 is above the 1024 of position 4.
    const std::string file = with(kFsxCfg, "TEXTURE_MAX_LOAD=1024", "TEXTURE_MAX_LOAD=4096");
    open(file);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(
        ui.messages()[0].text,
        "A 3rd party product has increased the FSX Global Texture Resolution beyond that standard maximum "
        "of 1024 pixels.\nWe have added support for this extended resolution to the setup tool by adding a "
        "'Custom (4096)' option value.");
    EXPECT_EQ(ui.messages()[0].title, "Warning");
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Exclamation);
    // The extra position 5 is added, raising the maximum from 4 to 5, and it is selected.
    EXPECT_EQ(slider(DlgFsx::GlobalTexture)->maximum(), 5);
    EXPECT_EQ(slider(DlgFsx::GlobalTexture)->value(), 5);
    EXPECT_EQ(label(1149), QStringLiteral("Custom"));
    ui.clearShown();

    ASSERT_TRUE(moveSlider(slider(DlgFsx::GlobalTexture), 4));
    EXPECT_EQ(label(1149), QStringLiteral("Very High"));
    ASSERT_TRUE(press(DlgFsx::UpdateOnly));
    EXPECT_EQ(shownTexts(), std::vector<std::string>{kNotice});
    // Moving back to 4 writes 1024 over 4096, which restores kFsxCfg exactly.
    EXPECT_EQ(fsxCfg(), kFsxCfg);
}

TEST_F(DlgFsxTest, AnUnknownTextureLoadIsWrittenOnlyOnceTheSliderMoves)
{
    // 2048 is neither a position's value nor announced as custom: no message appears, and the
    // slider shows position 4.
    const std::string file = with(kFsxCfg, "TEXTURE_MAX_LOAD=1024", "TEXTURE_MAX_LOAD=2048");
    open(file);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(slider(DlgFsx::GlobalTexture)->maximum(), 4);
    EXPECT_EQ(slider(DlgFsx::GlobalTexture)->value(), 4);
    ASSERT_TRUE(press(DlgFsx::UpdateOnly));
    // An update with the slider untouched keeps 2048 in the file; only moving to position 3 writes
    // 512.
    EXPECT_EQ(fsxCfg(), file);

    ASSERT_TRUE(moveSlider(slider(DlgFsx::GlobalTexture), 3));
    ASSERT_TRUE(press(DlgFsx::UpdateOnly));
    EXPECT_EQ(fsxCfg(), with(file, "TEXTURE_MAX_LOAD=2048", "TEXTURE_MAX_LOAD=512"));
}

// Which radii are standard is the settings' rule; here, that the dialog warns when it opens, shows
// the medium radius and writes it.
TEST_F(DlgFsxTest, ANonStandardLevelOfDetailRadiusIsWarnedAboutAndWrittenAsMedium)
{
    const std::string file = with(kFsxCfg, "LOD_RADIUS=4.500000", "LOD_RADIUS=5.0");
    DlgFsx& d = open(file);
    EXPECT_EQ(slider(DlgFsx::LodRadius)->value(), 1);
    EXPECT_EQ(label(1151), QStringLiteral("Medium"));
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages()[0].title, "Warning");
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{
                                "A non-standard value has been read from FSX.CFG for the LOD_RADIUS "
                                "parameter.\nThe value has been set to 'medium'.\n\nIf you wish to keep your "
                                "custom value, you cannot use this interface to change the FSX settings and "
                                "should cancel now.\n"});
    ASSERT_TRUE(press(DlgFsx::UpdateExit));
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{kNotice});
    // The medium radius is written as 3.500000, in the same six-decimal form as the original
    // 4.500000.
    EXPECT_EQ(fsxCfg(), with(file, "LOD_RADIUS=5.0", "LOD_RADIUS=3.500000"));
}

TEST_F(DlgFsxTest, AnUnchangedUpdateWritesNothingButAnAbsentFibreFraction)
{
    open();
    ASSERT_TRUE(press(DlgFsx::UpdateOnly));
    EXPECT_EQ(shownTexts(), std::vector<std::string>{kNotice});
    EXPECT_EQ(fsxCfg(), kFsxCfg);

    std::string withoutFibre = kFsxCfg;
    // 32 is the length of "FIBER_FRAME_TIME_FRACTION=0.33\r\n": 25 for the name, 5 for "=0.33" and
    // 2 for CR LF.
    withoutFibre.erase(withoutFibre.find("FIBER_FRAME_TIME_FRACTION=0.33\r\n"), 32);
    // A second open replaces the first dialog.
    open(withoutFibre);
    EXPECT_EQ(edit(DlgFsx::FiberFraction)->text(), QStringLiteral("0.33"));
    ASSERT_TRUE(press(DlgFsx::UpdateOnly));
    EXPECT_EQ(shownTexts(), std::vector<std::string>{kNotice});
    EXPECT_EQ(fsxCfg(),
              with(withoutFibre, "ProcSpeed=6421", "ProcSpeed=6421\r\nFIBER_FRAME_TIME_FRACTION=0.33"));
}

TEST_F(DlgFsxTest, MovingASliderAndBackLeavesTheFileAsItWas)
{
    open();
    ASSERT_TRUE(moveSlider(slider(DlgFsx::TextureResolution), 3));
    EXPECT_EQ(label(1150), QStringLiteral("1m"));
    ASSERT_TRUE(press(DlgFsx::UpdateOnly));
    EXPECT_EQ(fsxCfg(), with(kFsxCfg, "TEXTURE_RESOLUTION=29", "TEXTURE_RESOLUTION=25"));

    ASSERT_TRUE(moveSlider(slider(DlgFsx::TextureResolution), 7));
    ASSERT_TRUE(press(DlgFsx::UpdateOnly));
    // Moving back to 7 writes 29 again, so the file matches its original bytes; each update showed
    // the notice.
    EXPECT_EQ(fsxCfg(), kFsxCfg);
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{kNotice, kNotice}));
}

TEST_F(DlgFsxTest, LowestPositionsWriteTheScalesOffsets)
{
    open();
    ASSERT_TRUE(moveSlider(slider(DlgFsx::TextureResolution), 0));
    ASSERT_TRUE(moveSlider(slider(DlgFsx::MeshResolution), 0));
    EXPECT_EQ(label(1150), QStringLiteral("10m"));
    EXPECT_EQ(label(1153), QStringLiteral("305m"));
    ASSERT_TRUE(press(DlgFsx::UpdateOnly));
    // Position 0 writes the offsets. Texture resolution gets 22, since 7 + 22 = 29 at the top;
    // mesh resolution gets 17, since 8 + 17 = 25.
    EXPECT_EQ(fsxCfg(), with(with(kFsxCfg, "TEXTURE_RESOLUTION=29", "TEXTURE_RESOLUTION=22"),
                             "MESH_RESOLUTION=25", "MESH_RESOLUTION=17"));
}

// The range of the fraction is the settings' rule; here, that the typed text reaches it and the
// refusal is told before the notice.
TEST_F(DlgFsxTest, AFibreFractionOutOfItsRangeIsRefusedAndTheFileKeepsItsValue)
{
    open();
    ASSERT_TRUE(testsupport::typeInto(edit(DlgFsx::FiberFraction), QStringLiteral("0.95")));
    ASSERT_TRUE(press(DlgFsx::UpdateOnly));
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].title, "Warning");
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Error);
    // The refusal comes first, then the notice; FIBER_FRAME_TIME_FRACTION keeps 0.33.
    EXPECT_EQ(shownTexts(),
              (std::vector<std::string>{
                  "Fibre Frame Time Fraction is out of the legal range.\nChange was not saved.", kNotice}));
    EXPECT_EQ(fsxCfg(), kFsxCfg);
}

TEST_F(DlgFsxTest, IntegerEditsRefuseTextThatIsNoWholeNumber)
{
    open();
    ASSERT_TRUE(testsupport::typeInto(edit(DlgFsx::FrameRate), QStringLiteral("sixty")));
    ASSERT_TRUE(testsupport::typeInto(edit(DlgFsx::BandwidthMult), QStringLiteral("80")));
    ASSERT_TRUE(press(DlgFsx::UpdateOnly));
    ASSERT_EQ(ui.messages().size(), 2u);
    // The message names the edit in quotes. The refused field does not stop the valid bandwidth
    // value from being written in the same update.
    EXPECT_EQ(ui.messages()[0].text, "Please enter an integer.\n(\"Target Frame Rate\")");
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(ui.messages()[1].text, kNotice);
    ui.clearShown();
    EXPECT_EQ(fsxCfg(), with(kFsxCfg, "TEXTURE_BANDWIDTH_MULT=40", "TEXTURE_BANDWIDTH_MULT=80"));

    // Spaces around the digits are accepted, and 0 is written.
    ASSERT_TRUE(testsupport::typeInto(edit(DlgFsx::FrameRate), QStringLiteral(" 0 ")));
    ASSERT_TRUE(press(DlgFsx::UpdateOnly));
    EXPECT_EQ(shownTexts(), std::vector<std::string>{kNotice});
    EXPECT_EQ(fsxCfg(), with(with(kFsxCfg, "TEXTURE_BANDWIDTH_MULT=40", "TEXTURE_BANDWIDTH_MULT=80"),
                             "UPPER_FRAMERATE_LIMIT=30", "UPPER_FRAMERATE_LIMIT=0"));
}

TEST_F(DlgFsxTest, AbsentKeysShowTheirDefaultsAndOnlyChangedOnesAreAdded)
{
    // Only the sections, no settings in them.
    const std::string bare = "[Main]\r\nProcSpeed=6421\r\n[GRAPHICS]\r\nNUM_LIGHTS=8\r\n";
    DlgFsx& d = open(bare);
    ASSERT_EQ(ui.messages().size(), 1u) << "the absent LOD_RADIUS is non-standard";
    ui.clearShown();
    // For absent keys, the texture load shows Very High and the texture resolution and mesh
    // complexity labels show -1. The mesh complexity slider clamps -1 to 0, both boxes start
    // checked, and the frame rate edit shows -1.
    EXPECT_EQ(label(1149), QStringLiteral("Very High"));
    EXPECT_EQ(label(1150), QStringLiteral("-1"));
    EXPECT_EQ(label(1152), QStringLiteral("-1"));
    EXPECT_EQ(slider(DlgFsx::MeshComplexity)->value(), 0);
    EXPECT_TRUE(ctl<QCheckBox>(&d, DlgFsx::LandDetail)->isChecked());
    EXPECT_TRUE(ctl<QCheckBox>(&d, DlgFsx::GroundShadows)->isChecked());
    EXPECT_EQ(edit(DlgFsx::FrameRate)->text(), QStringLiteral("-1"));

    // Boxes and edits left alone stay out of the file; a box the user changes is added.
    ASSERT_TRUE(testsupport::setChecked(ctl<QCheckBox>(&d, DlgFsx::GroundShadows), false));
    ASSERT_TRUE(press(DlgFsx::UpdateOnly));
    const std::string after = readFile("sim/FSX.CFG");
    // EFFECTS_QUALITY=0 is added too, ahead of GROUND_SHADOWS=0, both after the existing
    // NUM_LIGHTS line.
    EXPECT_NE(after.find("[GRAPHICS]\r\nNUM_LIGHTS=8\r\nEFFECTS_QUALITY=0\r\nGROUND_SHADOWS=0\r\n"),
              std::string::npos)
        << after;
    for (const char* key :
         {"DETAIL_TEXTURE", "UPPER_FRAMERATE_LIMIT", "TEXTURE_BANDWIDTH_MULT", "TEXTURE_MAX_LOAD"})
        EXPECT_EQ(after.find(key), std::string::npos) << key;
    // rfind with position 0 tests a prefix: the file starts with [Main], then the added fraction,
    // then [GRAPHICS].
    EXPECT_EQ(after.rfind("[Main]\r\nProcSpeed=6421\r\nFIBER_FRAME_TIME_FRACTION=0.33\r\n[GRAPHICS]", 0), 0u);
}

TEST_F(DlgFsxTest, APastedFibreFractionWithALineBreakIsRefusedWithoutSuccessAndACleanOneFollows)
{
    DlgFsx& d = open();
    QLineEdit* fibre = edit(DlgFsx::FiberFraction);
    QGuiApplication::clipboard()->setText(QStringLiteral("0.5\n0.6"));
    fibre->setFocus();
    fibre->selectAll();
    QTest::keyClick(fibre, Qt::Key_V, Qt::ControlModifier);
    // The test needs the pasted text to keep its line break, so it checks that before going on.
    ASSERT_TRUE(fibre->text().contains(QLatin1Char('\n'))) << fibre->text().toStdString();

    // With a line break, UpdateExit shows only the refusal, not the notice, and the dialog stays
    // open.
    ASSERT_TRUE(press(DlgFsx::UpdateExit));
    EXPECT_EQ(shownTexts(),
              std::vector<std::string>{
                  "The value entered holds a line break and cannot be written to FSX.CFG as one "
                  "line.\n\nRemove the line break and try again. The setting was not saved."});
    EXPECT_EQ(fsxCfg(), kFsxCfg);
    EXPECT_TRUE(d.isVisible()) << "the user mends the value in the dialog";

    // The same number typed cleanly is written: the refused one was never taken as written.
    ASSERT_TRUE(testsupport::typeInto(fibre, QStringLiteral("0.5")));
    ASSERT_TRUE(press(DlgFsx::UpdateOnly));
    EXPECT_EQ(shownTexts(), std::vector<std::string>{kNotice});
    // Had the refused value been recorded as written, 0.5 would compare as unchanged and would not
    // be written.
    EXPECT_EQ(fsxCfg(), with(kFsxCfg, "FIBER_FRAME_TIME_FRACTION=0.33", "FIBER_FRAME_TIME_FRACTION=0.5"));
}

TEST_F(DlgFsxTest, AFailedWriteIsReportedAndKeepsTheDialogOpen)
{
    DlgFsx& d = open();
    // The settings' folder is gone by the time they are written.
    std::filesystem::remove_all(host("sim"));
    ASSERT_TRUE(moveSlider(slider(DlgFsx::WaterEffects), 1));
    ASSERT_TRUE(press(DlgFsx::UpdateExit));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Error);
    // A failed write shows one error and no notice; the dialog stays open, and the day bar keeps
    // its 91.
    EXPECT_NE(ui.messages()[0].text, kNotice);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(bar(DlgFsx::DayLoad), 91);
    ASSERT_TRUE(press(DlgFsx::Exit));
    // Exit closes the dialog with result 2.
    EXPECT_EQ(d.result(), 2);
}

TEST_F(DlgFsxTest, ExitWritesNothingAndAssistButtonsExplain)
{
    DlgFsx& d = open();
    const std::tuple<int, const char*, const char*, const char*> assists[] = {
        {DlgFsx::AssistFrameRate, "Target Frame Rate", "We won't get into the details here.  But, the theory",
         "being debated among FSX users."},
        {DlgFsx::AssistFiber, "Fibre Frame Time Fraction", "This value controls the amount of CPU time",
         "is 0.33.   The value must be between 0.0 and 1.0"},
        {DlgFsx::AssistBandwidth, "Texture Bandwidth Multiplier", "Raising the number can improve",
         "around 40.The maximum reported value that has been used successfully in FSX seems to be around "
         "400."},
    };
    // Each assist button shows one message, titled with its caption, that starts with the first
    // text and ends with the last.
    for (const auto& [button, caption, start, end] : assists) {
        ASSERT_TRUE(press(button));
        ASSERT_EQ(ui.messages().size(), 1u) << caption;
        const std::string text = ui.messages()[0].text;
        EXPECT_EQ(ui.messages()[0].title, caption);
        EXPECT_EQ(ui.messages()[0].icon, platform::Icon::Exclamation);
        EXPECT_EQ(text.rfind(start, 0), 0u) << text;
        EXPECT_NE(text.find(end), std::string::npos) << text;
        // find gives the first occurrence, so this holds only when the end text appears once, at
        // the very tail.
        EXPECT_EQ(text.size() - text.find(end), std::string(end).size()) << text;
        ui.clearShown();
    }

    ASSERT_TRUE(moveSlider(slider(DlgFsx::AutogenDensity), 5));
    ASSERT_TRUE(press(DlgFsx::Exit));
    EXPECT_EQ(d.result(), 2);
    // Exit after a slider move writes nothing and shows nothing.
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(fsxCfg(), kFsxCfg);
}

// The menu command on the demo installation: the feature shares first, then the dialog on the
// simulator's FSX.CFG with both indicators.
class DlgFsxCommandTest : public testsupport::QvSetupTest
{
};

TEST_F(DlgFsxCommandTest, MenuCommandOpensTheSettingsOfTheInstallation)
{
    ASSERT_TRUE(startOnDemo());
    const std::string fsxCfg = document().paths.fsxCfgPath;
    // The demo's FSX.CFG, read before the command, must exist and be non-empty for the byte
    // comparison at the end to mean anything.
    const std::string before = platform::readFile(fsxCfg).value_or("");
    ASSERT_FALSE(before.empty());
    ui.clearShown();

    bool opened = false;
    // The hook runs while the command's dialog is open; it checks that the indicators are on, then
    // presses Update & Exit without changing anything.
    ui.onDialog<DlgFsx>([&](DlgFsx& d) {
        opened = true;
        EXPECT_TRUE(d.indicatorsOn());
        EXPECT_TRUE(ctl<QProgressBar>(&d, DlgFsx::DayLoad)->isEnabled());
        EXPECT_GT(ctl<QProgressBar>(&d, DlgFsx::DayLoad)->value(), 1);
        EXPECT_EQ(ctl<QLabel>(&d, 1150)->text(), QStringLiteral("7cm"));
        testsupport::click(ctl<QPushButton>(&d, DlgFsx::UpdateExit));
    });
    QAction* command = frame()->command(terraintool::CmdSimSettings);
    ASSERT_TRUE(command->isEnabled());
    ASSERT_TRUE(testsupport::trigger(command));
    EXPECT_TRUE(opened);
    std::vector<std::string> texts;
    for (const auto& m : ui.messages())
        texts.push_back(m.text);
    EXPECT_EQ(texts, std::vector<std::string>{"FSX Has Been Updated To Reflect New Settings !"});
    // Unchanged controls leave the file byte for byte as before, and only the notice is shown.
    EXPECT_EQ(platform::readFile(fsxCfg).value_or(""), before);
}

TEST_F(DlgFsxCommandTest, SharesAreTakenAfreshFromTheFeaturesFilesEachTime)
{
    ASSERT_TRUE(startOnDemo());
    auto bars = [this] {
        // The pair stays at -1, -1 if the dialog never opened.
        std::pair<int, int> shown{-1, -1};
        ui.onDialog<DlgFsx>([&](DlgFsx& d) {
            shown = {ctl<QProgressBar>(&d, DlgFsx::DayLoad)->value(),
                     ctl<QProgressBar>(&d, DlgFsx::NightLoad)->value()};
            testsupport::click(ctl<QPushButton>(&d, DlgFsx::Exit));
        });
        testsupport::trigger(frame()->command(terraintool::CmdSimSettings));
        return shown;
    };
    const std::pair<int, int> before = bars();

    // The street lights, the active one of the two night lighting features, switched off on disk.
    terraintool::CCDoc& doc = document();
    const terraintool::FeatureState lights =
        terraintool::IsFeatureActive(doc.activationContext(ui), "QvxxxLights", "NL");
    // The lights feature under NL must be active, or switching it off could not change the night
    // share.
    ASSERT_TRUE(lights.active);
    // Calling SetFeatureFilesState with false switches the feature's files off on disk, and the
    // test requires a positive return.
    ASSERT_GT(terraintool::SetFeatureFilesState(doc.paths.root, lights.folder, "NL",
                                                doc.sceneryEntries.Cells(), false),
              0);

    // The second command reads the shares again: the night bar falls by more than 5, and the day
    // bar does not rise.
    const std::pair<int, int> after = bars();
    // The lighting weighs far more by night than by day in the demo's weights.
    EXPECT_LT(after.second, before.second - 5);
    EXPECT_LE(after.first, before.first);
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
