#include "TempDirTest.h"

#include "platform/Environment.h"
#include "platform/TextWin32.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include <windows.h>

namespace testsupport {

// Windows keeps no empty variable: setting one to the empty text unsets it.
ScopedEnv::ScopedEnv(const char* name, const char* value) : m_name(name)
{
    const wchar_t* old = ::_wgetenv(platform::wideFromHost(name).c_str());
    m_hadOld = old != nullptr;
    if (old)
        m_old = platform::hostFromWide(old);
    platform::setEnvironmentVariable(name, value ? value : "");
}

ScopedEnv::~ScopedEnv()
{
    platform::setEnvironmentVariable(m_name.c_str(), m_hadOld ? m_old : std::string());
}

// Tests run side by side, one process each: a key of the process's own, named by its id, is
// theirs alone, and volatile, so a test that dies leaves nothing behind past the session.
ScopedCurrentUser::ScopedCurrentUser(const std::vector<CurrentUserValue>& values)
    : m_key("Software\\Quenvale tests\\" + std::to_string(::GetCurrentProcessId()))
{
    HKEY own = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, platform::toWideText(m_key).c_str(), 0, nullptr,
                          REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &own, nullptr) != ERROR_SUCCESS) {
        ADD_FAILURE() << "cannot create HKEY_CURRENT_USER\\" << m_key;
        return;
    }
    for (const auto& v : values) {
        HKEY key = nullptr;
        const std::wstring text = platform::toWideText(v.value);
        const bool written =
            ::RegCreateKeyExW(own, platform::toWideText(v.key).c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                              KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS &&
            ::RegSetValueExW(key, platform::toWideText(v.name).c_str(), 0, REG_SZ,
                             reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
        if (key)
            ::RegCloseKey(key);
        EXPECT_TRUE(written) << "cannot set " << v.key << "\\" << v.name;
    }
    // The override holds a handle of its own.
    EXPECT_EQ(::RegOverridePredefKey(HKEY_CURRENT_USER, own), ERROR_SUCCESS);
    ::RegCloseKey(own);
}

ScopedCurrentUser::~ScopedCurrentUser()
{
    ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, platform::toWideText(m_key).c_str());
}

} // namespace testsupport

namespace testsupport {

bool hostNamesAreAnyBytes()
{
    return false;
}

void setModifiedTime(const std::filesystem::path& path, std::filesystem::file_time_type when)
{
    // Backup semantics opens a folder as well as a file.
    const HANDLE file = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::filesystem::filesystem_error("cannot open to set its time", path, std::error_code());
    // FILETIME counts 100 ns since 1601.
    constexpr std::int64_t kEpochDifference = 116444736000000000LL;
    const auto sinceUnixEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::file_clock::to_sys(when).time_since_epoch());
    const auto ticks = static_cast<std::uint64_t>(sinceUnixEpoch.count() / 100 + kEpochDifference);
    FILETIME time{static_cast<DWORD>(ticks & 0xffffffffu), static_cast<DWORD>(ticks >> 32)};
    const bool ok = ::SetFileTime(file, nullptr, nullptr, &time) != 0;
    ::CloseHandle(file);
    if (!ok)
        throw std::filesystem::filesystem_error("cannot set its time", path, std::error_code());
}

} // namespace testsupport
