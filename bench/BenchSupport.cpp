/*
 * Supplies what the benchmark programs share: a desktop that records messages instead of showing
 * them, a reporter that keeps each benchmark's times and prints the configured ratios last, and
 * fixtures such as a 2000-section TERRAIN.CFG. runWithRatios parses the benchmark flags and runs
 * the selected benchmarks through a RatioReporter, whose ReportRuns fills its time table as
 * results arrive and whose Finalize divides those times after all have run. QuietDesktop's
 * message, askYesNo and exitProgram all update one messages count and lastMessage.
 */
#include "BenchSupport.h"

#include "platform/FileCache.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>

namespace bench {

void QuietDesktop::message(const std::string& text, const std::string& /*title*/, platform::Icon /*icon*/)
{
    ++messages;
    lastMessage = text;
}

// Spends one of yesAnswers per question; once they are used up the question goes through message,
// so it is counted and kept as lastMessage. With yesAnswers = 1, the first question gets Yes and
// the second No, leaving messages at 1.
bool QuietDesktop::askYesNo(const std::string& text, const std::string& title, platform::Icon icon)
{
    if (yesAnswers > 0) {
        --yesAnswers;
        return true;
    }
    message(text, title, icon);
    return false;
}

bool QuietDesktop::pause(int /*ms*/)
{
    return false;
}

std::unique_ptr<platform::Desktop::BusyScope> QuietDesktop::busy()
{
    return std::make_unique<BusyScope>();
}

std::string QuietDesktop::browseFolder(const std::string& /*title*/)
{
    return {};
}

std::string QuietDesktop::chooseOpenFile(const std::string& /*title*/, const std::string& /*folder*/,
                                         const std::string& /*filter*/)
{
    return {};
}

// Does not end the process; the request is logged like a message, so code 2 leaves lastMessage as
// "exitProgram(2)" and a benchmark checking messages sees a failure.
void QuietDesktop::exitProgram(int code)
{
    ++messages;
    lastMessage = "exitProgram(" + std::to_string(code) + ")";
}

// Keeps one entry per function name, in the order names first appear. Errored runs only set
// m_failed; of the aggregates only the median is kept, and it replaces a plain run's times, while
// a plain run overwrites only an entry that holds no median yet. Under medianOfFive only
// aggregates arrive, so the ratios use the median.
void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
        if (r.error_occurred) {
            m_failed = true;
            continue;
        }
        const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
        if (r.run_type == Run::RT_Aggregate && !median)
            continue;
        const std::string& name = r.run_name.function_name;
        auto it =
            std::find_if(m_times.begin(), m_times.end(), [&](const auto& t) { return t.first == name; });
        if (it == m_times.end())
            it = m_times.insert(m_times.end(), {name, Times{}});
        if (median || !it->second.median)
            it->second = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime(), median};
    }
}

// Each ratio divides the numerator's recorded times by the denominator's: CPU 3.0 over 2.0 prints
// 1.50, and with target 2.0 judged on CPU time, "met". A missing name or a denominator time of
// zero or less prints "not measured" instead.
void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    auto find = [&](const std::string& name) -> const Times* {
        for (const auto& t : m_times)
            if (t.first == name)
                return &t.second;
        return nullptr;
    };
    for (const Ratio& ratio : m_ratios) {
        const Times* num = find(ratio.numerator);
        const Times* den = find(ratio.denominator);
        if (!num || !den || den->real <= 0 || den->cpu <= 0) {
            // Only a benchmark left out by --benchmark_filter may go missing; a failed one is
            // already counted.
            std::printf("ratio: %s = not measured\n", ratio.label.c_str());
            continue;
        }
        const double cpu = num->cpu / den->cpu;
        const double real = num->real / den->real;
        std::printf("ratio: %s = %.2f real time, %.2f CPU time", ratio.label.c_str(), real, cpu);
        const double judged = ratio.byRealTime ? real : cpu;
        // A target of 0 prints no verdict, only the two figures.
        if (ratio.target > 0)
            std::printf("; target <= %g (%s): %s", ratio.target, ratio.byRealTime ? "real time" : "CPU time",
                        judged <= ratio.target ? "met" : "missed");
        std::printf("\n");
    }
    std::fflush(stdout);
}

