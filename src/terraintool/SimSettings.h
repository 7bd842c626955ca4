#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {
class Desktop;
class ProfileBatch;
} // namespace platform

namespace terraintool {

// The simulator settings the settings dialog edits in FSX.CFG: where each lives, how a value of
// the file becomes a control's state and how the control's state is written back.

// The settings in the order the dialog reads them.
enum Setting : int
{
    TextureMaxLoad,
    TextureResolution,
    WaterEffects,
    EffectsQuality,
    LodRadius,
    MeshResolution,
    ImageComplexity,
    AutogenDensity,
    MeshComplexity,
    ShipsAndFerriesDensity,
    FreewayDensity,
    LeisureBoatsDensity,
    AirportSceneryDensity,
    GADensity,
    AirlineDensity,
    DetailTexture,
    GroundShadows,
    UpperFramerateLimit,
    FiberFrameTimeFraction,
    TextureBandwidthMult,
    kSettingCount
};

enum class SettingKind
{
    Slider,
    CheckBox,
    IntegerEdit,
    FractionEdit,
};

struct SettingDef
{
    Setting setting;
    int control;      // the dialog's control
    int labelControl; // the label field beside a slider, 0 for none
    std::string_view section;
    std::string_view key;
    SettingKind kind;
    int maxPosition = 0;                       // sliders run from 0 to this
    int offset = 0;                            // a slider's value is its position plus this ...
    std::span<const double> values{};          // ... unless it has one value per position
    std::span<const std::string_view> scale{}; // a label per position; none: the number
    bool real = false;                         // read and compared as a real
};

// Indexed by Setting.
const std::array<SettingDef, kSettingCount>& SettingTable();
// The order ApplySettings writes in: it decides where absent keys are added to the file.
const std::array<Setting, kSettingCount>& SettingWriteOrder();

// The value each setting had when the dialog read it, or the value last written since: an integer
// or a real, -1 for an absent key. A check box remembers its state (1 or 0), so a box shown for an
// absent key is written only once the user changes it.
struct SimSettings
{
    std::array<double, kSettingCount> values{};
};

// Profile reads of FSX.CFG: -1 when the key is absent.
int ReadSettingInt(const std::string& path, std::string_view section, std::string_view key);
double ReadSettingReal(const std::string& path, std::string_view section, std::string_view key);
// Writes the value as "%d"; false when the write was refused.
bool WriteSettingInt(platform::ProfileBatch& batch, std::string_view section, std::string_view key,
                     int value);

// What a setting's control shows for a value read.
struct SettingShown
{
    int maxPosition = 0; // sliders: the top of the range
    int position = 0;    // sliders: within the range
    std::string label;   // sliders: the label field's text
    bool checked = false;
    std::string text; // edits
};
SettingShown ShowSetting(Setting setting, double value);

// The label field's text for a slider position the user chose.
std::string SliderLabel(Setting setting, int position);

// Reads every setting in the dialog's order and what its control shows. Tells the user, at the
// point of reading, of a texture load beyond the standard maximum and of a non-standard level of
// detail radius.
struct OpenedSettings
{
    SimSettings remembered;
    std::array<SettingShown, kSettingCount> shown;
};
OpenedSettings OpenSimSettings(platform::Desktop& desktop, const std::string& fsxCfgPath);

// A whole number as the integer edits accept it: blanks around, a sign, digits and nothing else.
std::optional<int> WholeNumber(std::string_view text);
inline constexpr std::string_view kEnterIntegerPrompt = "Please enter an integer.";
// The prompt for the refused edit named `field`: with two such edits the user must learn which.
std::string EnterIntegerPrompt(std::string_view field);

// The help behind the "Assist" button beside each of the three edits (the frame rate limit, the
// fibre fraction, the bandwidth multiplier): its caption and text. Empty for any other setting.
struct SettingHelp
{
    std::string_view caption;
    std::string_view text;
};
SettingHelp AssistHelp(Setting setting);

// The state of the controls when the user asks for an update: slider positions, check states
// (1 or 0) and the integer edits' numbers; nothing for an edit whose text was refused. The fibre
// fraction is taken as its text.
struct SettingInputs
{
    std::array<std::optional<int>, kSettingCount> controls{};
    std::string fiberText;
};

enum class ApplyResult
{
    Updated,      // written (or nothing to write)
    WriteFailed,  // FSX.CFG could not be replaced: it is as it was
    ValueRefused, // the rest was written; a value that cannot be one line was told and left out
};

// Writes the settings whose new value differs from the remembered one, in the write order, as
// one replace of FSX.CFG, and remembers what was written. An out-of-range fibre fraction is
// reported and left out; so is one holding a line break, which makes the result ValueRefused.
ApplyResult ApplySettings(platform::Desktop& desktop, const std::string& fsxCfgPath,
                          const SettingInputs& inputs, SimSettings& remembered);
// The notice after an update, or the failure.
void ReportSettingsUpdate(platform::Desktop& desktop, ApplyResult result);

} // namespace terraintool
