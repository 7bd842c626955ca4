/*
 * Covers reading day and night weights from PRODUCT.INI and turning control settings and feature
 * shares into two load bars. The fixture writes whole-number weights for every WeightTable entry.
 * ReadPerformanceWeights returns them with column totals, or nothing when any key is absent.
 * ComputeLoadIndicators places the inputs on the span between the min and max totals.
 * ComputeFeatureShares derives the vector and lighting percentages that feed it as two extra
 * inputs.
 */
#include "terraintool/PerformanceWeights.h"

#include "support/TempDirTest.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace terraintool;

namespace {

// Whole-number weights, so the sums the model compares are exact. Day: every entry spans 5 but
// LandDetail 10 (a total span of 100); night: every entry spans 2 (a total span of 38).
WeightEntry weightOf(std::size_t i)
{
    const double base = static_cast<double>(i);
    const double daySpan = WeightTable()[i].name == "LandDetail" ? 10 : 5;
    // Night minima are twice the day minima, so the night totals cannot be mistaken for the day
    // ones.
    return {base, base + daySpan, 2 * base, 2 * base + 2};
}

class PerformanceWeightsTest : public testsupport::TempDirTest
{
protected:
    // PRODUCT.INI with the weights above, leaving out the keys "<section>:<key>" and the sections named.
    void writeWeights(const std::set<std::string>& left = {})
    {
        std::string day = "[Day]\r\n";
        std::string night = "[Night]\r\n";
        // A key is skipped when its "section:key" text is in the set; a bare section name instead
        // drops the whole block when the file is assembled.
        auto line = [&left](std::string& out, const std::string& section, const std::string& key, double v) {
            if (!left.count(section + ":" + key))
                out += key + "=" + std::to_string(static_cast<int>(v)) + "\r\n";
        };
        for (std::size_t i = 0; i < WeightTable().size(); ++i) {
            const std::string name(WeightTable()[i].name);
            const WeightEntry w = weightOf(i);
            line(day, "Day", name + "Min", w.DayMin);
            line(day, "Day", name + "Max", w.DayMax);
            line(night, "Night", name + "Min", w.NightMin);
            line(night, "Night", name + "Max", w.NightMax);
        }
        writeFile("product/PRODUCT.INI", "[Product]\r\nRegion=EU\r\n" + (left.count("Day") ? "" : day) +
                                             (left.count("Night") ? "" : night));
    }

