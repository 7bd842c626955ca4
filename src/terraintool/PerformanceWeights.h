#pragma once

#include "envlib/ProductLists.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace terraintool {

// The load model behind the settings dialog's two indicators: how much each simulator setting and
// the product's active features cost by day and by night, between a minimum and a maximum.

inline constexpr int kWeightEntryCount = 19;
// The entries driven by a control of the settings dialog; the last two are the feature shares.
inline constexpr int kWeightControlCount = 17;

// One row of the weight table: its key stem in PRODUCT.INI, the settings control that drives it
// (a slider position or a check state; 0 for the feature shares) and what divides that input.
struct WeightEntryInfo
{
    std::string_view name;
    int control;
    double divisor;
};
const std::array<WeightEntryInfo, kWeightEntryCount>& WeightTable();

struct WeightEntry
{
    double DayMin = 0;
    double DayMax = 0;
    double NightMin = 0;
    double NightMax = 0;
};

struct PerformanceWeights
{
    std::array<WeightEntry, kWeightEntryCount> entries{};
    double DayMinTotal = 0;
    double DayMaxTotal = 0;
    double NightMinTotal = 0;
    double NightMaxTotal = 0;
};

// The weights of sections "Day" and "Night" of "<productFolder>\PRODUCT.INI"; nothing as soon as
// one of the 76 keys (or a section) is absent.
std::optional<PerformanceWeights> ReadPerformanceWeights(const std::string& productFolder);
// Shown when they cannot be read: the dialog goes on without its load indicators.
inline constexpr std::string_view kWeightsMissingMessage =
    "The INI file that contains the performance calculation weights is corrupt or missing.\n\n"
    "Therefore, the performance load indicators section has been disabled.";

// The active share, in percent, of the product's features by their Performance weight: the night
// lighting features and all the others apart. A group without weight has a share of 0.
struct FeatureShares
{
    double vectorShare = 0;
    double lightingShare = 0;
};
inline constexpr std::string_view kNightLightingClass = "Night Lighting";

// `isActive` is asked once for every record in list order, hidden features included, so its own
// effects (a message for a feature whose files are missing) happen as they do for a selection.
FeatureShares ComputeFeatureShares(const std::vector<envlib::FeatureRecord>& features,
                                   const std::function<bool(const envlib::FeatureRecord&)>& isActive);

// The inputs of the load model: the controls of WeightTable's first 17 rows in table order, then
// the shares.
struct LoadInputs
{
    std::array<int, kWeightControlCount> controls{};
    FeatureShares shares;
};

// The positions of the day and night bars (range 0..100; a value above 100 shows a full bar).
// Totals that leave no span between minimum and maximum give 0.
struct LoadIndicators
{
    int day = 0;
    int night = 0;
};
LoadIndicators ComputeLoadIndicators(const PerformanceWeights& weights, const LoadInputs& inputs);

} // namespace terraintool
