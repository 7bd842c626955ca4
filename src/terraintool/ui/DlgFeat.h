#pragma once

#include "terraintool/RecordBrowser.h"
#include "terraintool/ui/RecordForm.h"

#include <array>
#include <string>

class QCheckBox;

namespace terraintool {

// "QV Feature List": the record editor of the product's FeatureList.xml. The running program's
// feature tree is not changed; the saved file is read at the next start-up.
class DlgFeat final : public RecordForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgFeat)
public:
    enum Ctl : int
    {
        Selector = 1066,
        FeatureClass = 1055,
        FeatureName = 1057,
        Prefix = 1068,
        EditAppearance = 1056,
        EditFlatten = 1060,
        ImagePath = 1058,
        BrowseImage = 1059,
        Visible = 1088,
        Folder = 1091,
        Performance = 1094,
        InitiallyActive = 1184,
        Desc1 = 1027,
        Desc2 = 1028,
        Desc3 = 1029,
        Desc4 = 1030,
    };
    static constexpr int kResId = 134;

    // `appFolder` is the product's folder, where its list lies.
    DlgFeat(envlib::Ui& ui, const std::string& appFolder, QWidget* parent = nullptr);
    ~DlgFeat() override;

    // The picture is named by typing its path; the button offers no chooser.
    void onBrowseClicked() {}

private:
    void showFields() override;
    void clearFields() override;
    void setEditable(bool editable) override;
    int storeFields() override;

    FeatureListBrowser m_browser;

    QComboBox* m_featureClass;
    QLineEdit* m_featureName;
    QLineEdit* m_prefix;
    QComboBox* m_editAppearance;
    QComboBox* m_editFlatten;
    QLineEdit* m_imagePath;
    QPushButton* m_browseImage;
    QComboBox* m_visible;
    QLineEdit* m_folder;
    QLineEdit* m_performance;
    QCheckBox* m_active;
    std::array<QLineEdit*, 4> m_desc{};
};

} // namespace terraintool
