#include "PathResolution.h"

#include "CacheStore.h"
#include "TextCodec.h"
#include "WinePrefix.h"

#include <vector>

// Windows-style paths on a file system that tells letter cases apart: a drive letter maps through
// the Wine prefix, and each name is matched exactly when it exists, otherwise without regard to
// case, as Windows and Wine match it.

namespace platform {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> splitComponents(std::string_view path)
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (isSeparator(c)) {
            if (!current.empty())
                parts.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        parts.push_back(std::move(current));
    return parts;
}

// The entry of `folder` whose name equals `component` without regard to case, if any.
std::optional<std::string> findNoCase(const fs::path& folder, const std::string& component,
                                      bool* folderExists = nullptr)
{
    return withStore(
        [&](CacheStore& store) { return store.listings().find(folder, foldName(component), folderExists); });
}

} // namespace

std::optional<std::string> resolutionKey(std::string_view path)
{
    // A drive letter maps through the Wine prefix, so the prefix in force is part of the key.
    if (path.size() >= 2 && path[1] == ':') {
        std::string key = winePrefix().native();
        key += '\0';
        key += path;
        return key;
    }
    if (!path.empty() && isSeparator(path.front()))
        return std::string(path);
    return std::nullopt;
}

Resolved resolvePath(std::string_view path)
{
    fs::path base;
    std::string_view rest = path;
    if (path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
        const char letter = static_cast<char>(path[0] | 0x20);
        base = winePrefix() / "dosdevices" / (std::string(1, letter) + ":");
        rest = path.substr(2);
    } else if (!path.empty() && isSeparator(path.front())) {
        base = "/";
    }

    const std::vector<std::string> parts = splitComponents(rest);

    // Fast path: the exact spelling exists, as it almost always does.
    fs::path direct = base;
    for (const std::string& part : parts)
        direct /= toHostText(part);
    Resolved r{direct, host::status(direct)};
    if (r.status)
        return r;

    // Next most common: the folder is spelled exactly and only the last name needs matching,
    // or does not exist yet.
    if (!parts.empty() && parts.back() != "." && parts.back() != "..") {
        const fs::path folder = direct.parent_path();
        bool folderFound = false;
        if (auto found = findNoCase(folder, parts.back(), &folderFound)) {
            r.host = folder / *found;
            r.status = host::status(r.host);
            return r;
        }
        if (folderFound)
            return r;
    }

    fs::path result = base;
    bool resolving = true;
    for (const std::string& part : parts) {
        const std::string name = toHostText(part);
        if (resolving && part != "." && part != "..") {
            const fs::path exact = result / name;
            if (host::status(exact)) {
                result = exact;
                continue;
            }
            if (auto found = findNoCase(result, part)) {
                result /= *found;
                continue;
            }
            resolving = false;
        }
        result /= name;
    }
    return {result, resolving ? host::status(result) : std::nullopt};
}

} // namespace platform
