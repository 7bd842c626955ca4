// A seasonal water assignment on a 2000-section TERRAIN.CFG: every water feature is looked up by
// its Guid over sections 0..1998 and gets its Textures, all in one replace. Its floor is one
// batch edit of the file (read, parse, one key written, one replace): the look-ups should add
// little to it. The plain rewrite of the file's bytes is shown too. The features sit at the end of
// the table, so the look-up scans it whole. Each iteration switches between the wet and the
// hard-winter textures, so every run writes.
#include "BenchSupport.h"
#include "envlib/ProductLists.h"
#include "platform/ProfileString.h"
#include "terraintool/WaterTextures.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

constexpr int kManyFeatures = 100000;

struct Installation
{
    std::string folder;
    std::string table;
    std::vector<terraintool::WaterFeature> features;
    std::vector<terraintool::WaterFeature> manyFeatures;
};

Installation layOut()
{
    Installation inst;
    const auto dir = bench::freshFolder("qv-bench-water");
    inst.folder = dir.string();
    inst.table = (dir / "TERRAIN.CFG").string();
    bench::writeOldLargeTerrainCfg(inst.table);

    const char* descs[] = {"Lakes - Large Size",  "Lakes - Medium Size",  "Lakes - Small Size",
                           "Lakes - Dam Areas",   "Rivers - Large/Wide",  "Rivers - Medium/Average",
                           "Rivers - Small/Thin", "Intermittent Streams", "Flood Plains"};
    envlib::TerrainList list;
    int section = 1990;
    for (const char* desc : descs) {
        envlib::TerrainEntry e;
        e.Desc = desc;
        e.Guid = bench::largeTableGuid(section++);
        e.TextType = "LANDCLASS";
        e.Water = "Yes";
        list.Add(e);
    }
    inst.features = terraintool::BuildWaterFeatureList(list);

    // A product with 100,000 water records over the sections 382..1998, each described apart.
    envlib::TerrainList many;
    for (int i = 0; i < kManyFeatures; ++i) {
        envlib::TerrainEntry e;
        e.Desc = "Lakes - Small Size " + std::to_string(i);
        e.Guid = bench::largeTableGuid(382 + i % (1999 - 382));
        e.TextType = "LANDCLASS";
        e.Water = "Yes";
        many.Add(e);
    }
    inst.manyFeatures = terraintool::BuildWaterFeatureList(many);
    return inst;
}

Installation& installation()
{
    static Installation inst = layOut();
    return inst;
}

void BM_PlainRewrite(benchmark::State& state)
{
    bench::rewriteUnchanged(state, installation().table);
}

void BM_BatchEdit(benchmark::State& state)
{
    const Installation& inst = installation();
    bool winter = false;
    for (auto _ : state) {
        winter = !winter;
        platform::ProfileBatch batch(inst.table);
        batch.set("Texture.1998", "Textures", winter ? "ICE" : "OCEAN_SEA_LARGE_LAKE_0");
        benchmark::DoNotOptimize(batch.commit());
    }
}

// Assigns the two seasons in turn to `features`, one command an iteration.
void assignSeasons(benchmark::State& state, const std::vector<terraintool::WaterFeature>& features)
{
    const Installation& inst = installation();
    bench::QuietDesktop desktop;
    bool winter = false;
    for (auto _ : state) {
        winter = !winter;
        if (!terraintool::AssignSeasonalTextures(
                inst.folder, features,
                winter ? terraintool::WaterSeason::HardWinter : terraintool::WaterSeason::Wet, desktop) ||
            desktop.messages != 0) {
            state.SkipWithError("the assignment failed");
            break;
        }
    }
}

void BM_SeasonalAssignment(benchmark::State& state)
{
    const Installation& inst = installation();
    assignSeasons(state, inst.features);
    if (terraintool::LookUpAssignedTexture(inst.folder, inst.features, "Flood Plains") < 0)
        state.SkipWithError("the features were not found");
}

// The same over 100,000 water records: every feature's section is found once, not by a scan of
// the list per feature, so this stays a small multiple of the nine-feature case.
void BM_SeasonalAssignmentManyFeatures(benchmark::State& state)
{
    assignSeasons(state, installation().manyFeatures);
}

void BM_LookUpAssignedTexture(benchmark::State& state)
{
    const Installation& inst = installation();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            terraintool::LookUpAssignedTexture(inst.folder, inst.features, "Flood Plains"));
}

BENCHMARK(BM_PlainRewrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeasonalAssignment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeasonalAssignmentManyFeatures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookUpAssignedTexture)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithRatios(argc, argv,
                                {{"BM_SeasonalAssignment", "BM_BatchEdit",
                                  "Seasonal assignment of 9 water features / one batch edit", 1.5},
                                 {"BM_SeasonalAssignment", "BM_PlainRewrite",
                                  "Seasonal assignment of 9 water features / one plain rewrite", 0},
                                 {"BM_SeasonalAssignmentManyFeatures", "BM_SeasonalAssignment",
                                  "Seasonal assignment of 100,000 water features / of 9", 100},
                                 {"BM_LookUpAssignedTexture", "BM_PlainRewrite",
                                  "Look-up of one water feature / one plain rewrite", 0}});
}
