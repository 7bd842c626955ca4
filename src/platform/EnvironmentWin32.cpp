#include "Environment.h"

#include "TextWin32.h"

#include <cstdlib>

#include <windows.h>

namespace platform {

std::string environmentVariable(const char* name)
{
    const std::wstring wideName = toWideText(name);
    std::wstring value(256, L'\0');
    for (;;) {
        ::SetLastError(ERROR_SUCCESS);
        const DWORD length =
            ::GetEnvironmentVariableW(wideName.c_str(), value.data(), static_cast<DWORD>(value.size()));
        if (length == 0)
            return {}; // unset, or set to the empty text
        if (length < value.size()) {
            value.resize(length);
            return fromWideText(value);
        }
        value.assign(length, L'\0'); // too small: `length` counts the terminating NUL
    }
}

bool setEnvironmentVariable(const char* name, const std::string& value)
{
    // Host text, as the file system's paths spell it.
    const std::wstring wideName = wideFromHost(name);
    const std::wstring wideValue = wideFromHost(value);
    if (!::SetEnvironmentVariableW(wideName.c_str(), value.empty() ? nullptr : wideValue.c_str()))
        return false;
    // The C runtime keeps a copy of its own, which getenv and the programs it starts read.
    return ::_wputenv_s(wideName.c_str(), wideValue.c_str()) == 0;
}

} // namespace platform
