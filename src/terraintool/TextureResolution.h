#pragma once

#include "envlib/Progress.h"

#include <array>
#include <string>
#include <string_view>

namespace platform {
class Desktop;
}

namespace terraintool {

// One of the three resolutions the product's textures ship in: the folder below the application
// folder that holds them, and the value DefaultTextureRes of PRODUCT.INI records for it.
struct TextureSet
{
    std::string_view folder;
    std::string_view value;
};
inline constexpr std::array<TextureSet, 3> kTextureResolutions = {{
    {"TEXTURE\\HIGH", "1024"},
    {"TEXTURE\\MED", "512"},
    {"TEXTURE\\LOW", "256"},
}};

// "<appFolder>\PRODUCT.INI", where the choices of the texture dialogs are kept between runs.
std::string ProductIniPath(const std::string& appFolder);

// The resolution index a DefaultTextureRes value stands for: "1024" or the key missing 0, "512" 1,
// anything else 2.
int TextureResolutionIndex(std::string_view value);
// The index recorded in the application folder's PRODUCT.INI.
int ReadTextureResolution(const std::string& appFolder);

// Copies every file of `sourceFolder` over the same-named file of `targetFolder` with
// CopyTextureFile, in the order the folder lists them; names beginning with a point are skipped,
// and so is a name that would not stay one component of the target path. Before the copy of the
// n-th file (n from 1) whose n is a multiple of `every`, the bar moves to n and the copy pauses
// 10 ms. A file that cannot be copied is reported and the next one follows.
struct TextureCopyCount
{
    int taken = 0;  // files listed and tried
    int failed = 0; // of those, the ones that could not be copied
};
TextureCopyCount CopyTextureFolder(const std::string& sourceFolder, const std::string& targetFolder,
                                   int every, platform::Desktop& desktop, const envlib::Progress& progress);

inline constexpr std::string_view kTexturesUpdatedMessage =
    "Textures have been updated with new resolution versions !";
inline constexpr std::string_view kInfoTitle = "Info";

// The "Modify" button: copies the chosen resolution's files over the simulator's
// "SCENERY\WORLD\TEXTURE" folder under the wait cursor (bar range 1..90, every tenth file),
// says so, and records the choice in PRODUCT.INI. Returns 0, or -1 when a file could not be
// copied or the choice could not be recorded (either is reported; see FinishTextureCopy).
int ChangeTextureResolution(const std::string& appFolder, const std::string& simulatorRoot, int index,
                            platform::Desktop& desktop, const envlib::Progress& progress);

// Reports that a choice of the texture dialogs could not be written to PRODUCT.INI.
void ReportSettingNotSaved(platform::Desktop& desktop, const std::string& descriptorPath);

// The end of a texture dialog's "Modify", once the files are copied: says `message`, then records
// `value` under `key` of [Settings] in the application folder's PRODUCT.INI. Returns 0, or -1 when
// it could not be recorded (which is reported).
int AnnounceAndRecordChoice(const std::string& appFolder, std::string_view message, std::string_view key,
                            std::string_view value, platform::Desktop& desktop);
// The same after a copy: when any file could not be copied, says how many instead, records nothing
// (the old choice stays) and returns -1.
int FinishTextureCopy(const TextureCopyCount& count, const std::string& appFolder, std::string_view message,
                      std::string_view key, std::string_view value, platform::Desktop& desktop);
// "%d file(s) could not be replaced..." with the number.
std::string TexturesNotReplacedMessage(int failed);

inline constexpr std::string_view kTextureResolutionHelpTitle = "Texture Set Resolution";
// The help text, its pieces joined as they are (the first sentence runs into the second).
inline constexpr std::string_view kTextureResolutionHelp =
    "Quenvale comes preset with very high, 1 meter, resolution textures for all it's features."
    "However, we have provided alternate texture sets at 2 and 5 meter resolutions also.\n\n"
    "You may be interested in switching to one of the lower-resolution texture sets for the folllowing "
    "reasons:\n\n"
    "(1) You have switched to a lower texture resolution setting in FSX for performance reasons.  The lower\n"
    "    resolution Quenvale textures will look better with lower resolution texture settings in FSX.\n\n"
    "(2) You are having performance-related problems.  Switching to a lower resolution texture set may "
    "help.\n"
    "    Since performance problems can result in blurry textures anyway, switching to a lower resolution "
    "texture\n"
    "    set can only benefit you until the system hardware and/or drivers can be upgraded.\n";

} // namespace terraintool
