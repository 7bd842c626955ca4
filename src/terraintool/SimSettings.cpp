/*
 * Maps the simulator settings the dialog edits in FSX.CFG onto dialog controls and back.
 * SettingTable holds one SettingDef per Setting, built by four helpers according to the kind of
 * control. OpenSimSettings reads each key, turns it into a control state with ShowSetting, and
 * records the value read in a SimSettings. ApplySettings later takes the controls' states, turns
 * slider positions into values with sliderValue, and stages in one ProfileBatch only the keys
 * whose value differs from that record, in SettingWriteOrder. The record is replaced only after
 * the commit succeeds, so OpenSimSettings must fill it before the first ApplySettings.
 */
#include "terraintool/SimSettings.h"

#include "envlib/TextHelpers.h"
#include "platform/Desktop.h"
#include "platform/ProfileString.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

namespace terraintool {
namespace {

// One value per slider position. With the slider's top at kStandardTextureLoadTop, 4096 at
// position 5 is reachable only when ShowSetting raises the top because the file already holds
// 4096.
constexpr std::array<double, 6> kTextureLoads = {64, 128, 256, 512, 1024, 4096};
constexpr std::array<double, 3> kLodRadii = {2.5, 3.5, 4.5};
// Without a third-party product the largest texture load the simulator offers.
constexpr int kStandardTextureLoadTop = 4;
// The last entry of kTextureLoads. A value read equal to it makes ShowSetting extend the slider
// one position and makes OpenSimSettings warn.
constexpr double kCustomTextureLoad = 4096;
// An index into kLodRadii (3.5), used when the file's radius is none of the three.
constexpr int kMediumLodRadius = 1;

// A label per slider position. Stepped rows take their top position from the label count, so
// adding a label widens the slider.
constexpr std::array<std::string_view, 6> kGlobalTextureScale = {"Very Low", "Low",       "Medium",
                                                                 "High",     "Very High", "Custom"};
constexpr std::array<std::string_view, 8> kTextureResolutionScale = {"10m",  "5m",   "2m",   "1m",
                                                                     "60cm", "30cm", "15cm", "7cm"};
constexpr std::array<std::string_view, 8> kWaterEffectsScale = {"None",    "Low 1.x", "Mid 1.x",  "High 1.x",
                                                                "Low 2.x", "Mid 2.x", "High 2.x", "Max 2.x"};
constexpr std::array<std::string_view, 3> kSpecialEffectsScale = {"Low", "Medium", "High"};
constexpr std::array<std::string_view, 3> kLodRadiusScale = {"Small", "Medium", "Large"};
// With MESH_RESOLUTION's offset of 17, position 0 stands for 17 and position 8 for 25; a file
// value of 19 shows position 2, "76m".
constexpr std::array<std::string_view, 9> kMeshResolutionScale = {"305m", "152m", "76m", "38m", "19m",
                                                                  "10m",  "5m",   "2m",  "1m"};
constexpr std::array<std::string_view, 6> kSceneryComplexityScale = {
    "Very Sparse", "Sparse", "Normal", "Dense", "Very Dense", "Extremely Dense"};
constexpr std::array<std::string_view, 6> kDensityScale = {"None",  "Sparse",     "Normal",
                                                           "Dense", "Very Dense", "Extremely Dense"};

constexpr std::string_view kCustomTextureLoadWarning =
    "A 3rd party product has increased the FSX Global Texture Resolution beyond that standard maximum of "
    "1024 pixels.\nWe have added support for this extended resolution to the setup tool by adding a "
    "'Custom (4096)' option value.";
constexpr std::string_view kNonStandardLodWarning =
    "A non-standard value has been read from FSX.CFG for the LOD_RADIUS parameter.\nThe value has been set "
    "to 'medium'.\n\nIf you wish to keep your custom value, you cannot use this interface to change the FSX "
    "settings and should cancel now.\n";
// Shown when the parsed fibre text falls outside kFiberLow to kFiberHigh. The bounds are
// inclusive, so 0.1 and 0.9 are accepted.
constexpr std::string_view kFiberOutOfRange =
    "Fibre Frame Time Fraction is out of the legal range.\nChange was not saved.";
constexpr std::string_view kUpdatedNotice = "FSX Has Been Updated To Reflect New Settings !";
constexpr std::string_view kWriteFailed =
    "Error writing FSX.CFG file.\n\nIs FSX Still Running ?\n\nThe settings were not saved.";
// What the fibre fraction's field shows when the file has none: the simulator's own default.
constexpr std::string_view kDefaultFiberFraction = "0.33";
constexpr double kFiberLow = 0.1;
constexpr double kFiberHigh = 0.9;

// Used for slider labels that fall outside a scale, whether the number was read or chosen.
std::string decimal(int value)
{
    return std::to_string(value);
}

// "%.6f" and "%.2f" of the C library, whatever the host's locale.
std::string fixed(double value, int decimals)
{
    char buffer[400]; // room for the largest double in fixed notation
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // Returns an empty string when to_chars fails, rather than a partial number.
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// For listed rows, the index of an exact match in values, or -1 when there is none (a radius of
// 4.0 gives -1). For other rows, value minus offset: TEXTURE_RESOLUTION 25 with offset 22 gives
// position 3, "1m", and an absent key (-1) gives -23.
int positionOf(const SettingDef& def, double value)
{
    if (!def.values.empty()) {
        const auto found = std::ranges::find(def.values, value);
        return found == def.values.end() ? -1 : static_cast<int>(found - def.values.begin());
    }
    // Any number may stand in the file: the position is taken in wide arithmetic and clamped, so
    // the lowest int less the offset cannot wrap round to the top of the scale.
    if (std::isnan(value))
        return -1;
    const long long position =
        static_cast<long long>(std::clamp(value, double{INT_MIN}, double{INT_MAX})) - def.offset;
    return static_cast<int>(std::clamp<long long>(position, INT_MIN, INT_MAX));
}

// The value a slider's position stands for. A texture load the scale does not know stays as it
// is while the slider is at the position that showed it.
double sliderValue(const SettingDef& def, int position, double remembered)
{
    if (!def.values.empty()) {
        // A texture load not in the table (say 2048) was shown at position 4. While the slider
        // stays there, the remembered 2048 comes back, equals old, and nothing is written. Moving
        // the slider writes a table value instead.
        if (def.setting == TextureMaxLoad && positionOf(def, remembered) < 0 &&
            position == kStandardTextureLoadTop)
            return remembered;
        // Clamped so that a position beyond the table still yields a value; position 5 yields
        // 4096.
        return def.values[static_cast<std::size_t>(
            std::clamp(position, 0, static_cast<int>(def.values.size()) - 1))];
    }
    // Position 3 with an offset of 22 writes 25.
    return position + def.offset;
}

} // namespace

namespace {

// The rows of the table by the kind of control.
constexpr SettingDef stepped(Setting setting, int control, int label, std::string_view section,
                             std::string_view key, int offset, std::span<const std::string_view> scale)
{
    // A stepped slider's top is the last label's index, and its value is position plus offset.
    return {setting, control, label, section, key, SettingKind::Slider, static_cast<int>(scale.size()) - 1,
            offset,  {},      scale};
}
// The top is given separately, so values may hold more entries than the slider normally reaches
// (six texture loads, top 4). The real flag decides whether the key is read and written as a real.
constexpr SettingDef listed(Setting setting, int control, int label, std::string_view section,
                            std::string_view key, int maxPosition, std::span<const double> values,
                            std::span<const std::string_view> scale, bool real)
{
    return {setting, control, label, section, key, SettingKind::Slider, maxPosition, 0, values, scale, real};
}
// Sliders from 0 to 100 with no offset and no scale, so the label is the number itself.
constexpr SettingDef numbered(Setting setting, int control, int label, std::string_view section,
                              std::string_view key)
{
    return {setting, control, label, section, key, SettingKind::Slider, 100};
}
constexpr SettingDef unlabelled(Setting setting, int control, std::string_view section, std::string_view key,
                                SettingKind kind)
{
    // These controls have no label field. Only the fraction edit is real, so only the fibre value
    // is read through ReadSettingReal.
    return {setting, control, 0, section, key, kind, 0, 0, {}, {}, kind == SettingKind::FractionEdit};
}

} // namespace

const std::array<SettingDef, kSettingCount>& SettingTable()
{
    using K = SettingKind;
    // Entries must follow the Setting enumeration, because callers index by Setting. The
    // static_assert below checks this at compile time.
    static constexpr std::array<SettingDef, kSettingCount> kTable = {
        listed(TextureMaxLoad, 1132, 1149, "Graphics", "TEXTURE_MAX_LOAD", kStandardTextureLoadTop,
               kTextureLoads, kGlobalTextureScale, false),
        stepped(TextureResolution, 1136, 1150, "Terrain", "TEXTURE_RESOLUTION", 22, kTextureResolutionScale),
        stepped(WaterEffects, 1137, 1154, "Terrain", "WATER_EFFECTS", 0, kWaterEffectsScale),
        stepped(EffectsQuality, 1141, 1157, "Graphics", "EFFECTS_QUALITY", 0, kSpecialEffectsScale),
        listed(LodRadius, 1133, 1151, "Terrain", "LOD_RADIUS", 2, kLodRadii, kLodRadiusScale, true),
        stepped(MeshResolution, 1135, 1153, "Terrain", "MESH_RESOLUTION", 17, kMeshResolutionScale),
        stepped(ImageComplexity, 1139, 1155, "Scenery", "IMAGE_COMPLEXITY", 0, kSceneryComplexityScale),
        stepped(AutogenDensity, 1140, 1156, "Terrain", "AUTOGEN_DENSITY", 0, kDensityScale),
        numbered(MeshComplexity, 1134, 1152, "Terrain", "MESH_COMPLEXITY"),
        numbered(ShipsAndFerriesDensity, 1144, 1162, "TrafficManager", "ShipsAndFerriesDensity"),
        numbered(FreewayDensity, 1145, 1161, "TrafficManager", "FreewayDensity"),
        numbered(LeisureBoatsDensity, 1143, 1163, "TrafficManager", "LeisureBoatsDensity"),
        stepped(AirportSceneryDensity, 1147, 1160, "TrafficManager", "AIRPORT_SCENERY_DENSITY", 0,
                kDensityScale),
        numbered(GADensity, 1146, 1159, "TrafficManager", "GADensity"),
        numbered(AirlineDensity, 1148, 1158, "TrafficManager", "AirlineDensity"),
        unlabelled(DetailTexture, 1138, "Terrain", "DETAIL_TEXTURE", K::CheckBox),
        unlabelled(GroundShadows, 1142, "Graphics", "GROUND_SHADOWS", K::CheckBox),
        unlabelled(UpperFramerateLimit, 1164, "Display", "UPPER_FRAMERATE_LIMIT", K::IntegerEdit),
        unlabelled(FiberFrameTimeFraction, 1165, "Main", "FIBER_FRAME_TIME_FRACTION", K::FractionEdit),
        unlabelled(TextureBandwidthMult, 1166, "Display", "TEXTURE_BANDWIDTH_MULT", K::IntegerEdit),
    };
    static_assert(
        std::ranges::all_of(kTable, [](const SettingDef& def) { return &def == &kTable[def.setting]; }),
        "the table is indexed by Setting");
    return kTable;
}

const std::array<Setting, kSettingCount>& SettingWriteOrder()
{
    // Differs from Setting order in that TextureBandwidthMult comes before UpperFramerateLimit and
    // FiberFrameTimeFraction.
    static const std::array<Setting, kSettingCount> kOrder = {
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
        TextureBandwidthMult,
        UpperFramerateLimit,
        FiberFrameTimeFraction,
    };
    return kOrder;
}

int ReadSettingInt(const std::string& path, std::string_view section, std::string_view key)
{
    // An absent key comes back as the kUndefined default. The file's own text is parsed for its
    // leading integer, so a key holding -1 reads the same as an absent one.
    const std::string text = platform::readProfileString(path, section, key, envlib::kUndefined, 511);
    return text == envlib::kUndefined ? -1 : envlib::leadingInteger(text);
}

double ReadSettingReal(const std::string& path, std::string_view section, std::string_view key)
{
    // Same as ReadSettingInt, but keeps the leading real, so the fibre fraction and the radius
    // keep their fractions.
    const std::string text = platform::readProfileString(path, section, key, envlib::kUndefined, 511);
    return text == envlib::kUndefined ? -1.0 : envlib::leadingReal(text);
}

bool WriteSettingInt(platform::ProfileBatch& batch, std::string_view section, std::string_view key, int value)
{
    // The value is formatted with std::to_string, which gives the same digits as "%d".
    return batch.set(section, key, std::to_string(value));
}

SettingShown ShowSetting(Setting setting, double value)
{
    const SettingDef& def = SettingTable()[setting];
    SettingShown shown;
    switch (def.kind) {
    case SettingKind::CheckBox:
        // Any non-zero value checks the box, so an absent key (-1) shows as checked.
        shown.checked = value != 0;
        return shown;
    case SettingKind::IntegerEdit:
        // Truncates toward zero. An absent key shows "-1" in the edit.
        shown.text = std::to_string(static_cast<int>(value));
        return shown;
    case SettingKind::FractionEdit:
        // An absent fraction shows the default. A value read shows two decimals, so 0.333 shows
        // "0.33".
        shown.text = value == -1.0 ? std::string(kDefaultFiberFraction) : fixed(value, 2);
        return shown;
    case SettingKind::Slider:
        break;
    }
    // The extra position exists only when the file holds exactly 4096.
    shown.maxPosition = setting == TextureMaxLoad && value == kCustomTextureLoad ? kStandardTextureLoadTop + 1
                                                                                 : def.maxPosition;
    const int position = positionOf(def, value);
    if (position >= 0 && position <= shown.maxPosition) {
        shown.position = position;
        shown.label = SliderLabel(setting, position);
    } else if (setting == TextureMaxLoad) {
        shown.position = kStandardTextureLoadTop;
        shown.label = SliderLabel(setting, shown.position);
    } else if (setting == LodRadius) {
        shown.position = kMediumLodRadius;
        shown.label = SliderLabel(setting, shown.position);
    } else {
        // Out of the scale (an absent key reads -1): the slider as near as it goes, the number as read.
        shown.position = std::clamp(position, 0, shown.maxPosition);
        shown.label = decimal(static_cast<int>(value));
    }
    return shown;
}

std::string SliderLabel(Setting setting, int position)
{
    const SettingDef& def = SettingTable()[setting];
    // Outside the scale, or for rows without one, the position itself is the label: a numbered
    // slider at 57 shows "57".
    if (position >= 0 && static_cast<std::size_t>(position) < def.scale.size())
        return std::string(def.scale[static_cast<std::size_t>(position)]);
    return decimal(position);
}

OpenedSettings OpenSimSettings(platform::Desktop& desktop, const std::string& fsxCfgPath)
{
    OpenedSettings opened;
    // Table order is the Setting order, so settings are read and warnings shown in the dialog's
    // order.
    for (const SettingDef& def : SettingTable()) {
        double value = def.real ? ReadSettingReal(fsxCfgPath, def.section, def.key)
                                : ReadSettingInt(fsxCfgPath, def.section, def.key);
        const SettingShown& shown = opened.shown[def.setting] = ShowSetting(def.setting, value);
        // A box shown checked for an absent key is remembered as 1, so it is written only if the
        // user clears it.
        if (def.kind == SettingKind::CheckBox)
            value = shown.checked ? 1 : 0;
        opened.remembered.values[def.setting] = value;
        if (def.setting == TextureMaxLoad && value == kCustomTextureLoad)
            desktop.message(std::string(kCustomTextureLoadWarning), "Warning", platform::Icon::Exclamation);
        // This also fires for an absent key, since -1 matches no radius.
        if (def.setting == LodRadius && positionOf(def, value) < 0)
            desktop.message(std::string(kNonStandardLodWarning), "Warning", platform::Icon::Exclamation);
    }
    return opened;
}

std::string EnterIntegerPrompt(std::string_view field)
{
    // The generic prompt, then the field's name in quotes and parentheses on a new line.
    return std::string(kEnterIntegerPrompt) + "\n(\"" + std::string(field) + "\")";
}

SettingHelp AssistHelp(Setting setting)
{
    switch (setting) {
    case UpperFramerateLimit:
        return {"Target Frame Rate",
                "We won't get into the details here.  But, the theory behind locking "
                "the framerate, is that it could help those that are seeing blurry "
                "terrain details, by balancing out the FSX work load.   However, the actual "
                "benefit of locking the framerate is currently being debated among FSX users."};
    case FiberFrameTimeFraction:
        return {
            "Fibre Frame Time Fraction",
            "This value controls the amount of CPU time given to loading scenery data, versus the time "
            "spent rendering the scenery.   Raising the value should reduce blurry scenery effects, but can "
            "lower frame rates.   The recommended value by the Microsoft/Aces team is 0.33.   The value must "
            "be between 0.0 and 1.0"};
    case TextureBandwidthMult:
        return {
            "Texture Bandwidth Multiplier",
            "Raising the number can improve texture loading times and reduce blurries.   The tradeoff, is "
            "that a higher number can introduce minor stuttering.   A typical value for most systems is "
            "around 40.The maximum reported value that has been used successfully in FSX seems to be "
            "around 400."};
    default:
        return {};
    }
}

// Only spaces and tabs are trimmed. At most ten digits are allowed, so stoll cannot overflow; the
// int range is checked after. "  -42 " gives -42, "3000000000" and "12a" give nothing, and a lone
// "+" gives nothing because no digits remain.
std::optional<int> WholeNumber(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    if (digits.empty() || digits.size() > 10 ||
        !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // The sign is still in text and stoll accepts either one.
    const long long value = std::stoll(std::string(text));
    if (value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

ApplyResult ApplySettings(platform::Desktop& desktop, const std::string& fsxCfgPath,
                          const SettingInputs& inputs, SimSettings& remembered)
{
    // Changes are staged here and replace the file only on commit.
    platform::ProfileBatch batch(fsxCfgPath);
    // A working copy, so that remembered keeps its old values when the commit fails.
    SimSettings written = remembered;
    bool refused = false;
    for (Setting setting : SettingWriteOrder()) {
        const SettingDef& def = SettingTable()[setting];
        double& old = written.values[setting];
        if (def.kind == SettingKind::FractionEdit) {
            // Compared by parsed value but written as the raw text. An absent key remembered as -1
            // with the default "0.33" shown therefore writes "0.33".
            const double value = envlib::leadingReal(inputs.fiberText);
            // Text that parses to the remembered value (such as "0.330" after 0.33) is not
            // written.
            if (value == old)
                continue;
            // Written as "not within" so that a text reading as no number at all (nan) is refused too.
            if (!(value >= kFiberLow && value <= kFiberHigh)) {
                desktop.message(std::string(kFiberOutOfRange), "Warning", platform::Icon::Error);
                continue;
            }
            // A pasted line break is refused by the writer: it is told, and the value is not
            // remembered as written, so the next clean value is written.
            if (!batch.set(def.section, def.key, inputs.fiberText)) {
                desktop.message(envlib::LineBreakRefusedMessage("FSX.CFG"), "Warning", platform::Icon::Error);
                refused = true;
                continue;
            }
            old = value;
            continue;
        }
        const std::optional<int> control = inputs.controls[setting];
        // An edit whose text was refused leaves its old value and is not written.
        if (!control)
            continue;
        // Check boxes and integer edits carry their value directly; only sliders go through
        // sliderValue.
        const double value = def.kind == SettingKind::Slider ? sliderValue(def, *control, old) : *control;
        if (value == old)
            continue;
        // Real settings are written with six decimals, so a radius of 3.5 becomes "3.500000".
        if (def.real)
            batch.set(def.section, def.key, fixed(value, 6));
        else
            WriteSettingInt(batch, def.section, def.key, static_cast<int>(value));
        old = value;
    }
    // On failure remembered is untouched, so the next apply again writes every change.
    if (!batch.commit())
        return ApplyResult::WriteFailed;
    remembered = written;
    // Any refused fibre text was already reported inside the loop; the result only tells the
    // caller whether to report success.
    return refused ? ApplyResult::ValueRefused : ApplyResult::Updated;
}

void ReportSettingsUpdate(platform::Desktop& desktop, ApplyResult result)
{
    // WriteFailed shows an error under the application title, ValueRefused shows nothing, and
    // Updated falls through to the notice.
    switch (result) {
    case ApplyResult::WriteFailed:
        desktop.message(std::string(kWriteFailed), std::string(platform::kApplicationTitle),
                        platform::Icon::Error);
        return;
    case ApplyResult::ValueRefused:
        return; // told where it was refused; no word of success follows
    case ApplyResult::Updated:
        break;
    }
    desktop.message(std::string(kUpdatedNotice), "Notice", platform::Icon::Exclamation);
}

} // namespace terraintool
