/*
 * Converts between the layer's 8-bit text and the UTF-16 wide strings the Win32 calls take.
 * toWideText goes from Windows-1252 to UTF-8 through toHostText, then to UTF-16 through
 * wideFromHost; fromWideText runs the reverse pair, so escapes turn back into the same characters.
 * fromWideText1252 skips the host step and fails where escaping would be needed.
 */
#include "TextWin32.h"

#include "TextCodec.h"

namespace platform {

std::wstring wideFromHost(std::string_view utf8)
{
    std::wstring out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the sequence length; 0 marks a stray continuation or invalid lead
        // byte, which takes the byte-as-character path below.
        const std::size_t len = c < 0x80           ? 1
                                : (c >> 5) == 0x6  ? 2
                                : (c >> 4) == 0xE  ? 3
                                : (c >> 3) == 0x1E ? 4
                                                   : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool valid = len != 0 && i + len <= utf8.size();
        for (std::size_t k = 1; valid && k < len; ++k) {
            const auto cc = static_cast<unsigned char>(utf8[i + k]);
            valid = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!valid) {
            // Not UTF-8: the byte stands for the character of the same value rather than vanishing.
            out += static_cast<wchar_t>(c);
            ++i;
            continue;
        }
        i += len;
        // Above the basic plane the code point splits into a surrogate pair: U+1F600 less 0x10000
        // is 0xF600, giving 0xD83D and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (cp >> 10));
            out += static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<wchar_t>(cp);
        }
    }
    return out;
}

std::string hostFromWide(std::wstring_view wide)
{
    std::string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        char32_t cp = static_cast<char16_t>(wide[i]);
        // A high surrogate joins only a following low one; otherwise each unit is encoded alone.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < wide.size()) {
            const char32_t low = static_cast<char16_t>(wide[i + 1]);
            if (low >= 0xDC00 && low < 0xE000) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        appendUtf8(out, cp);
    }
    return out;
}

std::wstring toWideText(std::string_view cp1252)
{
    return wideFromHost(toHostText(cp1252));
}

std::string fromWideText(std::wstring_view wide)
{
    return fromHostText(hostFromWide(wide));
}

std::optional<std::string> fromWideText1252(std::wstring_view wide)
{
    std::string out;
    out.reserve(wide.size());
    for (const wchar_t unit : wide) {
        // Each UTF-16 unit maps alone, so any surrogate, having no byte, makes the whole
        // conversion fail.
        const int b = encode1252(static_cast<char16_t>(unit));
        if (b < 0)
            return std::nullopt;
        out += static_cast<char>(b);
    }
    return out;
}

} // namespace platform
