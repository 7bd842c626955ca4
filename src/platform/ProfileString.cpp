#include "ProfileString.h"

#include "CacheStore.h"
#include "FileSystem.h"
#include "ProfileParse.h"
#include "TextCodec.h"

#include <algorithm>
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

namespace {

// Section, key and value (section and key trimmed) of a write that is refused: one that would
// read back as something else. A key beginning with '[' would read back as a section header.
bool refusedWrite(std::string_view section, std::string_view key, std::string_view value)
{
    return section.empty() || key.empty() || hasLineBreakOrNul(section) || hasLineBreakOrNul(key) ||
           hasLineBreakOrNul(value) || section.find(']') != std::string_view::npos || key.front() == ';' ||
           key.front() == '[' || key.find('=') != std::string_view::npos;
}

} // namespace

std::optional<std::string> editProfileString(std::string_view old, std::string_view sectionIn,
                                             std::string_view keyIn, std::string_view value)
{
    const std::string_view section = trimSpaces(sectionIn);
    const std::string_view key = trimSpaces(keyIn);
    if (refusedWrite(section, key, value))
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
        // The new line ends as the line it follows: in a file of mixed endings the file's own
        // could be a lone CR, which would join the LF of an empty line below into one CR LF.
        const std::string ending = l.end == l.textEnd ? eol : oldText(l.textEnd, l.end - l.textEnd);
        result = oldText(0, l.begin) + withEnding(l) + std::string(key) + "=" + std::string(value) + ending +
                 oldText(l.end);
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

bool ProfileBatch::NoCaseLess::operator()(std::string_view a, std::string_view b) const
{
    const auto upper = [](char c) { return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 0x20 : c); };
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = upper(a[i]), y = upper(b[i]);
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

std::size_t ProfileBatch::NoCaseHash::operator()(std::string_view name) const
{
    std::size_t h = 14695981039346656037ull; // FNV-1a over the upper-cased bytes
    for (char c : name) {
        h ^= static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 0x20 : c);
        h *= 1099511628211ull;
    }
    return h;
}

bool ProfileBatch::NoCaseEqual::operator()(std::string_view a, std::string_view b) const
{
    return equalsNoCaseAscii(a, b);
}

ProfileBatch::ProfileBatch(std::string path) : m_path(std::move(path))
{
    std::optional<std::string> existing = readFile(m_path);
    if (!existing)
        m_readable = !fileExists(m_path);
    const std::string bytes = existing ? std::move(*existing) : std::string();
    m_eol = std::string(lineEndingOf(bytes));
    addLines(bytes);
}

ProfileBatch::ProfileBatch(std::string path, std::string_view bytes)
    : m_path(std::move(path)), m_changed(true)
{
    m_eol = std::string(lineEndingOf(bytes));
    addLines(bytes);
}

void ProfileBatch::addLines(std::string_view bytes)
{
    for (const Line& span : splitLines(bytes)) {
        m_lines.push_back({std::string(bytes.substr(span.begin, span.textEnd - span.begin)),
                           std::string(bytes.substr(span.textEnd, span.end - span.textEnd))});
        indexLine(std::prev(m_lines.end()));
    }
}

void ProfileBatch::indexLine(LineIt line)
{
    const ClassifiedLine c = classifyLine(line->text);
    if (c.kind == LineKind::Header) {
        // Only the first section of a name is ever read or written.
        const auto [it, inserted] = m_sections.try_emplace(std::string(c.name), Section{line, line, {}});
        m_current = inserted ? &it->second : nullptr;
        return;
    }
    if (!m_current || (c.kind != LineKind::Entry && c.kind != LineKind::Orphan))
        return;
    m_current->last = line;
    if (c.kind == LineKind::Entry)
        m_current->keys.try_emplace(std::string(c.name), line);
}

