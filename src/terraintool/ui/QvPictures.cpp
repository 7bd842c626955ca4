/*
 * Paints the program's own pictures in code instead of loading them, and keeps each in a static
 * slot for the program's life. qvPixmap maps a picture's number to its slot, paints the picture
 * there on first use and returns the cached copy after that. paintQvPictures fills both slots up
 * front, and showPicture passes the pixmap, its spoken text and its number to envlib::showPicture.
 */
#include "terraintool/ui/QvPictures.h"

#include "envlib/ui/StatusPictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace terraintool {
namespace {

// The sentence is drawn from qvPictureName's own text, word-wrapped and centred on a transparent
// background, so what the picture shows and what it is named cannot drift apart.
QPixmap sentence()
{
    QPixmap pm(260, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f;
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRectF(2, 0, 256, 48), Qt::AlignCenter | Qt::TextWordWrap,
               qvPictureName(QvPicture::SelectFeature));
    return pm;
}

QPixmap banner()
{
    // The pixmap is not filled first because the gradient rectangle below covers every pixel.
    QPixmap pm(420, 64);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 64);
    sky.setColorAt(0, QColor(0x2a, 0x5d, 0x9f));
    sky.setColorAt(1, QColor(0x9c, 0xc7, 0xe8));
    p.fillRect(pm.rect(), sky);
    QPainterPath hills;
    hills.moveTo(0, 64);
    hills.cubicTo(90, 30, 170, 60, 250, 42);
    hills.cubicTo(320, 28, 380, 50, 420, 40);
    hills.lineTo(420, 64);
    hills.closeSubpath();
    p.fillPath(hills, QColor(0x3d, 0x7a, 0x3a));
    QFont f;
    f.setBold(true);
    f.setPixelSize(26);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(16, 0, 404, 44), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Quenvale"));
    return pm;
}

constexpr std::size_t kFirst = static_cast<std::size_t>(QvPicture::SelectFeature);
// With SelectFeature at 100 and AboutBanner at 101, this gives 101 + 1 - 100 = 2 slots, and a
// picture's slot is its number minus kFirst.
constexpr std::size_t kPictureCount = static_cast<std::size_t>(QvPicture::AboutBanner) + 1 - kFirst;

std::array<QPixmap, kPictureCount>& cache()
{
    static std::array<QPixmap, kPictureCount> pictures;
    return pictures;
}

} // namespace

void paintQvPictures()
{
    qvPixmap(QvPicture::SelectFeature);
    qvPixmap(QvPicture::AboutBanner);
}

QPixmap qvPixmap(QvPicture picture)
{
    // at() throws std::out_of_range for a number outside the enum's range instead of reading past
    // the array.
    QPixmap& slot = cache().at(static_cast<std::size_t>(picture) - kFirst);
    if (slot.isNull())
        slot = picture == QvPicture::SelectFeature ? sentence() : banner();
    return slot;
}

QString qvPictureName(QvPicture picture)
{
    switch (picture) {
    case QvPicture::SelectFeature:
        return QStringLiteral(
            "Select a feature from \"Feature Tree\" to begin using this feature activation button.");
    case QvPicture::AboutBanner:
        return QStringLiteral("Quenvale");
    }
    return {};
}

void showPicture(QAbstractButton* button, QvPicture picture)
{
    envlib::showPicture(button, qvPixmap(picture), qvPictureName(picture), static_cast<int>(picture));
}

} // namespace terraintool
