#include "TempDirTest.h"

#include "platform/Environment.h"
#include "platform/TextWin32.h"

#include <cstdlib>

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
