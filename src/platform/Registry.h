#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// On Linux the registry is Wine's: a pair of text files in the prefix, user.reg holding
// HKEY_CURRENT_USER, system.reg HKEY_LOCAL_MACHINE. They are only ever read here; Wine rewrites
// them whole from its own copy in memory, so a write of ours would be lost or would race it.
// On Windows the system's own registry is read.
enum class RegistryHive
{
    CurrentUser,
    LocalMachine,
};

// A string value: REG_SZ, or REG_EXPAND_SZ (`expandable`) with its %NAME% references as stored.
struct RegistryString
{
    std::string text; // Windows-1252
    bool expandable = false;
};

// The string value `valueName` of `key` (e.g. "Software\Microsoft\Windows\CurrentVersion") in the
// prefix's hive. Key and value names are matched without regard to case, and a key that Wine
// keeps as a link (CurrentControlSet) is followed. Nothing when the key or value is missing, is not
// a string, or holds a character Windows-1252 cannot hold: a path spelled with a stand-in
// character would name another file.
std::optional<RegistryString> readRegistryString(RegistryHive hive, std::string_view key,
                                                 std::string_view valueName);

// A string value below HKEY_CURRENT_USER, e.g. key "Software\Microsoft\Microsoft Games\Flight
// Simulator\10.0" and value "AppPath", exactly as stored; the empty text when it cannot be read.
std::string readCurrentUserValue(std::string_view key, std::string_view valueName);

} // namespace platform
