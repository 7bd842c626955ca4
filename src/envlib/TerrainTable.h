#pragma once

#include "envlib/ProductLists.h"
#include "envlib/TerrainCfg.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {
class Desktop;
}

namespace envlib {

// The key values of one texture section of TERRAIN.CFG, in the order they are written.
// An empty value is not written.
struct TextureSection
{
    std::string name;
    std::string color;
    std::string guid;
    std::string textures;
    std::string layout;
    std::string stripWidthMeters;
    std::string flattenMode;
    std::string flattenPriority;
    std::string flattenOffsetMeters;
    std::string landClassRemapType;
    std::string excludeAutogen;
    std::string renderToTexture;
    std::string renderPriority;
    std::string water;
    std::string vectorAutogen;
    std::string effect;

    // The section's lines ("Name=...\n" and so on) for the keys that have a value.
    std::string keyLines() const;

    bool operator==(const TextureSection&) const = default;
};

// The simulator's terrain texture table as the tools use it: Name and Textures of up to 2000
// texture sections, and the entry count. The owner keeps one per user of TERRAIN.CFG and passes
// it by reference.
class TerrainTable final
{
public:
    static constexpr int kSlots = kTextureSlots;

    struct Slot
    {
        std::string name;
        std::string textures;
    };

    TerrainTable();

    // Reads DefaultTextureCount and the Name and Textures of sections 0..count-1 from
    // "<folder>\TERRAIN.CFG". Returns 0, or -1 when a key was missing (the table is filled anyway).
    int LoadTerrainTable(const std::string& folder);

    // Appends the section when no entry among the first `count` has its Name. False when the
    // name exists; true otherwise, even when the append failed (count then stays as it was).
    bool AddTexture(const TextureSection& section, platform::Desktop& desktop);
    // Writes count as DefaultTextureCount. Returns 0.
    int WriteTextureCount();
    // Appends "[Texture.<number>]" with the section's keys to the file. Returns 0, or -1 after
    // telling the user that the file could not be opened.
    int AppendTextureEntry(int number, const TextureSection& section, platform::Desktop& desktop);
    // What AppendTextureEntry appends, with "\n" line breaks.
    static std::string TextureEntryText(int number, const TextureSection& section);

    // The first slot whose Name equals `name` exactly, or -1.
    int FindTextureIndex(std::string_view name) const;
    // Textures of that slot, or the empty text.
    std::string GetTexturesByName(std::string_view name) const;

    // Appends a warning line for every texture of a product entry that is missing from the
    // simulator's texture folder, and one when the entry count does not match the named slots.
    void CheckReferencedTextures(std::string& warnings) const;

    void setSimulatorRoot(std::string folder) { m_simulatorRoot = std::move(folder); }
    const std::string& simulatorRoot() const { return m_simulatorRoot; }
    const std::string& filePath() const { return m_filePath; }
    int count() const { return m_count; }
    const Slot& slot(int index) const { return m_slots.at(static_cast<std::size_t>(index)); }

private:
    std::string m_filePath;
    std::string m_simulatorRoot;
    int m_count = 0;
    std::vector<Slot> m_slots;
    // Name -> first slot with it; AddTexture runs once per product entry.
    std::unordered_map<std::string, int> m_byName;
};

// The key values of the product entry `entry`, its texture names taken from the texture set of
// `textures` with the same ReferenceName (the first of the list). A missing set is reported to the
// user and gives the Textures value "ERROR" and the Layout of the list's last set.
TextureSection MakeTextureSection(const TerrainEntry& entry, const TextureList& textures,
                                  platform::Desktop& desktop);

// The sets of a texture list by ReferenceName, for building the sections of a whole terrain list.
// Refers into the list, which must outlive it unchanged.
class TextureSetIndex final
{
public:
    explicit TextureSetIndex(const TextureList& textures);
    // The first set with that name, or null.
    const TextureSet* find(const std::string& referenceName) const;
    // The list's last set, or null when it is empty.
    const TextureSet* last() const { return m_last; }

private:
    std::unordered_map<std::string, const TextureSet*> m_byReference;
    const TextureSet* m_last = nullptr;
};

// The same as above, looking the set up in an index.
TextureSection MakeTextureSection(const TerrainEntry& entry, const TextureSetIndex& textures,
                                  platform::Desktop& desktop);

// Rewrites "<folder>\TERRAIN.CFG" without the texture sections for whose old number
// `isRemoved` is true, numbering the kept sections from 0 and writing their count as
// DefaultTextureCount. The old file is kept as TERRAIN.TMP. Returns 0, or -1 after telling the
// user, with TERRAIN.CFG unchanged.
int RewriteTerrainTable(const std::string& folder, const std::function<bool(int)>& isRemoved,
                        platform::Desktop& desktop);
// The rewrite's bytes without the replace, for a caller that adds to them before they land: the
// old file is kept as TERRAIN.TMP. Nothing, after telling the user, when the table cannot be read
// or its copy not written.
std::optional<std::string> RewrittenTerrainTable(const std::string& folder,
                                                 const std::function<bool(int)>& isRemoved,
                                                 platform::Desktop& desktop);
// What the user is told when the rewritten table cannot be written.
void ReportTerrainRewriteFailure(platform::Desktop& desktop);

// N of a section named "Texture.N" (N digits only, the name in any letter case); -1 for any
// other section. Only these are the simulator's texture entries.
long long TextureSectionNumber(std::string_view sectionName);
// Every N, ascending and once, of a section header in the file at `path` that a read of
// "Texture.N" finds (N without leading zeros); nothing when the file cannot be read.
std::vector<int> PresentTextureSections(const std::string& path);

// "Error opening TERRAIN.CFG file." with the application's title: a write to the table failed.
void ReportTerrainCfgWriteFailure(platform::Desktop& desktop);

} // namespace envlib
