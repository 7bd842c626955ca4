// Changing the texture resolution, 300 textures of 1 MiB each, against cp of the same files into
// the same folder. The copy's pauses go through the desktop, whose pause returns at once here, so
// the bar's 10 ms waits are left out. Both sides overwrite every target on every run, each run
// starting with the disk caught up (sync, outside the timing) so that neither pays for the other's
// writeback; the two are interleaved, so load from elsewhere falls on both alike. The ratio is
// judged on the wall clock, since cp works in a process of its own whose CPU time the benchmark
// does not see.
#include "BenchSupport.h"
#include "platform/FileSystem.h"
#include "platform/History.h"
#include "terraintool/TextureResolution.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFiles = 300;
constexpr std::size_t kFileSize = 1024 * 1024;

struct Installation
{
    std::filesystem::path root;
    std::filesystem::path source; // app/TEXTURE/LOW
    std::filesystem::path target; // sim/SCENERY/WORLD/TEXTURE
    std::string appFolder;
    std::string simulatorRoot;
};

Installation layOut()
{
    Installation inst;
    inst.root = bench::freshFolder("qv-bench-texture-copy");
    inst.source = inst.root / "app" / "TEXTURE" / "LOW";
    inst.target = inst.root / "sim" / "SCENERY" / "WORLD" / "TEXTURE";
    std::filesystem::create_directories(inst.source);
    std::filesystem::create_directories(inst.target);
    std::string bytes(kFileSize, '\0');
    for (int i = 0; i < kFiles; ++i) {
        for (std::size_t k = 0; k < bytes.size(); k += 4096)
            bytes[k] = static_cast<char>(i + k / 4096);
        char name[32];
        std::snprintf(name, sizeof name, "QVTEX%03d.DDS", i);
        std::ofstream(inst.source / name, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(inst.target / name, std::ios::binary) << "old";
    }
    std::ofstream(inst.root / "app" / "PRODUCT.INI", std::ios::binary)
        << "[Settings]\r\nDefaultTextureRes=1024\r\n";
    inst.appFolder = (inst.root / "app").string();
    inst.simulatorRoot = (inst.root / "sim").string();
    return inst;
}

Installation& installation()
{
    static Installation inst = layOut();
    return inst;
}

// `recorded`: each copy is a command of the history, as the program runs it.
void changeResolution(benchmark::State& state, bool recorded)
{
    Installation& inst = installation();
    for (auto _ : state) {
        state.PauseTiming();
        ::sync();
        state.ResumeTiming();
        const std::optional<platform::HistoryRecording> recording =
            recorded ? std::make_optional<platform::HistoryRecording>(inst.root / "History", "Resolution")
                     : std::nullopt;
        bench::QuietDesktop desktop;
        const int result =
            terraintool::ChangeTextureResolution(inst.appFolder, inst.simulatorRoot, 2, desktop, {});
        // The one message is the completion's.
        if (result != 0 || desktop.messages != 1)
            state.SkipWithError(("the copy reported: " + desktop.lastMessage).c_str());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kFiles * kFileSize));
}

void BM_ChangeTextureResolution(benchmark::State& state)
{
    changeResolution(state, false);
}

void BM_ChangeTextureResolutionRecorded(benchmark::State& state)
{
    changeResolution(state, true);
}

// The floor: cp of the same files into the same folder.
void BM_Cp(benchmark::State& state)
{
    Installation& inst = installation();
    const std::string command = "cp -f '" + inst.source.string() + "'/* '" + inst.target.string() + "'/";
    for (auto _ : state) {
        state.PauseTiming();
        ::sync();
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("cp failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kFiles * kFileSize));
}

BENCHMARK(BM_Cp)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::medianOfFive);
BENCHMARK(BM_ChangeTextureResolution)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(bench::medianOfFive);
BENCHMARK(BM_ChangeTextureResolutionRecorded)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(bench::medianOfFive);

} // namespace

int main(int argc, char** argv)
{
    bench::Ratio ratio{"BM_ChangeTextureResolution", "BM_Cp",
                       "ChangeTextureResolution / cp (300 files of 1 MiB, medians)", 1.3};
    ratio.byRealTime = true;
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    bench::Ratio recorded{"BM_ChangeTextureResolutionRecorded", "BM_ChangeTextureResolution",
                          "ChangeTextureResolution recorded in the history / without (medians)", 1.05};
    recorded.byRealTime = true;
    return bench::runWithRatios(count, args.data(), {ratio, recorded});
}
