#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace citytool {

// The pictures of TbConfig's own, painted instead of shipped as bitmaps.
enum class CityPicture
{
    Background, // the main dialog's backdrop, stretched over its whole client area
    Banner,     // the picture in the corner of the main dialog and in the About box
};

// The colour every control of the main dialog but the two lists is painted on.
inline const QColor kControlColour{156, 172, 193};
inline const QColor kDisabledTextColour{72, 72, 72};

// Paints them once (a QGuiApplication must exist); the program calls it at start.
void paintCityPictures();
QPixmap cityPixmap(CityPicture picture);
// What the picture shows, for screen readers and tests.
QString cityPictureName(CityPicture picture);
// The dialog's big and small icon.
QIcon cityIcon();

} // namespace citytool
