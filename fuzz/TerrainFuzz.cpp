// TERRAIN.CFG on arbitrary bytes: loading, marking the product's entries, appending them
// (EnsureProductTextures, AppendTextureEntry), dropping empty keys and rewriting the table
// without some sections. A second registration, drop or rewrite changes nothing; what is
// appended reads back; a rewrite keeps the old file as TERRAIN.TMP and writes the count it kept.
#include "FuzzSupport.h"

#include "envlib/ProductLists.h"
#include "envlib/TerrainTable.h"
#include "envlib/TextHelpers.h"
#include "envlib/Validation.h"
#include "platform/FileCache.h"
#include "platform/FileSystem.h"
#include "platform/ProfileString.h"
#include "platform/TextCodec.h"
#include "terraintool/Maintenance.h"
#include "terraintool/WaveEffects.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unordered_set>

using fuzzsupport::require;

namespace {

// The same rule, spelled out: "Texture." in any letter case and one to nine digits.
long long expectedSectionNumber(std::string_view name)
{
    constexpr std::string_view prefix = "TEXTURE.";
    const std::string_view digits = name.size() > prefix.size() ? name.substr(prefix.size()) : "";
    if (platform::asciiUpper(name.substr(0, std::min(name.size(), prefix.size()))) != prefix ||
        digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return -1;
    return std::stoll(std::string(digits));
}

// The numbers of the texture section headers, as the rewrite recognises them, in file order.
std::vector<long long> textureHeaders(std::string_view bytes)
{
    std::vector<long long> numbers;
    for (const envlib::TextLine& line : envlib::SplitTextLines(bytes)) {
        std::string_view text = line.text;
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.remove_suffix(1);
        if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
            const long long n = envlib::TextureSectionNumber(text.substr(1, text.size() - 2));
            if (n >= 0)
                numbers.push_back(n);
        }
    }
    return numbers;
}

// The lines of the file but those that can hold the entry count, which registering rewrites.
std::string withoutCount(std::string_view bytes)
{
    std::string out;
    for (const envlib::TextLine& line : envlib::SplitTextLines(bytes))
        if (platform::asciiUpper(line.text).find("DEFAULTTEXTURECOUNT") == std::string::npos) {
            out += line.text;
            out += '\n';
        }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Layout: one byte choosing the sections a rewrite removes, TERRAIN.CFG bytes, then
    // NUL-separated product entries "Name|Color|Guid".
    if (size < 1)
        return 0;
    const std::uint8_t removeMask = data[0];
    const std::vector<std::string> parts =
        fuzzsupport::splitInput(fuzzsupport::asText(data + 1, size - 1), '\0');
    const std::string folder = fuzzsupport::freshFolder("terrain");
    const std::string path = folder + "/TERRAIN.CFG";
    const platform::FileCache cache;
    // As the program's validation runs: each file checked at its first use, our writes kept.
    const platform::FileCache::Operation operation;
    fuzzsupport::QuietDesktop desktop;
    require(platform::replaceFile(path, parts[0]), "cannot write the input file");

    for (const std::string& part : parts)
        require(envlib::TextureSectionNumber(part) == expectedSectionNumber(part), "TextureSectionNumber");
    for (const envlib::TextLine& line : envlib::SplitTextLines(parts[0]))
        if (line.text.size() >= 2 && line.text.front() == '[' && line.text.back() == ']') {
            const std::string_view name = line.text.substr(1, line.text.size() - 2);
            require(envlib::TextureSectionNumber(name) == expectedSectionNumber(name),
                    "TextureSectionNumber");
        }

    envlib::TextureList textures;
    textures.Add(envlib::TextureSet{.ReferenceName = "R", .Summer = "summer.bmp", .Layout = "1"});
    envlib::TerrainList entries;
    std::unordered_set<std::string> productNames;
    for (std::size_t i = 1; i < parts.size() && i <= 8; ++i) {
        const std::vector<std::string> fields = fuzzsupport::splitInput(parts[i], '|');
        envlib::TerrainEntry entry;
        entry.ReferenceName = "R";
        entry.Name = fields[0];
        entry.Color = fields.size() > 1 ? fields[1] : "";
        entry.Guid = fields.size() > 2 ? fields[2] : "";
        entries.Add(entry);
        productNames.insert(platform::asciiUpper(entry.Name));
    }

    // Marking reads only; each mark is a product name at 381 or above.
    terraintool::TextureNameTable names;
    const int marked = terraintool::MarkProductEntries(folder, entries, names);
    int counted = 0;
    std::set<long long> sections; // the texture sections the reader sees; only these can be marked
    for (const std::string& name : platform::ProfileBatch(path).sectionNames())
        if (const long long n = envlib::TextureSectionNumber(name); n >= 0 && n <= INT_MAX)
            sections.insert(n);
    for (long long n : sections)
        if (names.isMarked(static_cast<int>(n))) {
            ++counted;
            require(n >= 381 && productNames.contains(names.slot(static_cast<int>(n))->name),
                    "a section was marked wrongly");
        }
    require(counted == marked, "MarkProductEntries counted other sections than it marked");
    require(platform::readFile(path) == parts[0], "marking wrote");

    // Registering the product's entries, twice: the second run writes nothing.
    envlib::TerrainTable table;
    bool appended = false;
    std::string skipped;
    const int result =
        envlib::EnsureProductTextures(folder, folder, entries, textures, table, desktop, appended, skipped);
    require(result == 0, "EnsureProductTextures failed on a writable file");
    const std::string registered = platform::readFile(path).value_or("");
    require(
        appended
            ? withoutCount(registered).compare(0, withoutCount(parts[0]).size(), withoutCount(parts[0])) == 0
            : registered == parts[0],
        "registering changed other bytes than the count and the appended sections");
    {
        const auto before = fuzzsupport::snapshot(folder);
        envlib::TerrainTable again;
        std::string skippedAgain;
        require(envlib::EnsureProductTextures(folder, folder, entries, textures, again, desktop, appended,
                                              skippedAgain) == 0 &&
                    !appended && fuzzsupport::snapshot(folder) == before,
                "a second registration wrote");
    }

    // A section appended by hand above every other reads back.
    {
        envlib::TerrainTable loaded;
        loaded.LoadTerrainTable(folder);
        // Above every section the reader sees, which takes "[Texture.2]junk" for a header too.
        long long number = loaded.count();
        for (const std::string& name : platform::ProfileBatch(path).sectionNames())
            number = std::max(number, envlib::TextureSectionNumber(name) + 1);
        envlib::TextureSection section;
        section.name = "Fuzz Added";
        section.textures =
            parts.size() > 1 && !envlib::HoldsLineBreak(parts[1]) ? parts[1].substr(0, 200) : "x.bmp";
        if (number < 1000000000) {
            require(loaded.AppendTextureEntry(static_cast<int>(number), section, desktop) == 0,
                    "AppendTextureEntry failed on a writable file");
            const std::string sectionName = "Texture." + std::to_string(number);
            require(platform::readProfileString(path, sectionName, "Name", "", 300) == "Fuzz Added",
                    "the appended section's Name does not read back");
            if (!section.textures.empty())
                require(platform::readProfileString(path, sectionName, "Textures", "", 300) ==
                            platform::valueAsRead(section.textures),
                        "the appended section's Textures do not read back");
        }
    }

    // Dropping empty keys is a fixed point after one run.
    require(terraintool::DropEmptyTerrainKeys(folder), "DropEmptyTerrainKeys failed on a writable file");
    const std::string dropped = platform::readFile(path).value_or("");
    require(terraintool::DropEmptyTerrainKeys(folder) && platform::readFile(path) == dropped,
            "a second DropEmptyTerrainKeys changed the file");

    // The rewrite: the old file stays as TERRAIN.TMP, the kept sections are numbered from 0 and
    // counted; a second rewrite that removes nothing is a fixed point.
    const auto removed = [removeMask](int n) { return ((removeMask >> (n % 8)) & 1) != 0; };
    std::size_t kept = 0;
    for (long long n : textureHeaders(dropped))
        kept += removed(n > INT_MAX ? INT_MAX : static_cast<int>(n)) ? 0 : 1;
    if (envlib::RewriteTerrainTable(folder, removed, desktop) != 0) {
        require(platform::readFile(path) == dropped, "a failed rewrite changed TERRAIN.CFG");
        return 0;
    }
    require(platform::readFile(folder + "/TERRAIN.TMP") == dropped, "TERRAIN.TMP is not the old table");
    const std::string rewritten = platform::readFile(path).value_or("");
    const std::vector<long long> after = textureHeaders(rewritten);
    require(after.size() == kept, "the rewrite kept other sections than asked");
    for (std::size_t i = 0; i < after.size(); ++i)
        require(after[i] == static_cast<long long>(i), "the kept sections are not numbered from 0");
    require(platform::readProfileString(path, "General", "DefaultTextureCount", "", 300) ==
                std::to_string(kept),
            "the rewrite's count is not the number of sections it kept");
    require(envlib::RewriteTerrainTable(
                folder, [](int) { return false; }, desktop) == 0 &&
                platform::readFile(path) == rewritten,
            "a second rewrite changed the table");
    return 0;
}
