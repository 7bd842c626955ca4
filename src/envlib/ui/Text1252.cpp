#include "envlib/ui/Text1252.h"

#include "platform/TextCodec.h"

namespace envlib {

// The code page's table lives once, in the platform layer; UTF-8 is the common ground with Qt.
QString toQString(std::string_view cp1252)
{
    const std::string utf8 = platform::toHostText(cp1252);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string toCp1252(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return platform::fromUserText(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

} // namespace envlib
