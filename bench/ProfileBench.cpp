// Reading Guid of sections 382..1999 one key at a time from a 2000-section TERRAIN.CFG-like file,
// against one plain parse of the same file (read the bytes, split lines, index sections and keys);
// and writing one key of that file, against reading it and replacing it unchanged.
#include "BenchSupport.h"
#include "platform/FileSystem.h"
#include "platform/ProfileString.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace {

std::string g_path;

void setUp()
{
    if (!g_path.empty())
        return;
    const auto dir = std::filesystem::temp_directory_path() / "qv-bench-profile";
    std::filesystem::create_directories(dir);
    g_path = (dir / "TERRAIN.CFG").string();
    bench::writeOldLargeTerrainCfg(g_path);
}

void BM_PlainParse(benchmark::State& state)
{
    setUp();
    for (auto _ : state) {
        const auto bytes = platform::readFile(g_path);
        benchmark::DoNotOptimize(bench::plainIniParse(*bytes));
    }
}

void BM_GuidReads(benchmark::State& state)
{
    setUp();
    platform::readProfileString(g_path, "General", "DefaultTextureCount", "", 79); // warm
    char section[32];
    for (auto _ : state) {
        for (int i = 382; i < 2000; ++i) {
            std::snprintf(section, sizeof section, "Texture.%d", i);
            benchmark::DoNotOptimize(platform::readProfileString(g_path, section, "guid", "undefined", 255));
        }
    }
}

// One key write an iteration, each giving the key the other of two values, so every one rewrites
// the file; the file is ours, as after a command that wrote it.
void BM_KeyWrite(benchmark::State& state)
{
    setUp();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        benchmark::DoNotOptimize(
            platform::writeProfileString(g_path, "Texture.1500", "Name", flip ? "A" : "B"));
    }
}

// The same after another program changed the file: the write finds nothing it may trust.
void BM_KeyWriteAfterOutsideChange(benchmark::State& state)
{
    setUp();
    bool flip = false;
    for (auto _ : state) {
        state.PauseTiming();
        bench::writeOldLargeTerrainCfg(g_path);
        state.ResumeTiming();
        flip = !flip;
        benchmark::DoNotOptimize(
            platform::writeProfileString(g_path, "Texture.1500", "Name", flip ? "A" : "B"));
    }
}

void BM_PlainRewrite(benchmark::State& state)
{
    setUp();
    bench::rewriteUnchanged(state, g_path);
}

BENCHMARK(BM_PlainParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GuidReads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainRewrite)->Unit(benchmark::kMicrosecond)->Apply(bench::medianOfFive);
BENCHMARK(BM_KeyWrite)->Unit(benchmark::kMicrosecond)->Apply(bench::medianOfFive);
BENCHMARK(BM_KeyWriteAfterOutsideChange)->Unit(benchmark::kMicrosecond)->Apply(bench::medianOfFive);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithRatios(
        argc, argv,
        {{"BM_GuidReads", "BM_PlainParse", "1618 guid reads / one plain parse", 0.5},
         {"BM_KeyWrite", "BM_PlainRewrite", "one key write / one plain rewrite (medians)", 0},
         {"BM_KeyWriteAfterOutsideChange", "BM_PlainRewrite",
          "one key write after an outside change / one plain rewrite (medians)", 0}});
}
