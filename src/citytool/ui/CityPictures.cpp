/*
 * Paints the tool's pictures with QPainter instead of loading them from files: a dusk skyline
 * backdrop, a name banner and a square icon in two sizes. The backdrop and the banner live in a
 * function-static array indexed by CityPicture and are painted on their first request.
 * paintCityPictures only fills that cache early, and cityPixmap returns the stored pixmap after
 * that. The icon is painted again on each cityIcon call, and cityPictureName gives a text for each
 * picture.
 */
#include "citytool/ui/CityPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace citytool {
namespace {

// A dusk skyline over water, drawn at a size the dialog rarely exceeds; it is stretched anyway.
QPixmap background()
{
    QPixmap pm(900, 640);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 640);
    sky.setColorAt(0, QColor(0x2b, 0x3f, 0x63));
    sky.setColorAt(0.55, QColor(0x8f, 0xa6, 0xc4));
    sky.setColorAt(1, QColor(0xc9, 0xd3, 0xdf));
    p.fillRect(pm.rect(), sky);
    // Towers of varying height along the lower third.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3a, 0x46, 0x5a));
    int x = 0;
    // Tower widths cycle through 28 to 72 and heights through 60 to 229. For example, i = 1 gives
    // a tower 65 wide that starts at y 377 and, like every tower, reaches the bottom edge at 640.
    for (int i = 0; x < 900; ++i) {
        const int w = 28 + (i * 37) % 45;
        const int h = 60 + (i * 83) % 170;
        p.drawRect(x, 520 - h, w, h + 120);
        x += w + 4;
    }
    // Drawn after the towers so that the water band hides their bases below 540.
    p.setBrush(QColor(0x5b, 0x74, 0x93));
    p.drawRect(0, 540, 900, 100);
    return pm;
}

QPixmap banner()
{
    QPixmap pm(220, 64);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 220, 0);
    fill.setColorAt(0, QColor(0x1f, 0x3a, 0x5f));
    fill.setColorAt(1, QColor(0x4f, 0x6d, 0x95));
    p.fillRect(pm.rect(), fill);
    QPainterPath tower;
    tower.addRect(12, 20, 10, 36);
    tower.addRect(26, 10, 12, 46);
    tower.addRect(42, 28, 9, 28);
    p.fillPath(tower, QColor(0xe6, 0xc8, 0x6e));
    QFont f;
    f.setBold(true);
    f.setPixelSize(22);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(60, 0, 160, 64), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Tamberlin"));
    return pm;
}

QPixmap drawIcon(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x3a, 0x5f));
    // The corners are rounded by a sixth of the size, and the towers use units of size/8, which is
    // 4 pixels at 32.
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    p.setBrush(QColor(0xe6, 0xc8, 0x6e));
    const double u = size / 8.0;
    p.drawRect(QRectF(1.5 * u, 3 * u, 1.5 * u, 4 * u));
    p.drawRect(QRectF(3.3 * u, 1.5 * u, 1.6 * u, 5.5 * u));
    p.drawRect(QRectF(5.2 * u, 3.8 * u, 1.4 * u, 3.2 * u));
    return pm;
}

std::array<QPixmap, 2>& cache()
{
    static std::array<QPixmap, 2> pictures;
    return pictures;
}

} // namespace

void paintCityPictures()
{
    cityPixmap(CityPicture::Background);
    cityPixmap(CityPicture::Banner);
}

QPixmap cityPixmap(CityPicture picture)
{
    // at() throws for a value past the two cached slots, and any value other than Background
    // paints the banner.
    QPixmap& slot = cache().at(static_cast<std::size_t>(picture));
    if (slot.isNull())
        slot = picture == CityPicture::Background ? background() : banner();
    return slot;
}

QString cityPictureName(CityPicture picture)
{
    switch (picture) {
    case CityPicture::Background:
        return QStringLiteral("City skyline at dusk");
    case CityPicture::Banner:
        return QStringLiteral("Tamberlin");
    }
    return {};
}

QIcon cityIcon()
{
    QIcon icon;
    icon.addPixmap(drawIcon(32));
    icon.addPixmap(drawIcon(16));
    return icon;
}

} // namespace citytool
