/*
 * Sets or unsets an environment variable for one scope, then restores its earlier value, or its
 * absence, when the scope ends. On this platform the current-user values need no setup, and file
 * times are set directly.
 */
#include "TempDirTest.h"

#include <cstdlib>

namespace testsupport {

ScopedEnv::ScopedEnv(const char* name, const char* value) : m_name(name)
{
    const char* old = std::getenv(name);
    m_hadOld = old != nullptr;
    if (old)
        m_old = old;
    // A null value unsets the variable, so that a test can run with the variable absent.
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (m_hadOld)
        ::setenv(m_name.c_str(), m_old.c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}

// Wine reads HKEY_CURRENT_USER from the prefix's user.reg, which the installation brings.
ScopedCurrentUser::ScopedCurrentUser(const std::vector<CurrentUserValue>& /*values*/) {}

ScopedCurrentUser::~ScopedCurrentUser() = default;

} // namespace testsupport

namespace testsupport {

bool hostNamesAreAnyBytes()
{
    return true;
}

void setModifiedTime(const std::filesystem::path& path, std::filesystem::file_time_type when)
{
    std::filesystem::last_write_time(path, when);
}

} // namespace testsupport
