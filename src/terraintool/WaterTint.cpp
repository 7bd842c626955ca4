/*
 * Maps a tint index to its folder, reads the recorded index back from the product INI, and applies
 * a tint by copying its folder's files over the water-class texture folder. ChangeWaterTint copies
 * under the wait cursor and the progress bar, then hands the count to FinishTextureCopy, which
 * tells the user and records the index under DefaultWaterTextures, the key ReadWaterTint reads.
 */
#include "terraintool/WaterTint.h"

#include "platform/Desktop.h"
#include "platform/ProfileString.h"
#include "terraintool/TextureResolution.h"

#include <cstdlib>

namespace terraintool {

std::string_view WaterTintFolder(int index)
{
    // Out-of-range indexes fall back to the last entry: both 4 and -1 give "BGL\\BGL4".
    if (index >= 0 && index < static_cast<int>(kWaterTintFolders.size()))
        return kWaterTintFolders[static_cast<std::size_t>(index)];
    return kWaterTintFolders.back();
}

int ReadWaterTint(const std::string& appFolder)
{
    const std::string value = platform::readProfileString(ProductIniPath(appFolder), "Settings",
                                                          "DefaultWaterTextures", "undefined", 79);
    // The "undefined" default marks a missing key, which counts as tint 0.
    if (value == "undefined")
        return 0;
    // As atoi reads it: blanks, a sign and digits; a value out of int range is clamped.
    const long number = std::strtol(value.c_str(), nullptr, 10);
    // Where long is wider than int, an out-of-range value is clamped: "3000000000" gives
    // 0x7fffffff, which WaterTintFolder then maps to the last folder.
    return number > 0x7fffffffL        ? 0x7fffffff
           : number < -0x7fffffffL - 1 ? -0x7fffffff - 1
                                       : static_cast<int>(number);
}

int ChangeWaterTint(const std::string& appFolder, const std::string& simulatorRoot, int index,
                    platform::Desktop& desktop, const envlib::Progress& progress)
{
    TextureCopyCount count;
    {
        // The inner block ends the wait-cursor scope before FinishTextureCopy tells the user.
        const auto busy = desktop.busy();
        progress.range(1, 35);
        // The 5 advances the bar once every fifth file.
        count = CopyTextureFolder(appFolder + "\\" + std::string(WaterTintFolder(index)),
                                  simulatorRoot + "\\" + std::string(kWaterclassTextureFolder), 5, desktop,
                                  progress);
        progress.position(count.taken);
    }
    return FinishTextureCopy(count, appFolder, kWaterTexturesChangedMessage, "DefaultWaterTextures",
                             std::to_string(index), desktop);
}

} // namespace terraintool
