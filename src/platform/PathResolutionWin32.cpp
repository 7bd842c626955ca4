#include "PathResolution.h"

#include "TextCodec.h"

// Windows-style paths on Windows: the system itself maps drive letters and matches names without
// regard to case, so a path is only converted to the system's text.

namespace platform {

namespace {

// One spelling of a path for the caches: '\' for '/', no doubled separators (but a network path's
// leading pair), and no separator at the end unless the path is a root ("C:\", "\").
std::string tidied(std::string_view path)
{
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char c = isSeparator(path[i]) ? '\\' : path[i];
        if (c == '\\' && !out.empty() && out.back() == '\\' && i > 1)
            continue;
        out += c;
    }
    while (out.size() > 1 && out.back() == '\\' && !(out.size() == 3 && out[1] == ':') && out != "\\\\")
        out.pop_back();
    return out;
}

} // namespace

std::optional<std::string> resolutionKey(std::string_view path)
{
    const bool absolute =
        (path.size() >= 2 && path[1] == ':') || (!path.empty() && isSeparator(path.front()));
    if (!absolute)
        return std::nullopt;
    return foldName(tidied(path));
}

Resolved resolvePath(std::string_view path)
{
    Resolved r;
    r.host = host::pathOf(toHostText(tidied(path)));
    r.status = host::status(r.host);
    return r;
}

} // namespace platform
