/*
 * Builds the text of installation files as strings. Small helpers return whole lines that end in
 * the caller's eol, and callers join them: xmlListStart, then one xmlRecord or xmlCellList per
 * item, then xmlListEnd.
 */
#include "demo/InstallationText.h"

#include <cstdio>

namespace demo::text {

namespace {

std::string line(std::string_view text, std::string_view eol)
{
    std::string out(text);
    out += eol;
    return out;
}

} // namespace

std::string xmlEscape(std::string_view text)
{
    std::string out;
    // Quotes and apostrophes pass through unchanged, so "A&B<C" becomes "A&amp;B&lt;C".
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

std::string xmlListStart(std::string_view root, std::string_view eol)
{
    return line("<?xml version=\"1.0\" encoding=\"UTF-ASCII\"?>", eol) +
           line("<" + std::string(root) + ">", eol);
}

std::string xmlRecord(std::string_view tag, const Fields& fields, std::string_view eol)
{
    const std::string t(tag);
    std::string out = line("<" + t + ">", eol);
    // Element names go out as given; only the values are escaped.
    for (const auto& [element, value] : fields)
        out += line("<" + element + ">" + xmlEscape(value) + "</" + element + ">", eol);
    return out + line("</" + t + ">", eol);
}

std::string xmlCellList(const std::vector<std::string>& cells, std::string_view eol)
{
    std::string out = line("<CellList>", eol);
    for (const std::string& c : cells)
        out += line("<Cell>" + xmlEscape(c) + "</Cell>", eol);
    return out + line("</CellList>", eol);
}

std::string xmlListEnd(std::string_view root, std::string_view eol)
{
    return line("</" + std::string(root) + ">", eol);
}

std::string textureSection(std::size_t index, const Fields& keys, std::string_view eol)
{
    // Keys and values are written raw, without escaping; index 3 gives an empty line and then
    // "[Texture.3]".
    std::string out = line("", eol) + line("[Texture." + std::to_string(index) + "]", eol);
    for (const auto& [key, value] : keys)
        out += line(key + "=" + value, eol);
    return out;
}

std::string areaSection(int number, std::string_view title, std::string_view local, int layer,
                        std::string_view active, std::string_view required, std::string_view eol)
{
    char head[32];
    // The number is padded to three digits: 7 gives "[Area.007]" and 1234 stays "[Area.1234]"; 32
    // bytes hold the header for any int.
    std::snprintf(head, sizeof head, "[Area.%03d]", number);
    // The six keys always come in this order, each on its own line.
    return line(head, eol) + line("Title=" + std::string(title), eol) +
           line("Local=" + std::string(local), eol) + line("Layer=" + std::to_string(layer), eol) +
           line("Active=" + std::string(active), eol) + line("Required=" + std::string(required), eol);
}

} // namespace demo::text
