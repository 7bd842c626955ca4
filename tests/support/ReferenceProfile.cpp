#include "ReferenceProfile.h"

#include <cstddef>
#include <vector>

namespace testsupport {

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

// A caller's names lose spaces only.
std::string_view trimSpaces(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

struct Line
{
    std::string text;
    std::string ending; // CR LF, LF, CR, or nothing on a last line without a break
};

std::vector<Line> linesOf(std::string_view bytes)
{
    std::vector<Line> lines;
    std::size_t i = 0;
    while (i < bytes.size()) {
        Line line;
        while (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n')
            line.text += bytes[i++];
        if (bytes.substr(i, 2) == "\r\n") {
            line.ending = "\r\n";
            i += 2;
        } else if (i < bytes.size()) {
            line.ending = bytes.substr(i, 1);
            ++i;
        }
        lines.push_back(line);
    }
    return lines;
}

enum class Kind
{
    Blank,
    Header,
    Comment,
    Entry,
    Other, // text without '=': no key, but a line of its section
};

// What a reader makes of one line.
struct Reading
{
    Kind kind = Kind::Blank;
    std::string_view name;   // a header's section, an entry's key
    std::size_t valueAt = 0; // an entry's: after the '=' and the blanks that follow it
};

Reading readLine(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    if (start == text.size())
        return {};
    if (text[start] == '[') {
        const std::string_view name = text.substr(start + 1);
        return {Kind::Header, trimBlanks(name.substr(0, name.find(']'))), 0};
    }
    if (text[start] == ';')
        return {Kind::Comment, {}, 0};
    const std::size_t eq = text.find('=', start);
    if (eq == std::string_view::npos)
        return {Kind::Other, {}, 0};
    std::size_t valueAt = eq + 1;
    while (valueAt < text.size() && isBlank(text[valueAt]))
        ++valueAt;
    return {Kind::Entry, trimBlanks(text.substr(start, eq - start)), valueAt};
}

bool holdsAny(std::string_view s, std::string_view bytes)
{
    return s.find_first_of(bytes) != std::string_view::npos;
}

} // namespace

std::optional<std::string> referenceProfileWrite(std::string_view bytes, std::string_view sectionIn,
                                                 std::string_view keyIn, std::string_view value)
{
    const std::string_view section = trimSpaces(sectionIn);
    const std::string_view key = trimSpaces(keyIn);

    // Refused: a write whose line would not read back as this key of this section.
    const std::string_view breakOrNul("\r\n\0", 3);
    if (holdsAny(section, breakOrNul) || holdsAny(key, breakOrNul) || holdsAny(value, breakOrNul))
        return std::nullopt;
    if (holdsAny(section, "]") || holdsAny(key, "="))
        return std::nullopt;
    const std::string_view keyAsRead = trimBlanks(key);
    if (trimBlanks(section).empty() || keyAsRead.empty() || keyAsRead.front() == ';' ||
        keyAsRead.front() == '[')
        return std::nullopt;

    std::vector<Line> lines = linesOf(bytes);
    std::string eol = "\r\n";
    for (const Line& line : lines) {
        if (!line.ending.empty()) {
            eol = line.ending;
            break;
        }
    }

    // The first section of that name; in it the first entry of that key, or else its last entry
    // or other text line (the header when it has none).
    const std::size_t none = lines.size();
    std::size_t header = none, found = none, last = none;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Reading r = readLine(lines[i].text);
        if (r.kind == Kind::Header) {
            if (header != none)
                break;
            if (sameName(r.name, section))
                header = last = i;
            continue;
        }
        if (header == none)
            continue;
        if (r.kind == Kind::Entry && sameName(r.name, key)) {
            found = i;
            break;
        }
        if (r.kind == Kind::Entry || r.kind == Kind::Other)
            last = i;
    }

    const std::string newLine = std::string(key) + "=" + std::string(value);
    if (found != none) {
        Line& line = lines[found];
        line.text = line.text.substr(0, readLine(line.text).valueAt) + std::string(value);
        if (line.ending.empty())
            line.ending = eol;
    } else if (header != none) {
        // The new line ends as the line it follows: with mixed endings the file's own could be a
        // lone CR, which an LF line below would join into one CR LF.
        if (lines[last].ending.empty())
            lines[last].ending = eol;
        const std::string ending = lines[last].ending;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(last) + 1, Line{newLine, ending});
    } else {
        if (!lines.empty() && lines.back().ending.empty())
            lines.back().ending = eol;
        lines.push_back({"[" + std::string(section) + "]", eol});
        lines.push_back({newLine, eol});
    }

    std::string out;
    for (const Line& line : lines)
        out += line.text + line.ending;
    return out;
}

} // namespace testsupport
