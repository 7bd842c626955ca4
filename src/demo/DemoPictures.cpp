/*
 * Draws the demo product's pictures with Qt and returns each as JPEG bytes in a std::string: a
 * splash screen, two placeholders, one picture per catalogue feature, one per landclass texture
 * and one per terrain texture bitmap. The helpers in the anonymous namespace fill areas with
 * seeded speckles, draw roads and add shadowed captions. Each random choice is seeded from a name
 * through seedOf, so the same input yields the same picture on every run. Text is drawn only when
 * a QGuiApplication exists; otherwise the pictures come out without captions.
 */
#include "demo/DemoPictures.h"

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRandomGenerator>

namespace demo {

namespace {

// QFont and text drawing need a QGuiApplication, so this is true only when the running application
// object is one; with a plain QCoreApplication or none at all, the cast yields null and captions
// are skipped.
bool canDrawText()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// Encodes at JPEG quality 88 into memory; if encoding fails the result is an empty string, and
// callers receive that as it is.
std::string toJpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPG", 88))
        return {};
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Each caption is drawn twice: first in translucent black shifted one pixel right and down as a
// shadow, then in the requested colour on top.
void caption(QPainter& p, const QRect& box, const QString& text, int pointSize, const QColor& color,
             bool bold = true, int flags = Qt::AlignCenter | Qt::TextWordWrap)
{
    if (!canDrawText())
        return;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(QColor(0, 0, 0, 110));
    p.drawText(box.translated(1, 1), flags, text);
    p.setPen(color);
    p.drawText(box, flags, text);
}

// Darkens the bottom 30 pixels across the full width and centres white 11 pt text in that strip.
void captionBand(QPainter& p, const QImage& image, const QString& text)
{
    const QRect band(0, image.height() - 30, image.width(), 30);
    p.fillRect(band, QColor(0, 0, 0, 140));
    caption(p, band, text, 11, Qt::white);
}

// Speckles of a lighter and a darker shade give a flat colour the look of ground seen from above.
void speckle(QPainter& p, const QRect& area, const QColor& base, quint32 seed, int count)
{
    // A fixed seed makes the speckle pattern repeat exactly, so a picture built twice from the
    // same name has the same bytes.
    QRandomGenerator rng(seed);
    // The base colour covers the whole area first; the speckles are drawn over it.
    p.fillRect(area, base);
    for (int i = 0; i < count; ++i) {
        const int x = area.left() + rng.bounded(area.width());
        const int y = area.top() + rng.bounded(area.height());
        // bounded(4) yields 0 to 3, so radii run from 1 to 4 pixels.
        const int r = 1 + rng.bounded(4);
        const QColor c =
            rng.bounded(2) ? base.lighter(110 + rng.bounded(25)) : base.darker(110 + rng.bounded(25));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QPoint(x, y), r, r);
    }
}

QString fromLatin1(const std::string& text)
{
    // Each byte maps to one Latin-1 character, so any byte sequence converts without error.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The line must hold at least one point, since its first point starts the path.
void drawRoad(QPainter& p, const QPolygonF& line, double width, const QColor& surface, bool markings)
{
    QPainterPath path;
    path.moveTo(line.first());
    for (int i = 1; i < line.size(); ++i)
        path.lineTo(line[i]);
    p.setBrush(Qt::NoBrush);
    // A pen three pixels wider and darker is drawn first so that the surface drawn over it leaves
    // a dark edge on both sides.
    p.setPen(QPen(surface.darker(140), width + 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(surface, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    if (markings) {
        // Optional centre marking: pale yellow dashes six units long with six-unit gaps, drawn
        // over the surface.
        QPen dash(QColor(240, 230, 160), 1.5, Qt::DashLine, Qt::FlatCap);
        dash.setDashPattern({6, 6});
        p.setPen(dash);
        p.drawPath(path);
    }
}

QColor landclassColour(const std::string& name)
{
    // Tests are substring matches on the name and the first match wins, so the order of the
    // branches decides overlapping names; a name with both WATER_MIX and SAND is coloured as
    // water.
    auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
    if (has("OCEAN") || has("INLAND") || has("WATER_MIX"))
        return {38, 78, 140};
    if (has("REEF") || has("CORAL"))
        return {60, 150, 170};
    if (has("ICE") || has("GLACIER") || has("POLAR"))
        return {225, 235, 245};
    if (has("TUNDRA"))
        return {150, 150, 120};
    if (has("SAND") || has("DESERT") || has("ARID") || has("BEACH"))
        return name.find("BLACK") != std::string::npos ? QColor(60, 55, 50) : QColor(215, 190, 140);
    if (has("CEMENT") || has("AIRFIELD"))
        return {150, 150, 145};
    if (has("ROCK") || has("LAVA"))
        return {110, 100, 95};
    if (has("DIRT"))
        return {140, 110, 75};
    if (has("SWAMP") || has("MARSH") || has("MIRE") || has("MANGROVE"))
        return {85, 100, 60};
    if (has("CONIFER") || has("BOREAL") || has("RAIN") || has("TROPICAL") || has("FOREST"))
        return {40, 85, 45};
    if (has("WOOD") || has("SCRUB") || has("SHRUB") || has("HEATH") || has("EUCALYPTUS"))
        return {95, 110, 60};
    if (has("GOLF") || has("PARK"))
        return {80, 150, 70};
    return {130, 150, 80}; // grass, crops and fields
}

QColor textureColour(const std::string& bitmap)
{
    // rfind with position 0 checks only for a prefix.
    if (bitmap.rfind("QVA", 0) == 0)
        return {60, 60, 64};
    // QVCO and QVCEM names are excluded here, so a name such as QVCOAST_1 skips this branch and
    // gets the coast colour below.
    if (bitmap.rfind("QVC", 0) == 0 && bitmap.rfind("QVCO", 0) != 0 && bitmap.rfind("QVCEM", 0) != 0)
        return {170, 168, 160};
    if (bitmap.rfind("QVRAIL", 0) == 0)
        return {120, 105, 90};
    if (bitmap.rfind("QVCOAST", 0) == 0 || bitmap.rfind("QVSHORE", 0) == 0)
        return {205, 185, 140};
    if (bitmap.rfind("QVGOLF2", 0) == 0)
        return {160, 160, 90};
    return {80, 140, 70};
}

} // namespace

std::string splashPicture(const std::string& product, const std::string& version)
{
    QImage image(440, 270, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The sky gradient covers the top 150 rows; mountains, a snow cap, speckled ground, a lake and
    // a road are then painted over it in that order, each covering what came before.
    QLinearGradient sky(0, 0, 0, 150);
    sky.setColorAt(0, QColor(70, 120, 190));
    sky.setColorAt(1, QColor(190, 215, 235));
    p.fillRect(0, 0, 440, 150, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(95, 110, 130));
    p.drawPolygon(QPolygonF({{0, 150}, {60, 95}, {120, 120}, {200, 85}, {260, 115}, {340, 45}, {440, 150}}));
    p.setBrush(QColor(240, 244, 248));
    p.drawPolygon(QPolygonF({{321, 66}, {340, 45}, {361, 68}, {350, 62}, {340, 72}, {330, 62}}));
    speckle(p, QRect(0, 150, 440, 120), QColor(70, 110, 60), 7, 900);
    p.setBrush(QColor(40, 80, 140));
    p.drawEllipse(QRectF(250, 170, 150, 45));
    drawRoad(p, QPolygonF({{-10, 260}, {120, 205}, {230, 190}, {450, 160}}), 7, QColor(90, 90, 92), true);
    caption(p, QRect(0, 8, 440, 40), QStringLiteral("Quenvale X"), 24, Qt::white);
    caption(p, QRect(0, 46, 440, 26), fromLatin1(product), 14, Qt::white);
    // The version goes into the bottom band under the title and product lines.
    captionBand(p, image, QStringLiteral("Setup Tool  -  Version %1").arg(fromLatin1(version)));
    p.end();
    return toJpeg(image);
}

std::string notAvailablePicture()
{
    QImage image(440, 270, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), QColor(200, 200, 200));
    p.setPen(QPen(QColor(150, 150, 150), 4));
    // The frame is inset ten pixels; the right and bottom are inset one more so the four-pixel pen
    // stays inside the same margin on every side.
    p.drawRect(image.rect().adjusted(10, 10, -11, -11));
    p.drawLine(30, 30, 410, 240);
    p.drawLine(410, 30, 30, 240);
    caption(p, image.rect(), QStringLiteral("Picture Not Available"), 18, QColor(60, 60, 60));
    p.end();
    return toJpeg(image);
}

std::string noImagePicture()
{
    QImage image(128, 128, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), QColor(215, 215, 215));
    p.setPen(QPen(QColor(160, 160, 160), 2));
    p.drawRect(image.rect().adjusted(4, 4, -5, -5));
    caption(p, image.rect(), QStringLiteral("No Image"), 11, QColor(70, 70, 70));
    p.end();
    return toJpeg(image);
}

std::string featurePicture(const FeatureDef& feature)
{
    QImage image(440, 270, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Seeding from the feature name gives each feature its own pattern that stays the same from
    // run to run.
    const quint32 seed = seedOf(feature.name);
    const std::string& cls = feature.featureClass;
    const QRect all = image.rect();
    // The scene is chosen by exact match on the feature class; a class matching none of the
    // branches gets the green park-like scene at the end.
    if (cls == "Night Lighting") {
        p.fillRect(all, QColor(12, 14, 30));
        QRandomGenerator rng(seed);
        drawRoad(p, QPolygonF({{0, 200}, {200, 140}, {440, 120}}), 6, QColor(35, 35, 40), false);
        for (int i = 0; i < 260; ++i) {
            // Lights are placed only in the top 240 rows, above the 30-pixel caption band.
            const QPointF at(rng.bounded(440), rng.bounded(240));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 200 + rng.bounded(55), 90, 200));
            p.drawEllipse(at, 1.6, 1.6);
        }
    } else if (cls == "Water Bodies" || cls == "Water Body Coastlines" || cls == "Streams And Small Rivers") {
        speckle(p, all, QColor(80, 115, 65), seed, 1200);
        p.setPen(Qt::NoPen);
        if (cls == "Water Body Coastlines") {
            p.setBrush(QColor(215, 195, 150));
            p.drawRect(QRect(0, 0, 180, 270));
            p.setBrush(QColor(35, 75, 135));
            p.drawPolygon(QPolygonF({{200, 0}, {440, 0}, {440, 270}, {160, 270}, {210, 150}}));
        } else if (cls == "Streams And Small Rivers") {
            QPainterPath stream;
            stream.moveTo(-10, 40);
            stream.cubicTo(120, 60, 140, 220, 450, 230);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(45, 90, 150), 7, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(stream);
        } else {
            p.setBrush(QColor(35, 75, 135));
            p.drawEllipse(QRectF(90, 50, 260, 150));
            p.drawEllipse(QRectF(300, 150, 110, 60));
        }
    } else if (cls == "Railroads") {
        speckle(p, all, QColor(110, 130, 80), seed, 1000);
        p.setPen(QPen(QColor(130, 115, 100), 14));
        p.drawLine(0, 180, 440, 90);
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.drawLine(0, 176, 440, 86);
        p.drawLine(0, 184, 440, 94);
    } else if (cls == "Landclass") {
        QRandomGenerator rng(seed);
        const QColor palette[] = {
            {60, 100, 55}, {130, 150, 80}, {150, 150, 140}, {100, 120, 70}, {40, 80, 140}};
        // Tiles are 55 by 45 pixels, giving 8 columns and 6 rows; each tile draws its own colour
        // and speckle seed from the feature's generator.
        for (int y = 0; y < 270; y += 45)
            for (int x = 0; x < 440; x += 55)
                speckle(p, QRect(x, y, 55, 45), palette[rng.bounded(feature.prefix == "WC" ? 5 : 4)],
                        rng.generate(), 40);
    } else if (cls == "Roads") {
        speckle(p, all, QColor(95, 125, 70), seed, 1200);
        // Features with prefix HW or RP get wider roads: 16 and 8 pixels instead of 9 and 6.
        const bool big = feature.prefix == "HW" || feature.prefix == "RP";
        drawRoad(p, QPolygonF({{-10, 220}, {150, 160}, {450, 120}}), big ? 16 : 9, QColor(80, 80, 84), true);
        drawRoad(p, QPolygonF({{120, -10}, {170, 130}, {200, 280}}), big ? 8 : 6, QColor(90, 90, 94), false);
    } else {
        speckle(p, all, QColor(90, 120, 70), seed, 1000);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(110, 170, 85));
        p.drawRoundedRect(QRectF(80, 50, 280, 150), 40, 40);
        p.setBrush(QColor(225, 210, 160));
        p.drawEllipse(QRectF(180, 100, 40, 25));
    }
    captionBand(p, image, fromLatin1(feature.name));
    p.end();
    return toJpeg(image);
}

std::string landclassPicture(const LandclassPicture& row)
{
    QImage image(160, 160, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const std::string texture(row.texture);
    // Colour and speckle seed both come from the texture name, so a texture looks the same
    // wherever it is pictured; the displayed label only sets the caption.
    speckle(p, image.rect(), landclassColour(texture), seedOf(texture), 500);
    const QRect band(0, 132, 160, 28);
    p.fillRect(band, QColor(0, 0, 0, 130));
    caption(p, band, QString::fromLatin1(row.display.data(), static_cast<qsizetype>(row.display.size())), 8,
            Qt::white);
    p.end();
    return toJpeg(image);
}

std::string texturePicture(const std::string& bitmapName)
{
    QImage image(128, 128, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A name containing _LM anywhere is pictured as night, on a near-black base whatever its
    // prefix.
    const bool night = bitmapName.find("_LM") != std::string::npos;
    const QColor base = night ? QColor(15, 15, 25) : textureColour(bitmapName);
    speckle(p, image.rect(), base, seedOf(bitmapName), 300);
    // Unlike textureColour, this test does not exclude QVCO or QVCEM names, so any QVC name
    // shorter than 16 characters gets the vertical dashed line, as does every QVA name.
    if (bitmapName.rfind("QVA", 0) == 0 || (bitmapName.rfind("QVC", 0) == 0 && bitmapName.size() < 16)) {
        QPen dash(night ? QColor(255, 210, 110) : QColor(235, 225, 150), 3, Qt::DashLine);
        p.setPen(dash);
        p.drawLine(64, 0, 64, 128);
    }
    const QRect band(0, 104, 128, 24);
    p.fillRect(band, QColor(0, 0, 0, 130));
    caption(p, band, fromLatin1(bitmapName), 7, Qt::white, false);
    p.end();
    return toJpeg(image);
}

std::uint32_t seedOf(const std::string& text)
{
    // 32-bit FNV-1a: each byte is XORed in, then the value is multiplied by the FNV prime;
    // unsigned arithmetic wraps modulo 2^32. An empty text returns the starting value unchanged.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return h;
}

} // namespace demo
