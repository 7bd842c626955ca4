#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The tools' text is Windows-1252; the host's file names and environment are UTF-8.
// Host bytes Windows-1252 cannot hold (other characters, bytes that are not UTF-8) come in as
// escapes, the control character 0x1A and two upper-case hex digits per byte of 0x80 and above
// (or 0x1A itself), which toHostText turns back into those bytes: any host name survives the trip
// exactly, so a file listed can be renamed by changing its extension alone. Text without 0x1A
// survives the other trip, and no escape ever stands for an ASCII byte such as '.' or '\'.
std::string toHostText(std::string_view cp1252);
std::string fromHostText(std::string_view utf8);
// Text a user typed: each character Windows-1252 cannot hold becomes '?', as Windows converts it.
std::string fromUserText(std::string_view utf8);
// Appends one character as UTF-8.
void appendUtf8(std::string& out, char32_t cp);
// The Windows-1252 byte of one character; -1 when the code page has none for it.
int encode1252(char32_t cp);

// Windows-1252 upper and lower case of one byte, as the Windows file system folds names.
unsigned char foldUpper(unsigned char c);
// A whole name folded with foldUpper: two names the file system takes for one fold alike.
std::string foldName(std::string_view cp1252);
// ASCII-only upper-casing, as the profile functions fold section and key names.
std::string asciiUpper(std::string_view text);
inline bool equalsNoCaseAscii(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x == y)
            continue;
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 0x20);
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 0x20);
        if (x != y)
            return false;
    }
    return true;
}

// Hash and equality of names as asciiUpper folds them. Transparent, so a look-up needs no
// upper-cased copy of the name.
struct NoCaseHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
};
struct NoCaseEqual
{
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return equalsNoCaseAscii(a, b); }
};

} // namespace platform
