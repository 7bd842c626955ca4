#include "FileSystem.h"

#include "CacheStore.h"
#include "History.h"
#include "PathResolution.h"
#include "StepHook.h"
#include "TextCodec.h"

#include <algorithm>

// What is in a folder, and the changes of its names: renames, deletions, new folders. Each change
// keeps the cached listing of its folder current.

namespace platform {

namespace fs = std::filesystem;

fs::path toHostPath(std::string_view path)
{
    return resolvePath(path).host;
}

bool pathExists(std::string_view path)
{
    return resolvePath(path).status.has_value();
}

bool fileExists(std::string_view path)
{
    const auto status = resolvePath(path).status;
    return status && !status->folder;
}

bool folderExists(std::string_view path)
{
    const auto status = resolvePath(path).status;
    return status && status->folder;
}

std::shared_ptr<const std::vector<FolderEntry>> listFolder(std::string_view folder)
{
    const fs::path host = folder.empty() ? fs::path(".") : toHostPath(folder);
    return withStore([&](CacheStore& store) { return store.listings().entries(host); });
}

bool folderHolds(std::string_view folder, std::string_view name)
{
    CacheStore* store = CacheStore::installed();
    if (!store) {
        // Without a cache a listing lasts one call: one look at the name is cheaper.
        std::string path(folder);
        path += '\\';
        path += name;
        return pathExists(path);
    }
    ListingCache& listings = store->listings();
    fs::path host;
    if (auto known = listings.knownFolder(folder)) {
        host = std::move(*known);
    } else {
        const Resolved resolved = resolvePath(folder);
        if (!resolved.status || !resolved.status->folder)
            return false;
        host = resolved.host;
        listings.rememberFolder(folder, host);
    }
    return listings.find(host, foldName(name)).has_value();
}

std::vector<std::string> findFiles(std::string_view pattern)
{
    const auto cut = std::find_if(pattern.rbegin(), pattern.rend(), isSeparator);
    std::string_view folder, namePattern;
    if (cut == pattern.rend()) {
        namePattern = pattern;
    } else {
        const auto pos = static_cast<std::size_t>(pattern.rend() - cut) - 1;
        folder = pattern.substr(0, pos + 1);
        namePattern = pattern.substr(pos + 1);
    }
    std::vector<std::string> result;
    const auto entries = listFolder(folder);
    if (!entries)
        return result;
    for (const char* dot : {".", ".."})
        if (matchesWildcard(dot, namePattern))
            result.emplace_back(dot);
    for (const FolderEntry& entry : *entries)
        if (matchesWildcard(entry.name, namePattern))
            result.push_back(entry.name);
    return result;
}

bool renameFile(std::string_view from, std::string_view to)
{
    return withStore([&](CacheStore& store) {
        ListingCache& listings = store.listings();
        listings.beginChange();
        // Most renames switch a name within one folder that is spelled as it is on disk; a sweep
        // does so again and again in one folder, whose host path an operation remembers.
        const std::string sourceFolder = parentFolder(from);
        if (!sourceFolder.empty() && sourceFolder == parentFolder(to)) {
            fs::path folderHost;
            if (auto known = listings.knownFolder(sourceFolder)) {
                folderHost = std::move(*known);
            } else {
                folderHost = toHostPath(sourceFolder);
                listings.rememberFolder(sourceFolder, folderHost);
            }
            if (auto done = listings.renameWithin(folderHost, fileName(from), fileName(to)))
                return *done;
        }
        const Resolved resolvedFrom = resolvePath(from);
        const fs::path& source = resolvedFrom.host;
        if (!resolvedFrom.status)
            return false;
        const host::Status& src = *resolvedFrom.status;
        // The new name keeps the caller's spelling; only its folder is matched without regard to case.
        const Resolved resolvedTo = resolvePath(to);
        const fs::path target = resolvedTo.host.parent_path() / host::pathOf(toHostText(fileName(to)));
        const std::optional<host::Status>& dst = resolvedTo.status;
        if (dst && !(dst->volume == src.volume && dst->id == src.id))
            return false; // the target exists in some letter case
        if (target == source)
            return true;
        bool ok = false;
        {
            ListingCache::Change fromFolder(listings, folderOf(source));
            fromFolder.removed(host::textOf(source.filename()));
            std::optional<ListingCache::Change> otherFolder;
            if (folderOf(target) != folderOf(source))
                otherFolder.emplace(listings, folderOf(target));
            (otherFolder ? *otherFolder : fromFolder).added(host::textOf(target.filename()), src.folder);
            history::willRename(source, target);
            detail::fileStep("rename");
            const host::Renamed renamed = host::renameNoReplace(source, target);
            if (renamed == host::Renamed::Refused)
                return false;
            ok =
                renamed == host::Renamed::Done || (!host::status(target) && host::renameOver(source, target));
            if (otherFolder)
                otherFolder->done(ok);
            fromFolder.done(ok);
        }
        if (ok && src.folder)
            listings.structureChanged(); // every path below it now names something else
        return ok;
    });
}

bool deleteFile(std::string_view path)
{
    return withStore([&](CacheStore& store) {
        ListingCache& listings = store.listings();
        listings.beginChange();
        const Resolved resolved = resolvePath(path);
        const fs::path& hostPath = resolved.host;
        if (!resolved.status || resolved.status->folder)
            return false;
        ListingCache::Change change(listings, folderOf(hostPath));
        change.removed(host::textOf(hostPath.filename()));
        history::willReplace(hostPath);
        detail::fileStep("delete");
        const bool deleted = host::removeFile(hostPath);
        if (deleted)
            history::replaced(hostPath);
        return change.done(deleted);
    });
}

bool createFolders(std::string_view path)
{
    return withStore([&](CacheStore& store) {
        ListingCache& listings = store.listings();
        listings.beginChange();
        const fs::path hostPath = toHostPath(path);
        bool ok = false;
        {
            ListingCache::Change change(listings, folderOf(hostPath)); // the parents are new or seen anew
            change.added(host::textOf(hostPath.filename()), true);
            detail::fileStep("create folders");
            ok = change.done(host::createFolders(hostPath));
        }
        listings.structureChanged(); // paths that named nothing may name the new folders now
        return ok;
    });
}

} // namespace platform
