#pragma once

// Windows only: the layer's 8-bit text at the boundary of the wide Win32 functions.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Windows-1252 text as the wide functions take it. Escapes of host bytes (see TextCodec.h) turn back
// into the characters they stood for, so a name read with fromWideText reaches the same file.
std::wstring toWideText(std::string_view cp1252);
// Wide text as the layer's 8-bit text: characters Windows-1252 cannot hold come as escapes.
std::string fromWideText(std::wstring_view wide);
// Wide text that Windows-1252 holds exactly; nothing for any other character.
std::optional<std::string> fromWideText1252(std::wstring_view wide);

// Host text (what std::filesystem::path::string() gives here: UTF-8) and wide text. A lone
// surrogate survives the trip (as the three bytes its code unit would take).
std::wstring wideFromHost(std::string_view utf8);
std::string hostFromWide(std::wstring_view wide);

} // namespace platform
