/*
 * Reads day and night cost weights from PRODUCT.INI, turns the product's features into active
 * percentage shares, and combines both with the settings dialog's inputs into two bar positions.
 * WeightTable fixes the row order: ReadPerformanceWeights fills `entries` in that order, and
 * ComputeLoadIndicators walks the same indices. Its first 17 rows take the control inputs and the
 * last two take the feature shares. The four totals gathered while reading become the ends of each
 * bar's scale.
 */
#include "terraintool/PerformanceWeights.h"

#include "envlib/TextHelpers.h"
#include "platform/ProfileString.h"

#include <algorithm>
#include <cmath>

namespace terraintool {

// The same static array is returned on every call, so an index means the same row to the reader,
// the inputs and the calculation.
const std::array<WeightEntryInfo, kWeightEntryCount>& WeightTable()
{
    // The global texture resolution keeps its divisor of 4 at "Custom" (position 5), which then
    // costs more than the maximum.
    static const std::array<WeightEntryInfo, kWeightEntryCount> kTable = {{
        {"GlobalTextureRes", 1132, 4},
        {"TextureRes", 1136, 7},
        {"LODRadius", 1133, 2},
        {"MeshComplexity", 1134, 100},
        {"MeshResolution", 1135, 8},
        {"WaterEffects", 1137, 7},
        {"SceneryComplexity", 1139, 5},
        {"AutogenDensity", 1140, 5},
        {"SpecialEffects", 1141, 2},
        {"TrafficAirline", 1148, 100},
        {"TrafficGenAv", 1146, 100},
        {"TrafficAirportVehicle", 1147, 5},
        {"TrafficFreeways", 1145, 100},
        {"TrafficShipsFerries", 1144, 100},
        {"TrafficLeisureBoats", 1143, 100},
        {"LandDetail", 1138, 1},
        {"Shadows", 1142, 1},
        {"QVVector", 0, 100},
        {"QVObjects", 0, 100},
    }};
    return kTable;
}

std::optional<PerformanceWeights> ReadPerformanceWeights(const std::string& productFolder)
{
    const std::string path = productFolder + "\\PRODUCT.INI";
    PerformanceWeights weights;
    // One key after the other, in the table's order, so the first absent one ends the reading.
    auto read = [&path](std::string_view section, std::string_view name, std::string_view suffix,
                        double& value, double& total) {
        // A key whose text is exactly the sentinel default counts as absent, just like a missing
        // key.
        const std::string text = platform::readProfileString(
            path, section, std::string(name) + std::string(suffix), envlib::kUndefined, 511);
        if (text == envlib::kUndefined)
            return false;
        // Only the leading number of the text is used. Each value is also added to its column
        // total, so a total is the sum of all 19 rows.
        value = envlib::leadingReal(text);
        total += value;
        return true;
    };
    for (std::size_t i = 0; i < WeightTable().size(); ++i) {
        const std::string_view name = WeightTable()[i].name;
        WeightEntry& entry = weights.entries[i];
        // The keys are read in the order Day Min, Day Max, Night Min, Night Max for each row, 76
        // keys in all. The first missing key discards everything read so far.
        if (!read("Day", name, "Min", entry.DayMin, weights.DayMinTotal) ||
            !read("Day", name, "Max", entry.DayMax, weights.DayMaxTotal) ||
            !read("Night", name, "Min", entry.NightMin, weights.NightMinTotal) ||
            !read("Night", name, "Max", entry.NightMax, weights.NightMaxTotal))
            return std::nullopt;
    }
    return weights;
}

FeatureShares ComputeFeatureShares(const std::vector<envlib::FeatureRecord>& features,
                                   const std::function<bool(const envlib::FeatureRecord&)>& isActive)
{
    double vectorTotal = 0;
    double vectorActive = 0;
    double lightingTotal = 0;
    double lightingActive = 0;
    for (const envlib::FeatureRecord& feature : features) {
        const double weight = envlib::leadingReal(feature.Performance);
        const bool active = isActive(feature);
        // The class must match exactly; every feature of any other class counts toward the vector
        // group.
        const bool lighting = feature.FeatureClass == kNightLightingClass;
        (lighting ? lightingTotal : vectorTotal) += weight;
        if (active)
            (lighting ? lightingActive : vectorActive) += weight;
    }
    // For example, active weight 30 out of a total of 120 gives a share of 25.
    auto share = [](double active, double total) { return total == 0 ? 0.0 : active / total * 100; };
    return {share(vectorActive, vectorTotal), share(lightingActive, lightingTotal)};
}

namespace {

// Truncated toward zero; a result that is no number or out of reach of a bar gives 0 or the
// nearest limit instead of an undefined conversion.
int barPosition(double load, double minTotal, double maxTotal)
{
    // A zero span would divide by zero, so that bar reads 0.
    const double span = maxTotal - minTotal;
    if (span == 0)
        return 0;
    // For example, with minTotal 10, maxTotal 60 and load 35 the position is 50 + 1 = 51. A load
    // equal to minTotal gives 1.
    const double position = (load - minTotal) / span * 100 + 1;
    if (std::isnan(position))
        return 0;
    // Clamping before the cast keeps infinite or huge results inside int range. The cast
    // truncates, so -0.5 becomes 0.
    return static_cast<int>(std::clamp(position, -1e6, 1e6));
}

} // namespace

LoadIndicators ComputeLoadIndicators(const PerformanceWeights& weights, const LoadInputs& inputs)
{
    double day = 0;
    double night = 0;
    for (std::size_t i = 0; i < WeightTable().size(); ++i) {
        // Rows 0..16 take a control, row 17 takes the vector share and row 18 takes the lighting
        // share.
        const double input = i < inputs.controls.size()    ? inputs.controls[i]
                             : i == inputs.controls.size() ? inputs.shares.vectorShare
                                                           : inputs.shares.lightingShare;
        // For example, a slider at 2 with divisor 4 gives 0.5. A share of 40 percent with divisor
        // 100 gives 0.4.
        const double fraction = input / WeightTable()[i].divisor;
        const WeightEntry& entry = weights.entries[i];
        // Each row interpolates linearly between its minimum and maximum. If every input is zero,
        // the sum equals DayMinTotal and the bar sits at 1.
        day += entry.DayMin + (entry.DayMax - entry.DayMin) * fraction;
        night += entry.NightMin + (entry.NightMax - entry.NightMin) * fraction;
    }
    return {barPosition(day, weights.DayMinTotal, weights.DayMaxTotal),
            barPosition(night, weights.NightMinTotal, weights.NightMaxTotal)};
}

} // namespace terraintool
