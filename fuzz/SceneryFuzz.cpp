// SCENERY.CFG on arbitrary bytes: loading, registering the product's areas (EnsureSceneryAreas,
// EnsureArea, AppendArea). What was appended reads back as the table recorded it, a second
// registration writes nothing, and the file's bytes before the appended areas are kept.
#include "FuzzSupport.h"

#include "envlib/ProductLists.h"
#include "envlib/SceneryLibrary.h"
#include "envlib/TextHelpers.h"
#include "envlib/Validation.h"
#include "platform/FileCache.h"
#include "platform/FileSystem.h"
#include "platform/PathCheck.h"
#include "platform/ProfileString.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

using fuzzsupport::require;

namespace {

// A SceneryEntryList holds what a region's list file gives; the fuzzer builds it in memory.
envlib::SceneryEntryList entriesFrom(const std::vector<std::string>& parts)
{
    envlib::SceneryEntryList list;
    for (std::size_t i = 1; i < parts.size() && i <= 8; ++i) {
        const std::vector<std::string> fields = fuzzsupport::splitInput(parts[i], '|');
        envlib::SceneryEntry entry;
        entry.Title = fields[0];
        entry.Local = fields.size() > 1 ? fields[1] : "";
        entry.Active = fields.size() > 2 ? fields[2] : "TRUE";
        entry.Required = fields.size() > 3 ? fields[3] : "FALSE";
        list.Add(entry);
    }
    return list;
}

// What EnsureSceneryAreas promises to register (the others it skips with a warning).
bool writable(const envlib::SceneryEntry& e)
{
    return platform::IsContainedPath(e.Local) &&
           !envlib::HoldsLineBreak(e.Title + e.Local + e.Remote + e.Active + e.Required);
}

void requireSameTable(const envlib::SceneryLibrary& a, const envlib::SceneryLibrary& b, const char* what)
{
    for (int n = 1; n <= envlib::SceneryLibrary::kSlots; ++n) {
        const envlib::SceneryArea &x = a.area(n), &y = b.area(n);
        require(x.number == y.number && x.layer == y.layer && x.local == y.local && x.title == y.title, what);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Layout: SCENERY.CFG bytes, then NUL-separated entries "Title|Local|Active|Required".
    const std::vector<std::string> parts = fuzzsupport::splitInput(fuzzsupport::asText(data, size), '\0');
    const std::string folder = fuzzsupport::freshFolder("scenery");
    const std::string path = folder + "/SCENERY.CFG";
    const platform::FileCache cache;
    // As the program's validation runs: each file checked at its first use, our writes kept.
    const platform::FileCache::Operation operation;
    fuzzsupport::QuietDesktop desktop;
    require(platform::replaceFile(path, parts[0]), "cannot write the input file");

    const envlib::SceneryEntryList entries = entriesFrom(parts);
    envlib::SceneryLibrary library;
    bool appended = false;
    std::string skipped;
    const int result = envlib::EnsureSceneryAreas(path, entries, library, desktop, appended, skipped);
    require(result == 0, "EnsureSceneryAreas failed on a writable file");
    require(desktop.messages == 0, "EnsureSceneryAreas showed a message on a writable file");

    const std::string after = platform::readFile(path).value_or("");
    if (appended) {
        // The areas are appended; nothing the file held before changes.
        require(after.compare(0, parts[0].size(), parts[0]) == 0, "appending changed the bytes before");
        require(platform::readFile(folder + "/SCENERY.QV") == parts[0], "the backup is not the old file");
    } else {
        require(after == parts[0], "nothing was appended, yet the file changed");
    }

    // The table the run kept is the table the file now gives.
    envlib::SceneryLibrary reloaded;
    reloaded.LoadSceneryLibrary(path);
    requireSameTable(library, reloaded, "the appended areas do not read back as recorded");

    // Every entry that may be written is now registered, so a second run writes nothing.
    for (const envlib::SceneryEntry& entry : entries.Records())
        if (writable(entry) && reloaded.FirstFreeAreaNumber() != 0)
            require(reloaded.FindArea(platform::valueAsRead(entry.Local)).has_value(),
                    "a writable entry was not registered");
    const auto before = fuzzsupport::snapshot(folder);
    envlib::SceneryLibrary second;
    std::string skippedAgain;
    require(envlib::EnsureSceneryAreas(path, entries, second, desktop, appended, skippedAgain) == 0 &&
                !appended,
            "a second registration appended again");
    require(fuzzsupport::snapshot(folder) == before, "a second registration wrote");
    for (const envlib::SceneryEntry& entry : entries.Records())
        require(!writable(entry) || !second.EnsureArea(path, entry.Title, entry.Local, "", entry.Active,
                                                       entry.Required, desktop),
                "EnsureArea appended an area that is registered");

    // One more area by hand, under a name the input cannot hold: it reads back at its number.
    const int number = second.FirstFreeAreaNumber();
    if (number != 0) {
        const std::string local = "Scenery\\Fuzz Added " + std::to_string(number);
        require(second.AppendArea(path, number, second.NextFreeLayer(), "Added", local, "TRUE", "FALSE",
                                  desktop) == 0,
                "AppendArea failed on a writable file");
        envlib::SceneryLibrary last;
        last.LoadSceneryLibrary(path);
        requireSameTable(second, last, "an area appended by AppendArea does not read back as recorded");
        const auto found = last.FindArea(local);
        require(found && found->number == number, "the appended area is not found at its number");
    }
    return 0;
}
