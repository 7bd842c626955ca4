#pragma once

#include "citytool/LightPackages.h"
#include "envlib/ui/Ui.h"

#include <string>
#include <vector>

class QLineEdit;
class QListWidget;

namespace citytool {

// "Select Light Texture Package": lists the taxiway light packages of Light.txt by title and
// installs the chosen one into the current region's textures.
class DlgLight final : public envlib::ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgLight)
public:
    enum Ctl : int
    {
        Install = 1,
        Cancel = 2,
        ChosenTitle = 1041,
        Packages = 1040,
    };
    static constexpr int kResId = 140;

    // Light.txt lies in the place's program folder.
    DlgLight(envlib::Ui& ui, LightPlace place, QWidget* parent = nullptr);
    ~DlgLight() override;

    // Reads Light.txt and lists its titles; without it, warns and closes as cancelled.
    void initDialog() override;

    void onPackagesSelChange();
    void onInstallClicked();

private:
    envlib::Ui& m_ui;
    const LightPlace m_place;
    std::vector<LightPackage> m_packages;
    // The title the last selection showed; what the user types in the field is not used.
    std::string m_chosenTitle;
    QListWidget* m_list;
    QLineEdit* m_title;
};

} // namespace citytool
