#include "ProfileString.h"

#include "CacheStore.h"
#include "FileSystem.h"
#include "ProfileParse.h"
#include "TextCodec.h"

#include <optional>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Callers' names lose surrounding spaces only; a tab stays and then matches nothing.
std::string_view trimSpaces(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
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

std::optional<std::string> lookUp(const ParsedProfile* parsed, std::string_view section, std::string_view key,
                                  std::size_t bufferSize)
{
    if (!parsed)
        return std::nullopt;
    const auto sec = parsed->sections.find(asciiUpper(trimSpaces(section)));
    if (sec == parsed->sections.end())
        return std::nullopt;
    const auto val = sec->second.find(asciiUpper(trimSpaces(key)));
    if (val == sec->second.end())
        return std::nullopt;
    return truncated(val->second, bufferSize);
}

std::string defaultResult(std::string_view defaultValue, std::size_t bufferSize)
{
    while (!defaultValue.empty() && defaultValue.back() == ' ')
        defaultValue.remove_suffix(1);
    return truncated(defaultValue, bufferSize);
}

} // namespace

std::string readProfileString(std::string_view path, std::string_view section, std::string_view key,
                              std::string_view defaultValue, std::size_t bufferSize)
{
    std::optional<std::string> found = withStore([&](CacheStore& store) -> std::optional<std::string> {
        return lookUp(store.profile(path), section, key, bufferSize);
    });
    return found ? std::move(*found) : defaultResult(defaultValue, bufferSize);
}

std::optional<std::string> editProfileString(std::string_view old, std::string_view sectionIn,
                                             std::string_view keyIn, std::string_view value)
{
    const std::string_view section = trimSpaces(sectionIn);
    const std::string_view key = trimSpaces(keyIn);
    // A key beginning with '[' would read back as a section header.
    if (section.empty() || key.empty() || hasLineBreakOrNul(section) || hasLineBreakOrNul(key) ||
        hasLineBreakOrNul(value) || section.find(']') != std::string_view::npos || key.front() == ';' ||
        key.front() == '[' || key.find('=') != std::string_view::npos)
        return std::nullopt;

    const std::string eol(lineEndingOf(old));
    const std::string entryLine = std::string(key) + "=" + std::string(value) + eol;

    std::string result;
    const std::vector<Line> lines = splitLines(old);
    const auto oldText = [&](std::size_t from, std::size_t count = std::string_view::npos) {
        return std::string(old.substr(from, count));
    };
    const std::string wantedSection = asciiUpper(section);
    const std::string wantedKey = asciiUpper(key);

    // Find the first section of that name, then the first matching key or the last entry line.
    std::optional<std::size_t> header, keyLine, lastEntry;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ClassifiedLine c = classifyLine(old.substr(lines[i].begin, lines[i].textEnd - lines[i].begin));
        if (c.kind == LineKind::Header) {
            if (header)
                break;
            if (asciiUpper(c.name) == wantedSection)
                header = i;
            continue;
        }
        if (!header)
            continue;
        if (c.kind == LineKind::Entry || c.kind == LineKind::Orphan)
            lastEntry = i;
        if (c.kind == LineKind::Entry && asciiUpper(c.name) == wantedKey) {
            keyLine = i;
            break;
        }
    }

    auto withEnding = [&](const Line& l) {
        std::string s = oldText(l.begin, l.end - l.begin);
        if (l.end == l.textEnd)
            s += eol; // the last line gains a line break before anything follows it
        return s;
    };

    if (keyLine) {
        const Line& l = lines[*keyLine];
        const ClassifiedLine c = classifyLine(old.substr(l.begin, l.textEnd - l.begin));
        result = oldText(0, l.begin + c.valueStart);
        result += value;
        result += l.end == l.textEnd ? eol : oldText(l.textEnd, l.end - l.textEnd);
        result += oldText(l.end);
    } else if (header) {
        const std::size_t after = lastEntry ? *lastEntry : *header;
        const Line& l = lines[after];
        result = oldText(0, l.begin) + withEnding(l) + entryLine + oldText(l.end);
    } else {
        result = std::string(old);
        if (!result.empty() && result.back() != '\n' && result.back() != '\r')
            result += eol;
        result += "[" + std::string(section) + "]" + eol + entryLine;
    }

    return result;
}

bool writeProfileString(std::string_view path, std::string_view section, std::string_view key,
                        std::string_view value)
{
    const std::optional<std::string> existing = readFile(path);
    if (!existing && fileExists(path))
        return false; // there, but unreadable: never overwrite what we could not read
    const std::optional<std::string> edited =
        editProfileString(existing ? std::string_view(*existing) : std::string_view(), section, key, value);
    if (!edited)
        return false;
    const std::string& result = *edited;
    if (existing && result == *existing)
        return true;
    if (!replaceFile(path, result))
        return false;
    if (CacheStore* store = CacheStore::installed())
        store->wroteProfile(path, parseProfile(result));
    return true;
}

std::string valueAsRead(std::string_view written)
{
    return std::string(unquote(trimBlanks(written)));
}

ProfileBatch::ProfileBatch(std::string path) : m_path(std::move(path))
{
    if (std::optional<std::string> existing = readFile(m_path))
        m_bytes = std::move(*existing);
    else
        m_readable = !fileExists(m_path);
}

std::string ProfileBatch::read(std::string_view section, std::string_view key, std::string_view defaultValue,
                               std::size_t bufferSize) const
{
    if (!m_parsed)
        m_parsed = std::make_shared<const ParsedProfile>(parseProfile(m_bytes));
    std::optional<std::string> found = lookUp(m_parsed.get(), section, key, bufferSize);
    return found ? std::move(*found) : defaultResult(defaultValue, bufferSize);
}

std::vector<std::string> ProfileBatch::sectionNames() const
{
    std::vector<std::string> names;
    for (const Line& line : splitLines(m_bytes)) {
        const ClassifiedLine c =
            classifyLine(std::string_view(m_bytes).substr(line.begin, line.textEnd - line.begin));
        if (c.kind == LineKind::Header)
            names.emplace_back(c.name);
    }
    return names;
}

bool ProfileBatch::set(std::string_view section, std::string_view key, std::string_view value)
{
    std::optional<std::string> edited = editProfileString(m_bytes, section, key, value);
    if (!edited)
        return false;
    if (*edited != m_bytes) {
        m_bytes = std::move(*edited);
        m_changed = true;
        m_parsed.reset();
    }
    return true;
}

void ProfileBatch::append(std::string_view text)
{
    if (text.empty())
        return;
    m_bytes += textModeBytes(text, lineEndingOf(m_bytes));
    m_changed = true;
    m_parsed.reset();
}

bool ProfileBatch::commit()
{
    if (!m_readable)
        return false;
    if (!m_changed)
        return true;
    if (!replaceFile(m_path, m_bytes))
        return false;
    m_changed = false;
    if (CacheStore* store = CacheStore::installed())
        store->wroteProfile(m_path, parseProfile(m_bytes));
    return true;
}

} // namespace platform
