#include "FileSystem.h"

#include "Environment.h"
#include "TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <sstream>
#include <sys/stat.h>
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

fs::path winePrefix()
{
    std::string prefix = environmentVariable("WINEPREFIX");
    if (!prefix.empty())
        return fs::path(toHostText(prefix));
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : "") / ".wine";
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

bool sameStamp(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Case-insensitive look-ups list a folder once. The listing is kept while the folder shows no change:
// same identity and modification time, and a time at least two seconds old (a change within the
// clock's granularity could keep the stamp) unless our own last change made it. Our own renames,
// deletes and replacements update the listing in place, so a sweep over a large folder lists it once.
class FolderIndex
{
public:
    FolderIndex() = default;
    ~FolderIndex()
    {
        if (m_handle >= 0)
            ::close(m_handle);
    }
    FolderIndex(const FolderIndex&) = delete;
    FolderIndex& operator=(const FolderIndex&) = delete;

    // The host name of the entry whose folded name is `folded`; nothing when there is none.
    // `folderExists` tells whether `folder` could be listed at all.
    std::optional<std::string> find(const fs::path& folder, const std::string& folded,
                                    bool* folderExists = nullptr)
    {
        std::lock_guard lock(m_mutex);
        Listing* listing = current(folder);
        if (folderExists)
            *folderExists = listing != nullptr;
        if (!listing)
            return std::nullopt;
        auto it = listing->names.find(folded);
        if (it == listing->names.end())
            return std::nullopt;
        return it->second;
    }

    // Called as each operation that changes a folder begins, so `justChecked` never reaches back
    // past the operation's own look-ups.
    void beginChange()
    {
        std::lock_guard lock(m_mutex);
        m_lastChecked.clear();
    }

    // Renames within one folder whose listing can be trusted: one check of the folder, the rename,
    // and one look at the folder's new stamp. Nothing when the folder cannot be listed, so the
    // caller takes the general way.
    std::optional<bool> renameWithin(const fs::path& folder, const std::string& fromName,
                                     const std::string& toName)
    {
        std::lock_guard lock(m_mutex);
        Listing* listing = current(folder);
        if (!listing)
            return std::nullopt;
        const auto source = listing->names.find(foldName(fromName));
        if (source == listing->names.end())
            return false;
        const std::string toFolded = foldName(toName);
        const auto existing = listing->names.find(toFolded);
        if (existing != listing->names.end() && existing != source)
            return false; // the target exists in some letter case
        const std::string toHost = toHostText(toName);
        if (source->second == toHost)
            return true;
#ifdef RENAME_NOREPLACE
        // Names relative to the folder's own handle: the folder's path is not walked again.
        const int fd = folderHandle(key(folder), *listing);
        const fs::path from = fd >= 0 ? fs::path(source->second) : folder / source->second;
        const fs::path to = fd >= 0 ? fs::path(toHost) : folder / toHost;
        const int at = fd >= 0 ? fd : AT_FDCWD;
        if (::renameat2(at, from.c_str(), at, to.c_str(), RENAME_NOREPLACE) != 0) {
            m_lastChecked.clear();
            if (errno == EINVAL || errno == ENOSYS)
                return std::nullopt;
            return false;
        }
#else
        return std::nullopt;
#endif
        listing->names.erase(source);
        listing->names.insert_or_assign(toFolded, toHost);
        StatResult after;
        after.ok = fd >= 0 ? ::fstat(fd, &after.st) == 0 : ::stat(key(folder).c_str(), &after.st) == 0;
        if (!after.ok) {
            m_listings.erase(key(folder));
        } else {
            listing->mtime = after.st.st_mtim;
            listing->own = true;
        }
        m_lastChecked.clear();
        return true;
    }

    // Around one change of ours in `folder`: a listing that was current before it stays current.
    class Change
    {
    public:
        Change(FolderIndex& index, fs::path folder) : m_index(index), m_folder(std::move(folder))
        {
            std::lock_guard lock(m_index.m_mutex);
            m_wasCurrent = m_index.justChecked(m_folder) || m_index.isCurrent(m_folder);
        }
        void removed(const std::string& hostName) { m_removed.push_back(hostName); }
        void added(const std::string& hostName) { m_added.push_back(hostName); }
        // The change took place; without this the listing is left to the usual freshness check.
        bool done(bool succeeded)
        {
            m_done = succeeded;
            return succeeded;
        }
        ~Change()
        {
            if (!m_done)
                return;
            std::lock_guard lock(m_index.m_mutex);
            m_index.apply(m_folder, m_wasCurrent, m_removed, m_added);
        }
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

    private:
        FolderIndex& m_index;
        fs::path m_folder;
        bool m_wasCurrent = false;
        bool m_done = false;
        std::vector<std::string> m_removed, m_added;
    };

private:
    struct Listing
    {
        dev_t dev = 0;
        ino_t ino = 0;
        timespec mtime{};
        bool own = false;
        std::unordered_map<std::string, std::string> names; // folded 8-bit name -> host name
    };

    static std::string key(const fs::path& folder)
    {
        return folder.empty() ? std::string(".") : folder.string();
    }

    static bool fresh(const Listing& l, const struct stat& st)
    {
        if (l.dev != st.st_dev || l.ino != st.st_ino || !sameStamp(l.mtime, st.st_mtim))
            return false;
        if (l.own)
            return true;
        const auto age =
            std::chrono::system_clock::now() - std::chrono::system_clock::from_time_t(st.st_mtim.tv_sec);
        return age >= std::chrono::seconds(2);
    }

    // A look-up in this folder has just checked its listing against the folder: a change that
    // follows at once needs no second check.
    bool justChecked(const fs::path& folder) const
    {
        return !m_lastChecked.empty() && m_lastChecked == key(folder);
    }

    // Whether the listing matches the folder as it is now. A listing made a moment ago counts even
    // with a recent stamp: the window for an unseen change is the time between that listing and
    // our change, not the age of the stamp.
    bool isCurrent(const fs::path& folder)
    {
        auto it = m_listings.find(key(folder));
        struct stat st
        {
        };
        return it != m_listings.end() && ::stat(key(folder).c_str(), &st) == 0 &&
               it->second.dev == st.st_dev && it->second.ino == st.st_ino &&
               sameStamp(it->second.mtime, st.st_mtim);
    }

    Listing* current(const fs::path& folder)
    {
        const std::string k = key(folder);
        struct stat st
        {
        };
        if (::stat(k.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            m_listings.erase(k);
            return nullptr;
        }
        auto it = m_listings.find(k);
        m_lastChecked = k;
        if (it != m_listings.end() && fresh(it->second, st))
            return &it->second;

        Listing listing;
        listing.dev = st.st_dev;
        listing.ino = st.st_ino;
        listing.mtime = st.st_mtim;
        std::error_code ec;
        for (fs::directory_iterator dir(k, ec), end; !ec && dir != end; dir.increment(ec)) {
            std::string name = dir->path().filename().string();
            auto [pos, inserted] = listing.names.try_emplace(foldName(fromHostText(name)), name);
            if (!inserted && name < pos->second)
                pos->second = std::move(name); // names differing only in case: a stable choice
        }
        if (ec) {
            m_lastChecked.clear();
            return nullptr;
        }
        return &(m_listings[k] = std::move(listing));
    }

    void apply(const fs::path& folder, bool wasCurrent, const std::vector<std::string>& removed,
               const std::vector<std::string>& added)
    {
        const std::string k = key(folder);
        auto it = m_listings.find(k);
        struct stat st
        {
        };
        if (it == m_listings.end())
            return;
        if (!wasCurrent || ::stat(k.c_str(), &st) != 0) {
            m_listings.erase(it);
            m_lastChecked.clear();
            return;
        }
        m_lastChecked.clear();
        Listing& l = it->second;
        for (const std::string& name : removed) {
            auto pos = l.names.find(foldName(fromHostText(name)));
            if (pos != l.names.end() && pos->second == name)
                l.names.erase(pos);
        }
        for (const std::string& name : added)
            l.names.try_emplace(foldName(fromHostText(name)), name);
        l.mtime = st.st_mtim;
        l.own = true;
    }

    // An open handle of the folder a sweep works in, checked against the listing's identity, so
    // that renames in it do not walk its path each time. One at a time is all a sweep needs.
    int folderHandle(const std::string& k, const Listing& listing)
    {
        if (m_handle >= 0 && m_handleKey == k && m_handleDev == listing.dev && m_handleIno == listing.ino)
            return m_handle;
        if (m_handle >= 0)
            ::close(m_handle);
        m_handle = ::open(k.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        struct stat st = {};
        if (m_handle >= 0 &&
            (::fstat(m_handle, &st) != 0 || st.st_dev != listing.dev || st.st_ino != listing.ino)) {
            ::close(m_handle);
            m_handle = -1;
        }
        m_handleKey = k;
        m_handleDev = listing.dev;
        m_handleIno = listing.ino;
        return m_handle;
    }

    std::mutex m_mutex;
    std::unordered_map<std::string, Listing> m_listings;
    int m_handle = -1;
    std::string m_handleKey;
    dev_t m_handleDev = 0;
    ino_t m_handleIno = 0;
    std::string m_lastChecked; // the folder the last look-up validated, until anything else happens
};

FolderIndex& folderIndex()
{
    static FolderIndex index;
    return index;
}

// The entry of `folder` whose name equals `component` without regard to case, if any.
std::optional<std::string> findNoCase(const fs::path& folder, const std::string& component,
                                      bool* folderExists = nullptr)
{
    return folderIndex().find(folder, foldName(component), folderExists);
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

std::string translateNewlines(std::string_view text, std::string_view eol)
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
        if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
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
    const fs::path host = folder.empty() ? fs::path(".") : toHostPath(folder);

    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(host, ec);
    if (ec)
        return names;
    for (const auto& entry : it) {
        std::string name = fromHostText(entry.path().filename().string());
        if (matchesWildcard(name, namePattern))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string fa = foldName(a), fb = foldName(b);
        return fa != fb ? fa < fb : a < b;
    });
    std::vector<std::string> result;
    for (const char* dot : {".", ".."})
        if (matchesWildcard(dot, namePattern))
            result.emplace_back(dot);
    result.insert(result.end(), names.begin(), names.end());
    return result;
}

bool renameFile(std::string_view from, std::string_view to)
{
    folderIndex().beginChange();
    // Most renames switch a name within one folder that is spelled as it is on disk.
    const std::string sourceFolder = parentFolder(from);
    if (!sourceFolder.empty() && sourceFolder == parentFolder(to)) {
        // A sweep renames in the same folder again and again: its host path is remembered (for the
        // same prefix) and checked by the listing's own look at the folder.
        static thread_local std::string lastFolder, lastPrefix;
        static thread_local fs::path lastHost;
        const std::string prefix = environmentVariable("WINEPREFIX");
        if (sourceFolder != lastFolder || prefix != lastPrefix) {
            lastHost = toHostPath(sourceFolder);
            lastFolder = sourceFolder;
            lastPrefix = prefix;
        }
        if (auto done = folderIndex().renameWithin(lastHost, fileName(from), fileName(to)))
            return *done;
        lastFolder.clear();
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
    FolderIndex::Change fromFolder(folderIndex(), folderOf(source));
    fromFolder.removed(source.filename().string());
    std::optional<FolderIndex::Change> otherFolder;
    if (folderOf(target) != folderOf(source))
        otherFolder.emplace(folderIndex(), folderOf(target));
    (otherFolder ? *otherFolder : fromFolder).added(target.filename().string());
    bool ok = false;
#ifdef RENAME_NOREPLACE
    ok = ::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0;
    if (!ok && errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    if (!ok && !existsNoFollowError(target))
        ok = ::rename(source.c_str(), target.c_str()) == 0;
    if (otherFolder)
        otherFolder->done(ok);
    return fromFolder.done(ok);
}

bool deleteFile(std::string_view path)
{
    folderIndex().beginChange();
    const Resolved resolved = resolvePath(path);
    const fs::path& host = resolved.host;
    const StatResult& r = resolved.st;
    if (!r.ok || S_ISDIR(r.st.st_mode))
        return false;
    FolderIndex::Change change(folderIndex(), folderOf(host));
    change.removed(host.filename().string());
    return change.done(::unlink(host.c_str()) == 0);
}

bool createFolders(std::string_view path)
{
    folderIndex().beginChange();
    std::error_code ec;
    const fs::path host = toHostPath(path);
    FolderIndex::Change change(folderIndex(), folderOf(host)); // the parents are new or seen anew
    change.added(host.filename().string());
    fs::create_directories(host, ec);
    return change.done(fs::is_directory(host, ec));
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

bool replaceFile(std::string_view path, std::string_view bytes)
{
    folderIndex().beginChange();
    const fs::path target = followLinks(toHostPath(path));
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

    const StatResult dir = statHost(folder);
    if (!dir.ok || !S_ISDIR(dir.st.st_mode) || (dir.st.st_mode & 0222) == 0)
        return false;
    const StatResult old = statHost(target);
    if (old.ok && (S_ISDIR(old.st.st_mode) || (old.st.st_mode & 0222) == 0))
        return false; // a folder, or a read-only file: refused as Windows refuses it

    std::string tmpName = ".";
    tmpName += target.filename().string();
    tmpName += ".qvtmp-XXXXXX";
    std::string tmpl = (folder / tmpName).string();
    FolderIndex::Change change(folderIndex(), folder);
    change.added(target.filename().string());
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return false;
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
    const bool ok = writeAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !ok || ::rename(tmpl.c_str(), target.c_str()) != 0) {
        ::unlink(tmpl.c_str());
        return false;
    }
    return change.done(true);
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

bool appendText(std::string_view path, std::string_view text)
{
    std::optional<std::string> existing = readFile(path);
    std::string bytes = existing ? std::move(*existing) : std::string();
    bytes += translateNewlines(text, lineEndingOf(bytes));
    return replaceFile(path, bytes);
}

bool copyFile(std::string_view from, std::string_view to)
{
    const std::optional<std::string> bytes = readFile(from);
    return bytes && replaceFile(to, *bytes);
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
