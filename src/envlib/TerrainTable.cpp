/*
 * Reads and edits the simulator's TERRAIN.CFG texture table. TerrainTable loads
 * DefaultTextureCount and the Name and Textures of the counted sections into fixed slots, with a
 * name-to-index map behind FindTextureIndex. AddTexture appends a section and raises the in-memory
 * count, which only WriteTextureCount puts in the file. CheckReferencedTextures looks for the
 * bitmap files of "QV_" entries and compares the named entries with the count. MakeTextureSection
 * turns a TerrainEntry and its texture set into section keys. RewrittenTerrainTable drops the
 * sections a predicate chooses, renumbers the rest from 0, and sets the count; RewriteTerrainTable
 * then replaces the file with that text.
 */
#include "envlib/TerrainTable.h"

#include "envlib/SceneryLibrary.h"
#include "envlib/TextHelpers.h"

#include "platform/Desktop.h"
#include "platform/FileCache.h"
#include "platform/FileSystem.h"
#include "platform/ProfileString.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace envlib {

namespace {

// Existence of texture files in one folder. A product lists thousands of textures: plain names are
// answered from the platform's listing of the folder, and only the others are asked of the file
// system (they may still resolve, e.g. through a path inside the token).
class TextureFolder
{
public:
    // The cache operation lives as long as this object, so one TextureFolder should span every
    // check of a run.
    explicit TextureFolder(std::string folder) : m_folder(std::move(folder)) {}

    bool contains(const std::string& token) const
    {
        // A plain name missing from the listing still falls through to the file-system check
        // below.
        if (token.find_first_of("\\/") == std::string::npos && platform::folderHolds(m_folder, token))
            return true;
        return platform::fileExists(path(token));
    }

    std::string path(const std::string& token) const { return m_folder + "\\" + token; }

private:
    // The check is one operation: the folder is looked at once, however many textures name it.
    platform::FileCache::Operation m_operation;
    std::string m_folder;
};

} // namespace

// "Texture." in any case followed by 1 to 9 digits; leading zeros are accepted, so "texture.0042"
// gives 42. "Texture.", "Texture.12a" and names over nine digits give -1; nine digits always fit.
long long TextureSectionNumber(std::string_view sectionName)
{
    constexpr std::string_view kPrefix = kTextureSectionStem;
    if (sectionName.size() <= kPrefix.size() || sectionName.size() > kPrefix.size() + 9 ||
        !platform::equalsNoCaseAscii(sectionName.substr(0, kPrefix.size()), kPrefix))
        return -1;
    long long n = 0;
    for (char c : sectionName.substr(kPrefix.size())) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Only the sections found here can be read, so neither a huge DefaultTextureCount nor one
// far-off section number costs a read per number in between.
std::vector<int> PresentTextureSections(const std::string& path)
{
    std::vector<int> present;
    const std::optional<std::string> bytes = platform::readFile(path);
    // An unreadable file gives an empty list.
    if (!bytes)
        return present;
    std::size_t pos = 0;
    const std::string& text = *bytes;
    while (pos < text.size()) {
        // Splits at each \r or \n; the empty line between \r and \n is skipped as a non-header.
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        const std::size_t first = line.find_first_not_of(" \t\v");
        if (first == std::string_view::npos || line[first] != '[')
            continue;
        line = line.substr(first + 1);
        // A header without ']' is taken to the end of the line.
        line = line.substr(0, line.find(']'));
        const std::size_t b = line.find_first_not_of(" \t\v");
        const std::size_t e = line.find_last_not_of(" \t\v");
        // A blank header such as "[ ]" is skipped; e is only used once b is known to exist.
        if (b == std::string_view::npos)
            continue;
        line = line.substr(b, e - b + 1);
        constexpr std::string_view kStem = kTextureSectionStem;
        if (line.size() <= kStem.size() || line.size() > kStem.size() + 9 ||
            !platform::equalsNoCaseAscii(line.substr(0, kStem.size()), kStem))
            continue;
        const std::string_view digits = line.substr(kStem.size());
        // Leading zeros are refused here, unlike TextureSectionNumber: "Texture.07" is skipped,
        // "Texture.0" kept.
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            (digits.size() > 1 && digits.front() == '0'))
            continue;
        present.push_back(leadingInteger(digits));
    }
    // Ascending, with a number that appears twice listed once.
    std::sort(present.begin(), present.end());
    present.erase(std::unique(present.begin(), present.end()), present.end());
    return present;
}

