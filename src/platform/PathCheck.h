#pragma once

#include <string_view>

namespace platform {

// The one check every name from a data file or a folder listing passes before it becomes part
// of a path that is read, renamed, deleted, copied or written: a relative path whose components
// are all real names (none empty, "." or ".."), with no drive, no colon, no NUL byte and no
// leading separator. "Scenery\QvEUmain" passes; "", "..\x", "a\..\..\x", "C:\x", "\x", "a\\b", "a\" do not.
// So a name from the product's data always stays below the folder it is joined to.
bool IsContainedPath(std::string_view name);

// The same for a name that must stay one component (a folder below a known one, a part of a file
// name): it passes IsContainedPath and holds no separator.
bool IsContainedName(std::string_view name);

} // namespace platform
