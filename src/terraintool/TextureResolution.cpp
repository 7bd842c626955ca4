/*
 * Keeps the texture resolution choice between runs in PRODUCT.INI and swaps texture sets by
 * copying files. ChangeTextureResolution picks a set from kTextureResolutions, copies its folder
 * over the simulator's texture folder with CopyTextureFolder, and hands the counts to
 * FinishTextureCopy. FinishTextureCopy either reports failures and records nothing, or lets
 * AnnounceAndRecordChoice show the message and write DefaultTextureRes. ReadTextureResolution
 * turns the recorded value back into an index through TextureResolutionIndex.
 */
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
    // "undefined" is the default ReadTextureResolution passes, so a missing key maps to index 0,
    // the high set.
    if (value == "1024" || value == "undefined")
        return 0;
    if (value == "512")
        return 1;
    // Every other value lands on 2, for example "256", but also "2048" or an empty string.
    return 2;
}

int ReadTextureResolution(const std::string& appFolder)
{
    return TextureResolutionIndex(platform::readProfileString(ProductIniPath(appFolder), "Settings",
                                                              "DefaultTextureRes", "undefined", 79));
}

TextureCopyCount CopyTextureFolder(const std::string& sourceFolder, const std::string& targetFolder,
                                   int every, platform::Desktop& desktop, const envlib::Progress& progress)
{
    TextureCopyCount count;
    // The counter is the count's own field, so the returned taken number is the same number the
    // bar shows.
    int& counter = count.taken;
    for (const std::string& name : platform::findFiles(sourceFolder + "\\*.*")) {
        // "." and "..", and the temporaries a killed copy into this folder may have left.
        if (name.empty() || name.front() == '.')
            continue;
        // On the host a listed name may hold a backslash, which would lead the copy elsewhere.
        if (!platform::IsContainedName(name))
            continue;
        ++counter;
        // With every = 10, the bar moves before files 10, 20, 30 and so on; a folder of 9 files
        // never moves it.
        if (counter % every == 0) {
            progress.position(counter);
            desktop.pause(10);
        }
        // A failed copy only raises the failed count; the loop goes on, so later files are still
        // replaced.
        if (envlib::CopyTextureFile(sourceFolder + "\\" + name, targetFolder + "\\" + name, desktop) != 0)
            ++count.failed;
    }
    return count;
}

int ChangeTextureResolution(const std::string& appFolder, const std::string& simulatorRoot, int index,
                            platform::Desktop& desktop, const envlib::Progress& progress)
{
    // An index outside 0..2 falls back to the last set: for example, index 5 or -1 gives
    // "TEXTURE\LOW" with value "256".
    const TextureSet& chosen = kTextureResolutions.at(
        index >= 0 && index < static_cast<int>(kTextureResolutions.size()) ? static_cast<std::size_t>(index)
                                                                           : kTextureResolutions.size() - 1);
    TextureCopyCount count;
    {
        // The wait cursor lasts only for this block, so it is gone before FinishTextureCopy shows
        // its message boxes.
        const auto busy = desktop.busy();
        progress.range(1, 90);
        count = CopyTextureFolder(appFolder + "\\" + std::string(chosen.folder),
                                  simulatorRoot + "\\SCENERY\\WORLD\\TEXTURE", 10, desktop, progress);
        // The bar ends at 90 whatever the file count, including an empty folder.
        progress.position(90);
    }
    return FinishTextureCopy(count, appFolder, kTexturesUpdatedMessage, "DefaultTextureRes", chosen.value,
                             desktop);
}

std::string TexturesNotReplacedMessage(int failed)
{
    // For example, 1 gives "1 file could not be replaced..." and 3 gives "3 files...".
    return std::to_string(failed) + (failed == 1 ? " file" : " files") +
           " could not be replaced.\n\nThe change is not complete and has not been recorded; the previous "
           "choice is kept.";
}

int FinishTextureCopy(const TextureCopyCount& count, const std::string& appFolder, std::string_view message,
                      std::string_view key, std::string_view value, platform::Desktop& desktop)
{
    // Half the files of the new choice are not the choice: nothing says so, and nothing records it.
    if (count.failed > 0) {
        desktop.message(TexturesNotReplacedMessage(count.failed), "Warning", platform::Icon::Error);
        return -1;
    }
    return AnnounceAndRecordChoice(appFolder, message, key, value, desktop);
}

int AnnounceAndRecordChoice(const std::string& appFolder, std::string_view message, std::string_view key,
                            std::string_view value, platform::Desktop& desktop)
{
    // The announcement comes before the write, so a failed write is reported in a second message
    // after the success message.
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
