/*
 * Reads the text of a Steam libraryfolders.vdf and returns the value that follows each "path" key,
 * in the order they appear. quotedToken reads one quoted string, undoes backslash escapes and
 * leaves pos just past the closing quote, so the scan in steamLibrariesOf carries on from there.
 */
#include "InstallSearch.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace platform {

namespace fs = std::filesystem;

namespace {

// A quoted VDF token starting at `pos` (on the opening quote), with its escapes undone.
std::optional<std::string> quotedToken(const std::string& text, std::size_t& pos)
{
    std::string token;
    for (++pos; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == '"') {
            ++pos;
            return token;
        }
        if (c == '\\' && pos + 1 < text.size())
            ++pos;
        token += text[pos];
    }
    return std::nullopt;
}

} // namespace

std::vector<fs::path> steamLibrariesOf(const std::string& vdfText)
{
    std::vector<fs::path> libraries;
    bool nextIsPath = false;
    for (std::size_t pos = 0; pos < vdfText.size();) {
        if (vdfText[pos] != '"') {
            ++pos;
            continue;
        }
        const std::optional<std::string> token = quotedToken(vdfText, pos);
        // An unclosed quote ends the scan, and the libraries found before it are still returned.
        if (!token)
            break;
        if (nextIsPath && !token->empty())
            libraries.emplace_back(*token);
        std::string lower = *token;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // A value equal to "path" is never read as a key: after "path" "path" the flag is false
        // again.
        nextIsPath = !nextIsPath && lower == "path";
    }
    return libraries;
}

} // namespace platform
