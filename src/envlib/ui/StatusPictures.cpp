/*
 * Paints the status pictures in code and puts them on buttons. Pending, passed and failed are a
 * single 32-pixel mark; the four on/off states are a check or cross beside their name. Each
 * picture is painted on first request into a static cache indexed by its enum value, and
 * paintStatusPictures fills every slot in advance. showPicture replaces a button's text with a
 * picture and stores the picture's number in a "picture" property, which shownPicture reads back.
 */
#include "envlib/ui/StatusPictures.h"

#include <QAbstractButton>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QVariant>

#include <array>

namespace envlib {
namespace {

constexpr int kMarkSize = 32;

const QColor kGreen(0x1f, 0x9d, 0x2b);
const QColor kRed(0xd3, 0x1f, 0x1f);
const QColor kGrey(0x80, 0x80, 0x80);

QPixmap transparentPixmap(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    return pm;
}

// Points are fractions of the rectangle, so the check scales to any size. The pen is 16% of the
// width, about 5 pixels in a 32-pixel mark.
void drawCheck(QPainter& p, const QRectF& r)
{
    QPainterPath path;
    path.moveTo(r.left() + r.width() * 0.12, r.top() + r.height() * 0.55);
    path.lineTo(r.left() + r.width() * 0.40, r.top() + r.height() * 0.82);
    path.lineTo(r.left() + r.width() * 0.88, r.top() + r.height() * 0.18);
    p.setPen(QPen(kGreen, r.width() * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void drawCross(QPainter& p, const QRectF& r)
{
    // Inset 18% on each side: in 32 pixels the cross runs from about 5.8 to 26.2.
    const QRectF in = r.adjusted(r.width() * 0.18, r.height() * 0.18, -r.width() * 0.18, -r.height() * 0.18);
    p.setPen(QPen(kRed, r.width() * 0.16, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(in.topLeft(), in.bottomRight());
    p.drawLine(in.topRight(), in.bottomLeft());
}

void drawQuestion(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kGrey, r.width() * 0.08));
    p.setBrush(QColor(0xe8, 0xe8, 0xe8));
    // The 2-pixel inset is more than half the 2.56-pixel pen, so the outline is not clipped at the
    // pixmap's edge.
    p.drawEllipse(r.adjusted(2, 2, -2, -2));
    QFont f;
    f.setBold(true);
    f.setPixelSize(static_cast<int>(r.height() * 0.62));
    p.setFont(f);
    p.setPen(kGrey);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
}

QPixmap mark(StatusPicture picture)
{
    QPixmap pm = transparentPixmap(kMarkSize, kMarkSize);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, kMarkSize, kMarkSize);
    if (picture == StatusPicture::Passed)
        drawCheck(p, r);
    else if (picture == StatusPicture::Failed)
        drawCross(p, r);
    else
        drawQuestion(p, r);
    return pm;
}

// A mark followed by a word, as on the activation and status buttons.
QPixmap markAndWord(bool good, const QString& word)
{
    // The pixmap is 150 by 40: the mark fills a 32-pixel square at (4,4), and the word fills the
    // 106 pixels from x=44 to the right edge, centred vertically.
    QPixmap pm = transparentPixmap(150, 40);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF markRect(4, 4, 32, 32);
    if (good)
        drawCheck(p, markRect);
    else
        drawCross(p, markRect);
    QFont f;
    f.setBold(true);
    f.setPixelSize(20);
    p.setFont(f);
    p.setPen(good ? kGreen : kRed);
    p.drawText(QRectF(44, 0, 106, 40), Qt::AlignVCenter | Qt::AlignLeft, word);
    return pm;
}

// Any value outside the listed cases gives a null pixmap.
QPixmap paint(StatusPicture picture)
{
    switch (picture) {
    case StatusPicture::Pending:
    case StatusPicture::Passed:
    case StatusPicture::Failed:
        return mark(picture);
    case StatusPicture::Active:
    case StatusPicture::Enabled:
        return markAndWord(true, statusPictureName(picture));
    case StatusPicture::Inactive:
    case StatusPicture::Disabled:
        return markAndWord(false, statusPictureName(picture));
    }
    return {};
}

// One cache slot for each value from 0 up to Disabled; at() throws for a larger value.
constexpr std::size_t kPictureCount = static_cast<std::size_t>(StatusPicture::Disabled) + 1;

std::array<QPixmap, kPictureCount>& cache()
{
    static std::array<QPixmap, kPictureCount> pictures;
    return pictures;
}

} // namespace

// Needs the application object to exist first, as any QPixmap does.
void paintStatusPictures()
{
    for (std::size_t i = 0; i < kPictureCount; ++i)
        statusPixmap(static_cast<StatusPicture>(i));
}

QPixmap statusPixmap(StatusPicture picture)
{
    QPixmap& slot = cache().at(static_cast<std::size_t>(picture));
    // A null slot means not painted yet, so a picture that paints as null is painted again on
    // every call.
    if (slot.isNull())
        slot = paint(picture);
    return slot;
}

QString statusPictureName(StatusPicture picture)
{
    switch (picture) {
    case StatusPicture::Pending:
        return QStringLiteral("Pending");
    case StatusPicture::Passed:
        return QStringLiteral("Passed");
    case StatusPicture::Failed:
        return QStringLiteral("Failed");
    case StatusPicture::Active:
        return QStringLiteral("Active");
    case StatusPicture::Inactive:
        return QStringLiteral("Inactive");
    case StatusPicture::Enabled:
        return QStringLiteral("Enabled");
    case StatusPicture::Disabled:
        return QStringLiteral("Disabled");
    }
    return {};
}

void showPicture(QAbstractButton* button, StatusPicture picture)
{
    showPicture(button, statusPixmap(picture), statusPictureName(picture), static_cast<int>(picture));
}

void showPicture(QAbstractButton* button, const QPixmap& pixmap, const QString& name, int number)
{
    // The text is cleared so only the picture shows, and the icon size is set to the pixmap's so
    // Qt does not scale it.
    button->setText(QString());
    button->setIcon(QIcon(pixmap));
    button->setIconSize(pixmap.size());
    button->setAccessibleName(name);
    button->setProperty("picture", number);
}

int shownPicture(const QAbstractButton* button)
{
    const QVariant v = button->property("picture");
    // A button never given a picture reads as -1.
    return v.isValid() ? v.toInt() : -1;
}

} // namespace envlib