std::string TextureSection::keyLines() const
{
    // Keys are written in this fixed order, and a field left empty writes no line; "guid" is
    // spelled as the file expects it.
    const std::pair<std::string_view, const std::string*> keys[] = {
        {"Name", &name},
        {"Color", &color},
        {"guid", &guid},
        {"Textures", &textures},
        {"Layout", &layout},
        {"StripWidthMeters", &stripWidthMeters},
        {"FlattenMode", &flattenMode},
        {"FlattenPriority", &flattenPriority},
        {"FlattenOffsetMeters", &flattenOffsetMeters},
        {"LandClassRemapType", &landClassRemapType},
        {"ExcludeAutogen", &excludeAutogen},
        {"RenderToTexture", &renderToTexture},
        {"RenderPriority", &renderPriority},
        {"Water", &water},
        {"VectorAutogen", &vectorAutogen},
        {"Effect", &effect},
    };
    std::string lines;
    for (const auto& [key, value] : keys) {
        if (value->empty())
            continue;
        lines.append(key);
        lines += '=';
        lines += *value;
        lines += '\n';
    }
    return lines;
}

TerrainTable::TerrainTable() : m_slots(kSlots) {}

// Returns -1 when DefaultTextureCount or any Name or Textures in the counted sections is missing;
// everything readable is still loaded.
int TerrainTable::LoadTerrainTable(const std::string& folder)
{
    // One reading of the file for every slot, as in the scenery library's load.
    const platform::FileCache::Operation operation;
    m_filePath = TerrainCfgPath(folder);
    int result = 0;
    const std::string countText = platform::readProfileString(m_filePath, "General", "DefaultTextureCount",
                                                              kUndefined, kTerrainTableBuffer);
    if (countText == kUndefined) {
        m_count = 0;
        result = -1;
    } else {
        // A negative count becomes 0. A count above the slot count keeps its full value, though
        // only the first kSlots sections are read.
        m_count = std::max(0, leadingInteger(countText));
    }

    // Slots past the count stay empty, so a shrunken count leaves no names from an earlier load.
    std::fill(m_slots.begin(), m_slots.end(), Slot{});
    const int loaded = std::min(m_count, kSlots);
    for (int i = 0; i < loaded; ++i) {
        const std::string section = TextureSectionName(i);
        Slot& slot = m_slots[static_cast<std::size_t>(i)];
        for (auto [key, field] : {std::pair{"Name", &slot.name}, std::pair{"Textures", &slot.textures}}) {
            std::string value =
                platform::readProfileString(m_filePath, section, key, kUndefined, kTerrainTableBuffer);
            if (value == kUndefined)
                result = -1;
            else
                *field = std::move(value);
        }
    }

    // Every slot is indexed and try_emplace keeps the first index per name, so a duplicate name
    // resolves to its lowest section. The empty name maps to the first unnamed slot.
    m_byName.clear();
    for (int i = 0; i < kSlots; ++i)
        m_byName.try_emplace(m_slots[static_cast<std::size_t>(i)].name, i);
    return result;
}

// A found name counts only when its index is below the count. The new section is not added to the
// slots or the name map.
bool TerrainTable::AddTexture(const TextureSection& section, platform::Desktop& desktop)
{
    const int existing = FindTextureIndex(section.name);
    if (existing >= 0 && existing < m_count)
        return false;
    // Count 400 appends "Texture.400" and makes the count 401; a failed append puts it back to
    // 400, yet true is still returned.
    ++m_count;
    if (AppendTextureEntry(m_count - 1, section, desktop) != 0)
        --m_count;
    return true;
}

int TerrainTable::WriteTextureCount()
{
    // Only this call puts the in-memory count into the file; it returns 0 whatever the write did.
    platform::writeProfileString(m_filePath, "General", "DefaultTextureCount", std::to_string(m_count));
    return 0;
}

int TerrainTable::AppendTextureEntry(int number, const TextureSection& section, platform::Desktop& desktop)
{
    if (!platform::appendText(m_filePath, TextureEntryText(number, section))) {
        ReportTerrainCfgWriteFailure(desktop);
        return -1;
    }
    return 0;
}

std::string TerrainTable::TextureEntryText(int number, const TextureSection& section)
{
    // The leading "\n" keeps the header off a last line that lacks a line break.
    return "\n[" + TextureSectionName(number) + "]\n" + section.keyLines();
}

void ReportTerrainCfgWriteFailure(platform::Desktop& desktop)
{
    desktop.message(
        "Error opening TERRAIN.CFG file.\n\nIs FSX Still Running ?\n\nCannot complete configuration.",
        std::string(platform::kApplicationTitle), platform::Icon::Error);
}

