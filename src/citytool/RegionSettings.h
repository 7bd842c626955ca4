#pragma once

#include "citytool/CKRDoc.h"

#include <array>
#include <string>
#include <string_view>

namespace platform {
class Desktop;
}

namespace citytool {

// One season of the tree texture: its radio button, its code in Season.ini and its bitmap,
// named relative to the tool's own folder.
struct SeasonInfo
{
    int button;
    std::string_view label;
    std::string_view code;
    std::string_view bitmap;
};
inline constexpr std::array<SeasonInfo, 5> kSeasons = {{
    {1004, "Spring", "Sp", "TEXTURE\\KR_TreeSp.bmp"},
    {1005, "Summer", "Su", "TEXTURE\\KR_TreeSu.bmp"},
    {1006, "Fall", "Fa", "TEXTURE\\KR_TreeFa.bmp"},
    {1007, "Winter", "Wi", "TEXTURE\\KR_TreeWi.bmp"},
    {1008, "Hard Winter", "Hw", "TEXTURE\\KR_TreeHw.bmp"},
}};
// The index of the season with this code (exact comparison), or kNoSeason.
int SeasonIndex(std::string_view code);

// "<RegionFolder>\Season.ini"
std::string SeasonIniPath(std::string_view simulatorRoot, std::string_view region);
// "<simulator>\Scenery\Tamberlin<region>\Texture": receives the building and light textures.
std::string RegionTextureFolder(std::string_view simulatorRoot, std::string_view region);
// "<simulator>\Scenery\Tamberlin<region>\TEXTURE\KR_Tree.bmp"
std::string TreeTexturePath(std::string_view simulatorRoot, std::string_view region);
// "<RegionFolder>\HighRes" or "\LowRes"
std::string BuildingTextureSet(std::string_view simulatorRoot, std::string_view region, bool highRes);

// What a region's Season.ini says.
struct SeasonSettings
{
    bool highRes = false;     // HighRes read as a decimal number is not 0
    bool seasonFound = false; // Season is present
    int season = kNoSeason;   // the index of its code; kNoSeason when it matches none
};
// Reads Season.ini of the region; a missing Season is warned about through `desktop`.
SeasonSettings ReadSeasonSettings(std::string_view simulatorRoot, std::string_view region,
                                  platform::Desktop& desktop);

// "Modify Tree Textures": copies the chosen season's bitmap (from the tool's folder) over the
// region's tree texture, records the season's code in Season.ini (also when the copy failed) and
// says so. `season` is kNoSeason when no button is chosen: nothing is copied and an empty code
// is recorded. Returns 0, or -1 when Season.ini could not be written (reported, and then no
// success text follows).
int ApplyTreeSeason(const CKRDoc& doc, int season, platform::Desktop& desktop);

// "High Resolution 4096x4096 Building Textures": copies the HighRes or LowRes set over the
// region's textures (each failure reported, the sweep goes on), records HighRes in Season.ini and,
// when the platform is exactly "FSX", sets TEXTURE_MAX_LOAD in FSX.CFG to 4096 or 1024 where the
// key exists. Returns 0, or -1 when a file could not be written.
int ApplyBuildingTextures(const CKRDoc& doc, bool highRes, platform::Desktop& desktop);

inline constexpr std::string_view kSeasonMissingMessage =
    "Warning: SEASON.INI File Missing For Region !\n\nCannot Change Tree Textures";
inline constexpr std::string_view kTreeTexturesChangedMessage = "Seasonal Tree Textures Changed !";
inline constexpr std::string_view kTextureMaxLoadMissingMessage =
    "Warning: TEXTURE_MAX_LOAD not found in FSX.CFG file.";

// A product or region file that could not be written: "Error opening file <path>", as a failed
// copy says it.
void ReportWriteFailure(const std::string& path, platform::Desktop& desktop);

} // namespace citytool
