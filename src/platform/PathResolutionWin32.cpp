#include "PathResolution.h"

#include "TextCodec.h"

// Windows-style paths on Windows: the system itself maps drive letters and matches names without
// regard to case, so a path is only converted to the system's text.

namespace platform {

std::optional<std::string> resolutionKey(std::string_view path)
{
    const bool absolute =
        (path.size() >= 2 && path[1] == ':') || (!path.empty() && isSeparator(path.front()));
    if (!absolute)
        return std::nullopt;
    std::string key = foldName(path);
    for (char& c : key)
        if (c == '/')
            c = '\\';
    return key;
}

Resolved resolvePath(std::string_view path)
{
    Resolved r;
    r.host = host::pathOf(toHostText(path));
    r.status = host::status(r.host);
    return r;
}

} // namespace platform
