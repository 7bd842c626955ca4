// Deciding whether a feature is active and switching it, over 1000 cells and 20,000 files in one
// folder, against the floor of listing that folder once and renaming the same files with plain
// system calls. Each iteration switches the feature the other way, so every run renames all files.
#include "BenchSupport.h"
#include "envlib/ProductLists.h"
#include "envlib/SceneryLibrary.h"
#include "platform/Desktop.h"
#include "platform/FileSystem.h"
#include "platform/History.h"
#include "terraintool/FeatureActivation.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// 1000 cells of 20 files each: the 20,000 renames that every sweep and floor iteration must
// report.
constexpr int kCells = 1000;
constexpr int kFilesPerCell = 20;

struct Installation
{
    std::filesystem::path root;
    std::filesystem::path featureFolder; // root/SCENERY/RdEU/SCENERY
    std::string simulatorRoot;
    std::string sceneryCfg;
    std::string region = "EU";
    std::string product = "Bench";
    // Loaded from EU.xml by layOut; its Cells() are the cells each sweep renames.
    envlib::SceneryEntryList entries;
};

// Cell i is "+" and 40 + i/100 in three digits, then i%100 signed in four characters: cell 0 is
// "+040+000", cell 999 is "+049+099".
std::string cellName(int i)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "+%03d%+04d", 40 + i / 100, i % 100);
    return buf;
}

// fileName(999, 19, ".BGL") gives "RD+049+099_19.BGL".
std::string fileName(int cell, int k, const char* extension)
{
    return "RD" + cellName(cell) + "_" + std::to_string(k) + extension;
}

// Lays the installation out afresh, every file active.
Installation layOut()
{
    Installation inst;
    inst.root = bench::freshFolder("qv-bench-activation");
    inst.featureFolder = inst.root / "FSX" / "SCENERY" / "RdEU" / "SCENERY";
    std::filesystem::create_directories(inst.featureFolder);
    for (int c = 0; c < kCells; ++c)
        for (int k = 0; k < kFilesPerCell; ++k)
            std::ofstream(inst.featureFolder / fileName(c, k, ".BGL")) << 'x';
    // The list names each cell once, so entries hold the same 1000 cells that have files.
    std::string xml = "<SceneryList>\r\n<CellList>";
    for (int c = 0; c < kCells; ++c)
        xml += "<Cell>" + cellName(c) + "</Cell>";
    xml += "</CellList>\r\n</SceneryList>\r\n";
    const std::string listPath = (inst.root / "EU.xml").string();
    platform::replaceFile(listPath, xml);
    inst.entries.LoadList(listPath);
    inst.simulatorRoot = (inst.root / "FSX").string();
    inst.sceneryCfg = (inst.root / "SCENERY.CFG").string();
    return inst;
}

// The function-local static lays the installation out on first use only; every later benchmark
// finds the files as the previous one left them, active or not, which is why each one flips files
// instead of expecting a state.
Installation& installation()
{
    static Installation inst = layOut();
    return inst;
}

// `recorded`: each sweep is a command of the history, as the program runs it.
void sweep(benchmark::State& state, bool recorded)
{
    Installation& inst = installation();
    envlib::SceneryLibrary library;
    bench::QuietDesktop desktop;
    const terraintool::ActivationContext context{
        inst.simulatorRoot, inst.sceneryCfg, inst.region, inst.product, inst.entries, library, desktop};
    // When recorded, the HistoryRecording is made in the root's History folder at the start of
    // each iteration and destroyed at its end, so it spans exactly that iteration's sweep.
    for (auto _ : state) {
        const std::optional<platform::HistoryRecording> recording =
            recorded ? std::make_optional<platform::HistoryRecording>(inst.root / "History", "Sweep")
                     : std::nullopt;
        // The state is read before the switch and every file set to its opposite, so successive
        // iterations alternate between switching off and on.
        const terraintool::FeatureState feature = terraintool::IsFeatureActive(context, "Rdxxx", "RD");
        const int renamed = terraintool::SetFeatureFilesState(inst.simulatorRoot, feature.folder, "RD",
                                                              inst.entries.Cells(), !feature.active);
        // Fewer renames than 20,000, or any message from the desktop, marks the run failed.
        if (renamed != kCells * kFilesPerCell || desktop.messages != 0)
            state.SkipWithError("the sweep did not rename every file");
    }
}

void BM_IsFeatureActiveAndSweep(benchmark::State& state)
{
    sweep(state, false);
}

void BM_IsFeatureActiveAndSweepRecorded(benchmark::State& state)
{
    sweep(state, true);
}

// The floor: one listing of the folder, then one rename per file.
void BM_ListOnceAndRename(benchmark::State& state)
{
    Installation& inst = installation();
    for (auto _ : state) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(inst.featureFolder))
            files.push_back(entry.path());
        int renamed = 0;
        for (const std::filesystem::path& from : files) {
            std::filesystem::path to = from;
            // Each file flips by its own extension, so the floor works whatever state the sweep
            // left.
            to.replace_extension(from.extension() == ".BGL" ? ".XXX" : ".BGL");
            renamed += std::rename(from.c_str(), to.c_str()) == 0;
        }
        if (renamed != kCells * kFilesPerCell)
            state.SkipWithError("the floor did not rename every file");
    }
}

BENCHMARK(BM_ListOnceAndRename)->Unit(benchmark::kMillisecond)->Apply(bench::medianOfFive);
BENCHMARK(BM_IsFeatureActiveAndSweep)->Unit(benchmark::kMillisecond)->Apply(bench::medianOfFive);
BENCHMARK(BM_IsFeatureActiveAndSweepRecorded)->Unit(benchmark::kMillisecond)->Apply(bench::medianOfFive);

} // namespace

// Both targets are judged on CPU time: the sweep may take up to 1.5 times the floor, and recording
// may add at most 5% to the sweep, so 100 ms unrecorded allows 105 ms recorded.
int main(int argc, char** argv)
{
    return bench::runWithRatios(
        argc, argv,
        {{"BM_IsFeatureActiveAndSweep", "BM_ListOnceAndRename",
          "IsFeatureActive + SetFeatureFilesState / list once and rename (1000 cells, 20000 files, medians)",
          1.5},
         {"BM_IsFeatureActiveAndSweepRecorded", "BM_IsFeatureActiveAndSweep",
          "the sweep recorded in the history / the sweep (medians)", 1.05}});
}
