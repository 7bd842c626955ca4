#pragma once

#include "terraintool/LandclassTables.h"
#include "terraintool/WaterTextures.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Desktop;
}
namespace envlib {
class TerrainList;
}

namespace terraintool {

// What "Change Assigned Water Textures" keeps while the user browses, without widgets: the
// product's water features, the one the manual override works on, the landclass texture shown
// (browsed one row at a time, or chosen by name) and the one assigned to that feature in
// TERRAIN.CFG.
class WaterTextureBrowser
{
public:
    explicit WaterTextureBrowser(std::string terrainCfgFolder);

    // Starts over from the terrain list: shown and assigned go back to the first texture, and the
    // feature worked on is the list's last water feature (Select(Current()) looks up its texture).
    void Open(const envlib::TerrainList& terrainList);

    // The water features' descriptions in list order.
    std::vector<std::string> FeatureDescs() const;
    const std::string& Current() const { return m_current; }

    // Makes `desc` the feature worked on and looks up its assigned texture; true when one was
    // found, which is then shown and assigned. Otherwise both stay as they were.
    bool Select(std::string_view desc);

    // One texture row on or back; false at either end of the table, where nothing moves.
    bool Next();
    bool Previous();
    // Shows the texture with this display name; false when there is none.
    bool ShowByName(std::string_view display);

    // Writes the shown texture as that of the feature described `desc`, which becomes the one
    // worked on (a description no feature has, or a feature without its section, gets nothing
    // written). The shown texture is then the assigned one, unless the write failed: that is
    // reported and gives false.
    bool Assign(std::string_view desc, platform::Desktop& desktop);
    // Gives every water feature its seasonal texture; the dialog opens anew afterwards.
    bool AssignSeason(WaterSeason season, platform::Desktop& desktop);

    int Displayed() const { return m_displayed; }
    int Assigned() const { return m_assigned; }
    const LandclassTexture& DisplayedTexture() const;
    const LandclassTexture& AssignedTexture() const;
    // The picture of the shown texture: "<appFolder>\LCImages\<image>.jpg".
    std::string DisplayedPicture(const std::string& appFolder) const;

private:
    std::string m_terrainCfgFolder;
    std::vector<WaterFeature> m_water;
    std::string m_current;
    int m_displayed = 0;
    int m_assigned = 0;
};

} // namespace terraintool