int TerrainTable::FindTextureIndex(std::string_view name) const
{
    // Exact, case-sensitive match on the loaded Name.
    const auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? -1 : it->second;
}

std::string TerrainTable::GetTexturesByName(std::string_view name) const
{
    const int index = FindTextureIndex(name);
    return index < 0 ? std::string() : m_slots[static_cast<std::size_t>(index)].textures;
}

void TerrainTable::CheckReferencedTextures(std::string& warnings) const
{
    // Created at the first "QV_" entry, so one cache operation covers every check that follows.
    std::optional<TextureFolder> folder;
    int named = 0;
    for (const Slot& slot : m_slots) {
        if (slot.name.empty())
            continue;
        ++named;
        // Only names starting with "QV_", case-sensitive, are checked, though every named slot is
        // counted.
        if (slot.name.rfind("QV_", 0) != 0)
            continue;
        if (!folder)
            folder.emplace(m_simulatorRoot + "\\SCENERY\\WORLD\\TEXTURE");
        // At most six tokens per entry.
        for (int n = 0; n < 6; ++n) {
            std::string token;
            const int found = ListToken(slot.textures, n, ',', token);
            // Only bitmaps are checked; the first other kind ends the slot's list.
            const std::string_view tail =
                std::string_view(token).substr(token.size() >= 3 ? token.size() - 3 : 0);
            if (platform::asciiUpper(tail) != "BMP")
                break;
            // Only tokens for which ListToken returns 0 are checked against the folder.
            if (found == 0 && !folder->contains(token))
                warnings += "-Missing referenced texture in TERRAIN.CFG \"" + folder->path(token) + "\".\n";
        }
    }
    // Compares named slots with the count: a count of 400 with one section lacking Name gives 399
    // and the warning; a count above the slot count always warns.
    if (named != m_count)
        warnings += "-The Number Of Actual Texture Entries Does Not Match The 'DefaultTextureCount' Value In "
                    "TERRAIN.CFG.\n";
}

namespace {

// `match` is the set with the entry's ReferenceName, `last` the last set looked at for it.
TextureSection buildSection(const TerrainEntry& entry, const TextureSet* match, const TextureSet* last,
                            platform::Desktop& desktop)
{
    TextureSection section;
    section.name = entry.Name;
    section.color = entry.Color;
    section.guid = entry.Guid;
    // Exact, case-sensitive comparison; a land class keeps its ReferenceName as its texture list.
    if (entry.TextType == "LANDCLASS") {
        section.textures = entry.ReferenceName;
    } else if (match) {
        // The six seasons go in this order, comma-separated, with empty ones kept as empty fields.
        section.textures = match->Winter + "," + match->HardWinter + "," + match->Spring + "," +
                           match->Summer + "," + match->Fall + "," + match->Night;
        section.layout = match->Layout;
    } else {
        desktop.message("One of the internal XML files used by Quenvale has been corruped.\nThe TERRAIN.CFG "
                        "entry is " +
                            entry.Name +
                            "\nThis is a serious error that may result in incorrect QV or FSX performance.\n",
                        "Warning", platform::Icon::Error);
        // The entry is still built and returned with "ERROR" as its texture list.
        section.textures = "ERROR";
        // The search ran through every set and left the last one's layout behind.
        if (last)
            section.layout = last->Layout;
    }
    section.stripWidthMeters = entry.StripWidthMeters;
    section.flattenMode = entry.FlattenMode;
    section.flattenPriority = entry.FlattenPriority;
    section.flattenOffsetMeters = entry.FlattenOffsetMeters;
    section.landClassRemapType = entry.LandclassRemapType;
    section.excludeAutogen = entry.ExcludeAutogen;
    section.renderToTexture = entry.RenderToTexture;
    section.renderPriority = entry.RenderPriority;
    section.water = entry.Water;
    section.vectorAutogen = entry.VectorAutogen;
    section.effect = entry.Effect;
    return section;
}

} // namespace

// Holds pointers into textures.Records(), so that vector must outlive the index and stay unchanged
// while it is used.
TextureSetIndex::TextureSetIndex(const TextureList& textures)
{
    const std::vector<TextureSet>& sets = textures.Records();
    m_last = sets.empty() ? nullptr : &sets.back();
    // try_emplace keeps the first set per ReferenceName, matching what the linear find_if in
    // MakeTextureSection returns.
    for (const TextureSet& set : sets)
        m_byReference.try_emplace(set.ReferenceName, &set);
}

const TextureSet* TextureSetIndex::find(const std::string& referenceName) const
{
    const auto it = m_byReference.find(referenceName);
    return it == m_byReference.end() ? nullptr : it->second;
}

