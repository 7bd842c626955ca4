// Draws the programs' icons at every size the desktop asks for, and the same shapes as SVG, so
// the repository holds no pictures: `qv-icons <folder>` writes <id>.svg and <id>-<size>.png for
// both programs.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The icons are drawn on a 256-unit square; each shape is painted as it is written in the SVG.
constexpr double kCanvas = 256.0;

// One filled shape in canvas units, read by both svgOf and pictureOf, so the SVG and every PNG
// show the same shapes in the same order.
struct Shape
{
    enum class Kind
    {
        // For RoundRect, points[1] holds the width and height rather than a second corner.
        RoundRect, // points[0] top left, points[1] size, radius
        Polygon,
        // For Circle, the radius is taken from the radius field, not from a second point.
        Circle // points[0] centre, radius
    };
    Kind kind;
    QColor fill;
    std::vector<QPointF> points;
    // Corner radius for RoundRect and radius for Circle; Polygon leaves it at zero and never reads
    // it.
    double radius = 0;
};

// The id names the output files, <id>.svg and <id>-<size>.png, and the shapes are painted in
// vector order, so each shape covers those before it.
struct Icon
{
    std::string id;
    std::vector<Shape> shapes;
};

Shape roundRect(QColor fill, double x, double y, double w, double h, double radius)
{
    return {Shape::Kind::RoundRect, fill, {{x, y}, {w, h}}, radius};
}

Shape polygon(QColor fill, std::vector<QPointF> points)
{
    return {Shape::Kind::Polygon, fill, std::move(points), 0};
}

Shape circle(QColor fill, double x, double y, double radius)
{
    return {Shape::Kind::Circle, fill, {{x, y}}, radius};
}

// QvSetup: a valley seen from the air, hills, a river and the sun over it.
Icon terrainIcon()
{
    // Listed from back to front; the lower rounded band ends at y 248 with radius 40, the same as
    // the clip, so the grass fills the bottom corners.
    return {"org.quenvale.QvSetup",
            {
                roundRect(QColor(0x3b, 0x7d, 0xc4), 8, 8, 240, 240, 40),
                circle(QColor(0xff, 0xd5, 0x4f), 184, 70, 30),
                polygon(QColor(0x5d, 0x7a, 0x4a),
                        {{8, 170}, {70, 92}, {120, 150}, {170, 100}, {248, 176}, {248, 208}, {8, 208}}),
                polygon(QColor(0x8c, 0xb8, 0x5c),
                        {{8, 180}, {90, 150}, {160, 168}, {248, 150}, {248, 208}, {8, 208}}),
                roundRect(QColor(0x8c, 0xb8, 0x5c), 8, 176, 240, 72, 40),
                polygon(QColor(0x4f, 0xa3, 0xe0),
                        {{96, 248}, {118, 206}, {150, 184}, {176, 176}, {164, 190}, {140, 212}, {126, 248}}),
            }};
}

// TbConfig: a city skyline with lit windows against the evening sky.
Icon cityIcon()
{
    const QColor wall(0x37, 0x47, 0x5a);
    const QColor lit(0xff, 0xe0, 0x82);
    // The roof triangle spans x 92 to 152 at y 60, exactly the top edge of the middle tower.
    Icon icon{"org.quenvale.TbConfig",
              {
                  roundRect(QColor(0xe0, 0x7a, 0x5f), 8, 8, 240, 240, 40),
                  roundRect(wall, 28, 120, 52, 128, 4),
                  roundRect(wall, 92, 60, 60, 188, 4),
                  roundRect(wall, 164, 100, 64, 148, 4),
                  polygon(wall, {{92, 60}, {122, 28}, {152, 60}}),
              }};
    // Windows are pushed after the buildings so they paint on top; each pair of loops places one
    // grid, e.g. columns at x 38 and 58 inside the first building, which spans x 28 to 80.
    for (double y : {136.0, 168.0, 200.0})
        for (double x : {38.0, 58.0})
            icon.shapes.push_back(roundRect(lit, x, y, 12, 16, 2));
    for (double y : {80.0, 112.0, 144.0, 176.0, 208.0})
        for (double x : {102.0, 126.0})
            icon.shapes.push_back(roundRect(lit, x, y, 14, 18, 2));
    for (double y : {120.0, 152.0, 184.0})
        for (double x : {176.0, 202.0})
            icon.shapes.push_back(roundRect(lit, x, y, 14, 18, 2));
    return icon;
}

