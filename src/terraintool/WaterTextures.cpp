/*
 * Maps the product's water features to their [Texture.N] sections in TERRAIN.CFG, and reads or
 * writes the landclass texture of those sections. BuildWaterFeatureList takes the water LANDCLASS
 * entries of the terrain list and upper-cases their Guids. indexSections then scans the numbered
 * sections once and gives each Guid its first section that has a Textures key. The reader and the
 * writers resolve a description to its first feature, look up that feature's section, and read or
 * set its Textures value. The writers gather their changes in a ProfileBatch and commit them once,
 * reporting a failed commit.
 */
#include "terraintool/WaterTextures.h"

#include "envlib/ProductLists.h"
#include "envlib/TerrainCfg.h"
#include "envlib/TerrainTable.h"
#include "platform/ProfileString.h"
#include "platform/TextCodec.h"
#include "terraintool/LandclassTables.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace terraintool {

namespace {

// No value can hold a line break, so this default tells an absent key from any value.
constexpr std::string_view kAbsent = "\n";

const WaterFeature* firstDescribed(const std::vector<WaterFeature>& features, std::string_view desc)
{
    // Returns the first feature with this exact description, so later features that share it are
    // never addressed; null when none has it.
    const auto it = std::ranges::find_if(features, [&](const WaterFeature& f) { return f.desc == desc; });
    return it == features.end() ? nullptr : &*it;
}

using envlib::TerrainCfgPath;
using envlib::TextureSectionName;

bool containsWord(std::string_view upperDesc, std::string_view word)
{
    // The match is a plain substring test: the caller upper-cases the description first, and
    // "SMALLER" contains "SMALL".
    return upperDesc.find(word) != std::string_view::npos;
}

// The section of each feature's Guid: the first [Texture.N], N from 0 to 1998, with that Guid
// and a Textures key. One scan serves every feature of a command; the writes of a command change
// only Textures values, so the sections stay where they were found.
using SectionIndex = std::unordered_map<std::string, int>;

SectionIndex indexSections(const platform::ProfileBatch& terrainCfg,
                           const std::vector<WaterFeature>& features)
{
    // The features' Guids are upper-cased; a Guid read is compared without an upper-cased copy.
    std::unordered_set<std::string_view, platform::NoCaseHash, platform::NoCaseEqual> wanted;
    // Features that share a Guid make one entry, so the stop test below counts distinct Guids.
    for (const WaterFeature& feature : features)
        wanted.insert(feature.guid);
    SectionIndex index;
    // The scan stops early once every distinct Guid has a section; otherwise it reads through
    // section kLastWaterSection inclusive.
    for (int n = 0; n <= envlib::kLastWaterSection && index.size() < wanted.size(); ++n) {
        const std::string section = TextureSectionName(n);
        const auto it =
            wanted.find(terrainCfg.read(section, "Guid", "undefined", envlib::kWaterTextureBuffer));
        // A section whose Guid matches but which has no Textures key is passed over, so a later
        // section with that Guid can still be taken.
        if (it != wanted.end() && !index.contains(std::string(*it)) &&
            terrainCfg.read(section, "Textures", kAbsent, envlib::kWaterTextureBuffer) != kAbsent)
            index.emplace(*it, n);
    }
    return index;
}

int sectionOf(const SectionIndex& index, const WaterFeature* feature)
{
    if (feature == nullptr)
        return -1;
    const auto it = index.find(feature->guid);
    return it == index.end() ? -1 : it->second;
}

bool assign(platform::ProfileBatch& terrainCfg, const SectionIndex& index, const WaterFeature* feature,
            int textureIndex)
{
    const int section = sectionOf(index, feature);
    if (section < 0)
        return false;
    // at() throws std::out_of_range for a texture index outside the table.
    const auto& table = LandclassTextureTable();
    return terrainCfg.set(TextureSectionName(section), "Textures",
                          table.at(static_cast<std::size_t>(textureIndex)).texture);
}

bool commitOrReport(platform::ProfileBatch& terrainCfg, platform::Desktop& desktop)
{
    // All the sets made on the batch are written together here, once per command.
    if (terrainCfg.commit())
        return true;
    envlib::ReportTerrainCfgWriteFailure(desktop);
    return false;
}

} // namespace

