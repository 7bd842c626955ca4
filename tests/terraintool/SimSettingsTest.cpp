/*
 * Tests how simulator config values map onto the settings dialog and are written back. ShowSetting
 * turns a value read for a setting into a slider position, maximum and label, a check state or
 * edit text. SliderLabel labels a moved slider, and WholeNumber parses integer edits.
 * OpenSimSettings reads the file, warns about a non-standard LOD radius, and returns what is shown
 * and what is remembered. ApplySettings writes only the inputs that differ from the remembered
 * values, updates them, and returns an ApplyResult that ReportSettingsUpdate turns into a message.
 * SettingTable gives each setting's key and kind.
 */
#include "terraintool/SimSettings.h"

#include "platform/ProfileString.h"
#include "support/KillHarness.h"
#include "support/ScriptedDesktop.h"
#include "support/TempDirTest.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace terraintool;

namespace {

TEST(SimSettingsTest, ValuesReadBecomeSliderPositionsAndLabels)
{
    struct Case
    {
        Setting setting;
        double value;
        int position;
        int maxPosition;
        const char* label;
    };
    // Scales at work: TEXTURE_MAX_LOAD maps 64 to 0 and 1024 to 4, and only 4096 adds position 5
    // with "Custom". TEXTURE_RESOLUTION starts at 22, so 29 gives 29 - 22 = 7. LOD_RADIUS matches
    // only 2.5 and 4.5 exactly, and anything else shows Medium.
    const Case cases[] = {
        {TextureMaxLoad, 64, 0, 4, "Very Low"},
        {TextureMaxLoad, 1024, 4, 4, "Very High"},
        {TextureMaxLoad, 4096, 5, 5, "Custom"},
        // Texture loads the scale does not know show as its top.
        {TextureMaxLoad, 2048, 4, 4, "Very High"},
        {TextureMaxLoad, -1, 4, 4, "Very High"},
        {TextureResolution, 22, 0, 7, "10m"},
        {TextureResolution, 29, 7, 7, "7cm"},
        {MeshResolution, 17, 0, 8, "305m"},
        {MeshResolution, 25, 8, 8, "1m"},
        {WaterEffects, 5, 5, 7, "Mid 2.x"},
        {EffectsQuality, 2, 2, 2, "High"},
        {ImageComplexity, 4, 4, 5, "Very Dense"},
        {AutogenDensity, 0, 0, 5, "None"},
        {AirportSceneryDensity, 3, 3, 5, "Dense"},
        {LodRadius, 2.5, 0, 2, "Small"},
        {LodRadius, 4.5, 2, 2, "Large"},
        {LodRadius, 5.0, 1, 2, "Medium"},
        {LodRadius, 4.49, 1, 2, "Medium"},
        // Outside the scale: the slider stays in its range, the label shows the number read.
        {TextureResolution, 30, 7, 7, "30"},
        {TextureResolution, 10, 0, 7, "10"},
        {WaterEffects, 9, 7, 7, "9"},
        {AutogenDensity, -1, 0, 5, "-1"},
        // The percentage and mesh complexity sliders show their number, an absent key as -1.
        {MeshComplexity, 55, 55, 100, "55"},
        {MeshComplexity, -1, 0, 100, "-1"},
        {AirlineDensity, 30, 30, 100, "30"},
        {GADensity, 130, 100, 100, "130"},
        // The ends of int: below the offset the slider is at its bottom, not wrapped to its top.
        {TextureResolution, -2147483648.0, 0, 7, "-2147483648"},
        {MeshResolution, -2147483647.0, 0, 8, "-2147483647"},
        {TextureResolution, 2147483647.0, 7, 7, "2147483647"},
    };
    for (const Case& c : cases) {
        const SettingShown shown = ShowSetting(c.setting, c.value);
        // On failure each expectation names the setting's key and the value that was read.
        EXPECT_EQ(shown.position, c.position) << SettingTable()[c.setting].key << " " << c.value;
        EXPECT_EQ(shown.maxPosition, c.maxPosition) << SettingTable()[c.setting].key << " " << c.value;
        EXPECT_EQ(shown.label, c.label) << SettingTable()[c.setting].key << " " << c.value;
    }
}

TEST(SimSettingsTest, ChecksAndEditsShowTheirValues)
{
    // Any non-zero value, including -1 for an absent key, checks the box; only 0 clears it.
    EXPECT_TRUE(ShowSetting(DetailTexture, 1).checked);
    EXPECT_TRUE(ShowSetting(DetailTexture, 2).checked);
    EXPECT_TRUE(ShowSetting(GroundShadows, -1).checked);
    EXPECT_FALSE(ShowSetting(GroundShadows, 0).checked);
    EXPECT_EQ(ShowSetting(UpperFramerateLimit, 30).text, "30");
    EXPECT_EQ(ShowSetting(TextureBandwidthMult, -1).text, "-1");
    // The fraction is shown with two decimals, and an absent key (-1) shows 0.33.
    EXPECT_EQ(ShowSetting(FiberFrameTimeFraction, 0.333).text, "0.33");
    EXPECT_EQ(ShowSetting(FiberFrameTimeFraction, 0.5).text, "0.50");
    EXPECT_EQ(ShowSetting(FiberFrameTimeFraction, -1.0).text, "0.33");
}

TEST(SimSettingsTest, MovedSlidersShowTheirScaleOrTheirNumber)
{
    // Slider labels come from the scale at that position; density and complexity sliders show the
    // position as a number.
    EXPECT_EQ(SliderLabel(TextureResolution, 0), "10m");
    EXPECT_EQ(SliderLabel(MeshResolution, 3), "38m");
    EXPECT_EQ(SliderLabel(TextureMaxLoad, 5), "Custom");
    EXPECT_EQ(SliderLabel(LodRadius, 1), "Medium");
    EXPECT_EQ(SliderLabel(MeshComplexity, 37), "37");
    EXPECT_EQ(SliderLabel(LeisureBoatsDensity, 0), "0");
}

TEST(SimSettingsTest, IntegerEditsTakeOnlyWholeNumbers)
{
    // Spaces around the number and a leading + are accepted. Trailing text, decimals, a lone sign,
    // inner spaces and 2147483648, one past the int maximum, are refused.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"30", 30},
        {" -1 ", -1},
        {"+7", 7},
        {"0", 0},
        {"", std::nullopt},
        {"12abc", std::nullopt},
        {"1.5", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"2147483648", std::nullopt},
        {"2147483647", 2147483647},
        {"1 2", std::nullopt},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(WholeNumber(text), value) << '"' << text << '"';
}

class SimSettingsFileTest : public testsupport::TempDirTest
{
protected:
    // Sets every slider to position 0 and keeps check boxes and integer edits as they were shown.
    // The one remaining kind supplies the fiber fraction text.
    SettingInputs lowestInputs(const OpenedSettings& opened)
    {
        SettingInputs inputs;
        for (const SettingDef& def : SettingTable()) {
            const SettingShown& shown = opened.shown[def.setting];
            if (def.kind == SettingKind::Slider)
                inputs.controls[def.setting] = 0;
            else if (def.kind == SettingKind::CheckBox)
                inputs.controls[def.setting] = shown.checked ? 1 : 0;
            else if (def.kind == SettingKind::IntegerEdit)
                inputs.controls[def.setting] = WholeNumber(shown.text);
            else
                inputs.fiberText = shown.text;
        }
        return inputs;
    }

