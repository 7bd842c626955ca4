#include "ProfileParse.h"

#include "TextCodec.h"

namespace platform {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v';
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

ClassifiedLine classifyLine(std::string_view text)
{
    std::size_t lead = 0;
    while (lead < text.size() && isBlank(text[lead]))
        ++lead;
    std::string_view rest = text.substr(lead);
    if (rest.empty())
        return {LineKind::Blank, {}, {}, 0};
    if (rest.front() == '[') {
        std::string_view name = rest.substr(1);
        const std::size_t close = name.find(']');
        if (close != std::string_view::npos)
            name = name.substr(0, close);
        return {LineKind::Header, trimBlanks(name), {}, 0};
    }
    if (rest.front() == ';')
        return {LineKind::Comment, {}, {}, 0};
    const std::size_t eq = rest.find('=');
    if (eq == std::string_view::npos)
        return {LineKind::Orphan, {}, {}, 0};
    std::size_t valueStart = lead + eq + 1;
    while (valueStart < text.size() && isBlank(text[valueStart]))
        ++valueStart;
    return {LineKind::Entry, trimBlanks(rest.substr(0, eq)), trimBlanks(rest.substr(eq + 1)), valueStart};
}

ParsedProfile parseProfile(std::string_view bytes)
{
    ParsedProfile parsed;
    std::unordered_map<std::string, std::string>* current = nullptr;
    for (const Line& line : splitLines(bytes)) {
        const ClassifiedLine c = classifyLine(bytes.substr(line.begin, line.textEnd - line.begin));
        if (c.kind == LineKind::Header) {
            auto [it, inserted] = parsed.sections.try_emplace(asciiUpper(c.name));
            current = inserted ? &it->second : nullptr; // later sections of the same name are never read
        } else if (c.kind == LineKind::Entry && current) {
            current->try_emplace(asciiUpper(c.name), std::string(unquote(c.value)));
        }
    }
    return parsed;
}

} // namespace platform
