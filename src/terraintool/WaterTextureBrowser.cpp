/*
 * Keeps the browsing state of the water texture dialog: two indices into LandclassTextureTable,
 * one shown and one assigned, plus the feature being worked on. Open must come first, since it
 * fills m_water from the terrain list. Select, Assign and AssignSeason then pass that list and the
 * TERRAIN.CFG folder on to the WaterTextures functions.
 */
#include "terraintool/WaterTextureBrowser.h"

#include <algorithm>

namespace terraintool {
namespace {

int lastTexture()
{
    // This is -1 for an empty table, so Next then refuses because 0 >= -1.
    return static_cast<int>(LandclassTextureTable().size()) - 1;
}

const LandclassTexture& textureAt(int index)
{
    return LandclassTextureTable()[static_cast<std::size_t>(index)];
}

} // namespace

WaterTextureBrowser::WaterTextureBrowser(std::string terrainCfgFolder)
    : m_terrainCfgFolder(std::move(terrainCfgFolder))
{}

void WaterTextureBrowser::Open(const envlib::TerrainList& terrainList)
{
    // Both indices go back to row 0 before any lookup, so a later Select that fails leaves them at
    // 0.
    m_displayed = m_assigned = 0;
    m_water = BuildWaterFeatureList(terrainList);
    // With no water features, the current description is empty.
    m_current = m_water.empty() ? std::string() : m_water.back().desc;
}

std::vector<std::string> WaterTextureBrowser::FeatureDescs() const
{
    std::vector<std::string> descs;
    descs.reserve(m_water.size());
    for (const WaterFeature& feature : m_water)
        descs.push_back(feature.desc);
    return descs;
}

bool WaterTextureBrowser::Select(std::string_view desc)
{
    // The current description changes even when the lookup fails.
    m_current = std::string(desc);
    // The lookup returns the table row of the feature's recorded Textures value, or a negative
    // number.
    const int found = LookUpAssignedTexture(m_terrainCfgFolder, m_water, m_current);
    if (found < 0)
        return false;
    m_displayed = m_assigned = found;
    return true;
}

bool WaterTextureBrowser::Next()
{
    if (m_displayed >= lastTexture())
        return false;
    ++m_displayed;
    return true;
}

bool WaterTextureBrowser::Previous()
{
    if (m_displayed <= 0)
        return false;
    --m_displayed;
    return true;
}

bool WaterTextureBrowser::ShowByName(std::string_view display)
{
    const auto& table = LandclassTextureTable();
    // This takes the first row whose display name matches exactly; only the shown index moves, not
    // the assigned one.
    const auto it = std::ranges::find(table, display, &LandclassTexture::display);
    if (it == table.end())
        return false;
    m_displayed = static_cast<int>(it - table.begin());
    return true;
}

bool WaterTextureBrowser::Assign(std::string_view desc, platform::Desktop& desktop)
{
    m_current = std::string(desc);
    // AssignWaterTexture returns the commit's result, so a description without a section still
    // gives true here and moves m_assigned.
    if (!AssignWaterTexture(m_terrainCfgFolder, m_water, m_current, m_displayed, desktop))
        return false;
    m_assigned = m_displayed;
    return true;
}

bool WaterTextureBrowser::AssignSeason(WaterSeason season, platform::Desktop& desktop)
{
    return AssignSeasonalTextures(m_terrainCfgFolder, m_water, season, desktop);
}

const LandclassTexture& WaterTextureBrowser::DisplayedTexture() const
{
    return textureAt(m_displayed);
}

const LandclassTexture& WaterTextureBrowser::AssignedTexture() const
{
    return textureAt(m_assigned);
}

std::string WaterTextureBrowser::DisplayedPicture(const std::string& appFolder) const
{
    // The picture comes from the row's image field, not from its display name or texture value.
    return appFolder + "\\LCImages\\" + std::string(DisplayedTexture().image) + ".jpg";
}

} // namespace terraintool
