#pragma once

#include <array>
#include <string_view>

namespace terraintool {

// One of the simulator's landclass textures as the water dialogs offer it.
struct LandclassTexture
{
    std::string_view image;   // picture "LCImages\<image>.jpg"
    std::string_view display; // shown to the user
    std::string_view texture; // the value written as Textures in TERRAIN.CFG
};

// The 124 names of the simulator's default landclass entries, in the order the dialogs list them.
const std::array<std::string_view, 124>& LandclassEntryNames();
// The 93 landclass textures with a picture and a display name.
const std::array<LandclassTexture, 93>& LandclassTextureTable();
// True when the text is exactly (case and blanks included) one of the landclass entry names.
bool IsLandclassName(std::string_view text);

} // namespace terraintool
