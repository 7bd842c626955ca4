#pragma once

#include "envlib/ui/Ui.h"

#include <array>

class QButtonGroup;
class QProgressBar;
class QRadioButton;

namespace terraintool {

class CCDoc;

// "Change Resolution Of Active Texture Sets": picks one of the three resolutions the product's
// textures ship in and copies its files over the simulator's.
class Dlgres final : public envlib::ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Dlgres)
public:
    enum Ctl : int
    {
        Modify = 1,
        Cancel = 2,
        Highest = 1100,
        Medium = 1101,
        Lowest = 1102,
        Help = 1175,
        Progress = 1185,
    };
    static constexpr int kResId = 165;

    Dlgres(envlib::Ui& ui, CCDoc& doc, QWidget* parent = nullptr);
    ~Dlgres() override;

    // Checks the resolution PRODUCT.INI records.
    void initDialog() override;

    void onModifyClicked();
    void onHelpClicked();

private:
    envlib::Ui& m_ui;
    CCDoc& m_doc;
    QButtonGroup* m_choices;
    QProgressBar* m_progress;
};

} // namespace terraintool
