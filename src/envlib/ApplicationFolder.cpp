/*
 * Picks the application folder: a named folder with its trailing separators trimmed, or else the
 * program path up to its last separator.
 */
#include "envlib/ApplicationFolder.h"

namespace envlib {

std::string ApplicationFolderOf(const std::string& programPath, const std::string& namedFolder)
{
    if (!namedFolder.empty())
        return namedFolder.substr(0, namedFolder.find_last_not_of("\\/") + 1);
    const std::size_t cut = programPath.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : programPath.substr(0, cut);
}

} // namespace envlib
