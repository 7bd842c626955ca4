// Reading Guid of sections 382..1999 one key at a time from a 2000-section TERRAIN.CFG-like file,
// against one plain parse of the same file (read the bytes, split lines, index sections and keys).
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

BENCHMARK(BM_PlainParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GuidReads)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithRatios(
        argc, argv, {{"BM_GuidReads", "BM_PlainParse", "1618 guid reads / one plain parse", 0.5}});
}
