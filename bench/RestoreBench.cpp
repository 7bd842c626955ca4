// "Restore Quenvale To Initial Settings" writing the keys of every product entry (sections
// 382..1999) into a 2000-section TERRAIN.CFG, against one plain rewrite of that file's bytes. The
// writes of the command land in one replace, so they should cost about one rewrite. Each iteration
// restores the other of two sets of values, so every run changes every entry.
//
// A second floor is what any command must do that finds keys in the file and writes it: read and
// index the file once, write it once. The restore's distance to it is the cost of its own look-ups
// and key writes.
#include "BenchSupport.h"
#include "envlib/ProductLists.h"
#include "platform/FileSystem.h"
#include "platform/History.h"
#include "platform/ProfileString.h"
#include "terraintool/Maintenance.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using terraintool::EntryGuidTable;

struct Installation
{
    std::string folder; // the simulator's folder, TERRAIN.CFG in it; also the program's folder
    std::string table;
    std::vector<std::string> cells;
    envlib::FeatureList features;
    envlib::TerrainList entries[2];
    envlib::TextureList textures;
};

Installation layOut()
{
    Installation inst;
    const auto dir = bench::freshFolder("qv-bench-restore");
    inst.folder = dir.string();
    inst.table = (dir / "TERRAIN.CFG").string();

    bench::writeOldLargeTerrainCfg(inst.table);

    for (int set = 0; set < 2; ++set) {
        for (int n = EntryGuidTable::kFirst; n <= EntryGuidTable::kLast; ++n) {
            envlib::TerrainEntry e;
            e.Name = "QV_ENTRY_" + std::to_string(n);
            e.Guid = bench::largeTableGuid(n);
            e.TextType = "LANDCLASS";
            e.ReferenceName = set ? "LC_Urban" : "LC_Grass";
            e.FlattenMode = set ? "2" : "1";
            e.FlattenOffsetMeters = set ? "0.5" : "";
            e.ExcludeAutogen = set ? "0" : "1";
            e.StripWidthMeters = set ? "14" : "12";
            inst.entries[set].Add(e);
        }
    }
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

// `recorded`: each restore is a command of the history, as the program runs it.
void restore(benchmark::State& state, bool recorded)
{
    Installation& inst = installation();
    bench::QuietDesktop desktop;
    EntryGuidTable guids;
    int set = 0;
    for (auto _ : state) {
        const std::optional<platform::HistoryRecording> recording =
            recorded ? std::make_optional<platform::HistoryRecording>(inst.folder + "/History", "Restore")
                     : std::nullopt;
        desktop.yesAnswers = 1;
        const terraintool::MaintenanceContext context{
            inst.folder,   inst.folder,       inst.folder,   "EU",   inst.cells,
            inst.features, inst.entries[set], inst.textures, desktop};
        if (!terraintool::RestoreInitialSettings(context, guids, {}) ||
            desktop.lastMessage != terraintool::kRestoreDone) {
            state.SkipWithError("the restore failed");
            break;
        }
        set = 1 - set;
    }
}

void BM_RestoreInitialSettings(benchmark::State& state)
{
    restore(state, false);
}

void BM_RestoreInitialSettingsRecorded(benchmark::State& state)
{
    restore(state, true);
}

// The file read, indexed as the profile functions index it, and written back through a batch.
void BM_IndexAndRewrite(benchmark::State& state)
{
    const std::string& path = installation().table;
    for (auto _ : state) {
        const std::optional<std::string> bytes = platform::readFile(path);
        platform::ProfileBatch batch(path, *bytes);
        benchmark::DoNotOptimize(batch.commit());
    }
}

BENCHMARK(BM_PlainRewrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexAndRewrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreInitialSettings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreInitialSettingsRecorded)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithRatios(
        argc, argv,
        {{"BM_RestoreInitialSettings", "BM_PlainRewrite", "Restore of 1618 entries / one plain rewrite", 1.5},
         {"BM_IndexAndRewrite", "BM_PlainRewrite", "read, index and rewrite / one plain rewrite (the floor)",
          0},
         {"BM_RestoreInitialSettings", "BM_IndexAndRewrite",
          "Restore of 1618 entries / read, index and rewrite", 0},
         {"BM_RestoreInitialSettingsRecorded", "BM_RestoreInitialSettings",
          "Restore recorded in the history / Restore", 1.05}});
}
