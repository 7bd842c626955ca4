// Loading a 2000-record TerrainList.xml into its list, against a bare tinyxml2 parse of the same
// file (load the file into a document, nothing else).
#include "BenchSupport.h"
#include "envlib/ProductLists.h"

#include "platform/FileSystem.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string g_path;

std::string makeTerrainList()
{
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-ASCII\"?>\r\n<TerrainList>\r\n";
    char buf[2048];
    for (int i = 0; i < 2000; ++i) {
        std::snprintf(buf, sizeof buf,
                      "<TEXTURE>\r\n<ReferenceName>QV_SET_%04d</ReferenceName>\r\n<FeatureClass>Roads</"
                      "FeatureClass>\r\n"
                      "<ShapeType>%s</ShapeType>\r\n<TextType>CUSTOM</TextType>\r\n"
                      "<Desc>Road class %d &amp; verges</Desc>\r\n<Name>QV_ENTRY_%04d</Name>\r\n"
                      "<Color>FF%06X</Color>\r\n<Guid>{%08X-5CF1-483A-A586-2C905CF2757E}</Guid>\r\n"
                      "<FlattenMode>1</FlattenMode>\r\n<FlattenOffsetMeters>0.5</FlattenOffsetMeters>\r\n"
                      "<FlattenPriority>3</FlattenPriority>\r\n<LandclassRemapType></LandclassRemapType>\r\n"
                      "<RenderToTexture>1</RenderToTexture>\r\n<RenderPriority>20</RenderPriority>\r\n"
                      "<ExcludeAutogen>1</ExcludeAutogen>\r\n<Water>0</Water>\r\n"
                      "<StripWidthMeters>12</StripWidthMeters>\r\n<VectorAutogen></VectorAutogen>\r\n"
                      "<Effect></Effect>\r\n<PrefixList>QVRD,QVHW</PrefixList>\r\n"
                      "<AutogenExclusion>1</AutogenExclusion>\r\n<TextureChange>1</TextureChange>\r\n"
                      "<LineWidth>%d</LineWidth>\r\n<FlattenState>0</FlattenState>\r\n</TEXTURE>\r\n",
                      i, i % 2 ? "LINE" : "POLY", i, i, i * 7, static_cast<unsigned>(i * 2654435761u), i % 2);
        s += buf;
    }
    s += "</TerrainList>\r\n";
    return s;
}

void setUp()
{
    if (!g_path.empty())
        return;
    const auto dir = std::filesystem::temp_directory_path() / "qv-bench-loadlist";
    std::filesystem::create_directories(dir);
    g_path = (dir / "TerrainList.xml").string();
    platform::replaceFile(g_path, makeTerrainList());
}

void BM_BareParse(benchmark::State& state)
{
    setUp();
    for (auto _ : state) {
        tinyxml2::XMLDocument document;
        benchmark::DoNotOptimize(document.LoadFile(g_path.c_str()));
    }
}

void BM_ReadAndParse(benchmark::State& state)
{
    setUp();
    for (auto _ : state) {
        const auto bytes = platform::readFile(g_path);
        tinyxml2::XMLDocument document;
        benchmark::DoNotOptimize(document.Parse(bytes->data(), bytes->size()));
    }
}

void BM_LoadList(benchmark::State& state)
{
    setUp();
    envlib::TerrainList list;
    for (auto _ : state) {
        if (list.LoadList(g_path) != 0 || list.Count() != 2000)
            state.SkipWithError("TerrainList.xml did not load");
        benchmark::DoNotOptimize(list.Count());
    }
}

// Medians of several runs, so a burst of other work on the machine does not decide the ratio.
BENCHMARK(BM_BareParse)->Unit(benchmark::kMicrosecond)->Apply(bench::medianOfFive);
BENCHMARK(BM_ReadAndParse)->Unit(benchmark::kMicrosecond)->Apply(bench::medianOfFive);
BENCHMARK(BM_LoadList)->Unit(benchmark::kMicrosecond)->Apply(bench::medianOfFive);

} // namespace

int main(int argc, char** argv)
{
#ifdef __GLIBC__
    // Without this the heap is handed back to the system after every freed document and faulted
    // in again by the next one, which then dominates whichever run happens to trigger it.
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 512 * 1024 * 1024);
#endif
    // CPU time is the one to read on a shared machine, where other loads stretch the wall clock.
    return bench::runWithRatios(
        argc, argv,
        {{"BM_LoadList", "BM_BareParse", "LoadList of 2000 records / bare tinyxml2 parse (medians)", 1.2}});
}
