#pragma once

#include <QPixmap>
#include <QString>

class QAbstractButton;

namespace terraintool {

// The pictures of QvSetup's own that it paints instead of shipping bitmaps. Their numbers follow
// the shared status pictures', so a button tells every picture apart.
enum class QvPicture
{
    SelectFeature = 100, // the sentence asking to pick a feature first
    AboutBanner,         // the banner across the About box
};

// Paints them once; the program calls it at start, with the shared status pictures.
void paintQvPictures();
QPixmap qvPixmap(QvPicture picture);
// What the picture says, for screen readers and tests.
QString qvPictureName(QvPicture picture);
// Shows the picture on a button that shows nothing else (see envlib::showPicture).
void showPicture(QAbstractButton* button, QvPicture picture);

} // namespace terraintool
