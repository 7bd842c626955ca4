#include "ProfileParse.h"

#include "TextCodec.h"

#include <cstring>

namespace platform {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v';
}

// Where the text of the line beginning at `pos` ends: at its CR or LF, or at the end of the bytes.
// Eight bytes are tested at a time for either break (a word holds a byte equal to c when
// word ^ c has a zero byte), then the byte is found among them.
std::size_t lineTextEnd(const char* data, std::size_t pos, std::size_t size)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    const auto holdsZeroByte = [](std::uint64_t x) { return ((x - ones) & ~x & highs) != 0; };
    while (size - pos >= 8) {
        std::uint64_t word;
        std::memcpy(&word, data + pos, 8);
        if (holdsZeroByte(word ^ (ones * '\n')) || holdsZeroByte(word ^ (ones * '\r')))
            break;
        pos += 8;
    }
    while (pos < size && data[pos] != '\n' && data[pos] != '\r')
        ++pos;
    return pos;
}

// Where the line whose text ends at `textEnd` ends: after its CR LF, LF or lone CR.
std::size_t lineEnd(const char* data, std::size_t textEnd, std::size_t size)
{
    if (textEnd == size)
        return size;
    if (data[textEnd] == '\r' && textEnd + 1 < size && data[textEnd + 1] == '\n')
        return textEnd + 2;
    return textEnd + 1;
}

} // namespace

std::string_view unquote(std::string_view v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

ProfileIndex::ProfileIndex(std::string bytes) : m_bytes(std::move(bytes))
{
    index(0);
}

std::string_view ProfileIndex::rawValue(const Entry& e) const
{
    std::uint32_t end = e.textEnd;
    while (end > e.valueBegin && isBlank(m_bytes[end - 1]))
        --end;
    return {m_bytes.data() + e.valueBegin, end - e.valueBegin};
}

int ProfileIndex::findSection(std::string_view name) const
{
    const auto it = m_first.find(name);
    return it == m_first.end() ? -1 : it->second;
}

int ProfileIndex::findEntry(int section, std::string_view key) const
{
    const Section& s = m_sections[static_cast<std::size_t>(section)];
    for (std::uint32_t i = s.firstEntry; i < s.endEntry; ++i) {
        const Entry& e = m_entries[i];
        if (e.keyLength == key.size() && equalsNoCaseAscii(this->key(e), key))
            return static_cast<int>(i);
    }
    return -1;
}

void ProfileIndex::append(std::string_view text)
{
    // Lines already indexed stay as they are unless the text continues the last of them: a last
    // line without a break, or a lone CR that an LF would join into one CR LF.
    const bool continues =
        !m_bytes.empty() && (m_bytes.back() != '\n' && (m_bytes.back() != '\r' || text.starts_with('\n')));
    const std::size_t from = m_bytes.size();
    m_bytes += text;
    if (!continues) {
        index(from);
        return;
    }
    m_sections.clear();
    m_entries.clear();
    m_first.clear();
    index(0);
}

void ProfileIndex::index(std::size_t from)
{
    const std::size_t size = m_bytes.size();
    if (size > UINT32_MAX) {
        m_indexed = false;
        m_sections.clear();
        m_entries.clear();
        m_first.clear();
        return;
    }
    if (from == 0)
        m_entries.reserve(size / 24);
    const char* const data = m_bytes.data();
    std::size_t pos = from;
    while (pos < size) {
        const std::size_t e = lineTextEnd(data, pos, size);
        const std::size_t next = lineEnd(data, e, size);
        indexLine(static_cast<std::uint32_t>(pos), static_cast<std::uint32_t>(e),
                  static_cast<std::uint32_t>(next));
        pos = next;
    }
}

// What a reader makes of one line: a header starts a section, blank and comment lines are no part
// of any, and every other line of a section is its last line so far, an entry when it holds '='.
void ProfileIndex::indexLine(std::uint32_t begin, std::uint32_t textEnd, std::uint32_t end)
{
    const char* const data = m_bytes.data();
    std::uint32_t p = begin;
    while (p < textEnd && isBlank(data[p]))
        ++p;
    if (p == textEnd || data[p] == ';')
        return; // blank or comment
    if (data[p] == '[') {
        std::uint32_t nameEnd = p + 1;
        while (nameEnd < textEnd && data[nameEnd] != ']')
            ++nameEnd;
        const std::string_view name = trimBlanks(std::string_view(data + p + 1, nameEnd - p - 1));
        const auto nameBegin = static_cast<std::uint32_t>(name.data() - data);
        const auto count = static_cast<std::uint32_t>(m_entries.size());
        m_sections.push_back(
            {nameBegin, static_cast<std::uint32_t>(name.size()), textEnd, end, count, count});
        // Only the first section of a name is ever read or written.
        m_first.try_emplace(std::string(name), static_cast<int>(m_sections.size() - 1));
        return;
    }
    if (m_sections.empty())
        return; // before the first header: part of no section
    Section& section = m_sections.back();
    section.lastTextEnd = textEnd;
    section.lastEnd = end;
    const void* eq = std::memchr(data + p, '=', textEnd - p);
    if (!eq)
        return; // an orphan line: no key, but the section's all the same
    const auto eqAt = static_cast<std::uint32_t>(static_cast<const char*>(eq) - data);
    std::uint32_t keyEnd = eqAt;
    while (keyEnd > p && isBlank(data[keyEnd - 1]))
        --keyEnd;
    std::uint32_t valueBegin = eqAt + 1;
    while (valueBegin < textEnd && isBlank(data[valueBegin]))
        ++valueBegin;
    m_entries.push_back({p, keyEnd - p, valueBegin, textEnd, end});
    section.endEntry = static_cast<std::uint32_t>(m_entries.size());
}

} // namespace platform
