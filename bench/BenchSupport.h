#pragma once

#include "platform/Desktop.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// The desktop of the benchmarks: operations on their happy path show nothing, so every message is
// counted and the benchmark reports an error when there was one.
class QuietDesktop final : public platform::Desktop
{
public:
    void message(const std::string& text, const std::string& title, platform::Icon icon) override;
    bool askYesNo(const std::string& text, const std::string& title, platform::Icon icon) override;
    bool pause(int ms) override;
    std::unique_ptr<BusyScope> busy() override;
    std::string browseFolder(const std::string& title) override;
    std::string chooseOpenFile(const std::string& title, const std::string& folder,
                               const std::string& filter) override;
    void exitProgram(int code) override;
    bool simulatorRunning() override { return false; }

    int messages = 0;
    std::string lastMessage;
    // Questions answered Yes before one counts as unexpected (and is answered No).
    int yesAnswers = 0;
};

// One printed ratio: the time of `numerator` over the time of `denominator` (function names of
// benchmarks), with the target it is held to (0: none). The target is judged on CPU time, which
// other work on a shared machine stretches far less than the wall clock.
struct Ratio
{
    std::string numerator;
    std::string denominator;
    std::string label;
    double target = 0;
    // Judge the target on the wall clock: for a floor that runs in a process of its own, whose
    // CPU time the benchmark does not see.
    bool byRealTime = false;
};

// The console report followed by the ratios, one line each:
//   ratio: <label> = <real> real time, <cpu> CPU time; target <= <t> (CPU time): met|missed
// Benchmarks that repeat are taken by their median.
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    explicit RatioReporter(std::vector<Ratio> ratios) : m_ratios(std::move(ratios)) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // A benchmark reported an error.
    bool failed() const { return m_failed; }

private:
    struct Times
    {
        double real = 0;
        double cpu = 0;
        bool median = false;
    };
    std::vector<Ratio> m_ratios;
    std::vector<std::pair<std::string, Times>> m_times;
    bool m_failed = false;
};

// The guid of section n of the large TERRAIN.CFG below.
std::string largeTableGuid(int section);
// A TERRAIN.CFG of 2000 texture sections with every key the simulator's entries have, as the
// largest table the tools handle.
std::string largeTerrainCfg();

// Writes the large TERRAIN.CFG to `path`, stamped an hour ago: simulator files are old, and a
// stamp of a few seconds ago would force re-reads by design.
void writeOldLargeTerrainCfg(const std::string& path);

// The floor of any command that rewrites the file at `path`: read it and replace it unchanged, once
// an iteration.
void rewriteUnchanged(benchmark::State& state, const std::string& path);

// The folder `name` below the temporary folder, emptied of what an earlier run left there.
std::filesystem::path freshFolder(std::string_view name);

// What a benchmark whose median feeds a ratio runs: five repetitions, reported as aggregates.
// Use as BENCHMARK(f)->Unit(...)->Apply(bench::medianOfFive).
void medianOfFive(benchmark::internal::Benchmark* benchmark);

// The plainest parse of an INI file (split lines, index sections and keys in maps): the floor any
// reader of the file pays once. Returns the number of sections.
std::size_t plainIniParse(const std::string& bytes);

// Runs the benchmarks of the program and prints the ratios; the body of each bench's main(). The
// exit code is 1 when a benchmark failed or a ratio could not be computed, 0 otherwise: a missed
// target is reported, not an error.
int runWithRatios(int argc, char** argv, std::vector<Ratio> ratios);

} // namespace bench
