#pragma once

#include <string>

namespace platform {

// True when a top-level window of the desktop has exactly this title. On Linux, without a window system
// that can be asked (no X display, or built without X11) the answer is false.
bool topLevelWindowExists(const std::string& title);

} // namespace platform
