#include "FileSystem.h"

#include "Environment.h"
#include "TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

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

std::string foldName(std::string_view cp1252)
{
    std::string out(cp1252);
    for (char& c : out)
        c = static_cast<char>(foldUpper(static_cast<unsigned char>(c)));
    return out;
}

bool existsNoFollowError(const fs::path& p)
{
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0;
}

// The entry of `folder` whose name equals `component` without regard to case, if any.
std::optional<std::string> findNoCase(const fs::path& folder, const std::string& component)
{
    const std::string wanted = foldName(component);
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    if (ec)
        return std::nullopt;
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        if (foldName(fromHostText(name)) == wanted)
            return name;
    }
    return std::nullopt;
}

struct StatResult
{
    bool ok = false;
    struct stat st {};
};

StatResult statHost(const fs::path& p)
{
    StatResult r;
    r.ok = ::stat(p.c_str(), &r.st) == 0;
    return r;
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

fs::path toHostPath(std::string_view path)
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
    if (existsNoFollowError(direct))
        return direct;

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
    return result;
}

bool pathExists(std::string_view path) { return existsNoFollowError(toHostPath(path)); }

bool fileExists(std::string_view path)
{
    const StatResult r = statHost(toHostPath(path));
    return r.ok && !S_ISDIR(r.st.st_mode);
}

bool folderExists(std::string_view path)
{
    const StatResult r = statHost(toHostPath(path));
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
    const fs::path source = toHostPath(from);
    const StatResult src = statHost(source);
    if (!src.ok)
        return false;
    // The new name keeps the caller's spelling; only its folder is matched without regard to case.
    const fs::path target = toHostPath(to).parent_path() / toHostText(fileName(to));
    const StatResult dst = statHost(toHostPath(to));
    if (dst.ok && !(dst.st.st_dev == src.st.st_dev && dst.st.st_ino == src.st.st_ino))
        return false; // the target exists in some letter case
    if (target == source)
        return true;
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    if (existsNoFollowError(target) && !dst.ok)
        return false;
    return ::rename(source.c_str(), target.c_str()) == 0;
}

bool deleteFile(std::string_view path)
{
    const fs::path host = toHostPath(path);
    const StatResult r = statHost(host);
    if (!r.ok || S_ISDIR(r.st.st_mode))
        return false;
    return ::unlink(host.c_str()) == 0;
}

bool createFolders(std::string_view path)
{
    std::error_code ec;
    const fs::path host = toHostPath(path);
    fs::create_directories(host, ec);
    return fs::is_directory(host, ec);
}

std::optional<std::string> readFile(std::string_view path)
{
    const fs::path host = toHostPath(path);
    const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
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
    // Make the rename itself durable.
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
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