QString svgColour(const QColor& colour)
{
    // HexRgb gives "#rrggbb" and drops any alpha, a form SVG fill accepts.
    return colour.name(QColor::HexRgb);
}

std::string svgOf(const Icon& icon)
{
    // Clip path "c" is the same rounded square, 8,8,240,240 with radius 40, that pictureOf clips
    // to, and every shape is written inside the group that uses it.
    QString svg = QStringLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
        "viewBox=\"0 0 256 256\">\n<defs><clipPath id=\"c\"><rect x=\"8\" y=\"8\" "
        "width=\"240\" height=\"240\" rx=\"40\"/></clipPath></defs>\n<g clip-path=\"url(#c)\">\n");
    for (const Shape& shape : icon.shapes) {
        switch (shape.kind) {
        case Shape::Kind::RoundRect:
            // arg with a double uses the shortest general format, so the whole numbers used here
            // print without a decimal point, e.g. 240 as "240".
            svg +=
                QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"%6\"/>\n")
                    .arg(shape.points[0].x())
                    .arg(shape.points[0].y())
                    .arg(shape.points[1].x())
                    .arg(shape.points[1].y())
                    .arg(shape.radius)
                    .arg(svgColour(shape.fill));
            break;
        case Shape::Kind::Polygon: {
            QString points;
            for (const QPointF& p : shape.points)
                points += QStringLiteral("%1,%2 ").arg(p.x()).arg(p.y());
            svg += QStringLiteral("<polygon points=\"%1\" fill=\"%2\"/>\n")
                       .arg(points.trimmed(), svgColour(shape.fill));
            break;
        }
        case Shape::Kind::Circle:
            svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n")
                       .arg(shape.points[0].x())
                       .arg(shape.points[0].y())
                       .arg(shape.radius)
                       .arg(svgColour(shape.fill));
            break;
        }
    }
    svg += QStringLiteral("</g>\n</svg>\n");
    return svg.toStdString();
}

QImage pictureOf(const Icon& icon, int size)
{
    // The image is filled with transparent first, so everything outside the rounded clip stays
    // clear in the PNG.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 256-unit canvas onto the image: at size 16 the factor is 0.0625, so the clip radius
    // of 40 becomes 2.5 pixels.
    p.scale(size / kCanvas, size / kCanvas);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(8, 8, 240, 240), 40, 40);
    p.setClipPath(clip);
    // With no pen, shapes have no outline, as in the SVG, which sets only fill.
    p.setPen(Qt::NoPen);
    for (const Shape& shape : icon.shapes) {
        p.setBrush(shape.fill);
        switch (shape.kind) {
        case Shape::Kind::RoundRect:
            p.drawRoundedRect(QRectF(shape.points[0], QSizeF(shape.points[1].x(), shape.points[1].y())),
                              shape.radius, shape.radius);
            break;
        case Shape::Kind::Polygon:
            p.drawPolygon(QPolygonF(QList<QPointF>(shape.points.begin(), shape.points.end())));
            break;
        case Shape::Kind::Circle:
            p.drawEllipse(shape.points[0], shape.radius, shape.radius);
            break;
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: qv-icons <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    constexpr std::array kSizes{16, 22, 24, 32, 48, 64, 128, 256};
    // For each icon the SVG is written first, and a failure there stops the run before any PNG is
    // written.
    for (const Icon& icon : {terrainIcon(), cityIcon()}) {
        std::ofstream svg(folder + "/" + icon.id + ".svg", std::ios::binary);
        svg << svgOf(icon);
        // flush returns the stream, and testing it catches a failed open as well as a failed
        // write.
        if (!svg.flush()) {
            std::fprintf(stderr, "qv-icons: cannot write %s/%s.svg\n", folder.c_str(), icon.id.c_str());
            return 1;
        }
        // Each size is painted anew from the shapes rather than scaled down from a larger picture.
        for (int size : kSizes) {
            const QString path =
                QString::fromStdString(folder + "/" + icon.id + "-" + std::to_string(size) + ".png");
            if (!pictureOf(icon, size).save(path, "PNG")) {
                std::fprintf(stderr, "qv-icons: cannot write %s\n", qPrintable(path));
                // The run stops at the first file that cannot be saved and returns 1; a wrong
                // argument count returns 2 instead.
                return 1;
            }
        }
    }
    return 0;
}