    // Writes the full file and reads it back; on failure the test is marked failed but a
    // default-built value is returned, so later expectations still run.
    PerformanceWeights weights()
    {
        writeWeights();
        const std::optional<PerformanceWeights> read = ReadPerformanceWeights(win("product"));
        EXPECT_TRUE(read.has_value());
        return read.value_or(PerformanceWeights{});
    }
};

TEST_F(PerformanceWeightsTest, ReadsEveryEntryAndSumsTheColumns)
{
    const PerformanceWeights w = weights();
    for (std::size_t i = 0; i < WeightTable().size(); ++i) {
        const WeightEntry expected = weightOf(i);
        EXPECT_EQ(w.entries[i].DayMin, expected.DayMin) << i;
        EXPECT_EQ(w.entries[i].DayMax, expected.DayMax) << i;
        EXPECT_EQ(w.entries[i].NightMin, expected.NightMin) << i;
        EXPECT_EQ(w.entries[i].NightMax, expected.NightMax) << i;
    }
    EXPECT_EQ(w.DayMinTotal, 171);   // 0 + 1 + ... + 18
    EXPECT_EQ(w.DayMaxTotal, 271);   // plus the spans
    EXPECT_EQ(w.NightMinTotal, 342); // twice the day minimum
    EXPECT_EQ(w.NightMaxTotal, 380);
}

// One missing key, by day or night and for Min or Max, a missing section, or a folder without the
// file all give no value rather than partial weights.
TEST_F(PerformanceWeightsTest, AnyAbsentKeyOrSectionFailsTheReading)
{
    for (const char* left : {"Night:QVObjectsMax", "Day:GlobalTextureResMin", "Day:LandDetailMax", "Night"}) {
        writeWeights({left});
        EXPECT_FALSE(ReadPerformanceWeights(win("product")).has_value()) << left;
    }
    EXPECT_FALSE(ReadPerformanceWeights(win("nowhere")).has_value());
}

// A non-numeric value reads as 0 but still counts as present: entry 0's day maximum of 5 drops to
// 0, so the day max total falls from 271 to 266.
TEST_F(PerformanceWeightsTest, TextThatIsNoNumberWeighsNothing)
{
    writeWeights();
    std::string ini = readFile("product/PRODUCT.INI");
    ini.replace(ini.find("GlobalTextureResMax=5"), 21, "GlobalTextureResMax=heavy");
    writeFile("product/PRODUCT.INI", ini);
    const std::optional<PerformanceWeights> w = ReadPerformanceWeights(win("product"));
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(w->entries[0].DayMax, 0);
    EXPECT_EQ(w->DayMaxTotal, 266);
}

// The slider tops of the load model's controls, in the weight table's order.
constexpr std::array<int, kWeightControlCount> kTops = {4,   7,   2, 100, 8,   7,   5, 5, 2,
                                                        100, 100, 5, 100, 100, 100, 1, 1};

// With every control and share at 0 both bars read 1, and with all at their tops they read 101, so
// a bar is 1 plus the load's position within the span as a percentage.
TEST_F(PerformanceWeightsTest, BarsRunFromOneAtTheLowestToOneHundredAndOneAtTheTop)
{
    const PerformanceWeights w = weights();
    EXPECT_EQ(ComputeLoadIndicators(w, LoadInputs{}).day, 1);
    EXPECT_EQ(ComputeLoadIndicators(w, LoadInputs{}).night, 1);

    const LoadIndicators top = ComputeLoadIndicators(w, LoadInputs{kTops, {100, 100}});
    EXPECT_EQ(top.day, 101);
    EXPECT_EQ(top.night, 101);
}

// Each input adds its value over its slider top times its entry's span. Mesh complexity at 50 of
// 100 adds half of 5, which is 2.5 of 100 by day, giving 3. By night it adds half of 2, which is 1
// of 38, giving 1 + 2.63 truncated to 3.
TEST_F(PerformanceWeightsTest, EachInputMovesTheBarsByItsShareOfTheSpanTruncated)
{
    const PerformanceWeights w = weights();
    struct Case
    {
        const char* what;
        std::size_t input; // index into the controls, or 17/18 for the shares
        double value;
        int day;
        int night;
    };
    const Case cases[] = {
        // LandDetail spans 10 of 100 by day and 2 of 38 by night: 1 + 5.26 truncates to 6.
        {"land detail checked", 15, 1, 11, 6},
        {"shadows checked", 16, 1, 6, 6},
        // "Custom" keeps the divisor 4: a fraction of 1.25.
        {"global texture resolution at Custom", 0, 5, 7, 7},
        {"mesh complexity at 50", 3, 50, 3, 3},
        {"vector share 100 %", 17, 100, 6, 6},
        {"lighting share 50 %", 18, 50, 3, 3},
    };
    for (const Case& c : cases) {
        LoadInputs inputs;
        // Controls take whole numbers, while inputs 17 and 18 set the vector and lighting shares
        // instead.
        if (c.input < kWeightControlCount)
            inputs.controls[c.input] = static_cast<int>(c.value);
        else
            (c.input == 17 ? inputs.shares.vectorShare : inputs.shares.lightingShare) = c.value;
        const LoadIndicators bars = ComputeLoadIndicators(w, inputs);
        EXPECT_EQ(bars.day, c.day) << c.what;
        EXPECT_EQ(bars.night, c.night) << c.what;
    }
}

// With the night max total equal to the min there is no span, and the night bar reads 0 rather
// than 1, while the untouched day bar still reaches 101.
TEST_F(PerformanceWeightsTest, TotalsWithoutSpanGiveAnEmptyBar)
{
    PerformanceWeights flat = weights();
    for (WeightEntry& e : flat.entries)
        e.NightMax = e.NightMin;
    flat.NightMaxTotal = flat.NightMinTotal;
    const LoadIndicators bars = ComputeLoadIndicators(flat, LoadInputs{kTops, {100, 100}});
    EXPECT_EQ(bars.day, 101);
    EXPECT_EQ(bars.night, 0);
}

envlib::FeatureRecord feature(const char* name, const char* cls, const char* performance)
{
    envlib::FeatureRecord r;
    r.FeatureName = name;
    r.FeatureClass = cls;
    r.Performance = performance;
    return r;
}

TEST(FeatureSharesTest, NightLightingAndTheOtherFeaturesAreSharedApart)
{
    const std::vector<envlib::FeatureRecord> features = {
        feature("Roads", "Vector", "6"),
        feature("Street Lights", "Night Lighting", "6"),
        feature("Rail", "Vector", "4"),
        feature("Highway Lights", "Night Lighting", "3"),
        // Only the exact class name counts as lighting.
        feature("Lamps", "night lighting", "0"),
    };
    std::set<std::string> off = {"Rail"};
    std::vector<std::string> asked;
    auto isActive = [&](const envlib::FeatureRecord& f) {
        asked.push_back(f.FeatureName);
        return !off.count(f.FeatureName);
    };

    // Each share is the active weight over the group's total weight, as a percentage: vector is
    // Roads 6 of Roads 6 plus Rail 4, giving 60, and lighting is 6 + 3 of 9, giving 100. isActive
    // is asked once per feature in list order, including the feature of weight 0.
    FeatureShares shares = ComputeFeatureShares(features, isActive);
    EXPECT_DOUBLE_EQ(shares.vectorShare, 60);
    EXPECT_DOUBLE_EQ(shares.lightingShare, 100);
    EXPECT_EQ(asked, (std::vector<std::string>{"Roads", "Street Lights", "Rail", "Highway Lights", "Lamps"}));

    // A lighting feature switched off lowers only the lighting share, by its part of the weight.
    off.insert("Highway Lights");
    shares = ComputeFeatureShares(features, isActive);
    EXPECT_DOUBLE_EQ(shares.vectorShare, 60);
    EXPECT_DOUBLE_EQ(shares.lightingShare, 6.0 / 9.0 * 100);
}

// Performance text that is not a number weighs 0, so a group whose weights sum to 0, or an empty
// list, gets a share of 0.
TEST(FeatureSharesTest, AGroupWithoutWeightHasNoShare)
{
    const std::vector<envlib::FeatureRecord> features = {feature("Roads", "Vector", "none"),
                                                         feature("Rail", "Vector", "")};
    const FeatureShares shares =
        ComputeFeatureShares(features, [](const envlib::FeatureRecord&) { return true; });
    EXPECT_EQ(shares.vectorShare, 0);
    EXPECT_EQ(shares.lightingShare, 0);
    EXPECT_EQ(ComputeFeatureShares({}, [](const envlib::FeatureRecord&) { return true; }).vectorShare, 0);
}

} // namespace
