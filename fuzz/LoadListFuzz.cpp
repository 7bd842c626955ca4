// LoadList on arbitrary file bytes, for all four lists: nothing crashes, and for the lists that are
// saved, saving what was loaded and loading it again gives the same records.
#include "FuzzSupport.h"

#include "envlib/ProductLists.h"

#include "platform/FileSystem.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

template <class List> void roundTrip(const std::string& input, const std::string& saved)
{
    List list;
    if (list.LoadList(input) != 0)
        return;
    if (list.SaveList(saved) != 0) {
        std::fprintf(stderr, "SaveList failed\n");
        std::abort();
    }
    List again;
    if (again.LoadList(saved) != 0 || again.Records() != list.Records()) {
        std::fprintf(stderr, "saved list does not load back the same (%d records before, %d after)\n",
                     list.Count(), again.Count());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte chooses the list, the rest is the file.
    if (size < 1)
        return 0;
    const std::string input = fuzzsupport::processFolder("loadlist") + "/in.xml";
    const std::string saved = fuzzsupport::processFolder("loadlist") + "/saved.xml";
    if (!platform::replaceFile(input, std::string(reinterpret_cast<const char*>(data) + 1, size - 1)))
        std::abort();

    switch (data[0] % 4) {
    case 0:
        roundTrip<envlib::FeatureList>(input, saved);
        break;
    case 1:
        roundTrip<envlib::TerrainList>(input, saved);
        break;
    case 2:
        roundTrip<envlib::TextureList>(input, saved);
        break;
    default: {
        envlib::SceneryEntryList list;
        if (list.LoadList(input) == 0) {
            std::string cell;
            for (int r = list.FirstCell(); r == 0; r = list.NextCell())
                list.CurrentCell(cell);
        }
        break;
    }
    }
    return 0;
}
