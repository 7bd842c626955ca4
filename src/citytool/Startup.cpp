/*
 * Loads the product information and simulator paths at start-up, and asks the Prepar3D notice
 * question when it is due. A "No" answer is recorded in the platform descriptor; if that cannot be
 * saved, the user is told. ReportMissingProducts separately warns when the products folder of a
 * known simulator path is missing.
 */
#include "citytool/Startup.h"

#include "citytool/Catalogue.h"
#include "platform/FileSystem.h"
#include "platform/WinePrefix.h"

#include <algorithm>
#include <cctype>

namespace citytool {

bool IsPrepar3dNoticeDue(const envlib::ProductInfo& info)
{
    std::string platform = info.Platform;
    // The platform name is compared case-insensitively, so "Prepar3D" matches. The unsigned char
    // cast keeps toupper defined for non-ASCII bytes.
    std::ranges::transform(platform, platform.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Any ShowMessage value other than "N", including an empty one, keeps the notice due.
    return platform == "PREPAR3D" && info.ShowMessage != "N";
}

std::string NoticeNotRecordedMessage(const std::string& simulatorRoot)
{
    return "Your choice could not be saved in\n\n" + envlib::PlatformDescriptorPath(simulatorRoot) +
           "\n\nThe message will be shown again on the next start.";
}

void ReadStartupState(const std::string& appFolder, envlib::ProductInfo& info, envlib::SimPaths& paths,
                      platform::Desktop& desktop)
{
    envlib::ReadProductInfoLenient(appFolder, info);
    // The order matters: the paths are set up from the freshly read info before the simulator
    // files are located in them.
    envlib::InitSimPaths(paths, info);
    envlib::LocateSimulatorFiles(paths, info.SceneryCfg, info.FsxCfg);

    if (!IsPrepar3dNoticeDue(info))
        return;
    // A "Yes" answer records nothing, so the notice shows again on the next start.
    if (desktop.askYesNo(std::string(kPrepar3dNotice), std::string(platform::kApplicationTitle),
                         platform::Icon::None))
        return;
    if (!envlib::WriteShowMessageDeclined(info.Path))
        desktop.message(NoticeNotRecordedMessage(info.Path), std::string(platform::kApplicationTitle),
                        platform::Icon::Error);
}

void ReportMissingProducts(const envlib::ProductInfo& info, platform::Desktop& desktop)
{
    // The lenient default means no simulator path was read, so there is no folder to check.
    if (info.Path == envlib::kLenientDefault)
        return;
    const std::string folder = ProductsFolder(info.Path);
    if (platform::folderExists(folder))
        return;
    desktop.message("No region can be listed: the folder\n\n" + folder + "\n\nwas not found.\n\n" +
                        platform::lookupDetails(folder),
                    std::string(platform::kApplicationTitle), platform::Icon::Error);
}

} // namespace citytool
