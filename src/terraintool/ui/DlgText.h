#pragma once

#include "terraintool/RecordBrowser.h"
#include "terraintool/ui/RecordForm.h"

#include <array>
#include <string>

class QLabel;

namespace envlib {
class CPictureCtrl;
}

namespace terraintool {

// "Texture Definition Groupings For Use With Quenvale": the record editor of the product's
// TextureList.xml, with a sample picture of one season's texture.
class DlgText final : public RecordForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgText)
public:
    enum Ctl : int
    {
        Selector = 1043,
        ReferenceName = 1010,
        FeatureClass = 1055,
        Desc1 = 1027,
        Desc2 = 1028,
        Desc3 = 1029,
        Layout = 1017,
        Winter = 1011,
        HardWinter = 1012,
        Spring = 1013,
        Summer = 1014,
        Fall = 1015,
        Night = 1016,
        BrowseWinter = 1021,
        BrowseHardWinter = 1022,
        BrowseSpring = 1023,
        BrowseSummer = 1024,
        BrowseFall = 1025,
        BrowseNight = 1026,
        Sample = 1073,
        SampleCaption = 1074,
        ShowWinter = 1075,
        ShowHardWinter = 1077,
        ShowSpring = 1078,
        ShowSummer = 1079,
        ShowFall = 1080,
        ShowNight = 1081,
    };
    static constexpr int kResId = 131;

    // `appFolder` is the product's folder, where its list lies.
    DlgText(envlib::Ui& ui, std::string appFolder, QWidget* parent = nullptr);
    ~DlgText() override;

    // The season whose sample is shown ("WINTER" ... "NIGHT").
    const std::string& season() const { return m_season; }

    // `season` is the index of the season field, Winter first.
    void onBrowseClicked(int season);
    void onShowSampleClicked(int season);

private:
    void showFields() override;
    void clearFields() override;
    void setEditable(bool editable) override;
    int storeFields() override;

    envlib::TextureSet formValues() const;
    void showValues(const envlib::TextureSet& set);
    void showSample(const envlib::TextureSet& set);

    std::string m_appFolder;
    TextureListBrowser m_browser;
    std::string m_season;

    QLineEdit* m_referenceName;
    QComboBox* m_featureClass;
    std::array<QLineEdit*, 3> m_desc{};
    QComboBox* m_layout;
    std::array<QLineEdit*, 6> m_seasons{};
    std::array<QPushButton*, 6> m_browse{};
    std::array<QPushButton*, 6> m_show{};
    envlib::CPictureCtrl* m_sample;
    QLabel* m_caption;
};

} // namespace terraintool
