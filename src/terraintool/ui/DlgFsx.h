#pragma once

#include "envlib/ui/Ui.h"
#include "terraintool/PerformanceWeights.h"
#include "terraintool/SimSettings.h"

#include <array>
#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QSlider;

namespace terraintool {

// "Internal  Settings That Can Effect Quenvale Performance": the simulator's settings in FSX.CFG
// that govern how much scenery it draws, with the day and night load they cause together with
// the product's active features. Only settings the user changed are written back.
class DlgFsx final : public envlib::ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgFsx)
public:
    // Seven controls are named like the setting they show (LodRadius, GroundShadows, ...) and hide
    // that setting inside the class: there a bare name is the control's number, and the settings
    // are only named in the tables at namespace scope of DlgFsx.cpp.
    // NOLINTBEGIN(clang-diagnostic-shadow)
    enum Ctl : int
    {
        UpdateExit = 1,
        Exit = 2,
        UpdateOnly = 3,
        GlobalTexture = 1132,
        LodRadius = 1133,
        MeshComplexity = 1134,
        MeshResolution = 1135,
        TextureResolution = 1136,
        WaterEffects = 1137,
        LandDetail = 1138,
        SceneryComplexity = 1139,
        AutogenDensity = 1140,
        SpecialEffects = 1141,
        GroundShadows = 1142,
        LeisureBoats = 1143,
        ShipsAndFerries = 1144,
        RoadVehicles = 1145,
        GeneralAviation = 1146,
        AirportVehicles = 1147,
        AirlineTraffic = 1148,
        FirstLabel = 1149, // the label fields 1149 .. 1163
        FrameRate = 1164,
        FiberFraction = 1165,
        BandwidthMult = 1166,
        AssistFrameRate = 1167,
        AssistFiber = 1168,
        AssistBandwidth = 1169,
        DayLoad = 1170,
        NightLoad = 1171,
    };
    // NOLINTEND(clang-diagnostic-shadow)
    static constexpr int kResId = 152;

    struct Inputs
    {
        std::string appFolder;  // PRODUCT.INI, with the weights of the load indicators
        std::string fsxCfgPath; // the settings, read and written
        // The feature shares the main window computed just before opening the dialog.
        FeatureShares shares;
    };

    DlgFsx(envlib::Ui& ui, Inputs inputs, QWidget* parent = nullptr);
    ~DlgFsx() override;

    // Reads the settings into the controls and the weights for the indicators.
    void initDialog() override;

    // Writes what changed, tells the user, and recomputes the indicators.
    ApplyResult ApplySettings();

    // Whether the weights could be read when the dialog opened.
    bool indicatorsOn() const { return m_weights.has_value(); }
    const SimSettings& settings() const { return m_settings; }

private:
    void buildControls();
    void onSliderMoved(Setting setting, int position);
    void onUpdateExitClicked();
    void onUpdateOnlyClicked();
    void onAssistClicked(Setting setting);
    SettingInputs takeControls();
    void updateIndicators();

    envlib::Ui& m_ui;
    const Inputs m_inputs;
    SimSettings m_settings;
    std::optional<PerformanceWeights> m_weights;

    std::array<QSlider*, kSettingCount> m_sliders{};
    std::array<QLabel*, kSettingCount> m_labels{};
    std::array<QCheckBox*, kSettingCount> m_checks{};
    std::array<QLineEdit*, kSettingCount> m_edits{};
    QProgressBar* m_dayLoad = nullptr;
    QProgressBar* m_nightLoad = nullptr;
};

} // namespace terraintool
