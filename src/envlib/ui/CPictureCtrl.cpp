/*
 * Loads one picture into a frame and paints it, clipping the drawn rectangle to the frame's
 * contents area.
 */
#include "envlib/ui/CPictureCtrl.h"

#include "platform/FileSystem.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace envlib {

CPictureCtrl::CPictureCtrl(QWidget* parent) : QFrame(parent)
{
    setAccessibleName(QStringLiteral("Picture"));
}

CPictureCtrl::~CPictureCtrl() = default;

bool CPictureCtrl::LoadPictureFile(std::string_view path)
{
    update();
    std::optional<std::string> bytes = platform::readFile(path);
    if (!bytes)
        return false;
    // Cleared before decoding; a failed read() returns a null image.
    m_picture = QImage();
    QByteArray encoded = QByteArray::fromStdString(*bytes);
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Pixels are drawn in their stored orientation, with any EXIF rotation ignored.
    reader.setAutoTransform(false);
    m_picture = reader.read();
    update();
    return true;
}

bool CPictureCtrl::LoadPictureResource(int /*resourceId*/)
{
    return false;
}

QRect CPictureCtrl::pictureRect() const
{
    if (m_picture.isNull())
        return {};
    const QRect area = contentsRect();
    // Each side is the smaller of picture and area; e.g. an 800x300 picture in a 400x300 area is
    // drawn 400x300, squeezed only horizontally.
    return QRect(area.topLeft(), QSize(std::min(m_picture.width(), area.width()),
                                       std::min(m_picture.height(), area.height())));
}

void CPictureCtrl::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    // Smooths the picture when it is drawn smaller than its natural size.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect(), m_picture);
}

} // namespace envlib
