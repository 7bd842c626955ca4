#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Desktop;
}

namespace citytool {

// One taxiway light package of Light.txt: its folder below the tool's Lights folder and its title.
struct LightPackage
{
    std::string folder;
    std::string title;
};

// "<appFolder>\Lights\Light.txt"
std::string LightListPath(std::string_view appFolder);
// "<appFolder>\Lights\<folder>\KR_TAXILIGHT_LM.DDS"
std::string LightPackageTexture(std::string_view appFolder, std::string_view folder);
// "<RegionTextureFolder>\KR_TAXILIGHT_LM.DDS"
std::string LightTextureTarget(std::string_view simulatorRoot, std::string_view region);

// The packages of Light.txt's text, in line order. Lines are read as 510-character pieces; each
// loses its trailing white space; a line beginning with a comma is skipped; the folder is the
// text before the first comma and the title the rest (no comma: no folder, the whole line as
// title). A folder that could leave the Lights folder skips its line.
std::vector<LightPackage> ParseLightPackages(std::string_view text);

// Reads Light.txt of the tool's folder; nothing (after the warning) when it cannot be read.
std::optional<std::vector<LightPackage>> ReadLightPackages(std::string_view appFolder,
                                                           platform::Desktop& desktop);

// The first package with exactly this title, or nullptr.
const LightPackage* FindLightPackage(const std::vector<LightPackage>& packages, std::string_view title);

// "Install": copies the texture of the first package titled `chosenTitle` into the current
// region's texture folder and says so. No match or an empty folder: nothing happens. Returns 0
// when installed, 1 when there was nothing to install, -1 on a missing texture or a failed copy
// (reported).
// Where a package comes from and goes: the program's folder, the simulator's, the current region.
struct LightPlace
{
    std::string appFolder;
    std::string simulatorRoot;
    std::string region;
};
int InstallLightPackage(const LightPlace& place, const std::vector<LightPackage>& packages,
                        std::string_view chosenTitle, platform::Desktop& desktop);

inline constexpr std::string_view kNoRegionMessage =
    "You have not selected a region yet !\n\nCannot complete task.";
inline constexpr std::string_view kLightListMissingMessage =
    "Warning: LIGHT.TXT file missing from LIGHTS folder !";
inline constexpr std::string_view kCannotLocateFilePrefix = "Error: Cannot locate file ->";
inline constexpr std::string_view kLightInstalledMessage = "Light texture has been installed !";

} // namespace citytool
