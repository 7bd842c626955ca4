#include "terraintool/TextureResolution.h"

#include "envlib/FileCopy.h"
#include "platform/Desktop.h"
#include "platform/FileSystem.h"
#include "platform/PathCheck.h"
#include "platform/ProfileString.h"

namespace terraintool {

std::string ProductIniPath(const std::string& appFolder)
{
    return appFolder + "\\PRODUCT.INI";
}

int TextureResolutionIndex(std::string_view value)
{
    if (value == "1024" || value == "undefined")
        return 0;
    if (value == "512")
        return 1;
    return 2;
}

int ReadTextureResolution(const std::string& appFolder)
{
    return TextureResolutionIndex(platform::readProfileString(ProductIniPath(appFolder), "Settings",
                                                              "DefaultTextureRes", "undefined", 79));
}

int CopyTextureFolder(const std::string& sourceFolder, const std::string& targetFolder, int every,
                      platform::Desktop& desktop, const envlib::Progress& progress)
{
    int counter = 0;
    for (const std::string& name : platform::findFiles(sourceFolder + "\\*.*")) {
        // "." and "..", and the temporaries a killed copy into this folder may have left.
        if (name.empty() || name.front() == '.')
            continue;
        // On the host a listed name may hold a backslash, which would lead the copy elsewhere.
        if (!platform::IsContainedName(name))
            continue;
        ++counter;
        if (counter % every == 0) {
            progress.position(counter);
            desktop.pause(10);
        }
        envlib::CopyTextureFile(sourceFolder + "\\" + name, targetFolder + "\\" + name, desktop);
    }
    return counter;
}

int ChangeTextureResolution(const std::string& appFolder, const std::string& simulatorRoot, int index,
                            platform::Desktop& desktop, const envlib::Progress& progress)
{
    const TextureResolution& chosen = kTextureResolutions.at(
        index >= 0 && index < static_cast<int>(kTextureResolutions.size()) ? static_cast<std::size_t>(index)
                                                                           : kTextureResolutions.size() - 1);
    {
        const auto busy = desktop.busy();
        progress.range(1, 90);
        CopyTextureFolder(appFolder + "\\" + std::string(chosen.folder),
                          simulatorRoot + "\\SCENERY\\WORLD\\TEXTURE", 10, desktop, progress);
        progress.position(90);
    }
    return AnnounceAndRecordChoice(appFolder, kTexturesUpdatedMessage, "DefaultTextureRes", chosen.value,
                                   desktop);
}

int AnnounceAndRecordChoice(const std::string& appFolder, std::string_view message, std::string_view key,
                            std::string_view value, platform::Desktop& desktop)
{
    desktop.message(std::string(message), std::string(kInfoTitle), platform::Icon::Exclamation);
    const std::string descriptor = ProductIniPath(appFolder);
    if (!platform::writeProfileString(descriptor, "Settings", key, value)) {
        ReportSettingNotSaved(desktop, descriptor);
        return -1;
    }
    return 0;
}

void ReportSettingNotSaved(platform::Desktop& desktop, const std::string& descriptorPath)
{
    desktop.message("Your choice could not be saved in\n\n" + descriptorPath +
                        "\n\nThe tool will show the previous choice the next time.",
                    "Warning", platform::Icon::Error);
}

} // namespace terraintool
