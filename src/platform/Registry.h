#pragma once

#include <string>
#include <string_view>

namespace platform {

// A string value below HKEY_CURRENT_USER, e.g. key "Software\Microsoft\Microsoft Games\Flight
// Simulator\10.0" and value "AppPath"; the empty text when the key or value cannot be read.
// Under Wine the hive is the prefix's user.reg.
std::string readCurrentUserValue(std::string_view key, std::string_view valueName);

} // namespace platform
