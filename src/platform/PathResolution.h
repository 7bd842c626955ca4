#pragma once

#include "HostFiles.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// How a Windows-style path becomes a host path, one implementation a system. Internal to platform.

namespace platform {

struct Resolved
{
    std::filesystem::path host;
    std::optional<host::Status> status; // whenever the path exists
};

// The host path of a Windows-style path, and what is there. Components that do not exist are
// appended as given, so the result also names files about to be created.
Resolved resolvePath(std::string_view path);

// What the caches remember a resolved Windows-style path under, or nothing when they cannot: a
// relative path depends on the working folder and is resolved afresh each time.
std::optional<std::string> resolutionKey(std::string_view path);

inline bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

// The folder a host path names an entry of.
inline std::filesystem::path folderOf(const std::filesystem::path& p)
{
    return p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
}

} // namespace platform
