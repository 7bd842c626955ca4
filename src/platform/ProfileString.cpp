#include "ProfileString.h"

#include "FileSystem.h"
#include "TextCodec.h"

#include <chrono>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v';
}

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Callers' names lose surrounding spaces only; a tab stays and then matches nothing.
std::string_view trimSpaces(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

std::string_view unquote(std::string_view v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// One line of the file: where its text ends and where its line break ends.
struct Line
{
    std::size_t begin;
    std::size_t textEnd;
    std::size_t end; // after the line break, if any
};

std::vector<Line> splitLines(std::string_view bytes)
{
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t e = bytes.find_first_of("\r\n", pos);
        if (e == std::string_view::npos) {
            lines.push_back({pos, bytes.size(), bytes.size()});
            break;
        }
        std::size_t next = e + 1;
        if (bytes[e] == '\r' && next < bytes.size() && bytes[next] == '\n')
            ++next;
        lines.push_back({pos, e, next});
        pos = next;
    }
    return lines;
}

enum class Kind
{
    Blank,
    Header,
    Comment,
    Entry,  // a line with '='
    Orphan, // any other text: not a key, but part of its section
};

struct Classified
{
    Kind kind;
    std::string_view name;  // section name of a header, key of an entry
    std::string_view value; // trimmed raw value of an entry (quotes still on)
    std::size_t valueStart; // offset in the line where the value region begins (after '=' and blanks)
};

Classified classify(std::string_view text)
{
    std::size_t lead = 0;
    while (lead < text.size() && isBlank(text[lead]))
        ++lead;
    std::string_view rest = text.substr(lead);
    if (rest.empty())
        return {Kind::Blank, {}, {}, 0};
    if (rest.front() == '[') {
        std::string_view name = rest.substr(1);
        const std::size_t close = name.find(']');
        if (close != std::string_view::npos)
            name = name.substr(0, close);
        return {Kind::Header, trimBlanks(name), {}, 0};
    }
    if (rest.front() == ';')
        return {Kind::Comment, {}, {}, 0};
    const std::size_t eq = rest.find('=');
    if (eq == std::string_view::npos)
        return {Kind::Orphan, {}, {}, 0};
    std::size_t valueStart = lead + eq + 1;
    while (valueStart < text.size() && isBlank(text[valueStart]))
        ++valueStart;
    return {Kind::Entry, trimBlanks(rest.substr(0, eq)), trimBlanks(rest.substr(eq + 1)), valueStart};
}

// The parsed file as the reads need it: the first section of each name and, in it, the first
// value of each key, both under their upper-cased names.
struct Parsed
{
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> sections;
};

Parsed parse(std::string_view bytes)
{
    Parsed parsed;
    std::unordered_map<std::string, std::string>* current = nullptr;
    for (const Line& line : splitLines(bytes)) {
        const Classified c = classify(bytes.substr(line.begin, line.textEnd - line.begin));
        if (c.kind == Kind::Header) {
            auto [it, inserted] = parsed.sections.try_emplace(asciiUpper(c.name));
            current = inserted ? &it->second : nullptr; // later sections of the same name are never read
        } else if (c.kind == Kind::Entry && current) {
            current->try_emplace(asciiUpper(c.name), std::string(unquote(c.value)));
        }
    }
    return parsed;
}

using Clock = std::chrono::system_clock;

struct CachedFile
{
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    bool ownWrite = false; // the modification time is that of our own last write
    Parsed parsed;
};

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

class ProfileCache
{
public:
    // The parsed file, or nothing when it cannot be read. Checked against the file at every call.
    const Parsed* get(std::string_view path)
    {
        auto resolved = m_hostPaths.find(std::string(path));
        struct stat st
        {
        };
        if (resolved == m_hostPaths.end() || ::stat(resolved->second.c_str(), &st) != 0) {
            const std::string host = toHostPath(path).string();
            resolved = m_hostPaths.insert_or_assign(std::string(path), host).first;
            if (::stat(host.c_str(), &st) != 0) {
                m_files.erase(host);
                return nullptr;
            }
        }
        const std::string& host = resolved->second;
        auto it = m_files.find(host);
        if (it != m_files.end() && fresh(it->second, st))
            return &it->second.parsed;

        const std::optional<std::string> bytes = readFile(path);
        if (!bytes) {
            m_files.erase(host);
            return nullptr;
        }
        CachedFile& entry = m_files[host];
        entry = record(st, false);
        entry.parsed = parse(*bytes);
        return &entry.parsed;
    }

    // After our own write: the copy becomes the new bytes, stamped with the file's new state.
    void wrote(std::string_view path, std::string_view bytes)
    {
        const std::string host = toHostPath(path).string();
        m_hostPaths.insert_or_assign(std::string(path), host);
        struct stat st
        {
        };
        if (::stat(host.c_str(), &st) != 0) {
            m_files.erase(host);
            return;
        }
        CachedFile& entry = m_files[host];
        entry = record(st, true);
        entry.parsed = parse(bytes);
    }

    void clear()
    {
        m_files.clear();
        m_hostPaths.clear();
    }

private:
    static CachedFile record(const struct stat& st, bool own)
    {
        CachedFile f;
        f.dev = st.st_dev;
        f.ino = st.st_ino;
        f.size = st.st_size;
        f.mtime = st.st_mtim;
        f.ownWrite = own;
        return f;
    }

    static bool fresh(const CachedFile& f, const struct stat& st)
    {
        if (f.dev != st.st_dev || f.ino != st.st_ino || f.size != st.st_size ||
            !sameTime(f.mtime, st.st_mtim))
            return false;
        if (f.ownWrite)
            return true;
        // A file changed within the clock's granularity could change again with the same stamp:
        // trust a recent stamp only when our own write made it.
        const auto age = Clock::now() - Clock::from_time_t(st.st_mtim.tv_sec);
        return age >= std::chrono::seconds(2);
    }

    std::unordered_map<std::string, std::string> m_hostPaths;
    std::unordered_map<std::string, CachedFile> m_files;
};

std::mutex g_mutex;
ProfileCache& cache()
{
    static ProfileCache instance;
    return instance;
}

std::string truncated(std::string_view s, std::size_t bufferSize)
{
    if (bufferSize == 0)
        return {};
    return std::string(s.substr(0, std::min(s.size(), bufferSize - 1)));
}

bool hasLineBreakOrNul(std::string_view s)
{
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

} // namespace

std::string readProfileString(std::string_view path, std::string_view section, std::string_view key,
                              std::string_view defaultValue, std::size_t bufferSize)
{
    {
        std::lock_guard lock(g_mutex);
        if (const Parsed* parsed = cache().get(path)) {
            auto sec = parsed->sections.find(asciiUpper(trimSpaces(section)));
            if (sec != parsed->sections.end()) {
                auto val = sec->second.find(asciiUpper(trimSpaces(key)));
                if (val != sec->second.end())
                    return truncated(val->second, bufferSize);
            }
        }
    }
    std::string_view d = defaultValue;
    while (!d.empty() && d.back() == ' ')
        d.remove_suffix(1);
    return truncated(d, bufferSize);
}

bool writeProfileString(std::string_view path, std::string_view sectionIn, std::string_view keyIn,
                        std::string_view value)
{
    const std::string_view section = trimSpaces(sectionIn);
    const std::string_view key = trimSpaces(keyIn);
    if (section.empty() || key.empty() || hasLineBreakOrNul(section) || hasLineBreakOrNul(key) ||
        hasLineBreakOrNul(value) || section.find(']') != std::string_view::npos || key.front() == ';' ||
        key.find('=') != std::string_view::npos)
        return false;

    std::lock_guard lock(g_mutex);
    const std::optional<std::string> existing = readFile(path);
    if (!existing && fileExists(path))
        return false; // there, but unreadable: never overwrite what we could not read
    const std::string old = existing ? *existing : std::string();
    const std::string eol(lineEndingOf(old));
    const std::string entryLine = std::string(key) + "=" + std::string(value) + eol;

    std::string result;
    const std::vector<Line> lines = splitLines(old);
    const std::string wantedSection = asciiUpper(section);
    const std::string wantedKey = asciiUpper(key);

    // Find the first section of that name, then the first matching key or the last entry line.
    std::optional<std::size_t> header, keyLine, lastEntry;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Classified c =
            classify(std::string_view(old).substr(lines[i].begin, lines[i].textEnd - lines[i].begin));
        if (c.kind == Kind::Header) {
            if (header)
                break;
            if (asciiUpper(c.name) == wantedSection)
                header = i;
            continue;
        }
        if (!header)
            continue;
        if (c.kind == Kind::Entry || c.kind == Kind::Orphan)
            lastEntry = i;
        if (c.kind == Kind::Entry && asciiUpper(c.name) == wantedKey) {
            keyLine = i;
            break;
        }
    }

    auto withEnding = [&](const Line& l) {
        std::string s = old.substr(l.begin, l.end - l.begin);
        if (l.end == l.textEnd)
            s += eol; // the last line gains a line break before anything follows it
        return s;
    };

    if (keyLine) {
        const Line& l = lines[*keyLine];
        const Classified c = classify(std::string_view(old).substr(l.begin, l.textEnd - l.begin));
        result = old.substr(0, l.begin + c.valueStart);
        result += value;
        result += l.end == l.textEnd ? eol : old.substr(l.textEnd, l.end - l.textEnd);
        result += old.substr(l.end);
    } else if (header) {
        const std::size_t after = lastEntry ? *lastEntry : *header;
        const Line& l = lines[after];
        result = old.substr(0, l.begin) + withEnding(l) + entryLine + old.substr(l.end);
    } else {
        result = old;
        if (!result.empty() && result.back() != '\n' && result.back() != '\r')
            result += eol;
        result += "[" + std::string(section) + "]" + eol + entryLine;
    }

    if (existing && result == *existing)
        return true;
    if (!replaceFile(path, result))
        return false;
    cache().wrote(path, result);
    return true;
}

void clearProfileCache()
{
    std::lock_guard lock(g_mutex);
    cache().clear();
}

} // namespace platform
