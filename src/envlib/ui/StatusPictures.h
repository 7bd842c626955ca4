#pragma once

#include <QPixmap>
#include <QString>

class QAbstractButton;

namespace envlib {

// The status pictures both tools draw themselves instead of shipping bitmaps.
enum class StatusPicture
{
    Pending,  // grey question mark
    Passed,   // green check mark
    Failed,   // red X
    Active,   // check mark and the word Active
    Inactive, // red X and the word Inactive
    Enabled,  // check mark and the word Enabled
    Disabled, // red X and the word Disabled
};

// Paints every picture once; programs call it at start, before their windows open.
void paintStatusPictures();
// The picture (painted on first use when paintStatusPictures has not run; a QGuiApplication
// must exist).
QPixmap statusPixmap(StatusPicture picture);

// What the picture says, for screen readers and tests.
QString statusPictureName(StatusPicture picture);

// Shows the picture on a button that shows nothing else. The button's accessible name becomes
// what the picture says and its property "picture" the StatusPicture value, so both a screen
// reader and a test can tell what is shown.
void showPicture(QAbstractButton* button, StatusPicture picture);

// The same for a picture a program paints itself; `number` tells it apart from every other.
void showPicture(QAbstractButton* button, const QPixmap& pixmap, const QString& name, int number);

// The picture a button shows through showPicture; -1 when none.
int shownPicture(const QAbstractButton* button);

} // namespace envlib