    testsupport::ScriptedDesktop desktop;
};

TEST_F(SimSettingsFileTest, AbsentKeysAreAddedInTheWriteOrderInOneReplace)
{
    writeFile("FSX.CFG", "[Main]\r\nProcSpeed=1\r\n");
    // Almost every key is absent; only the missing LOD_RADIUS causes a warning.
    OpenedSettings opened = OpenSimSettings(desktop, win("FSX.CFG"));
    // An absent LOD_RADIUS is a non-standard value.
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_NE(desktop.messages()[0].text.find("LOD_RADIUS"), std::string::npos);

    // Every slider at its lowest; the boxes and edits as shown, so they stay out.
    const SettingInputs inputs = lowestInputs(opened);
    // Only sliders differ from their shown values, so those keys are added, plus the fraction's
    // shown default. New sections follow [Main] in the write order, and LOD_RADIUS is written as
    // 2.500000.
    ASSERT_EQ(ApplySettings(desktop, win("FSX.CFG"), inputs, opened.remembered), ApplyResult::Updated);
    EXPECT_EQ(readFile("FSX.CFG"),
              "[Main]\r\nProcSpeed=1\r\nFIBER_FRAME_TIME_FRACTION=0.33\r\n"
              "[Graphics]\r\nTEXTURE_MAX_LOAD=64\r\nEFFECTS_QUALITY=0\r\n"
              "[Terrain]\r\nTEXTURE_RESOLUTION=22\r\nWATER_EFFECTS=0\r\nLOD_RADIUS=2.500000\r\n"
              "MESH_RESOLUTION=17\r\nAUTOGEN_DENSITY=0\r\nMESH_COMPLEXITY=0\r\n"
              "[Scenery]\r\nIMAGE_COMPLEXITY=0\r\n"
              "[TrafficManager]\r\nShipsAndFerriesDensity=0\r\nFreewayDensity=0\r\nLeisureBoatsDensity=0\r\n"
              "AIRPORT_SCENERY_DENSITY=0\r\nGADensity=0\r\nAirlineDensity=0\r\n");
    // The remembered values now hold what was written, for example the slider at 0 stored as the
    // key value 22.
    EXPECT_EQ(opened.remembered.values[TextureResolution], 22);
    EXPECT_EQ(opened.remembered.values[FiberFrameTimeFraction], 0.33);

    // What was written is remembered: the same inputs again write nothing.
    writeFile("FSX.CFG", "[Main]\r\nProcSpeed=1\r\n");
    // The inputs equal the remembered values, so nothing is written even though the file has lost
    // those keys.
    ASSERT_EQ(ApplySettings(desktop, win("FSX.CFG"), inputs, opened.remembered), ApplyResult::Updated);
    EXPECT_EQ(readFile("FSX.CFG"), "[Main]\r\nProcSpeed=1\r\n");
}

TEST_F(SimSettingsFileTest, TheLevelOfDetailRadiusIsComparedExactlyAndANonStandardOneIsWrittenAsMedium)
{
    const std::string warning = "A non-standard value has been read from FSX.CFG for the LOD_RADIUS "
                                "parameter.\nThe value has been set to 'medium'.\n\nIf you wish to keep your "
                                "custom value, you cannot use this interface to change the FSX settings and "
                                "should cancel now.\n";
    struct Case
    {
        const char* value;
        int position;
        const char* label;
        bool warned;
        const char* afterUpdate; // the value an unchanged update leaves
    };
    // Exact matches keep their text when nothing changes, so "2.5" stays "2.5". A non-standard
    // value opens as Medium with one warning and an unchanged update writes Medium's 3.500000.
    const Case cases[] = {
        {"4.500000", 2, "Large", false, "4.500000"},
        {"2.5", 0, "Small", false, "2.5"},
        {"5.0", 1, "Medium", true, "3.500000"},
        {"3.4999", 1, "Medium", true, "3.500000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string before = "[Main]\r\nFIBER_FRAME_TIME_FRACTION=0.33\r\n[Terrain]\r\nLOD_RADIUS=";
        const std::string after = "\r\nMESH_COMPLEXITY=80\r\n";
        writeFile("FSX.CFG", before + c.value + after);
        desktop.clearShown();
        OpenedSettings opened = OpenSimSettings(desktop, win("FSX.CFG"));

        EXPECT_EQ(opened.shown[LodRadius].position, c.position);
        EXPECT_EQ(opened.shown[LodRadius].label, c.label);
        if (c.warned) {
            ASSERT_EQ(desktop.messages().size(), 1u);
            EXPECT_EQ(desktop.messages()[0].text, warning);
            EXPECT_EQ(desktop.messages()[0].title, "Warning");
            EXPECT_EQ(desktop.messages()[0].icon, platform::Icon::Exclamation);
        } else {
            EXPECT_TRUE(desktop.messages().empty());
        }

        // The slider and the fraction as opened; the other controls stay out.
        SettingInputs inputs;
        inputs.controls[LodRadius] = opened.shown[LodRadius].position;
        inputs.fiberText = opened.shown[FiberFrameTimeFraction].text;
        desktop.clearShown();
        // Only the LOD slider and the fraction are given, so the MESH_COMPLEXITY line around them
        // stays as it was.
        ASSERT_EQ(ApplySettings(desktop, win("FSX.CFG"), inputs, opened.remembered), ApplyResult::Updated);
        EXPECT_TRUE(desktop.messages().empty());
        EXPECT_EQ(readFile("FSX.CFG"), before + c.afterUpdate + after);
    }
}

TEST_F(SimSettingsFileTest, TheFibreFractionIsWrittenAsTypedOnlyWithinItsRange)
{
    const std::string file = "[Main]\r\nFIBER_FRAME_TIME_FRACTION=0.33\r\nProcSpeed=6421\r\n";
    // 0.1 and 0.9 are written as typed, and 0.05, 0.95 and text with no number are refused.
    const std::pair<const char*, bool> cases[] = {
        {"0.1", true},   {"0.9", true},  {"0.5abc", true}, {"0.95", false},
        {"0.05", false}, {"abc", false}, {"nan", false},
    };
    for (const auto& [text, written] : cases) {
        SCOPED_TRACE(text);
        writeFile("FSX.CFG", file);
        OpenedSettings opened = OpenSimSettings(desktop, win("FSX.CFG"));
        desktop.clearShown();
        SettingInputs inputs;
        inputs.fiberText = text;

        const ApplyResult result = ApplySettings(desktop, win("FSX.CFG"), inputs, opened.remembered);
        EXPECT_EQ(result, ApplyResult::Updated);
        // Even when the fraction is refused, the result is Updated, so the report still adds the
        // success message after the Error warning.
        ReportSettingsUpdate(desktop, result);
        std::vector<std::string> shown;
        for (const auto& m : desktop.messages())
            shown.push_back(m.text);
        if (written) {
            EXPECT_EQ(shown, std::vector<std::string>{"FSX Has Been Updated To Reflect New Settings !"});
            EXPECT_EQ(readFile("FSX.CFG"),
                      "[Main]\r\nFIBER_FRAME_TIME_FRACTION=" + std::string(text) + "\r\nProcSpeed=6421\r\n");
        } else {
            EXPECT_EQ(shown,
                      (std::vector<std::string>{
                          "Fibre Frame Time Fraction is out of the legal range.\nChange was not saved.",
                          "FSX Has Been Updated To Reflect New Settings !"}));
            ASSERT_FALSE(desktop.messages().empty());
            EXPECT_EQ(desktop.messages()[0].title, "Warning");
            EXPECT_EQ(desktop.messages()[0].icon, platform::Icon::Error);
            EXPECT_EQ(readFile("FSX.CFG"), file);
        }
    }
}

TEST_F(SimSettingsFileTest, ASettingsChangeKilledAnywhereIsUndoneToTheFileBefore)
{
    writeFile("FSX.CFG", "[Main]\r\nProcSpeed=1\r\n[Graphics]\r\nTEXTURE_MAX_LOAD=1024\r\n");
    const OpenedSettings opened = OpenSimSettings(desktop, win("FSX.CFG"));
    desktop.clear();
    const SettingInputs inputs = lowestInputs(opened);
    // Runs the settings apply under the harness's kill faults and expects it to report nothing (an
    // empty string).
    EXPECT_EQ(testsupport::KillHarness(root()).undoAfterKillFaults(
                  root() / "History", "settings",
                  [&] {
                      // Each run starts from a copy of the remembered values so that earlier runs
                      // do not turn the apply into a no-op. A separate desktop keeps their
                      // messages out of the fixture's.
                      SimSettings remembered = opened.remembered;
                      testsupport::ScriptedDesktop quiet;
                      EXPECT_EQ(ApplySettings(quiet, win("FSX.CFG"), inputs, remembered),
                                ApplyResult::Updated);
                  }),
              "");
}

TEST_F(SimSettingsFileTest, AFibreFractionWithALineBreakIsRefusedSaidSoAndNotRemembered)
{
    writeFile("FSX.CFG",
              "[Main]\r\nFIBER_FRAME_TIME_FRACTION=0.33\r\n[Display]\r\nUPPER_FRAMERATE_LIMIT=30\r\n");
    OpenedSettings opened = OpenSimSettings(desktop, win("FSX.CFG"));
    desktop.clearShown();
    SettingInputs inputs;
    inputs.controls[UpperFramerateLimit] = 25;
    inputs.fiberText = "0.5\r\n0.6"; // pasted

    // A line break refuses the value: the frame limit is still written, while the fraction keeps
    // 0.33 in the file and in memory.
    ASSERT_EQ(ApplySettings(desktop, win("FSX.CFG"), inputs, opened.remembered), ApplyResult::ValueRefused);
    // After ValueRefused the report adds no success message, so only the line-break error remains.
    ReportSettingsUpdate(desktop, ApplyResult::ValueRefused);
    // The rest is written; the fraction is not, and no success follows its refusal.
    EXPECT_EQ(readFile("FSX.CFG"),
              "[Main]\r\nFIBER_FRAME_TIME_FRACTION=0.33\r\n[Display]\r\nUPPER_FRAMERATE_LIMIT=25\r\n");
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].text,
              "The value entered holds a line break and cannot be written to FSX.CFG as one line.\n\n"
              "Remove the line break and try again. The setting was not saved.");
    EXPECT_EQ(desktop.messages()[0].icon, platform::Icon::Error);
    EXPECT_EQ(opened.remembered.values[FiberFrameTimeFraction], 0.33);

