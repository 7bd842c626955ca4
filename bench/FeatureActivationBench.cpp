// Deciding whether a feature is active and switching it, over 1000 cells and 20,000 files in one
// folder, against the floor of listing that folder once and renaming the same files with plain
// system calls. Each iteration switches the feature the other way, so every run renames all files.
#include "envlib/ProductLists.h"
#include "envlib/SceneryLibrary.h"
#include "platform/Desktop.h"
#include "platform/FileSystem.h"
#include "terraintool/FeatureActivation.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kCells = 1000;
constexpr int kFilesPerCell = 20;

class QuietDesktop final : public platform::Desktop
{
public:
    void message(const std::string&, const std::string&, platform::Icon) override { ++messages; }
    bool askYesNo(const std::string&, const std::string&, platform::Icon) override { return false; }
    bool pause(int) override { return false; }
    std::unique_ptr<BusyScope> busy() override { return std::make_unique<BusyScope>(); }
    std::string browseFolder(const std::string&) override { return {}; }
    std::string chooseOpenFile(const std::string&, const std::string&, const std::string&) override
    {
        return {};
    }
    void exitProgram(int) override {}
    bool simulatorRunning() override { return false; }

    int messages = 0;
};

struct Installation
{
    std::filesystem::path root;
    std::filesystem::path featureFolder; // root/SCENERY/RdEU/SCENERY
    std::string simulatorRoot;
    std::string sceneryCfg;
    std::string region = "EU";
    std::string product = "Bench";
    envlib::SceneryEntryList entries;
};

std::string cellName(int i)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "+%03d%+04d", 40 + i / 100, i % 100);
    return buf;
}

std::string fileName(int cell, int k, const char* extension)
{
    return "RD" + cellName(cell) + "_" + std::to_string(k) + extension;
}

// Lays the installation out afresh, every file active.
Installation& installation()
{
    static Installation inst;
    static bool made = false;
    if (made)
        return inst;
    made = true;
    inst.root = std::filesystem::temp_directory_path() / "qv-bench-activation";
    std::filesystem::remove_all(inst.root);
    inst.featureFolder = inst.root / "FSX" / "SCENERY" / "RdEU" / "SCENERY";
    std::filesystem::create_directories(inst.featureFolder);
    for (int c = 0; c < kCells; ++c)
        for (int k = 0; k < kFilesPerCell; ++k)
            std::ofstream(inst.featureFolder / fileName(c, k, ".BGL")) << 'x';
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

void BM_IsFeatureActiveAndSweep(benchmark::State& state)
{
    Installation& inst = installation();
    envlib::SceneryLibrary library;
    QuietDesktop desktop;
    const terraintool::ActivationContext context{
        inst.simulatorRoot, inst.sceneryCfg, inst.region, inst.product, inst.entries, library, desktop};
    for (auto _ : state) {
        const terraintool::FeatureState feature = terraintool::IsFeatureActive(context, "Rdxxx", "RD");
        const int renamed = terraintool::SetFeatureFilesState(inst.simulatorRoot, feature.folder, "RD",
                                                              inst.entries.Cells(), !feature.active);
        if (renamed != kCells * kFilesPerCell || desktop.messages != 0)
            state.SkipWithError("the sweep did not rename every file");
    }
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
            to.replace_extension(from.extension() == ".BGL" ? ".XXX" : ".BGL");
            renamed += std::rename(from.c_str(), to.c_str()) == 0;
        }
        if (renamed != kCells * kFilesPerCell)
            state.SkipWithError("the floor did not rename every file");
    }
}

BENCHMARK(BM_ListOnceAndRename)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_IsFeatureActiveAndSweep)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Prints the ratio of the feature operations to the floor (target: at most 2).
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Aggregate || r.aggregate_name != "median")
                continue;
            const bool floor = r.run_name.function_name == "BM_ListOnceAndRename";
            (floor ? m_floorReal : m_sweepReal) = r.GetAdjustedRealTime();
            (floor ? m_floorCpu : m_sweepCpu) = r.GetAdjustedCPUTime();
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (m_floorReal > 0 && m_sweepReal > 0)
            std::printf("ratio: IsFeatureActive + SetFeatureFilesState / list once and rename (1000 cells, "
                        "20000 files, medians) = %.2f real time, %.2f CPU time (target <= 2)\n",
                        m_sweepReal / m_floorReal, m_sweepCpu / m_floorCpu);
    }

private:
    double m_floorReal = 0, m_floorCpu = 0, m_sweepReal = 0, m_sweepCpu = 0;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(installation().root, ec);
    return 0;
}
