#pragma once

#include <QFrame>
#include <QImage>

#include <string_view>

namespace envlib {

// A plain picture area: holds one decoded picture and paints it at its top left corner, at its
// natural size where it fits and squeezed to the area where it does not; never enlarged.
class CPictureCtrl final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CPictureCtrl)
public:
    explicit CPictureCtrl(QWidget* parent = nullptr);
    ~CPictureCtrl() override;

    // Loads a picture file (Windows-style path). False, keeping the old picture, when the file
    // cannot be opened. Otherwise the old picture is dropped first, so bytes that do not decode
    // leave the control empty.
    bool LoadPictureFile(std::string_view path);
    // Pictures embedded in the program; the tools carry none, so this finds nothing and keeps
    // the old picture.
    bool LoadPictureResource(int resourceId);

    bool hasPicture() const { return !m_picture.isNull(); }
    // The picture's own size in pixels (empty when none).
    QSize pictureSize() const { return m_picture.size(); }
    // Where the picture is drawn inside the control (empty when none).
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

} // namespace envlib
