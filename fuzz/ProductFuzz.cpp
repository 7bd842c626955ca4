// The product descriptor and the registry file on arbitrary bytes. The strict read ends the
// program exactly when a key is missing and names each missing key; the lenient read agrees with
// it on the keys both read; a setting written reads back. A string value in Wine's user.reg, in
// the escapes Wine writes, reads back byte for byte whatever file follows it.
#include "FuzzSupport.h"

#include "envlib/ProductInfo.h"
#include "platform/FileCache.h"
#include "platform/FileSystem.h"
#include "platform/ProfileString.h"
#include "platform/Registry.h"
#include "platform/TextCodec.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

using fuzzsupport::require;

namespace {

// One of two reads cut at a smaller buffer is the start of the other.
bool agree(const std::string& a, const std::string& b)
{
    return a.compare(0, b.size(), b) == 0 || b.compare(0, a.size(), a) == 0;
}

void descriptor(const std::string& folder, const std::string& bytes, const std::string& value)
{
    require(platform::replaceFile(folder + "/PRODUCT.INI", bytes), "cannot write the input file");
    fuzzsupport::QuietDesktop desktop;
    envlib::ProductInfo strict;
    const int result = envlib::ReadProductInfo(folder, strict, desktop);
    require((result == 0) == (desktop.exits == 0), "the strict read ended the program on a complete file");
    if (result != 0) {
        require(desktop.exits == 1 && desktop.exitCode == 0 && desktop.messages == 1,
                "the strict read's end");
        for (const char* key : {"Path", "Registry", "Platform", "Product", "Region", "SceneryCfg", "FsxCfg",
                                "TerrainCfg", "Exe", "Version"}) {
            const std::string section =
                std::string_view(key) == "Platform" || std::string_view(key) == "Product" ||
                        std::string_view(key) == "Region" || std::string_view(key) == "Version"
                    ? "Product"
                    : "Settings";
            const bool missing =
                platform::readProfileString(strict.descriptorPath, section, key, "\x01qv-fuzz-missing",
                                            600) == "\x01qv-fuzz-missing";
            const bool named =
                desktop.lastMessage.find("Expected '" + std::string(key) + "' entry") != std::string::npos;
            require(missing == named, "the strict read's message names other keys than are missing");
        }
    }

    envlib::ProductInfo lenient;
    envlib::ReadProductInfoLenient(folder, lenient);
    for (auto field :
         {&envlib::ProductInfo::Path, &envlib::ProductInfo::SceneryCfg, &envlib::ProductInfo::FsxCfg,
          &envlib::ProductInfo::Platform, &envlib::ProductInfo::Version})
        require((strict.*field).empty() || agree(strict.*field, lenient.*field), "the two reads disagree");

    // A plain value written to the descriptor is what both reads give next.
    if (value.empty() || value.size() > 400 ||
        value.find_first_of(std::string("\r\n\"\0", 4)) != std::string::npos ||
        platform::valueAsRead(value) != value)
        return;
    if (!envlib::WriteProductSetting(strict, "Settings", "Path", value))
        return; // refused, e.g. on a file whose bytes the writer will not touch
    envlib::ProductInfo again;
    envlib::ReadProductInfoLenient(folder, again);
    require(again.Path == value, "a written setting does not read back");
}

// The Unicode code point of a Windows-1252 byte; 0 for the five bytes the code page leaves out.
unsigned codePointOf(unsigned char c)
{
    if (c < 0x80)
        return c;
    const std::string utf8 = platform::toHostText(std::string(1, static_cast<char>(c)));
    if (utf8 == "?")
        return 0;
    unsigned cp = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        cp = i == 0 ? (b & (utf8.size() == 2 ? 0x1F : 0x0F)) : (cp << 6) | (b & 0x3F);
    }
    return cp;
}

// Wine's escapes of a registry string: backslash and quote escaped, other characters outside the
// printable range as \x with the four digits of their UTF-16 unit, so that no following character
// can join the number. Nothing for text Wine could not have written from Windows-1252.
std::optional<std::string> wineEscape(std::string_view s)
{
    std::string out;
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u >= 0x7F) {
            const unsigned cp = codePointOf(u);
            if (cp == 0 && u != 0)
                return std::nullopt;
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%04x", cp);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

void registry(const std::string& folder, const std::vector<std::string>& parts)
{
    if (parts.size() < 4)
        return;
    const std::string &key = parts[0], &valueName = parts[1], &value = parts[2];
    if (!key.empty() &&
        (key.front() == '\\' || key.front() == '/' || key.back() == '\\' || key.back() == '/'))
        return; // the reader drops separators at both ends of the key asked for
    if (key.find(']') != std::string::npos)
        return;
    for (char c : valueName)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F || c == '"' ||
            c == '\\')
            return; // value names are compared as written
    const std::optional<std::string> escapedKey = wineEscape(key), escapedValue = wineEscape(value);
    if (!escapedKey || !escapedValue)
        return;
    std::string file = "WINE REGISTRY Version 2\n\n[" + *escapedKey + "] 1700000000\n";
    file += "\"" + valueName + "\"=\"" + *escapedValue + "\"\n";
    for (std::size_t i = 3; i < parts.size(); ++i) {
        // A key written twice is not something Wine writes; which of the two counts is left open.
        if (parts[i].find('[') != std::string::npos)
            return;
        file += parts[i];
    }
    require(platform::replaceFile(folder + "/user.reg", file), "cannot write the registry file");
    ::setenv("WINEPREFIX", folder.c_str(), 1);
    require(platform::readCurrentUserValue(key, valueName) == value, "a registry value does not read back");
    // Whatever the rest of the file holds, asking for any key does not crash.
    (void)platform::readCurrentUserValue(parts[3], valueName);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte chooses: even, the descriptor (its bytes NUL a value to write); odd, the
    // registry (key NUL value name NUL value NUL rest of the file).
    if (size < 1)
        return 0;
    const std::vector<std::string> parts =
        fuzzsupport::splitInput(fuzzsupport::asText(data + 1, size - 1), '\0');
    const std::string folder = fuzzsupport::freshFolder("product");
    const platform::FileCache cache;
    if (data[0] % 2 == 0)
        descriptor(folder, parts[0], parts.size() > 1 ? parts[1] : "");
    else
        registry(folder, parts);
    return 0;
}
