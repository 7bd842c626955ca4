#pragma once

#include "platform/Desktop.h"

#include <string>
#include <string_view>

namespace envlib {

// The product descriptor (PRODUCT.INI of QvSetup, Product.ini of TbConfig) as read at start-up.
// Fields named after the descriptor's keys hold the values exactly as read.
struct ProductInfo
{
    std::string appFolder;      // the program's folder, no trailing backslash
    std::string descriptorPath; // appFolder + "\PRODUCT.INI" (QvSetup) or "\Product.ini" (TbConfig)

    std::string Path;       // [Settings] simulator root folder
    std::string Registry;   // [Settings] registry key holding AppPath (QvSetup)
    std::string Platform;   // [Product]
    std::string Product;    // [Product] (QvSetup)
    std::string Region;     // [Product] (QvSetup)
    std::string SceneryCfg; // [Settings] SCENERY.CFG below the common application data folder
    std::string FsxCfg;     // [Settings] FSX.CFG below the user's roaming application data folder
    std::string TerrainCfg; // [Settings] folder of TERRAIN.CFG, after ApplyProgramDataPrefix (QvSetup)
    std::string Exe;        // [Settings] file name of the simulator's program (QvSetup)
    std::string Version;    // [Product]

    // TbConfig only.
    std::string platformDisplay; // " " + Platform, shown beside "Platform:"
    std::string ShowMessage;     // [Settings]; empty when the key is missing
};

// The default text that stands for an absent key in QvSetup and in TbConfig.
inline constexpr std::string_view kLenientDefault = "Error";

// QvSetup's strict read of "<appFolder>\PRODUCT.INI". Fills `info` (appFolder, descriptorPath and
// every key that is present). When required keys are missing, shows the list of them with an
// error icon and the application's title, then ends the program with exit code 0 through
// `desktop` and returns -1; returns 0 when all ten keys were read.
int ReadProductInfo(const std::string& appFolder, ProductInfo& info, platform::Desktop& desktop);

// TbConfig's lenient read of "<appFolder>\Product.ini": six keys with the default "Error",
// stored as read (a missing ShowMessage becomes the empty text). Never fails.
void ReadProductInfoLenient(const std::string& appFolder, ProductInfo& info);

// A TerrainCfg value that begins with the word ProgramData has the word replaced by the value of
// the ProgramData environment variable (unset: the empty text); other values stay as they are.
std::string ApplyProgramDataPrefix(const std::string& terrainCfg);

// Writes one key to the descriptor read into `info` (its descriptorPath). True on success.
bool WriteProductSetting(const ProductInfo& info, std::string_view section, std::string_view key,
                         std::string_view value);

// The distribution platform's own descriptor below the simulator root, which TbConfig tells
// not to show the Prepar3D notice again.
std::string PlatformDescriptorPath(const std::string& simulatorRoot);
// Writes ShowMessage=N there. True on success.
bool WriteShowMessageDeclined(const std::string& simulatorRoot);

} // namespace envlib
