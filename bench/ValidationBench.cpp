// A whole validation run on the largest environment the tools handle (998 areas in SCENERY.CFG,
// 2000 sections in TERRAIN.CFG, 1600 product entries, everything registered so nothing is
// appended), against parsing the files it works on once; that ratio holds the target. Reading
// their bytes once is shown as well, a floor that no reader building a document can come near.
#include "BenchSupport.h"
#include "envlib/ProductLists.h"
#include "envlib/SceneryLibrary.h"
#include "envlib/TerrainTable.h"
#include "envlib/Validation.h"

#include "support/EnvironmentBuilder.h"

#include "platform/Desktop.h"
#include "platform/FileSystem.h"
#include "platform/ProfileString.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::EnvironmentBuilder;

// Of the 998 areas, layers 1..200 are the product's: the exclusions area takes layer 1 and region
// areas 1..199 take layers 2..200. Default areas 200..997 then take layers 201..998.
constexpr int kAreas = 998;
constexpr int kProductAreas = 200;
constexpr int kDefaultSections = 400;
// Each of the 1600 entries names six texture files out of 600. That is 9600 references, so every
// file is referenced by 16 entries.
constexpr int kProductEntries = 1600;
constexpr int kTextureFiles = 600;

// The builder is held by pointer and kept for the process, since the load benchmarks ask it for
// file paths. `inputs` feeds RunValidation, and `files` lists what the read and parse floors go
// through.
struct Environment
{
    std::unique_ptr<EnvironmentBuilder> builder;
    envlib::ValidationInputs inputs;
    std::vector<std::string> files;
};

// Appends i zero-padded to four digits, e.g. name("QV_Entry_", 7) gives "QV_Entry_0007"; a value
// of 10000 or more simply gets more digits.
std::string name(const char* prefix, int i)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%04d", prefix, i);
    return buf;
}

