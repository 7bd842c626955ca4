#include "Environment.h"

#include "TextCodec.h"

#include <cstdlib>

namespace platform {

std::string environmentVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? fromHostText(value) : std::string();
}

} // namespace platform
