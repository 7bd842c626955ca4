#pragma once

#include "envlib/Progress.h"

#include <array>
#include <string>
#include <string_view>

namespace platform {
class Desktop;
}

namespace terraintool {

// The four tints of the product's ocean water textures: the folder below the product data folder
// that holds each one's files. The index is what DefaultWaterTextures of PRODUCT.INI records.
inline constexpr std::array<std::string_view, 4> kWaterTintFolders = {
    "BGL\\BGL1",
    "BGL\\BGL2",
    "BGL\\BGL3",
    "BGL\\BGL4",
};
// The tint's folder; an index outside the table takes the last one.
std::string_view WaterTintFolder(int index);

// The index recorded in the product data folder's PRODUCT.INI: 0 when none is, otherwise the
// leading decimal number of the value (0 when it has none).
int ReadWaterTint(const std::string& appFolder);

inline constexpr std::string_view kWaterTexturesChangedMessage = "Water textures have been changed !";
// Where the tints' files go, below the simulator folder.
inline constexpr std::string_view kWaterclassTextureFolder = "SCENERY\\ZoVe\\SCENERY";

// The "Modify" button: copies the tint's files over the water-class texture folder under the wait
// cursor (bar range 1..35, every fifth file), says so, and records the index. Returns 0, or -1
// when a file could not be copied or the index could not be recorded (see FinishTextureCopy).
int ChangeWaterTint(const std::string& appFolder, const std::string& simulatorRoot, int index,
                    platform::Desktop& desktop, const envlib::Progress& progress);

inline constexpr std::string_view kWaterTintHelpTitle = "Water Texture Coloring";
inline constexpr std::string_view kWaterTintHelp =
    "Quenvale gives you the ability to change the ocean water coloring/tint.\n\n"
    "This effect will mostly be seen in the warmer ocean water currents.  FSX normally\n"
    "presents this entire area in very bright, blue tropical colors.  The Quenvale\n"
    "textures will give you a darker water color.  Plus, you have the option of adding a \n"
    "muddy tint, a greenish tint from algae/plankton or a normal blue/green tint. \n\n"
    "True tropical areas will retain the default tropical textures.\n";

// The menu command's refusal while the water-class feature is off.
inline constexpr std::string_view kWaterclassInactiveMessage =
    "You must first activate (turn on) the Quenvale waterclass feature\nto continue on with this process !\n";
// The water-class feature the tint command asks about.
inline constexpr std::string_view kWaterclassFolder = "ZOVE";
inline constexpr std::string_view kWaterclassPrefix = "WC";

} // namespace terraintool