std::string ProfileBatch::bytes() const
{
    std::size_t size = 0;
    for (const TextLine& line : m_lines)
        size += line.text.size() + line.ending.size();
    std::string out;
    out.reserve(size);
    for (const TextLine& line : m_lines) {
        out += line.text;
        out += line.ending;
    }
    return out;
}

std::string ProfileBatch::read(std::string_view section, std::string_view key, std::string_view defaultValue,
                               std::size_t bufferSize) const
{
    const auto sec = m_sections.find(trimSpaces(section));
    if (sec != m_sections.end()) {
        const auto line = sec->second.keys.find(trimSpaces(key));
        if (line != sec->second.keys.end())
            return truncated(unquote(classifyLine(line->second->text).value), bufferSize);
    }
    return defaultResult(defaultValue, bufferSize);
}

std::vector<std::string> ProfileBatch::sectionNames() const
{
    std::vector<std::string> names;
    for (const TextLine& line : m_lines) {
        const ClassifiedLine c = classifyLine(line.text);
        if (c.kind == LineKind::Header)
            names.emplace_back(c.name);
    }
    return names;
}

bool ProfileBatch::set(std::string_view sectionIn, std::string_view keyIn, std::string_view value)
{
    const std::string_view section = trimSpaces(sectionIn);
    const std::string_view key = trimSpaces(keyIn);
    // The same refusals as a single write.
    if (refusedWrite(section, key, value))
        return false;
    const auto entryLine = [&] {
        std::string entry;
        entry.reserve(key.size() + 1 + value.size());
        entry += key;
        entry += '=';
        entry += value;
        return entry;
    };

    const auto sec = m_sections.find(section);
    if (sec == m_sections.end()) {
        // A new section at the end of the file, no blank line before it.
        if (!m_lines.empty() && m_lines.back().ending.empty())
            m_lines.back().ending = m_eol;
        m_lines.push_back({"[" + std::string(section) + "]", m_eol});
        indexLine(std::prev(m_lines.end()));
        m_lines.push_back({entryLine(), m_eol});
        indexLine(std::prev(m_lines.end()));
        m_changed = true;
        return true;
    }
    Section& found = sec->second;
    const auto line = found.keys.find(key);
    if (line != found.keys.end()) {
        TextLine& l = *line->second;
        const std::size_t valueStart = classifyLine(l.text).valueStart;
        if (std::string_view(l.text).substr(valueStart) != value || l.ending.empty()) {
            l.text.replace(valueStart, std::string::npos, value);
            if (l.ending.empty())
                l.ending = m_eol; // the last line gains a line break, as a single write gives it
            m_changed = true;
        }
        return true;
    }
    // After the section's last entry line: comments and blank lines after it stay below. The new
    // line ends as the line it follows, as a single write ends it.
    if (found.last->ending.empty())
        found.last->ending = m_eol;
    const LineIt added = m_lines.insert(std::next(found.last), TextLine{entryLine(), found.last->ending});
    found.last = added;
    found.keys.emplace(std::string(key), added);
    m_changed = true;
    return true;
}

void ProfileBatch::append(std::string_view text)
{
    if (text.empty())
        return;
    std::string bytes = textModeBytes(text, m_eol);
    m_changed = true;
    if (m_lines.empty() || !m_lines.back().ending.empty()) {
        addLines(bytes); // read on from where the file ended, in the section it ended in
        return;
    }
    // The file's last line has no line break: the text continues it, as an append to the file
    // would. Its key may change with it, so the index is made anew from the merged lines.
    const std::string all = this->bytes() + bytes;
    m_lines.clear();
    m_sections.clear();
    m_current = nullptr;
    addLines(all);
}

bool ProfileBatch::commit()
{
    if (!m_readable)
        return false;
    if (!m_changed)
        return true;
    const std::string out = bytes();
    if (!replaceFile(m_path, out))
        return false;
    m_changed = false;
    if (CacheStore* store = CacheStore::installed())
        store->wroteProfile(m_path, parseProfile(out));
    return true;
}

} // namespace platform
