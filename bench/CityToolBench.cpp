// The city tool's two heavy commands against their floors: switching the base layer of a region
// with 20,000 scenery files against listing the folder once and renaming with plain system calls,
// and copying a building texture set of 300 files of 1 MiB against the copy cp makes.
#include "BenchSupport.h"
#include "citytool/CKRDoc.h"
#include "citytool/LightPackages.h"
#include "citytool/RegionSettings.h"
#include "citytool/SceneryLayers.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kSceneryFiles = 20000;
constexpr int kTextureFiles = 300;
constexpr std::size_t kTextureBytes = 1 << 20;

struct Installation
{
    fs::path root;
    fs::path sceneryFolder; // the region's scenery folder
    fs::path highRes;       // the region's HighRes set
    fs::path textureFolder; // the region's Texture folder
    fs::path floorTarget;   // where the floor's copies go
    std::string toolFolder;
    std::string simulatorRoot;
};

// An airport of the region Bench: its base files, its apron and world files, and photo tiles
// making up the rest of the 20,000 files, every one active; and the region's HighRes set.
Installation layOut()
{
    Installation inst;
    inst.root = bench::freshFolder("qv-bench-citytool");
    const fs::path sim = inst.root / "FSX";
    const fs::path region = sim / "Pellucid Software" / "Tamberlin" / "Products" / "Bench";
    inst.sceneryFolder = sim / "Scenery" / "TamberlinBench" / "Scenery";
    inst.highRes = region / "HighRes";
    inst.textureFolder = sim / "Scenery" / "TamberlinBench" / "Texture";
    inst.floorTarget = inst.root / "cp-target";
    for (const fs::path& p : {inst.sceneryFolder, inst.highRes, inst.textureFolder, inst.floorTarget,
                              sim / "Scenery" / "World" / "Scenery", inst.root / "App"})
        fs::create_directories(p);

    std::ofstream(region / "BN.CFG") << "[Settings]\r\nScenery=BN\r\nAirport=Y\r\n[Status]\r\nBase=Y\r\n";
    std::ofstream(region / "Season.ini") << "[Settings]\r\nSeason=Su\r\nHighRes=0\r\n";
    std::ofstream(sim / "Scenery" / "World" / "Scenery" / "TB_BN.BGL") << 'x';
    int files = 0;
    for (const char* suffix : {"Base", "House", "Tree", "ObjExcl", "Flatten", "_AP", "_EX", "_BG"}) {
        std::ofstream(inst.sceneryFolder / (std::string("BN") + suffix + ".BGL")) << 'x';
        ++files;
    }
    for (int i = 0; files < kSceneryFiles; ++i, ++files) {
        char name[32];
        std::snprintf(name, sizeof name, "BNPhoto%06d.BGL", i);
        std::ofstream(inst.sceneryFolder / name) << 'x';
    }

    const std::string block(kTextureBytes, 't');
    for (int i = 0; i < kTextureFiles; ++i)
        std::ofstream(inst.highRes / ("KR_Building" + std::to_string(i) + ".dds"), std::ios::binary) << block;

    inst.toolFolder = (inst.root / "App").string();
    inst.simulatorRoot = sim.string();
    return inst;
}

Installation& installation()
{
    static Installation inst = layOut();
    return inst;
}

std::unique_ptr<citytool::CKRDoc> benchDocument()
{
    Installation& inst = installation();
    auto doc = std::make_unique<citytool::CKRDoc>(inst.toolFolder);
    doc->info.Path = inst.simulatorRoot;
    doc->info.Platform = "PREPAR3D";
    doc->region = "Bench";
    doc->product = "BN";
    doc->productFile.Airport = "Y";
    return doc;
}

int activeFiles(const fs::path& folder)
{
    int active = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        active += entry.path().extension() == ".BGL";
    return active;
}

// Each iteration switches the layer the other way, so every run renames all files.
void BM_ApplyBaseLayer(benchmark::State& state)
{
    Installation& inst = installation();
    const auto doc = benchDocument();
    bench::QuietDesktop desktop;
    bool active = activeFiles(inst.sceneryFolder) == 0;
    for (auto _ : state) {
        citytool::ApplyBaseLayer(*doc, active, desktop);
        active = !active;
        if (desktop.messages != 0)
            state.SkipWithError(desktop.lastMessage.c_str());
    }
    if (activeFiles(inst.sceneryFolder) != (active ? 0 : kSceneryFiles))
        state.SkipWithError("the switch did not rename every file");
}

// The floor: one listing of the folder, then one rename per file.
void BM_ListOnceAndRename(benchmark::State& state)
{
    Installation& inst = installation();
    for (auto _ : state) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(inst.sceneryFolder))
            files.push_back(entry.path());
        int renamed = 0;
        for (const fs::path& from : files) {
            fs::path to = from;
            to.replace_extension(from.extension() == ".BGL" ? ".XXX" : ".BGL");
            renamed += std::rename(from.c_str(), to.c_str()) == 0;
        }
        if (renamed != kSceneryFiles)
            state.SkipWithError("the floor did not rename every file");
    }
}

