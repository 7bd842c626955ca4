#pragma once

#include "envlib/SceneryLibrary.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace terraintool {

// The rules of QvSetup's start-up that need no window: what is checked, what is shown, in what
// words. The view runs them in order and puts their results into its controls.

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

// The About box's date line.
inline constexpr std::string_view kSetupToolDate = "Setup Tool Date: 1/21/2016";

} // namespace terraintool
