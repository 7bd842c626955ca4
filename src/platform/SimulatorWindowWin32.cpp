#include "platform/SimulatorWindow.h"

#include "TextWin32.h"

#include <windows.h>

namespace platform {

bool topLevelWindowExists(const std::string& title)
{
    return ::FindWindowW(nullptr, toWideText(title).c_str()) != nullptr;
}

} // namespace platform
