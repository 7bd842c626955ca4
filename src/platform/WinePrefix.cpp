#include "WinePrefix.h"

#include "FileSystem.h"

#include <cstdlib>
#include <mutex>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Owned by the one live ProductFolderScope; read on every drive-letter path.
std::mutex s_mutex;
std::optional<fs::path> s_productPrefix;
std::optional<fs::path> s_override;

bool isFolder(const fs::path& p)
{
    std::error_code ec;
    return fs::is_directory(p, ec);
}

} // namespace

fs::path winePrefix()
{
    {
        const std::lock_guard lock(s_mutex);
        if (s_override)
            return *s_override;
    }
    const char* variable = std::getenv("WINEPREFIX");
    if (variable && *variable)
        return fs::path(variable);
    {
        const std::lock_guard lock(s_mutex);
        if (s_productPrefix)
            return *s_productPrefix;
    }
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : "") / ".wine";
}

std::optional<fs::path> prefixContaining(const fs::path& hostFolder)
{
    std::error_code ec;
    fs::path folder = fs::canonical(hostFolder, ec);
    if (ec)
        folder = fs::absolute(hostFolder, ec).lexically_normal();
    for (;;) {
        if (isFolder(folder / "drive_c") && isFolder(folder / "dosdevices"))
            return folder;
        if (!folder.has_relative_path())
            return std::nullopt;
        folder = folder.parent_path();
    }
}

ProductFolderScope::ProductFolderScope(std::string_view productFolder)
{
    // A folder named by drive letter resolves through the prefix in force without this scope's.
    {
        const std::lock_guard lock(s_mutex);
        s_productPrefix.reset();
    }
    std::optional<fs::path> prefix = prefixContaining(toHostPath(productFolder));
    const std::lock_guard lock(s_mutex);
    s_productPrefix = std::move(prefix);
}

ProductFolderScope::~ProductFolderScope()
{
    const std::lock_guard lock(s_mutex);
    s_productPrefix.reset();
}

PrefixOverride::PrefixOverride(fs::path prefix)
{
    const std::lock_guard lock(s_mutex);
    m_previous = std::exchange(s_override, std::move(prefix));
}

PrefixOverride::~PrefixOverride()
{
    const std::lock_guard lock(s_mutex);
    s_override = std::move(m_previous);
}

} // namespace platform
