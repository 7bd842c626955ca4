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

} // namespace

std::string readProfileString(std::string_view path, std::string_view section, std::string_view key,
                              std::string_view defaultValue, std::size_t bufferSize)
{
    std::optional<std::string> found = withStore([&](CacheStore& store) -> std::optional<std::string> {
        const ParsedProfile* parsed = store.profile(path);
        if (!parsed)
            return std::nullopt;
        const auto sec = parsed->sections.find(asciiUpper(trimSpaces(section)));
        if (sec == parsed->sections.end())
            return std::nullopt;
        const auto val = sec->second.find(asciiUpper(trimSpaces(key)));
        if (val == sec->second.end())
            return std::nullopt;
        return truncated(val->second, bufferSize);
    });
    if (found)
        return std::move(*found);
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
        const ClassifiedLine c =
            classifyLine(std::string_view(old).substr(lines[i].begin, lines[i].textEnd - lines[i].begin));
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
        std::string s = old.substr(l.begin, l.end - l.begin);
        if (l.end == l.textEnd)
            s += eol; // the last line gains a line break before anything follows it
        return s;
    };

    if (keyLine) {
        const Line& l = lines[*keyLine];
        const ClassifiedLine c = classifyLine(std::string_view(old).substr(l.begin, l.textEnd - l.begin));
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
    if (CacheStore* store = CacheStore::installed())
        store->wroteProfile(path, parseProfile(result));
    return true;
}

} // namespace platform
