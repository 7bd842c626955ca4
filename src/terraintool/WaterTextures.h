#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Desktop;
class ProfileBatch;
} // namespace platform
namespace envlib {
class TerrainList;
}

namespace terraintool {

// One of the product's water features whose landclass texture the user may choose.
struct WaterFeature
{
    std::string desc;          // as the list stores it
    std::string referenceName; // upper-cased
    std::string guid;          // upper-cased
};

// The terrain-list records with TextType "LANDCLASS" and Water "Yes", in list order.
std::vector<WaterFeature> BuildWaterFeatureList(const envlib::TerrainList& entries);

// The section number of the first [Texture.N], N from 0 to 1998, whose Guid (upper-cased)
// equals that of the first feature described `desc` and which has a Textures key; -1 when there
// is no such feature or section.
int FindWaterFeatureSection(const platform::ProfileBatch& terrainCfg,
                            const std::vector<WaterFeature>& features, std::string_view desc);

// The landclass texture table's index of the feature's Textures value; -1 when the feature, its
// section or the value is not found (a custom texture, for one).
int LookUpAssignedTexture(const std::string& terrainCfgFolder, const std::vector<WaterFeature>& features,
                          std::string_view desc);

// Sets the Textures of the first feature described `desc` to the texture name of table row
// `textureIndex`, as one replace of "<terrainCfgFolder>\TERRAIN.CFG"; nothing is written when its
// section is not found. A failed write is reported; returns false then.
bool AssignWaterTexture(const std::string& terrainCfgFolder, const std::vector<WaterFeature>& features,
                        std::string_view desc, int textureIndex, platform::Desktop& desktop);

enum class WaterSeason
{
    Wet,
    Dry,
    HardWinter,
};

inline constexpr int kWaterTexture = 0;
inline constexpr int kGrasslandTexture = 1;
inline constexpr int kIceTexture = 70;

// The texture row a seasonal assignment gives a feature of this description.
int SeasonalTextureIndex(WaterSeason season, std::string_view desc);

// Assigns every water feature its seasonal texture, in list order, as one replace. A failed
// write is reported; returns false then.
bool AssignSeasonalTextures(const std::string& terrainCfgFolder, const std::vector<WaterFeature>& features,
                            WaterSeason season, platform::Desktop& desktop);

} // namespace terraintool
