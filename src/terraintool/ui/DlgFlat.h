/*
 * Declares DlgFlat, the EntryDialog hooks for the two flattening keys. Its ModeCombo and
 * OffsetEdit ids equal DlgCfg's FlattenMode and FlattenOffsetMeters.
 */
#pragma once

#include "terraintool/ui/EntryDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace terraintool {

// "Modify Feature Flattening": the FlattenMode and FlattenOffsetMeters of one of the product's
// entries.
class DlgFlat final : public EntryDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgFlat)
public:
    enum Ctl : int
    {
        Save = 1,
        Done = 2,
        ModeCombo = 1014,
        OffsetEdit = 1052,
    };
    static constexpr int kResId = 156;

    DlgFlat(envlib::Ui& ui, Inputs inputs, QWidget* parent = nullptr);
    ~DlgFlat() override;

protected:
    void takeRecord(const envlib::TerrainEntry& record) override;
    bool readSection(int section) override;
    void showState() override;
    void readControls() override;
    bool saveSection(int section) override;

private:
    void onModeSelChange(int index);
    void onOffsetChange();

    // Filled by readSection and readControls; read by showState and saveSection.
    FlattenState m_state;
    QComboBox* m_mode = nullptr;
    QLineEdit* m_offset = nullptr;
};

} // namespace terraintool
