#pragma once

#include "envlib/SceneryLibrary.h"
#include "envlib/Validation.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Desktop;
}

namespace terraintool {

class CCDoc;

// The rules of QvSetup's start-up that need no window: what is checked, what is shown, in what
// words, and in which order. The view lends its dialogs and controls to RunStartupSteps.

// The data portion of the product is installed when its terrain list lies in the application
// folder (named so by the installer; the file system finds it in any letter case).
inline constexpr std::string_view kProductDataFile = "Terrainlist.Xml";
inline constexpr std::string_view kProductDataMissing =
    "It appears that you have not installed the data portion of this product.\n\n"
    "Please install the data portion before running this setup tool.\n\n"
    "Press OK to exit the application.";
bool HasProductData(const std::string& appFolder);

// "<product> (Version <version>)".
std::string MainWindowTitle(const std::string& product, const std::string& version);
// The window title until the start-up sequence has run.
inline constexpr std::string_view kInitialTitle = "Setup Tool";
// The title of message boxes that name none.
inline constexpr std::string_view kApplicationTitle = "QvSetup";

// The four description lines shown once the start-up is through.
const std::array<std::string, 4>& WelcomeLines();

// "Scenery\Qv<region>Water", the area whose Active flag is the product's state as a whole.
std::string WaterAreaFolder(const std::string& region);
// Loads the scenery library from `sceneryCfgPath` and reports the water area's Active flag;
// nothing when the area is not listed (or the file cannot be read).
std::optional<bool> WaterAreaState(envlib::SceneryLibrary& library, const std::string& sceneryCfgPath,
                                   const std::string& region);

// What the start-up shows once the product is known.
struct StartupScreen
{
    std::string splashPicture; // "<application folder>\IMAGES\SPLASH.JPG"
    std::array<std::string, 4> descriptionLines;
    std::string status; // the product's name
    std::string region;
    std::string version;
    std::string title; // of the main window
};

// The window's part in the start-up: its two dialogs and the controls it fills.
struct StartupWindow
{
    // The hidden controls, off while the validation runs and on again after a valid one.
    std::function<void(bool enabled)> setHiddenControlsEnabled;
    // Runs the validation dialog; nothing when the program ended in it.
    std::function<std::optional<envlib::ValidationOutcome>()> runValidation;
    // The developer flag was taken over: the editors' commands follow it.
    std::function<void()> showDeveloperCommands;
    // Fills the feature tree, then shows the screen.
    std::function<void(const StartupScreen&)> showProduct;
    // The status dialog: whether the product as a whole is switched on.
    std::function<void(bool active)> showProductState;
};

// The start-up sequence: the data check and the strict descriptor (either may end the program),
// the validation (whose paths are taken over only when it succeeded; the developer flag always),
// the tree and the welcome screen, then the product's state when its water area is registered.
// True when it ran to its end; false when the program ended on the way.
bool RunStartupSteps(CCDoc& doc, platform::Desktop& desktop, const StartupWindow& window);

// The About box's date line.
inline constexpr std::string_view kSetupToolDate = "Setup Tool Date: 1/21/2016";

} // namespace terraintool
