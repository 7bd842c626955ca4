#include "TempDirTest.h"

#include "platform/Environment.h"
#include "platform/TextWin32.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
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

} // namespace testsupport

namespace testsupport {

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