std::vector<WaterFeature> BuildWaterFeatureList(const envlib::TerrainList& entries)
{
    std::vector<WaterFeature> features;
    for (const envlib::TerrainEntry& e : entries.Records()) {
        // Both tests are case-sensitive: "landclass" or "yes" are not taken. The description stays
        // as written, while the name and the Guid are upper-cased.
        if (e.TextType == "LANDCLASS" && e.Water == "Yes")
            features.push_back({e.Desc, platform::asciiUpper(e.ReferenceName), platform::asciiUpper(e.Guid)});
    }
    return features;
}

int FindWaterFeatureSection(const platform::ProfileBatch& terrainCfg,
                            const std::vector<WaterFeature>& features, std::string_view desc)
{
    // The whole index is built even though only one feature's section is wanted.
    return sectionOf(indexSections(terrainCfg, features), firstDescribed(features, desc));
}

int LookUpAssignedTexture(const std::string& terrainCfgFolder, const std::vector<WaterFeature>& features,
                          std::string_view desc)
{
    // The batch is const here, so this lookup only reads TERRAIN.CFG.
    const platform::ProfileBatch terrainCfg(TerrainCfgPath(terrainCfgFolder));
    const int section = FindWaterFeatureSection(terrainCfg, features, desc);
    if (section < 0)
        return -1;
    const std::string value =
        terrainCfg.read(TextureSectionName(section), "Textures", "undefined", envlib::kWaterTextureBuffer);
    const auto& table = LandclassTextureTable();
    // The match is exact and case-sensitive, so a missing Textures key ("undefined") or an unknown
    // texture name gives -1.
    const auto it =
        std::ranges::find_if(table, [&](const LandclassTexture& t) { return t.texture == value; });
    return it == table.end() ? -1 : static_cast<int>(it - table.begin());
}

bool AssignWaterTexture(const std::string& terrainCfgFolder, const std::vector<WaterFeature>& features,
                        std::string_view desc, int textureIndex, platform::Desktop& desktop)
{
    platform::ProfileBatch terrainCfg(TerrainCfgPath(terrainCfgFolder));
    // assign's result is dropped: a description with no section writes nothing, yet the commit
    // still runs and decides the return value.
    assign(terrainCfg, indexSections(terrainCfg, features), firstDescribed(features, desc), textureIndex);
    return commitOrReport(terrainCfg, desktop);
}

int SeasonalTextureIndex(WaterSeason season, std::string_view desc)
{
    const std::string upper = platform::asciiUpper(desc);
    switch (season) {
    case WaterSeason::Wet:
        return kWaterTexture;
    case WaterSeason::Dry:
        // For example, "Intermittent Stream" or "Flooded Marsh" gives grassland in the dry season;
        // everything else stays water.
        return containsWord(upper, "INTERM") || containsWord(upper, "FLOOD") ? kGrasslandTexture
                                                                             : kWaterTexture;
    case WaterSeason::HardWinter:
        if (containsWord(upper, "INTERM") || containsWord(upper, "FLOOD"))
            return kGrasslandTexture;
        // A small river stays open water: RIVER is asked before SMALL.
        if (containsWord(upper, "RIVER"))
            return kWaterTexture;
        // For example, "Small Lake" gives ice, while "Large Lake" stays water.
        if (containsWord(upper, "SMALL") || containsWord(upper, "MEDIUM"))
            return kIceTexture;
        return kWaterTexture;
    }
    // This is reached only for a value outside the enum's three cases.
    return kWaterTexture;
}

bool AssignSeasonalTextures(const std::string& terrainCfgFolder, const std::vector<WaterFeature>& features,
                            WaterSeason season, platform::Desktop& desktop)
{
    platform::ProfileBatch terrainCfg(TerrainCfgPath(terrainCfgFolder));
    const SectionIndex index = indexSections(terrainCfg, features);
    // Features described alike all address the first of them. Found once for all, not by a scan
    // per feature, which made a long list quadratic.
    std::unordered_map<std::string_view, const WaterFeature*> firstOfDesc;
    firstOfDesc.reserve(features.size());
    // emplace keeps the first feature of each description, since a later duplicate key is not
    // inserted. The string_view keys point into the features' own descriptions.
    for (const WaterFeature& feature : features)
        firstOfDesc.emplace(feature.desc, &feature);
    for (const WaterFeature& feature : features)
        assign(terrainCfg, index, firstOfDesc.at(feature.desc), SeasonalTextureIndex(season, feature.desc));
    return commitOrReport(terrainCfg, desktop);
}

} // namespace terraintool