// Built once, on first use, by whichever benchmark runs first. The old root is removed first, so
// files from an earlier run cannot add areas or entries.
const Environment& environment()
{
    static Environment env = [] {
        Environment e;
        const fs::path root = fs::temp_directory_path() / "qv-bench-validation";
        fs::remove_all(root);
        e.builder = std::make_unique<EnvironmentBuilder>(root);
        EnvironmentBuilder& b = *e.builder;

        // The exclusions area comes first, at layer 1, ahead of the region areas.
        b.productArea("QV Exclusions For Default Scenery", "Scenery\\QvExcl", 1);
        for (int i = 1; i < kProductAreas; ++i)
            b.productArea(name("QV Region ", i) + " Roads", name("Scenery\\QvArea", i), i + 1);
        for (int i = kProductAreas; i < kAreas; ++i)
            b.area({name("Default Area ", i), name("Scenery\\Default", i), i + 1});

        b.defaultTextures(kDefaultSections);
        for (int i = 0; i < kTextureFiles; ++i)
            b.textureFile(name("qv_tex_", i) + ".bmp");
        const char* const seasons[] = {"Winter", "HardWinter", "Spring", "Summer", "Fall", "Night"};
        for (int i = 0; i < kProductEntries; ++i) {
            const std::string entry = name("QV_Entry_", i);
            const std::string set = name("QV_SET_", i);
            // name("0000", i) gives eight digits for the GUID's first group, e.g. i = 1599 gives
            // {00001599-5CF1-...}, so every entry's Guid is distinct.
            const std::string guid = "{" + name("0000", i) + "-5CF1-483A-A586-2C905CF2757E}";
            EnvironmentBuilder::Fields setFields = {{"ReferenceName", set}, {"FeatureClass", "Roads"}};
            std::string textures;
            for (int s = 0; s < 6; ++s) {
                // The index wraps at 600, e.g. entry 100, season 0 gives (600 % 600) = file 0, the
                // same file as entry 0.
                const std::string file = name("qv_tex_", (i * 6 + s) % kTextureFiles) + ".bmp";
                setFields.emplace_back(seasons[s], file);
                // Comma-separated in season order, with no leading comma.
                textures += (s ? "," : "") + file;
            }
            setFields.emplace_back("Layout", "Linear");
            b.textureSet(std::move(setFields));
            b.terrainEntry({{"ReferenceName", set},
                            {"FeatureClass", "Roads"},
                            {"ShapeType", "LINE"},
                            {"TextType", "CUSTOM"},
                            {"Desc", "Road class " + std::to_string(i)},
                            {"Name", entry},
                            {"Color", "FF404040"},
                            {"Guid", guid},
                            {"FlattenMode", "1"},
                            {"RenderPriority", "5"},
                            {"StripWidthMeters", "12"},
                            {"PrefixList", "QVRD"},
                            {"LineWidth", "1"}});
            // The texture section repeats the entry's Name and Guid, the latter under the
            // lowercase key "guid", so each terrain entry has its matching texture section.
            b.texture({{"Name", entry},
                       {"Color", "FF404040"},
                       {"guid", guid},
                       {"Textures", textures},
                       {"Layout", "Linear"},
                       {"StripWidthMeters", "12"},
                       {"FlattenMode", "1"},
                       {"RenderPriority", "5"}});
        }
        // 200 features and 100 cells fill the remaining lists.
        for (int i = 0; i < 200; ++i)
            b.feature({{"FeatureName", name("Feature ", i)},
                       {"FeatureClass", "Roads"},
                       {"Prefix", name("QVF", i)},
                       {"Folder", name("QvArea", i)},
                       {"Visible", "Yes"},
                       {"Active", "Yes"}});
        for (int i = 0; i < 100; ++i)
            b.cell(name("+45+0", i));
        // Writes every file to disk; the timestamps below and the paths in `files` depend on the
        // files existing.
        b.write();

        // The builder's variables are exported into the whole process, overwriting any set before.
        // Because this happens inside the first environment() call, every benchmark after it sees
        // them.
        for (const auto& [var, value] : b.environment())
            ::setenv(var.c_str(), value.c_str(), 1);
        e.files = {b.productIniPath(),
                   b.sceneryCfgPath(),
                   b.terrainCfgPath(),
                   b.fsxCfgPath(),
                   b.listPath(EnvironmentBuilder::File::SceneryEntryList),
                   b.listPath(EnvironmentBuilder::File::TerrainList),
                   b.listPath(EnvironmentBuilder::File::FeatureList),
                   b.listPath(EnvironmentBuilder::File::TextureList)};
        // Simulator and product files are old; a recent stamp would make every read parse again.
        const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
        // Recursive, so list, configuration and texture files are all backdated. This must come
        // after write(), which would otherwise leave fresh stamps.
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file())
                fs::last_write_time(entry.path(), old);

        // The simulator folder serves as both the root and the folder holding TERRAIN.CFG.
        e.inputs.appFolder = b.appFolder();
        e.inputs.simulatorRoot = b.simulatorFolder();
        e.inputs.terrainCfgFolder = b.simulatorFolder();
        e.inputs.region = "QVR";
        e.inputs.sceneryCfg = "Microsoft\\FSX\\SCENERY.CFG";
        e.inputs.fsxCfg = "Microsoft\\FSX\\FSX.CFG";
        return e;
    }();
    return env;
}

// Only the bytes are read, with no parsing; this is the lowest floor.
void BM_ReadFilesOnce(benchmark::State& state)
{
    const Environment& env = environment();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Reset each iteration, so the counter below reports one pass over the eight files.
        bytes = 0;
        for (const std::string& file : env.files)
            bytes += platform::readFile(file)->size();
        benchmark::DoNotOptimize(bytes);
    }
    // Reports the total size of the eight files read in one pass.
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The yardstick of the target: reading the files once and parsing each once in the plainest way
// (the XML into a document, the INI files into maps of sections and keys), which no run can avoid.

void BM_ParseFilesOnce(benchmark::State& state)
{
    const Environment& env = environment();
    for (auto _ : state) {
        for (const std::string& file : env.files) {
            const std::string bytes = *platform::readFile(file);
            // The suffix test is case-sensitive and guarded against names shorter than five
            // characters. Any file not ending in ".xml" goes to the INI parser.
            if (file.size() > 4 && file.compare(file.size() - 4, 4, ".xml") == 0) {
                tinyxml2::XMLDocument doc;
                benchmark::DoNotOptimize(doc.Parse(bytes.data(), bytes.size()));
            } else {
                benchmark::DoNotOptimize(bench::plainIniParse(bytes));
            }
        }
    }
}

