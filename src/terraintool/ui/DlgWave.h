#pragma once

#include "envlib/ui/Ui.h"
#include "terraintool/WaveEffects.h"

#include <array>
#include <string>

class QButtonGroup;

namespace terraintool {

// "Add/Change/Remove Wave Effects": large, small or no waves along eleven kinds of the
// product's water features. The view refreshes its Guid table before; OK writes the changes and
// cleans TERRAIN.CFG up in one replace.
class DlgWave final : public envlib::ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgWave)
public:
    enum Ctl : int
    {
        Ok = 1,
        Cancel = 2,
    };
    static constexpr int kResId = 181;

    struct Inputs
    {
        std::string terrainCfgFolder;
        // The water features' Guids, as the view refreshed them.
        const EntryGuidTable& guids;
    };

    DlgWave(envlib::Ui& ui, Inputs inputs, QWidget* parent = nullptr);
    ~DlgWave() override;

    void initDialog() override;

    void onOkClicked();

private:
    envlib::Ui& m_ui;
    const Inputs m_inputs;
    std::array<QButtonGroup*, kWaveKindCount> m_groups{};
    // The choices and sections as found at open: OK writes only what differs from them.
    WaveStates m_states{};
};

} // namespace terraintool
