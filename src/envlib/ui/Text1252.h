#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace envlib {

// The one crossing between the tools' 8-bit Windows-1252 text and Qt's text.
// Characters Windows-1252 cannot hold become '?', as a Windows ANSI conversion does.
QString toQString(std::string_view cp1252);
std::string toCp1252(const QString& text);

} // namespace envlib
