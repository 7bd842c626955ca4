#include "terraintool/Startup.h"

#include "envlib/ProductInfo.h"
#include "platform/Desktop.h"
#include "platform/FileSystem.h"
#include "terraintool/CCDoc.h"

namespace terraintool {

bool HasProductData(const std::string& appFolder)
{
    return platform::fileExists(appFolder + "\\" + std::string(kProductDataFile));
}

std::string MainWindowTitle(const std::string& product, const std::string& version)
{
    return product + " (Version " + version + ")";
}

const std::array<std::string, 4>& WelcomeLines()
{
    static const std::array<std::string, 4> lines = {
        "Welcome to the Quenvale setup tool.   The Quenvale setup tool provides a graphical interface and "
        "interactive help text to help",
        "you get the most out of your Quenvale X experience.   To review the list of individual Quenvale "
        "features, use the ",
        "\"Feature Tree\" portion of the interface.    Please consult your Quenvale User's Guide for more "
        "information on using some of the more\n",
        "advanced configuration features of this setup tool..",
    };
    return lines;
}

std::string WaterAreaFolder(const std::string& region)
{
    return "Scenery\\Qv" + region + "Water";
}

std::optional<bool> WaterAreaState(envlib::SceneryLibrary& library, const std::string& sceneryCfgPath,
                                   const std::string& region)
{
    library.LoadSceneryLibrary(sceneryCfgPath);
    const std::optional<envlib::SceneryLibrary::Found> area = library.FindArea(WaterAreaFolder(region));
    if (!area)
        return std::nullopt;
    return area->active;
}

bool RunStartupSteps(CCDoc& doc, platform::Desktop& desktop, const StartupWindow& window)
{
    // Without the product's data there is nothing to configure, and the descriptor is not read.
    const std::string& appFolder = doc.appFolder();
    if (!HasProductData(appFolder)) {
        desktop.message(std::string(kProductDataMissing), std::string(platform::kApplicationTitle),
                        platform::Icon::Error);
        desktop.exitProgram(0);
        return false;
    }
    // The descriptor, strictly: a missing key ends the program.
    if (envlib::ReadProductInfo(appFolder, doc.info, desktop) != 0)
        return false;
    envlib::InitSimPaths(doc.paths, doc.info);

    // The window is drawn before the validation dialog covers it.
    window.setHiddenControlsEnabled(false);
    desktop.pause(100);

    // The validation locates the simulator's files, registers what is missing and loads the lists.
    const std::optional<envlib::ValidationOutcome> outcome = window.runValidation();
    if (!outcome || outcome->programEnded)
        return false;
    // A failed validation leaves the paths of the run before (empty on the first).
    if (outcome->valid) {
        doc.paths.fsxCfgPath = outcome->paths.fsxCfgPath;
        doc.paths.sceneryCfgPath = outcome->paths.sceneryCfgPath;
        window.setHiddenControlsEnabled(true);
    }
    doc.developer = outcome->developer;
    window.showDeveloperCommands();

    window.showProduct(StartupScreen{appFolder + "\\IMAGES\\SPLASH.JPG", WelcomeLines(), doc.info.Product,
                                     doc.info.Region, doc.info.Version,
                                     MainWindowTitle(doc.info.Product, doc.info.Version)});

    if (const std::optional<bool> active =
            WaterAreaState(doc.library, doc.paths.sceneryCfgPath, doc.info.Region))
        window.showProductState(*active);
    return true;
}

} // namespace terraintool
