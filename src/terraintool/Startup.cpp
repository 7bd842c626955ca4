#include "terraintool/Startup.h"

#include "platform/FileSystem.h"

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

} // namespace terraintool
