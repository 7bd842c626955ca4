#pragma once

#include "envlib/ui/Ui.h"
#include "terraintool/RoadSurfaces.h"

#include <array>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;

namespace terraintool {

class CCDoc;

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

    DlgRoad(envlib::Ui& ui, CCDoc& doc, QWidget* parent = nullptr);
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
    CCDoc& m_doc;
    std::array<RowControls, kRoadRowCount> m_rows{};
    QButtonGroup* m_bridge = nullptr;
    // What the simulator's bridge texture was when the dialog opened.
    RoadSurface m_initialBridge = RoadSurface::None;
};

} // namespace terraintool