// Lines end at CR, LF or CRLF; blank lines, lines without '=' and keys before the first section
// are skipped. A section is named by the text between '[' and the first ']', repeated sections
// merge, and emplace keeps the first value of a repeated key. For largeTerrainCfg() it returns
// 2001: General plus 2000 texture sections.
std::size_t plainIniParse(const std::string& bytes)
{
    std::map<std::string, std::map<std::string, std::string>> sections;
    std::map<std::string, std::string>* current = nullptr;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t e = bytes.find_first_of("\r\n", pos);
        if (e == std::string::npos)
            e = bytes.size();
        std::string_view line(bytes.data() + pos, e - pos);
        pos = e + 1;
        if (pos < bytes.size() && bytes[e] == '\r' && bytes[pos] == '\n')
            ++pos;
        if (line.empty())
            continue;
        if (line.front() == '[') {
            current = &sections[std::string(line.substr(1, line.find(']') - 1))];
        } else if (current) {
            const std::size_t eq = line.find('=');
            if (eq != std::string_view::npos)
                current->emplace(std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)));
        }
    }
    return sections.size();
}

// Flags Initialize does not recognise end the program with 1 before any benchmark runs. The
// FileCache lives for the whole run; a run in which no benchmark ran, as when the filter matches
// none, also yields 1.
int runWithRatios(int argc, char** argv, std::vector<Ratio> ratios)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const platform::FileCache fileCache;
    RatioReporter reporter(std::move(ratios));
    const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return ran == 0 || reporter.failed() ? 1 : 0;
}

// The multiplier is odd, so the 32-bit product, and with it the first group, differs for each
// section number; section 0 gives a first group of 00000000.
std::string largeTableGuid(int section)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "{%08X-5CF1-483A-A586-2C905CF2757E}",
                  static_cast<unsigned>(section * 2654435761u));
    return buf;
}

// Texture i gets Color FF followed by i*7 in six hex digits, so section 3 holds Color=FF000015.
std::string largeTerrainCfg()
{
    std::string s = "[General]\r\nDefaultTextureCount=2000\r\n\r\n";
    char buf[512];
    for (int i = 0; i < 2000; ++i) {
        std::snprintf(buf, sizeof buf,
                      "[Texture.%d]\r\nName=QV_ENTRY_%04d\r\nColor=FF%06X\r\nguid=%s\r\n"
                      "Textures=w%d.bmp,hw%d.bmp,sp%d.bmp,su%d.bmp,fa%d.bmp,lm%d.bmp\r\nLayout=2\r\n"
                      "StripWidthMeters=12\r\nFlattenMode=1\r\nFlattenPriority=3\r\nRenderPriority=20\r\n"
                      "ExcludeAutogen=1\r\nWater=0\r\n\r\n",
                      i, i, i * 7, largeTableGuid(i).c_str(), i, i, i, i, i, i);
        s += buf;
    }
    return s;
}

// The stamp is set after the write, since writing the file stamps it with the current time.
void writeOldLargeTerrainCfg(const std::string& path)
{
    platform::replaceFile(path, largeTerrainCfg());
    std::filesystem::last_write_time(path,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}

// Precondition: the file at path must already exist, since the read's result is used directly.
void rewriteUnchanged(benchmark::State& state, const std::string& path)
{
    for (auto _ : state) {
        const std::optional<std::string> bytes = platform::readFile(path);
        benchmark::DoNotOptimize(platform::replaceFile(path, *bytes));
    }
}

std::filesystem::path freshFolder(std::string_view name)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void medianOfFive(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Repetitions(5)->ReportAggregatesOnly(true);
}

} // namespace bench
