#pragma once

#include <string>
#include <string_view>

namespace envlib {

// The application folder: the folder named on the command line, without trailing separators, so
// that one installed program serves any installation; otherwise the folder of the running program,
// its full path cut at the last separator. Empty when neither gives one ("no program path").
std::string ApplicationFolderOf(const std::string& programPath, const std::string& namedFolder = {});

// What both tools say, and then end, when there is no application folder.
inline constexpr std::string_view kNoApplicationPath =
    "Error obtaining application path !\n\nUnexpected results will occur.\nApplication will terminate.\n";
inline constexpr std::string_view kNoApplicationPathTitle = "Severe Error";

} // namespace envlib
