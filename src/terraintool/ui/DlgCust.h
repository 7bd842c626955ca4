#pragma once

#include "envlib/ProductLists.h"
#include "envlib/ui/Ui.h"

#include <array>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace terraintool {

// "Custom Texture Set Creation (Advanced Users Only)": shows one texture set, or creates one and
// appends it to the product's TextureList.xml.
class DlgCust final : public envlib::ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgCust)
public:
    enum Ctl : int
    {
        Save = 1,
        Cancel = 2,
        Winter = 1011,
        HardWinter = 1012,
        Spring = 1013,
        Summer = 1014,
        Fall = 1015,
        Night = 1016,
        Layout = 1017,
        ReferenceName = 1172,
        FeatureClass = 1173,
        LayoutLabel = 1176,
    };
    static constexpr int kResId = 163;

    // The shape of the entry the set is for; the layout applies to line textures only.
    enum class Shape
    {
        None,
        Polygon,
        Line,
    };

    // Create mode: a new set goes to the end of `sets` and to "<appFolder>\TextureList.XML".
    DlgCust(envlib::Ui& ui, envlib::TextureList& sets, std::string appFolder, Shape shape,
            QWidget* parent = nullptr);
    // View mode: shows `shown`, nothing can be changed.
    DlgCust(envlib::Ui& ui, envlib::TextureList& sets, const envlib::TextureSet& shown, Shape shape,
            QWidget* parent = nullptr);
    ~DlgCust() override;

    void initDialog() override;

    // Create mode: the sets were read from a TextureList.xml that is there but did not parse, so
    // the file is not written.
    void setListUnreadable(bool unreadable) { m_listUnreadable = unreadable; }

private:
    void build();
    void onSaveClicked();

    envlib::Ui& m_ui;
    envlib::TextureList& m_sets;
    std::string m_appFolder;
    Shape m_shape;
    bool m_viewMode;
    bool m_listUnreadable = false;
    envlib::TextureSet m_shown;

    QLineEdit* m_reference = nullptr;
    QComboBox* m_featureClass = nullptr;
    std::array<QLineEdit*, 6> m_bitmaps{};
    QLabel* m_layoutLabel = nullptr;
    QComboBox* m_layout = nullptr;
    QPushButton* m_save = nullptr;
};

} // namespace terraintool