void BM_ApplyBuildingTextures(benchmark::State& state)
{
    const auto doc = benchDocument();
    bench::QuietDesktop desktop;
    for (auto _ : state) {
        if (citytool::ApplyBuildingTextures(*doc, true, desktop) != 0 || desktop.messages != 0)
            state.SkipWithError(desktop.lastMessage.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kTextureFiles *
                            static_cast<int64_t>(kTextureBytes));
}

// The floor in this process: what cp does for each file (open both, copy in the kernel), so the
// CPU times compare.
void BM_CpCopy(benchmark::State& state)
{
    Installation& inst = installation();
    for (auto _ : state) {
        for (const auto& entry : fs::directory_iterator(inst.highRes)) {
            const int in = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
            const fs::path target = inst.floorTarget / entry.path().filename();
            const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            struct stat st
            {
            };
            bool ok = in >= 0 && out >= 0 && ::fstat(in, &st) == 0;
            for (off_t left = st.st_size; ok && left > 0;) {
                const ssize_t n =
                    ::copy_file_range(in, nullptr, out, nullptr, static_cast<std::size_t>(left), 0);
                ok = n > 0;
                left -= n;
            }
            if (in >= 0)
                ::close(in);
            if (out >= 0)
                ::close(out);
            if (!ok)
                state.SkipWithError("the floor could not copy a file");
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kTextureFiles *
                            static_cast<int64_t>(kTextureBytes));
}

// The cp program itself, for the wall clock (its CPU time is not this process's).
void BM_CpProgram(benchmark::State& state)
{
    Installation& inst = installation();
    const std::string command =
        "cp -f '" + inst.highRes.string() + "'/* '" + inst.floorTarget.string() + "'/";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("cp failed");
}

// Light.txt of one 8 MB line: it is read in 510-character pieces, each of which must cost its
// own length only.
constexpr std::size_t kLongLine = 8u << 20;

const std::string& longLightList()
{
    static const std::string text = "Amber," + std::string(kLongLine, 'a') + "\r\nBlue,Blue\r\n";
    return text;
}

void BM_ParseLongLightLine(benchmark::State& state)
{
    for (auto _ : state) {
        const std::vector<citytool::LightPackage> packages = citytool::ParseLightPackages(longLightList());
        if (packages.empty() || packages.back().title != "Blue")
            state.SkipWithError("the list did not end with its last line");
        benchmark::DoNotOptimize(packages.data());
    }
}

// The floor: one pass over the bytes that copies each piece once.
void BM_CopyInPieces(benchmark::State& state)
{
    const std::string& text = longLightList();
    for (auto _ : state) {
        std::vector<std::string> pieces;
        for (std::size_t pos = 0; pos < text.size(); pos += 510)
            pieces.emplace_back(text.substr(pos, std::min<std::size_t>(510, text.size() - pos)));
        benchmark::DoNotOptimize(pieces.data());
    }
}

BENCHMARK(BM_ParseLongLightLine)->Unit(benchmark::kMillisecond)->Apply(bench::medianOfFive);
BENCHMARK(BM_CopyInPieces)->Unit(benchmark::kMillisecond)->Apply(bench::medianOfFive);
BENCHMARK(BM_ListOnceAndRename)->Unit(benchmark::kMillisecond)->Apply(bench::medianOfFive);
BENCHMARK(BM_ApplyBaseLayer)->Unit(benchmark::kMillisecond)->Apply(bench::medianOfFive);
BENCHMARK(BM_CpCopy)->Unit(benchmark::kMillisecond)->Apply(bench::medianOfFive);
BENCHMARK(BM_CpProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::medianOfFive);
BENCHMARK(BM_ApplyBuildingTextures)->Unit(benchmark::kMillisecond)->Apply(bench::medianOfFive);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithRatios(
        argc, argv,
        {{"BM_ApplyBaseLayer", "BM_ListOnceAndRename",
          "ApplyBaseLayer / list once and rename (20000 files, medians)", 2.0},
         {"BM_ApplyBuildingTextures", "BM_CpCopy",
          "ApplyBuildingTextures / cp's per-file kernel copy (300 files of 1 MiB, medians)", 1.3},
         {"BM_ApplyBuildingTextures", "BM_CpProgram",
          "ApplyBuildingTextures / the cp program (wall clock is the figure here)", 0},
         {"BM_ParseLongLightLine", "BM_CopyInPieces",
          "ParseLightPackages / copying the same pieces (one 8 MB line, medians)", 4.0}});
}