// Linear search per entry; the TextureSetIndex overload gives the same section with one map
// lookup.
TextureSection MakeTextureSection(const TerrainEntry& entry, const TextureList& textures,
                                  platform::Desktop& desktop)
{
    const std::vector<TextureSet>& sets = textures.Records();
    const auto match = std::find_if(sets.begin(), sets.end(), [&](const TextureSet& set) {
        return set.ReferenceName == entry.ReferenceName;
    });
    return buildSection(entry, match == sets.end() ? nullptr : &*match, sets.empty() ? nullptr : &sets.back(),
                        desktop);
}

TextureSection MakeTextureSection(const TerrainEntry& entry, const TextureSetIndex& textures,
                                  platform::Desktop& desktop)
{
    return buildSection(entry, textures.find(entry.ReferenceName), textures.last(), desktop);
}

void ReportTerrainRewriteFailure(platform::Desktop& desktop)
{
    desktop.message(
        "Error opening TERRAIN.CFG file.\n\nArea you running FSX ?\n\nCannot complete configuration.",
        "Warning", platform::Icon::Error);
}

int RewriteTerrainTable(const std::string& folder, const std::function<bool(int)>& isRemoved,
                        platform::Desktop& desktop)
{
    const std::optional<std::string> rewritten = RewrittenTerrainTable(folder, isRemoved, desktop);
    // The rewrite has already reported its own failure.
    if (!rewritten)
        return -1;
    if (!platform::replaceFile(TerrainCfgPath(folder), *rewritten)) {
        ReportTerrainRewriteFailure(desktop);
        return -1;
    }
    return 0;
}

std::optional<std::string> RewrittenTerrainTable(const std::string& folder,
                                                 const std::function<bool(int)>& isRemoved,
                                                 platform::Desktop& desktop)
{
    const std::string table = TerrainCfgPath(folder);
    // "...\TERRAIN.CFG" becomes "...\TERRAIN.TMP".
    const std::string work = table.substr(0, table.size() - 3) + "TMP";
    const auto fail = [&desktop]() -> std::optional<std::string> {
        ReportTerrainRewriteFailure(desktop);
        return std::nullopt;
    };
    // The work file keeps the table as it was before this rewrite. It is written as a copy
    // rather than by moving the table away, so that TERRAIN.CFG exists at every moment and stays
    // untouched when anything below fails.
    const std::optional<std::string> old = platform::readFile(table);
    if (!old)
        return fail();
    // A work file from an earlier run is removed first; the work file written below is left on
    // disk afterwards.
    if (platform::fileExists(work))
        platform::deleteFile(work);
    if (!platform::replaceFile(work, *old))
        return fail();

    // Only headers that are exactly "[Texture.<digits>]" open texture sections; every other
    // section, and every line, keeps its place and its bytes.
    const std::string_view fileEnding = platform::lineEndingOf(*old);
    std::string out;
    out.reserve(old->size());
    int kept = 0;
    bool skipping = false;
    for (const TextLine& line : SplitTextLines(*old)) {
        std::string_view text = line.text;
        // Blanks are trimmed only to test for a header; kept lines are written from line.text
        // unchanged.
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        if (!text.empty() && text.front() == '[') {
            while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
                text.remove_suffix(1);
            // ']' must close the trimmed line, so "[Texture.5] ; x" counts as another section: it
            // ends any skipping and is copied unchanged.
            const bool exact = text.size() >= 2 && text.back() == ']';
            const long long n = exact ? TextureSectionNumber(text.substr(1, text.size() - 2)) : -1;
            if (n < 0) {
                skipping = false;
            } else if (isRemoved(n > INT_MAX ? INT_MAX : static_cast<int>(n))) {
                // The header and every line up to the next header are dropped.
                skipping = true;
                continue;
            } else {
                skipping = false;
                // Kept sections are renumbered from 0 in file order: with sections 0, 1 and 2 and
                // 1 removed, 2 becomes "Texture.1" and kept ends at 2. The header is written in
                // canonical form, without its original blanks or case.
                out += "[" + TextureSectionName(kept++) + "]";
                out += line.ending.empty() ? fileEnding : line.ending;
                continue;
            }
        }
        // Lines before the first header, and those of other sections, keep their place and bytes.
        if (!skipping) {
            out += line.text;
            out += line.ending;
        }
    }

    // The table and its count land in one replace.
    std::optional<std::string> counted =
        platform::editProfileString(out, "General", "DefaultTextureCount", std::to_string(kept));
    if (!counted)
        return fail();
    return counted;
}

} // namespace envlib