    // The clean value typed next is written.
    desktop.clearShown();
    inputs.fiberText = "0.5";
    // A value without a line break is then written normally, with no message.
    ASSERT_EQ(ApplySettings(desktop, win("FSX.CFG"), inputs, opened.remembered), ApplyResult::Updated);
    EXPECT_EQ(platform::readProfileString(win("FSX.CFG"), "Main", "FIBER_FRAME_TIME_FRACTION", "", 99),
              "0.5");
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(SimSettingsFileTest, AFailedReplaceIsReportedAndNothingIsRemembered)
{
    const std::string path = win("missing\\FSX.CFG");
    OpenedSettings opened = OpenSimSettings(desktop, path);
    desktop.clearShown();
    const SimSettings before = opened.remembered;

    // The folder is missing, so the write fails and the remembered values stay as before.
    ASSERT_EQ(ApplySettings(desktop, path, lowestInputs(opened), opened.remembered),
              ApplyResult::WriteFailed);
    EXPECT_EQ(opened.remembered.values, before.values);
    ReportSettingsUpdate(desktop, ApplyResult::WriteFailed);
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].icon, platform::Icon::Error);
    EXPECT_EQ(desktop.messages()[0].text.find("Updated"), std::string::npos)
        << "no success text after a failure";
    // The failed write does not create the missing folder.
    EXPECT_FALSE(exists("missing"));
}

} // namespace
