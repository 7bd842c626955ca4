#include "Registry.h"

#include "Environment.h"
#include "FileSystem.h"
#include "TextCodec.h"

#include <cctype>
#include <optional>

namespace platform {

namespace {

// Registry files of Wine ("user.reg") escape '\' and '"' with a backslash and write other
// bytes as \xNN; key names in section headers double their backslashes the same way.
std::string unescape(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 >= s.size()) {
            out += s[i];
            continue;
        }
        const char n = s[++i];
        if (n == 'n')
            out += '\n';
        else if (n == 'x') {
            unsigned v = 0;
            std::size_t k = 0;
            while (k < 4 && i + 1 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1]))) {
                const char h = s[++i];
                v = v * 16 + static_cast<unsigned>(h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
                ++k;
            }
            out += static_cast<char>(v & 0xFF);
        } else
            out += n;
    }
    return out;
}

} // namespace

std::string readCurrentUserValue(std::string_view key, std::string_view valueName)
{
    // Under Wine the current user's hive lives in the prefix as a text file.
    std::string prefix = environmentVariable("WINEPREFIX");
    if (prefix.empty()) {
        const std::string home = environmentVariable("HOME");
        if (home.empty())
            return {};
        prefix = home + "/.wine";
    }
    const std::optional<std::string> bytes = readFile(prefix + "/user.reg");
    if (!bytes)
        return {};

    std::string wantedKey(key);
    while (!wantedKey.empty() && (wantedKey.back() == '\\' || wantedKey.back() == '/'))
        wantedKey.pop_back();
    const std::string wantedValue = "\"" + std::string(valueName) + "\"";

    bool inKey = false;
    std::size_t pos = 0;
    const std::string& text = *bytes;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty() && line.front() == '[') {
            const std::size_t close = line.rfind(']');
            inKey = close != std::string_view::npos &&
                    equalsNoCaseAscii(unescape(line.substr(1, close - 1)), wantedKey);
            continue;
        }
        if (!inKey || line.size() < wantedValue.size() + 3)
            continue;
        if (!equalsNoCaseAscii(line.substr(0, wantedValue.size()), wantedValue) ||
            line[wantedValue.size()] != '=')
            continue;
        std::string_view data = line.substr(wantedValue.size() + 1);
        if (data.size() >= 2 && data.front() == '"' && data.back() == '"')
            return unescape(data.substr(1, data.size() - 2));
        return {}; // not a string value
    }
    return {};
}

} // namespace platform
