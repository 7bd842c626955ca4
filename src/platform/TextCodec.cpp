#include "TextCodec.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// Code points of Windows-1252 bytes 0x80..0x9F. The five bytes the code page leaves undefined
// map to the C1 controls of the same value, as Windows' own conversion does.
constexpr std::array<char32_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t decode1252(unsigned char c)
{
    return (c >= 0x80 && c <= 0x9F) ? kHigh[c - 0x80] : static_cast<char32_t>(c);
}

} // namespace

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

int encode1252(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp)
            return static_cast<int>(0x80 + i);
    return -1;
}

namespace {

// A host byte the code page cannot carry travels as kEscape and two upper-case hex digits. The
// marker is a control character, which no Windows name can hold, so names from the lists never
// look like an escape.
constexpr char kEscape = '\x1A';
constexpr char kHex[] = "0123456789ABCDEF";

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Only bytes the code page cannot carry as they are travel escaped: every ASCII byte but the marker
// stands for itself, so an escape in a name from the lists can never make a separator, a dot or a
// NUL on the host.
bool travelsEscaped(int byte)
{
    return byte >= 0x80 || byte == static_cast<unsigned char>(kEscape);
}

// The byte an escape at the start of `text` stands for; -1 when there is none.
int escapedByte(std::string_view text)
{
    if (text.size() < 3 || text[0] != kEscape)
        return -1;
    const int high = hexValue(text[1]);
    const int low = hexValue(text[2]);
    if (high < 0 || low < 0 || !travelsEscaped(high * 16 + low))
        return -1;
    return high * 16 + low;
}

void appendEscape(std::string& out, unsigned char byte)
{
    out += kEscape;
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

// The length of the well-formed UTF-8 sequence at the start of `bytes` and its code point; 0 when
// the bytes there are not one (a stray byte, a cut, an overlong form, a surrogate).
std::size_t decodeUtf8(std::string_view bytes, char32_t& cp)
{
    const auto c = static_cast<unsigned char>(bytes[0]);
    const std::size_t len = c < 0x80           ? 1
                            : (c >> 5) == 0x6  ? 2
                            : (c >> 4) == 0xE  ? 3
                            : (c >> 3) == 0x1E ? 4
                                               : 0;
    if (len == 0 || len > bytes.size())
        return 0;
    cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t k = 1; k < len; ++k) {
        const auto cc = static_cast<unsigned char>(bytes[k]);
        if ((cc & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kShortest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

} // namespace

std::string toHostText(std::string_view cp1252)
{
    std::string out;
    out.reserve(cp1252.size());
    for (std::size_t i = 0; i < cp1252.size(); ++i) {
        if (const int byte = escapedByte(cp1252.substr(i)); byte >= 0) {
            out += static_cast<char>(byte);
            i += 2;
            continue;
        }
        appendUtf8(out, decode1252(static_cast<unsigned char>(cp1252[i])));
    }
    return out;
}

std::string fromHostText(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        const std::size_t len = decodeUtf8(utf8.substr(i), cp);
        const int b = len == 0 ? -1 : encode1252(cp);
        // A marker of the host's own stays as it is unless what follows would read as an escape.
        const bool ambiguous = b == static_cast<unsigned char>(kEscape) && escapedByte(utf8.substr(i)) >= 0;
        if (b < 0 || ambiguous) {
            // Byte by byte: a continuation byte never starts a sequence, so the rest of an
            // unrepresentable character is escaped in turn.
            appendEscape(out, static_cast<unsigned char>(utf8[i]));
            ++i;
            continue;
        }
        out += static_cast<char>(b);
        i += len;
    }
    return out;
}

std::string fromUserText(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        const std::size_t len = decodeUtf8(utf8.substr(i), cp);
        const int b = len == 0 ? -1 : encode1252(cp);
        out += b < 0 ? '?' : static_cast<char>(b);
        i += len == 0 ? 1 : len;
    }
    return out;
}

std::string foldName(std::string_view cp1252)
{
    std::string out(cp1252);
    for (char& c : out)
        c = static_cast<char>(foldUpper(static_cast<unsigned char>(c)));
    return out;
}

unsigned char foldUpper(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<unsigned char>(c - 0x20);
    switch (c) {
    case 0x9A:
        return 0x8A; // š
    case 0x9C:
        return 0x8C; // œ
    case 0x9E:
        return 0x8E; // ž
    case 0xFF:
        return 0x9F; // ÿ
    default:
        return c;
    }
}

std::string asciiUpper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 0x20);
    return out;
}

std::size_t NoCaseHash::operator()(std::string_view name) const
{
    // Eight bytes at a time: the ASCII lower-case letters of a word lose their 0x20 bit, then the
    // word is mixed in. A byte is such a letter when, its top bit clear, adding 0x80 - 'a' sets
    // that bit and adding 0x80 - 'z' - 1 does not.
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    const auto upper = [](std::uint64_t w) {
        const std::uint64_t low7 = w & ~highs;
        const std::uint64_t fromA = low7 + ones * (0x80 - 'a');
        const std::uint64_t pastZ = low7 + ones * (0x80 - 'z' - 1);
        const std::uint64_t letters = fromA & ~pastZ & ~w & highs;
        return w & ~(letters >> 2);
    };
    const auto mix = [](std::uint64_t h, std::uint64_t w) {
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        return h ^ (h >> 29);
    };
    std::uint64_t h = name.size();
    std::size_t i = 0;
    for (; i + 8 <= name.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, name.data() + i, 8);
        h = mix(h, upper(w));
    }
    if (i < name.size()) {
        std::uint64_t w = 0;
        std::memcpy(&w, name.data() + i, name.size() - i);
        h = mix(h, upper(w));
    }
    return static_cast<std::size_t>(h);
}

} // namespace platform
