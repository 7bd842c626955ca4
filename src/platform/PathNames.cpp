#include "FileSystem.h"

#include "PathResolution.h"
#include "TextCodec.h"

#include <algorithm>

// Windows-style names and paths as text: no file system involved.

namespace platform {

bool matchesWildcard(std::string_view name, std::string_view pattern)
{
    if (pattern == "*.*" || pattern == "*")
        return true;
    // Iterative glob with backtracking to the last '*'.
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    auto same = [](char a, char b) {
        return foldUpper(static_cast<unsigned char>(a)) == foldUpper(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        // A '*' is always a wildcard, also where the name holds a '*' of its own.
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    if (p == pattern.size())
        return true;
    // As on Windows, "name.*" also matches a name without an extension.
    return pattern.substr(p) == ".*" && name.find('.') == std::string_view::npos;
}

std::string parentFolder(std::string_view path)
{
    const auto cut = std::find_if(path.rbegin(), path.rend(), isSeparator);
    if (cut == path.rend())
        return {};
    return std::string(path.substr(0, static_cast<std::size_t>(path.rend() - cut) - 1));
}

std::string fileName(std::string_view path)
{
    const auto cut = std::find_if(path.rbegin(), path.rend(), isSeparator);
    return std::string(path.substr(static_cast<std::size_t>(path.rend() - cut)));
}

} // namespace platform
