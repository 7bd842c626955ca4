#include "platform/PathCheck.h"

namespace platform {

bool IsContainedPath(std::string_view name)
{
    // The system ends a name at a NUL byte, so "..\0x" would reach the folder above.
    if (name.empty() || name.find_first_of(std::string_view(":\0", 2)) != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(name.find_first_of("\\/", start), name.size());
        const std::string_view component = name.substr(start, end - start);
        if (component.empty() || component == "." || component == "..")
            return false;
        if (end == name.size())
            return true;
        start = end + 1;
    }
}

bool IsContainedName(std::string_view name)
{
    return IsContainedPath(name) && name.find_first_of("\\/") == std::string_view::npos;
}

} // namespace platform