// Times a full validation from a fresh start in every iteration, reporting any failure once the
// timing loop has ended.
void BM_RunValidation(benchmark::State& state)
{
    const Environment& env = environment();
    bench::QuietDesktop desktop;
    // The library and the terrain table outlive the iterations, so every run after the first
    // reuses them; the four lists are made new each time.
    envlib::SceneryLibrary library;
    envlib::TerrainTable terrain;
    bool valid = true;
    for (auto _ : state) {
        // The lists of a fresh start, so the scenery-entry list is loaded too.
        envlib::SceneryEntryList entries;
        envlib::TerrainList terrainList;
        envlib::FeatureList features;
        envlib::TextureList textures;
        const envlib::ValidationOutcome outcome = envlib::RunValidation(
            env.inputs, {entries, terrainList, features, textures}, library, terrain, desktop);
        // `valid` stays false once any run fails. desktop.messages accumulates across runs, so a
        // single message shown in any run spoils the result.
        valid = valid && outcome.valid && outcome.warnings.empty() && desktop.messages == 0;
    }
    // lastMessage holds only the most recent message shown.
    if (!valid)
        state.SkipWithError(("the environment did not validate cleanly " + desktop.lastMessage).c_str());
}

// Where a run's time goes.
void BM_LoadSceneryLibrary(benchmark::State& state)
{
    // Times the scenery library alone, loading into the same object on every iteration.
    const Environment& env = environment();
    envlib::SceneryLibrary library;
    for (auto _ : state)
        library.LoadSceneryLibrary(env.builder->sceneryCfgPath());
}

// Times TERRAIN.CFG alone, loaded from the folder rather than from a file path.
void BM_LoadTerrainTable(benchmark::State& state)
{
    const Environment& env = environment();
    envlib::TerrainTable terrain;
    for (auto _ : state)
        terrain.LoadTerrainTable(env.inputs.terrainCfgFolder);
}

// Times the four product lists, each loaded into fresh objects on every iteration.
void BM_LoadLists(benchmark::State& state)
{
    const Environment& env = environment();
    for (auto _ : state) {
        envlib::SceneryEntryList entries;
        envlib::TerrainList terrainList;
        envlib::FeatureList features;
        envlib::TextureList textures;
        entries.LoadList(env.builder->listPath(EnvironmentBuilder::File::SceneryEntryList));
        terrainList.LoadList(env.builder->listPath(EnvironmentBuilder::File::TerrainList));
        features.LoadList(env.builder->listPath(EnvironmentBuilder::File::FeatureList));
        textures.LoadList(env.builder->listPath(EnvironmentBuilder::File::TextureList));
    }
}

// The setup, where the root is set and then the table loaded, runs once outside the loop, so only
// the texture check is timed. A fresh `warnings` string each iteration keeps one check's output
// from growing into the next.
void BM_CheckReferencedTextures(benchmark::State& state)
{
    const Environment& env = environment();
    envlib::TerrainTable terrain;
    terrain.setSimulatorRoot(env.inputs.simulatorRoot);
    terrain.LoadTerrainTable(env.inputs.terrainCfgFolder);
    for (auto _ : state) {
        std::string warnings;
        terrain.CheckReferencedTextures(warnings);
        benchmark::DoNotOptimize(warnings);
    }
}

// All seven benchmarks report in milliseconds so the ratios compare like with like.
BENCHMARK(BM_ReadFilesOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseFilesOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunValidation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSceneryLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTerrainTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLists)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckReferencedTextures)->Unit(benchmark::kMillisecond);

} // namespace

// The first pair sets the target, a run at no more than 1.3 parses. The second pair, given 0, sets
// the run beside the bare read.
int main(int argc, char** argv)
{
    return bench::runWithRatios(
        argc, argv,
        {{"BM_RunValidation", "BM_ParseFilesOnce", "validation run / parsing its files once", 1.3},
         {"BM_RunValidation", "BM_ReadFilesOnce", "validation run / reading its files once", 0}});
}
