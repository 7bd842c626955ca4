#pragma once

#include "envlib/ui/Ui.h"
#include "terraintool/RoadSurfaces.h"

#include <array>
#include <string>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;

namespace terraintool {

// "Road Texture Surface Modification": concrete or asphalt, lane markings and street-light
// imprints per class of road, and the pavement of the extrusion bridges.
class DlgRoad final : public envlib::ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgRoad)
public:
    enum Ctl : int
    {
        Ok = 1,
        Cancel = 2,
        BridgeConcrete = 1210,
        BridgeAsphalt = 1211,
    };
    static constexpr int kResId = 169;

    struct Inputs
    {
        std::string appFolder;        // PRODUCT.INI and the bridge pavements
        std::string simRoot;          // the simulator's folder, where the bridge pavement is copied
        std::string terrainCfgFolder; // TERRAIN.CFG
        // The process's terrain texture table: read anew at every opening.
        envlib::TerrainTable& terrain;
    };

    DlgRoad(envlib::Ui& ui, Inputs inputs, QWidget* parent = nullptr);
    ~DlgRoad() override;

    void initDialog() override;

    void onOkClicked();

private:
    struct RowControls
    {
        QButtonGroup* surface = nullptr;
        QCheckBox* imprint = nullptr;
        QCheckBox* nightLight = nullptr;
    };

    RoadRowState rowState(const RowControls& row) const;
    void showRow(RowControls& row, const RoadRowState& state);
    static void checkSurface(QButtonGroup* group, RoadSurface surface);
    static RoadSurface checkedSurface(const QButtonGroup* group);

    envlib::Ui& m_ui;
    const Inputs m_inputs;
    std::array<RowControls, kRoadRowCount> m_rows{};
    QButtonGroup* m_bridge = nullptr;
    // What the simulator's bridge texture was when the dialog opened.
    RoadSurface m_initialBridge = RoadSurface::None;
};

} // namespace terraintool
