/*
 * Reads a product descriptor into ProductInfo through a table that gives the section, the key and
 * a member pointer for each key. The strict read collects every missing key into one message and
 * ends the program, while the lenient read fills in defaults. The file also writes single keys
 * back to the descriptor or to the platform's own descriptor.
 */
#include "envlib/ProductInfo.h"

#include "envlib/TextHelpers.h"
#include "platform/Environment.h"
#include "platform/ProfileString.h"

namespace envlib {

namespace {

constexpr std::size_t kStrictBuffer = 511;
constexpr std::size_t kLenientBuffer = 499;
constexpr std::string_view kProgramData = "ProgramData";

// field points to the ProductInfo member that receives the key's value.
struct KeySpec
{
    const char* section;
    const char* key;
    std::string ProductInfo::*field;
};

// The order matters: missing keys are listed in this order.
constexpr KeySpec kStrictKeys[] = {
    {"Settings", "Path", &ProductInfo::Path},        {"Settings", "Registry", &ProductInfo::Registry},
    {"Product", "Platform", &ProductInfo::Platform}, {"Product", "Product", &ProductInfo::Product},
    {"Product", "Region", &ProductInfo::Region},     {"Settings", "SceneryCfg", &ProductInfo::SceneryCfg},
    {"Settings", "FsxCfg", &ProductInfo::FsxCfg},    {"Settings", "TerrainCfg", &ProductInfo::TerrainCfg},
    {"Settings", "Exe", &ProductInfo::Exe},          {"Product", "Version", &ProductInfo::Version},
};

// The lenient read touches only these six members; the others keep what they held.
constexpr KeySpec kLenientKeys[] = {
    {"Settings", "Path", &ProductInfo::Path},      {"Settings", "SceneryCfg", &ProductInfo::SceneryCfg},
    {"Settings", "FsxCfg", &ProductInfo::FsxCfg},  {"Product", "Platform", &ProductInfo::Platform},
    {"Product", "Version", &ProductInfo::Version}, {"Settings", "ShowMessage", &ProductInfo::ShowMessage},
};

} // namespace

int ReadProductInfo(const std::string& appFolder, ProductInfo& info, platform::Desktop& desktop)
{
    info.appFolder = appFolder;
    info.descriptorPath = appFolder + "\\PRODUCT.INI";

    std::string errors;
    for (const KeySpec& spec : kStrictKeys) {
        std::string value = platform::readProfileString(info.descriptorPath, spec.section, spec.key,
                                                        kUndefined, kStrictBuffer);
        // Every key is read even after one is missing, so the message lists all the missing keys.
        // With Registry and Exe missing, it has two lines, Registry first.
        if (value != kUndefined) {
            info.*spec.field = std::move(value);
            // The prefix is resolved as the value is stored, so callers only ever see the resolved
            // TerrainCfg.
            if (spec.field == &ProductInfo::TerrainCfg)
                info.TerrainCfg = ApplyProgramDataPrefix(info.TerrainCfg);
        } else {
            errors += "Expected '";
            errors += spec.key;
            errors += "' entry not defined in PRODUCT.INI\n";
        }
    }
    // When all ten keys are present, the function returns 0 without touching desktop.
    if (errors.empty())
        return 0;

    desktop.message("Severe Error(s) Found Below:\n\n" + errors +
                        "\nYour product installation may have been unsuccessful\nExiting Application",
                    std::string(platform::kApplicationTitle), platform::Icon::Error);
    desktop.exitProgram(0);
    return -1;
}

void ReadProductInfoLenient(const std::string& appFolder, ProductInfo& info)
{
    info.appFolder = appFolder;
    info.descriptorPath = appFolder + "\\Product.ini";
    for (const KeySpec& spec : kLenientKeys) {
        info.*spec.field = platform::readProfileString(info.descriptorPath, spec.section, spec.key,
                                                       kLenientDefault, kLenientBuffer);
    }
    // A key that is absent, or one literally set to "Error", leaves ShowMessage empty.
    if (info.ShowMessage == kLenientDefault)
        info.ShowMessage.clear();
    // A missing Platform shows as " Error".
    info.platformDisplay = " " + info.Platform;
}

std::string ApplyProgramDataPrefix(const std::string& terrainCfg)
{
    // The installer writes the folder as "ProgramData\<rest>", to be resolved on this machine.
    // Only a leading word is such a placeholder: a full path that passes through the data
    // folder ("C:\ProgramData\...") is already complete.
    if (!terrainCfg.starts_with(kProgramData))
        return terrainCfg;
    // With ProgramData set to C:\ProgramData, "ProgramData\Terrain" becomes
    // "C:\ProgramData\Terrain".
    return platform::environmentVariable("ProgramData") + terrainCfg.substr(kProgramData.size());
}

bool WriteProductSetting(const ProductInfo& info, std::string_view section, std::string_view key,
                         std::string_view value)
{
    return platform::writeProfileString(info.descriptorPath, section, key, value);
}

std::string PlatformDescriptorPath(const std::string& simulatorRoot)
{
    // This is a fixed path below the root, independent of the descriptor read into ProductInfo.
    return simulatorRoot + "\\Pellucid Software\\Tamberlin\\PRODUCT.INI";
}

bool WriteShowMessageDeclined(const std::string& simulatorRoot)
{
    return platform::writeProfileString(PlatformDescriptorPath(simulatorRoot), "Settings", "ShowMessage",
                                        "N");
}

} // namespace envlib
