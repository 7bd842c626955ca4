#pragma once

#include "envlib/ProductInfo.h"
#include "envlib/SimPaths.h"
#include "platform/Desktop.h"

#include <string>
#include <string_view>

namespace citytool {

// The rules of TbConfig's start-up that need no window: what is read, when the Prepar3D users
// are told about their platform, in what words. The main dialog runs them from its start-up
// message and then lists the regions.

// The main dialog's caption and the title of message boxes that name none.
inline constexpr std::string_view kDialogCaption = "Tamberlin Scenery Configuration Tool";
inline constexpr std::string_view kApplicationTitle = "TbConfig";
// The About entry of the dialog's window menu.
inline constexpr std::string_view kAboutEntry = "&About TbConfig...";

inline constexpr std::string_view kPrepar3dNotice =
    "By default, this application is configured for optimal results in FSX\n"
    "As you are a Prepar3D user, you may want to consult the Tamberlin\n"
    "User's Guide for hints on how to tweak the system to achieve optimal results for the Prepar3D "
    "platform.\n"
    "\n\nPress 'Yes' to continue showing this message on program startup";

// Whether the notice is due: the platform spells PREPAR3D in any letter case and the user has not
// declined it with exactly "N" (a lower-case n does not count).
bool IsPrepar3dNoticeDue(const envlib::ProductInfo& info);

// The message of a declined notice that could not be recorded, with the file's path.
std::string NoticeNotRecordedMessage(const std::string& simulatorRoot);

// Steps 1 to 3 of the start-up: the descriptor read leniently from the tool's folder, the
// simulator's files located (whatever the outcome: a missing file is found out by the operations
// that need it), and the Prepar3D notice, whose No is written back to the distribution platform's
// descriptor. A write that fails is reported.
void ReadStartupState(const std::string& appFolder, envlib::ProductInfo& info, envlib::SimPaths& paths,
                      platform::Desktop& desktop);

// After the start-up: when the descriptor names a simulator folder that holds no products folder,
// the regions list stays empty, and the user is told which folder was looked for and through which
// prefix. Nothing is said when the descriptor could not be read (its absence speaks for itself) or
// the folder is there.
void ReportMissingProducts(const envlib::ProductInfo& info, platform::Desktop& desktop);

} // namespace citytool
