#include "Registry.h"

#include "TextCodec.h"
#include "WinePrefix.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <sys/stat.h>
#include <unordered_map>

namespace platform {

namespace fs = std::filesystem;

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')
        return (c | 0x20) - 'a' + 10;
    return -1;
}

// One character written raw into the file, which Wine reads as UTF-8; a byte that starts no
// valid sequence stands for itself.
char32_t decodeRaw(std::string_view s, std::size_t& i)
{
    const auto c = static_cast<unsigned char>(s[i++]);
    const std::size_t len = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len - 1 > s.size())
        return c;
    char32_t cp = len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t k = 0; k + 1 < len; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80)
            return c;
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += len - 1;
    return cp;
}

// A quoted name or string of a registry file from `i` up to the unescaped `end`, with i left
// behind it. Wine writes '\' and the delimiter escaped, control characters as C escapes, and any
// other character outside ASCII as \x and up to four hex digits of its UTF-16 code unit; octal
// escapes are read as well. Nothing when the delimiter never comes.
std::optional<std::u32string> decodeEscaped(std::string_view s, std::size_t& i, char end)
{
    std::u32string out;
    while (i < s.size()) {
        const char c = s[i];
        if (c == end) {
            ++i;
            return out;
        }
        if (static_cast<unsigned char>(c) >= 0x80) {
            out += decodeRaw(s, i);
            continue;
        }
        ++i;
        if (c != '\\' || i >= s.size()) {
            out += static_cast<char32_t>(c);
            continue;
        }
        const char e = s[i++];
        switch (e) {
        case 'a':
            out += U'\a';
            break;
        case 'b':
            out += U'\b';
            break;
        case 'e':
            out += U'\x1b';
            break;
        case 'f':
            out += U'\f';
            break;
        case 'n':
            out += U'\n';
            break;
        case 'r':
            out += U'\r';
            break;
        case 't':
            out += U'\t';
            break;
        case 'v':
            out += U'\v';
            break;
        case 'x': {
            char32_t v = 0;
            int digits = 0;
            for (; digits < 4 && i < s.size() && hexDigit(s[i]) >= 0; ++digits)
                v = v * 16 + static_cast<char32_t>(hexDigit(s[i++]));
            out += digits ? v : U'x';
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                char32_t v = static_cast<char32_t>(e - '0');
                for (int digits = 1; digits < 3 && i < s.size() && s[i] >= '0' && s[i] <= '7'; ++digits)
                    v = v * 8 + static_cast<char32_t>(s[i++] - '0');
                out += v;
            } else {
                out += static_cast<char32_t>(static_cast<unsigned char>(e));
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> to1252(std::u32string_view units)
{
    std::string out;
    out.reserve(units.size());
    for (char32_t u : units) {
        const int b = encode1252(u);
        if (b < 0)
            return std::nullopt;
        out += static_cast<char>(b);
    }
    return out;
}

// Key and value names as they compare: Windows-1252 folded; nothing for a name that cannot be
// asked for.
std::optional<std::string> foldedName(std::u32string_view units)
{
    std::optional<std::string> text = to1252(units);
    if (text)
        *text = foldName(*text);
    return text;
}

std::string foldedKeyPath(std::string_view key)
{
    while (!key.empty() && (key.front() == '\\' || key.front() == '/'))
        key.remove_prefix(1);
    while (!key.empty() && (key.back() == '\\' || key.back() == '/'))
        key.remove_suffix(1);
    return foldName(key);
}

std::string_view lineAt(std::string_view text, std::size_t& pos)
{
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos)
        end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

// The bytes of hex:, hex(n): data; a value too long for one line continues after a trailing '\'.
std::optional<std::string> hexBytes(std::string_view text, std::string_view data, std::size_t& pos)
{
    std::string bytes;
    for (;;) {
        const bool continues = !data.empty() && data.back() == '\\';
        if (continues)
            data.remove_suffix(1);
        std::size_t i = 0;
        while (i < data.size()) {
            if (data[i] == ',' || data[i] == ' ' || data[i] == '\t') {
                ++i;
                continue;
            }
            if (i + 1 >= data.size() || hexDigit(data[i]) < 0 || hexDigit(data[i + 1]) < 0)
                return std::nullopt;
            bytes += static_cast<char>(hexDigit(data[i]) * 16 + hexDigit(data[i + 1]));
            i += 2;
        }
        if (!continues || pos >= text.size())
            return bytes;
        data = lineAt(text, pos);
    }
}

struct Value
{
    std::u32string units;
    bool expandable = false;
};

// The data of a value line after its '='. Strings come quoted (REG_SZ), as str(2):"..."
// (REG_EXPAND_SZ) or, when Wine cannot write them as text, as hex(1): and hex(2): bytes of UTF-16;
// hex(6): is a link's target. Other types are no strings.
std::optional<Value> parseData(std::string_view text, std::string_view data, std::size_t& pos)
{
    // A string ends at its first NUL, as Windows' readers take it: a value written with padding
    // keeps it in the file ("C:\\X\\\0\0").
    const auto quoted = [&](std::size_t start, bool expandable) -> std::optional<Value> {
        std::size_t at = start;
        std::optional<std::u32string> units = decodeEscaped(data, at, '"');
        if (!units)
            return std::nullopt;
        units->resize(std::min(units->size(), units->find(U'\0')));
        return Value{std::move(*units), expandable};
    };
    if (data.starts_with("\""))
        return quoted(1, false);
    if (data.starts_with("str(2):\""))
        return quoted(8, true);
    for (const char* type : {"hex(1):", "hex(2):", "hex(6):"}) {
        const std::string_view tag(type);
        if (!data.starts_with(tag))
            continue;
        const std::optional<std::string> bytes = hexBytes(text, data.substr(tag.size()), pos);
        if (!bytes || bytes->size() % 2 != 0)
            return std::nullopt;
        Value value;
        value.expandable = tag == "hex(2):";
        for (std::size_t b = 0; b < bytes->size(); b += 2)
            value.units += static_cast<char32_t>(static_cast<unsigned char>((*bytes)[b]) |
                                                 static_cast<unsigned char>((*bytes)[b + 1]) << 8);
        // The terminating NUL is part of the stored data; the text ends before it.
        if (tag != "hex(6):") {
            const std::size_t nul = value.units.find(U'\0');
            if (nul != std::u32string::npos)
                value.units.resize(nul);
        }
        return value;
    }
    return std::nullopt;
}

// One registry file with the place of each key's lines, kept while the file stays the same.
struct HiveFile
{
    struct Body
    {
        std::size_t begin = 0;
        std::size_t end = 0;
        bool link = false;
    };

    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    std::string text;
    std::unordered_map<std::string, Body> keys; // folded key path -> its lines

    void index()
    {
        Body* body = nullptr;
        std::size_t pos = 0;
        while (pos < text.size()) {
            const std::size_t start = pos;
            const std::string_view line = lineAt(text, pos);
            if (line.starts_with("[")) {
                if (body)
                    body->end = start;
                body = nullptr;
                std::size_t i = 1;
                const std::optional<std::u32string> name = decodeEscaped(line, i, ']');
                const std::optional<std::string> folded = name ? foldedName(*name) : std::nullopt;
                if (folded) {
                    body = &keys[*folded];
                    *body = Body{pos, pos, false};
                }
            } else if (body && line == "#link") {
                body->link = true;
            }
        }
        if (body)
            body->end = text.size();
    }

    std::optional<Value> find(const std::string& key, const std::string& foldedValueName) const
    {
        const auto it = keys.find(key);
        if (it == keys.end())
            return std::nullopt;
        const std::string_view all(text);
        std::size_t pos = it->second.begin;
        while (pos < it->second.end) {
            const std::string_view line = lineAt(all, pos);
            std::size_t i = 1;
            std::optional<std::string> name;
            if (line.starts_with("\"")) {
                const std::optional<std::u32string> units = decodeEscaped(line, i, '"');
                name = units ? foldedName(*units) : std::nullopt;
            } else if (line.starts_with("@")) {
                name = std::string();
            }
            if (!name || i >= line.size() || line[i] != '=' || *name != foldedValueName)
                continue;
            return parseData(all, line.substr(i + 1), pos);
        }
        return std::nullopt;
    }
};

std::mutex s_hiveMutex;

// The file's index, read again when the file changed since the last call.
std::shared_ptr<const HiveFile> loadHive(const fs::path& path)
{
    static std::unordered_map<std::string, std::shared_ptr<const HiveFile>> cache;
    struct stat st
    {
    };
    const std::lock_guard lock(s_hiveMutex);
    if (::stat(path.c_str(), &st) != 0) {
        cache.erase(path.native());
        return nullptr;
    }
    auto& cached = cache[path.native()];
    if (cached && cached->inode == st.st_ino && cached->size == st.st_size &&
        cached->modified.tv_sec == st.st_mtim.tv_sec && cached->modified.tv_nsec == st.st_mtim.tv_nsec)
        return cached;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) {
        cached.reset();
        return nullptr;
    }
    auto hive = std::make_shared<HiveFile>();
    hive->inode = st.st_ino;
    hive->size = st.st_size;
    hive->modified = st.st_mtim;
    hive->text = std::move(bytes).str();
    hive->index();
    cached = hive;
    return hive;
}

// A link's target names the key from the registry's root ("\REGISTRY\Machine\System\ControlSet001");
// within the hive's file it is the part below the hive's own root.
std::optional<std::string> targetInHive(RegistryHive hive, const std::string& foldedTarget)
{
    std::string_view rest(foldedTarget);
    const std::string_view root =
        hive == RegistryHive::LocalMachine ? "\\REGISTRY\\MACHINE\\" : "\\REGISTRY\\USER\\";
    if (!rest.starts_with(root))
        return std::nullopt;
    rest.remove_prefix(root.size());
    if (hive == RegistryHive::CurrentUser) {
        const std::size_t sid = rest.find('\\');
        if (sid == std::string_view::npos)
            return std::nullopt;
        rest.remove_prefix(sid + 1);
    }
    return std::string(rest);
}

std::optional<Value> findFollowingLinks(const HiveFile& file, RegistryHive hive, std::string key,
                                        const std::string& foldedValueName)
{
    for (int hops = 0; hops < 8; ++hops) {
        if (file.keys.count(key))
            return file.find(key, foldedValueName);
        // The deepest key on the way that is a link leads on.
        std::optional<std::string> next;
        for (std::size_t cut = key.rfind('\\'); cut != std::string::npos && cut > 0;
             cut = key.rfind('\\', cut - 1)) {
            const auto it = file.keys.find(key.substr(0, cut));
            if (it == file.keys.end() || !it->second.link)
                continue;
            const std::optional<Value> target = file.find(it->first, foldName("SymbolicLinkValue"));
            const std::optional<std::string> targetName = target ? foldedName(target->units) : std::nullopt;
            if (targetName)
                if (const std::optional<std::string> inHive = targetInHive(hive, *targetName))
                    next = *inHive + key.substr(cut);
            break;
        }
        if (!next)
            return std::nullopt;
        key = std::move(*next);
    }
    return std::nullopt;
}

} // namespace

std::optional<RegistryString> readRegistryString(RegistryHive hive, std::string_view key,
                                                 std::string_view valueName)
{
    const fs::path file = winePrefix() / (hive == RegistryHive::CurrentUser ? "user.reg" : "system.reg");
    const std::shared_ptr<const HiveFile> loaded = loadHive(file);
    if (!loaded)
        return std::nullopt;
    const std::optional<Value> value =
        findFollowingLinks(*loaded, hive, foldedKeyPath(key), foldName(valueName));
    if (!value)
        return std::nullopt;
    std::optional<std::string> text = to1252(value->units);
    if (!text)
        return std::nullopt;
    return RegistryString{std::move(*text), value->expandable};
}

std::string readCurrentUserValue(std::string_view key, std::string_view valueName)
{
    std::optional<RegistryString> value = readRegistryString(RegistryHive::CurrentUser, key, valueName);
    return value ? std::move(value->text) : std::string();
}

} // namespace platform
