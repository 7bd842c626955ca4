#pragma once

#include <string>

namespace platform {

// The value of an environment variable as 8-bit text; an unset variable is the empty text.
std::string environmentVariable(const char* name);

} // namespace platform
