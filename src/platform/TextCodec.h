#pragma once

#include <string>
#include <string_view>

namespace platform {

// The tools' text is Windows-1252; the host's file names and environment are UTF-8.
// Characters Windows-1252 cannot hold come back as '?'.
std::string toHostText(std::string_view cp1252);
std::string fromHostText(std::string_view utf8);
// The Windows-1252 byte of one character; -1 when the code page has none for it.
int encode1252(char32_t cp);

// Windows-1252 upper and lower case of one byte, as the Windows file system folds names.
unsigned char foldUpper(unsigned char c);
// A whole name folded with foldUpper: two names the file system takes for one fold alike.
std::string foldName(std::string_view cp1252);
// ASCII-only upper-casing, as the profile functions fold section and key names.
std::string asciiUpper(std::string_view text);
bool equalsNoCaseAscii(std::string_view a, std::string_view b);

} // namespace platform
