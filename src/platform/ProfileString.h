#pragma once

#include <string>
#include <string_view>

namespace platform {

// GetPrivateProfileStringA: the value of `key` in `section` of the INI-style file at `path`
// (Windows-style), or `defaultValue` when the file, section or key is absent; cut to
// bufferSize - 1 bytes. Section and key match without regard to ASCII case; the first
// matching section and within it the first matching key win.
std::string readProfileString(std::string_view path, std::string_view section, std::string_view key,
                              std::string_view defaultValue, std::size_t bufferSize);

// WritePrivateProfileStringA: sets one key, keeping every other byte of the file. Creates the
// file, the section or the key as needed. Atomic. False when the write was refused or failed.
bool writeProfileString(std::string_view path, std::string_view section, std::string_view key,
                        std::string_view value);

} // namespace platform
