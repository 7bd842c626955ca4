#include "FileSystem.h"

#include "CacheStore.h"
#include "History.h"
#include "StepHook.h"
#include "TextCodec.h"
#include "WinePrefix.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#endif
#include <unistd.h>
#include <unordered_map>

namespace platform {

namespace fs = std::filesystem;

namespace {

bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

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

bool existsNoFollowError(const fs::path& p)
{
    struct stat st
    {
    };
    return ::stat(p.c_str(), &st) == 0;
}

struct StatResult
{
    bool ok = false;
    struct stat st
    {
    };
};

StatResult statHost(const fs::path& p)
{
    StatResult r;
    r.ok = ::stat(p.c_str(), &r.st) == 0;
    return r;
}

// The entry of `folder` whose name equals `component` without regard to case, if any.
std::optional<std::string> findNoCase(const fs::path& folder, const std::string& component,
                                      bool* folderExists = nullptr)
{
    return withStore(
        [&](CacheStore& store) { return store.find(folder, foldName(component), folderExists); });
}

fs::path folderOf(const fs::path& p)
{
    return p.has_parent_path() ? p.parent_path() : fs::path(".");
}

// The target a symbolic link chain ends at, so that replacing a linked file replaces its target.
fs::path followLinks(const fs::path& p)
{
    fs::path current = p;
    for (int depth = 0; depth < 40; ++depth) {
        std::error_code ec;
        if (!fs::is_symlink(current, ec))
            return current;
        fs::path target = fs::read_symlink(current, ec);
        if (ec)
            return current;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current;
}

bool writeAll(int fd, std::string_view bytes)
{
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

namespace {

struct Resolved
{
    fs::path host;
    StatResult st; // filled whenever the path exists
};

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
    Resolved r{direct, statHost(direct)};
    if (r.st.ok)
        return r;

    // Next most common: the folder is spelled exactly and only the last name needs matching,
    // or does not exist yet.
    if (!parts.empty() && parts.back() != "." && parts.back() != "..") {
        const fs::path folder = direct.parent_path();
        bool folderFound = false;
        if (auto found = findNoCase(folder, parts.back(), &folderFound)) {
            r.host = folder / *found;
            r.st = statHost(r.host);
            return r;
        }
        if (folderFound)
            return r;
    }

    fs::path result = base;
    bool resolving = true;
    for (const std::string& part : parts) {
        const std::string host = toHostText(part);
        if (resolving && part != "." && part != "..") {
            const fs::path exact = result / host;
            if (existsNoFollowError(exact)) {
                result = exact;
                continue;
            }
            if (auto found = findNoCase(result, part)) {
                result /= *found;
                continue;
            }
            resolving = false;
        }
        result /= host;
    }
    return {result, resolving ? statHost(result) : StatResult{}};
}

} // namespace

fs::path toHostPath(std::string_view path)
{
    return resolvePath(path).host;
}

bool pathExists(std::string_view path)
{
    return resolvePath(path).st.ok;
}

bool fileExists(std::string_view path)
{
    const StatResult r = resolvePath(path).st;
    return r.ok && !S_ISDIR(r.st.st_mode);
}

bool folderExists(std::string_view path)
{
    const StatResult r = resolvePath(path).st;
    return r.ok && S_ISDIR(r.st.st_mode);
}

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

std::shared_ptr<const std::vector<FolderEntry>> listFolder(std::string_view folder)
{
    const fs::path host = folder.empty() ? fs::path(".") : toHostPath(folder);
    return withStore([&](CacheStore& store) { return store.entries(host); });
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
    fs::path host;
    if (auto known = store->knownFolder(folder)) {
        host = std::move(*known);
    } else {
        const Resolved resolved = resolvePath(folder);
        if (!resolved.st.ok || !S_ISDIR(resolved.st.st.st_mode))
            return false;
        host = resolved.host;
        store->rememberFolder(folder, host);
    }
    return store->find(host, foldName(name)).has_value();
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
        store.beginChange();
        // Most renames switch a name within one folder that is spelled as it is on disk; a sweep
        // does so again and again in one folder, whose host path an operation remembers.
        const std::string sourceFolder = parentFolder(from);
        if (!sourceFolder.empty() && sourceFolder == parentFolder(to)) {
            fs::path folderHost;
            if (auto known = store.knownFolder(sourceFolder)) {
                folderHost = std::move(*known);
            } else {
                folderHost = toHostPath(sourceFolder);
                store.rememberFolder(sourceFolder, folderHost);
            }
            if (auto done = store.renameWithin(folderHost, fileName(from), fileName(to)))
                return *done;
        }
        const Resolved resolvedFrom = resolvePath(from);
        const fs::path& source = resolvedFrom.host;
        const StatResult& src = resolvedFrom.st;
        if (!src.ok)
            return false;
        // The new name keeps the caller's spelling; only its folder is matched without regard to case.
        const Resolved resolvedTo = resolvePath(to);
        const fs::path target = resolvedTo.host.parent_path() / toHostText(fileName(to));
        const StatResult& dst = resolvedTo.st;
        if (dst.ok && !(dst.st.st_dev == src.st.st_dev && dst.st.st_ino == src.st.st_ino))
            return false; // the target exists in some letter case
        if (target == source)
            return true;
        bool ok = false;
        {
            CacheStore::Change fromFolder(store, folderOf(source));
            fromFolder.removed(source.filename().string());
            std::optional<CacheStore::Change> otherFolder;
            if (folderOf(target) != folderOf(source))
                otherFolder.emplace(store, folderOf(target));
            (otherFolder ? *otherFolder : fromFolder)
                .added(target.filename().string(), S_ISDIR(src.st.st_mode));
            history::willRename(source, target);
            detail::fileStep("rename");
#ifdef RENAME_NOREPLACE
            ok = ::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0;
            if (!ok && errno != EINVAL && errno != ENOSYS)
                return false;
#endif
            if (!ok && !existsNoFollowError(target))
                ok = ::rename(source.c_str(), target.c_str()) == 0;
            if (otherFolder)
                otherFolder->done(ok);
            fromFolder.done(ok);
        }
        if (ok && S_ISDIR(src.st.st_mode))
            store.structureChanged(); // every path below it now names something else
        return ok;
    });
}

bool deleteFile(std::string_view path)
{
    return withStore([&](CacheStore& store) {
        store.beginChange();
        const Resolved resolved = resolvePath(path);
        const fs::path& host = resolved.host;
        const StatResult& r = resolved.st;
        if (!r.ok || S_ISDIR(r.st.st_mode))
            return false;
        CacheStore::Change change(store, folderOf(host));
        change.removed(host.filename().string());
        history::willReplace(host);
        detail::fileStep("delete");
        const bool deleted = ::unlink(host.c_str()) == 0;
        if (deleted)
            history::replaced(host);
        return change.done(deleted);
    });
}

bool createFolders(std::string_view path)
{
    return withStore([&](CacheStore& store) {
        store.beginChange();
        std::error_code ec;
        const fs::path host = toHostPath(path);
        bool ok = false;
        {
            CacheStore::Change change(store, folderOf(host)); // the parents are new or seen anew
            change.added(host.filename().string(), true);
            detail::fileStep("create folders");
            fs::create_directories(host, ec);
            ok = change.done(fs::is_directory(host, ec));
        }
        store.structureChanged(); // paths that named nothing may name the new folders now
        return ok;
    });
}

std::optional<std::string> readFile(std::string_view path)
{
    const fs::path host = toHostPath(path);
    const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

namespace {

// The temporary files replaceFile makes: "." + the target's name + ".qvtmp-" + six characters.
bool isOurTemporary(std::string_view name)
{
    constexpr std::string_view kMark = ".qvtmp-";
    const std::size_t mark = name.rfind(kMark);
    return name.size() > 1 && name.front() == '.' && mark != std::string_view::npos && mark > 1 &&
           name.size() == mark + kMark.size() + 6;
}

// Removes what a killed replaceFile left in the folder. A writer holds a lock on its temporary
// file until it is renamed; a file of ours whose lock can be taken has no writer any more.
void removeLeftoverTemporaries(const fs::path& folder, CacheStore::Change& change)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isOurTemporary(entry->d_name))
            continue;
        const fs::path leftover = folder / entry->d_name;
        const int fd = ::open(leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            detail::fileStep("remove leftover");
            if (::unlink(leftover.c_str()) == 0)
                change.removed(entry->d_name);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace

namespace {

// Replaces the file at `path` with what `write` puts into a temporary file made beside it, by one
// rename: a kill at any point leaves the old file or the new one, and the temporary's leftover goes
// at the next write into the folder. `sync` waits for the disk before the rename.
template <class Write>
bool replaceThroughTemporary(CacheStore& store, std::string_view path, bool sync, Write&& write)
{
    store.beginChange();
    const fs::path host = toHostPath(path);
    const fs::path target = followLinks(host);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // A copy kept under the link's own name would outlive the target's new contents.
    store.forgetFile(host);

    // Refused where opening the target for writing would be, as Windows refuses it: a missing
    // folder, a folder in its place, a read-only file. The rename below would replace even those.
    const StatResult dir = statHost(folder);
    if (!dir.ok || !S_ISDIR(dir.st.st_mode) || (dir.st.st_mode & 0222) == 0)
        return false;
    const StatResult old = statHost(target);
    if (old.ok && (S_ISDIR(old.st.st_mode) || (old.st.st_mode & 0222) == 0))
        return false;

    std::string tmpName = ".";
    tmpName += target.filename().string();
    tmpName += ".qvtmp-XXXXXX";
    std::string tmpl = (folder / tmpName).string();
    CacheStore::Change change(store, folder);
    removeLeftoverTemporaries(folder, change);
    change.added(target.filename().string());
    detail::fileStep("create temporary");
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return false;
    // Held until the file is renamed or the process ends; see removeLeftoverTemporaries.
    ::flock(fd, LOCK_EX | LOCK_NB);
    mode_t mode;
    if (old.ok) {
        mode = old.st.st_mode & 07777;
        if (::fchown(fd, old.st.st_uid, old.st.st_gid) != 0) {
            // Not the owner: the file becomes ours, as any editor's save would make it.
        }
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    detail::fileStep("write temporary");
    bool ok = write(fd) && ::fchmod(fd, mode) == 0;
    if (sync) {
        detail::fileStep("flush temporary");
        ok = ok && ::fsync(fd) == 0;
    }
    ok = ::close(fd) == 0 && ok;
    if (ok) {
        history::willReplace(target);
        detail::fileStep("rename temporary");
    }
    if (!ok || ::rename(tmpl.c_str(), target.c_str()) != 0) {
        ::unlink(tmpl.c_str());
        return false;
    }
    history::replaced(target);
    return change.done(true);
}

} // namespace

bool replaceFile(std::string_view path, std::string_view bytes)
{
    return withStore([&](CacheStore& store) {
        return replaceThroughTemporary(store, path, true, [&](int fd) { return writeAll(fd, bytes); });
    });
}

std::string_view lineEndingOf(std::string_view bytes)
{
    const std::size_t pos = bytes.find_first_of("\r\n");
    if (pos == std::string_view::npos)
        return "\r\n";
    if (bytes[pos] == '\n')
        return "\n";
    return (pos + 1 < bytes.size() && bytes[pos + 1] == '\n') ? "\r\n" : "\r";
}

std::string textModeBytes(std::string_view text, std::string_view eol)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += eol;
        else
            out += c;
    }
    return out;
}

bool appendText(std::string_view path, std::string_view text)
{
    std::optional<std::string> existing = readFile(path);
    if (!existing && fileExists(path))
        return false; // there, but unreadable: appending to nothing would wipe it
    std::string bytes = existing ? std::move(*existing) : std::string();
    bytes += textModeBytes(text, lineEndingOf(bytes));
    return replaceFile(path, bytes);
}

namespace {

#ifdef __linux__
// The errors with which a file system says it does not offer a kernel copy between these two files.
bool kernelCopyRefused(int error)
{
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EBADF;
}
#endif

// Moves the source's bytes into the fresh temporary file, in the kernel where it can: a reflink
// shares the blocks outright, copy_file_range and sendfile copy without a pass through our
// memory; the plain loop is what is left where neither is offered.
bool copyContents(int in, int out, off_t size)
{
#ifdef __linux__
#ifdef FICLONE
    if (::ioctl(out, FICLONE, in) == 0)
        return true;
#endif
    // Both calls move the two files' offsets on, so the loop below goes on where they stopped.
    off_t done = 0;
    bool refused = false;
    while (done < size && !refused) {
        const ssize_t n =
            ::copy_file_range(in, nullptr, out, nullptr, static_cast<std::size_t>(size - done), 0);
        if (n > 0)
            done += n;
        else if (n == 0)
            break; // the source got shorter meanwhile
        else if (errno == EINTR)
            continue;
        else if (done == 0 && kernelCopyRefused(errno))
            refused = true;
        else
            return false;
    }
    while (refused && done < size) {
        const ssize_t n = ::sendfile(out, in, nullptr, static_cast<std::size_t>(size - done));
        if (n > 0)
            done += n;
        else if (n == 0)
            break;
        else if (errno == EINTR)
            continue;
        else if (done == 0 && kernelCopyRefused(errno))
            break;
        else
            return false;
    }
#else
    (void)size;
#endif
    // Whatever the kernel did not copy: everything where it offers no copy of its own, and the
    // bytes of a source that grew while it was copied.
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        if (!writeAll(out, std::string_view(buffer, static_cast<std::size_t>(n))))
            return false;
    }
}

} // namespace

CopyResult copyFileReporting(std::string_view from, std::string_view to)
{
    const fs::path sourceHost = toHostPath(from);
    const int in = ::open(sourceHost.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return CopyResult::SourceUnreadable;
    struct stat source
    {
    };
    if (::fstat(in, &source) != 0 || S_ISDIR(source.st_mode)) {
        ::close(in);
        return CopyResult::SourceUnreadable;
    }
    // No fsync here, unlike replaceFile: the rename follows the last write, so a kill leaves the
    // target old or new without it, and a full disk fails the write itself. Waiting for the disk on
    // every texture of a sweep would make it several times slower than a plain copy; the profile
    // files, whose loss a power cut must not cause, go through replaceFile.
    const bool copied = withStore([&](CacheStore& store) {
        return replaceThroughTemporary(store, to, false,
                                       [&](int out) { return copyContents(in, out, source.st_size); });
    });
    ::close(in);
    return copied ? CopyResult::Copied : CopyResult::TargetUnwritable;
}

bool copyFile(std::string_view from, std::string_view to)
{
    return copyFileReporting(from, to) == CopyResult::Copied;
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
