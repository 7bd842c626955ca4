#pragma once

#include "envlib/ui/Ui.h"

class QButtonGroup;
class QProgressBar;

namespace terraintool {

class CCDoc;

// "Change Water Coloring": picks one of the four tints of the product's ocean water textures and
// copies its files over the water-class texture folder.
class DlgWater final : public envlib::ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgWater)
public:
    enum Ctl : int
    {
        Modify = 1,
        Cancel = 2,
        ClearTint = 1100,
        AlgaeTint = 1101,
        MuddyTint = 1102,
        MuddyAlgaeTint = 1103,
        Help = 1175,
        Progress = 1185,
    };
    static constexpr int kResId = 174;

    DlgWater(envlib::Ui& ui, CCDoc& doc, QWidget* parent = nullptr);
    ~DlgWater() override;

    // Checks the tint PRODUCT.INI records.
    void initDialog() override;

    void onModifyClicked();
    void onHelpClicked();

private:
    envlib::Ui& m_ui;
    CCDoc& m_doc;
    QButtonGroup* m_tints;
    QProgressBar* m_progress;
};

} // namespace terraintool
