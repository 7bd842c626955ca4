/*
 * Builds and runs the road surface dialog: a grid with one row of controls per road class from
 * RoadRows(), a bridge pavement row, and painted sample pictures under the four columns. Each
 * row's radio buttons sit in their own QButtonGroup, whose button ids are the RoadSurface values,
 * so the surface converts straight between an id and the enum in both directions. initDialog loads
 * the terrain table and fills the rows and the bridge choice. onOkClicked reads the same controls
 * back in the same row order and hands them to ApplyRoadSurfaces and ApplyBridgeSurface.
 */
#include "terraintool/ui/DlgRoad.h"

#include "envlib/TerrainTable.h"
#include "envlib/ui/DialogKit.h"
#include "envlib/ui/RadioGroup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace terraintool {

namespace {

// The row's label is the Concrete button's own text, drawn to the left of the button.
QRadioButton* labelledRadio(QWidget* parent, const QString& label, int id)
{
    auto* button = new QRadioButton(label, parent);
    envlib::tagControl(button, id);
    // Right-to-left direction puts the text on the left and the indicator on the right, so the
    // label text lines up as the row's heading in column 0.
    button->setLayoutDirection(Qt::RightToLeft);
    return button;
}

// The four samples under the columns, painted rather than shipped: a concrete and an asphalt
// pavement, the lane markings, and the street-light imprint of the night texture.
enum class Sample
{
    Concrete,
    Asphalt,
    Imprint,
    NightLight
};

// Paints a 96 by 48 pixmap for one column and wraps it in a label whose accessible name is that
// column's heading.
QLabel* samplePicture(QWidget* parent, Sample sample, const QString& name)
{
    QPixmap pm(96, 48);
    QPainter p(&pm);
    const QColor concrete(0xb4, 0xb2, 0xaa);
    const QColor asphalt(0x44, 0x46, 0x4a);
    // Night Light gets its own background colour; Asphalt and Imprint share the asphalt colour, so
    // the imprint sample shows markings on asphalt.
    p.fillRect(pm.rect(), sample == Sample::Concrete     ? concrete
                          : sample == Sample::NightLight ? QColor(0x14, 0x16, 0x22)
                                                         : asphalt);
    // Joints of the slabs, or the grain of the asphalt.
    p.setPen(sample == Sample::Concrete ? concrete.darker(125) : asphalt.lighter(115));
    // Concrete draws vertical joints every 24 px (x = 0, 24, 48, 72); the others draw grain lines
    // every 7 px that slant 3 px to the right from top to bottom, fourteen lines from x = 0 to x =
    // 91.
    for (int x = 0; x < 96; x += sample == Sample::Concrete ? 24 : 7)
        p.drawLine(x, 0, x + (sample == Sample::Concrete ? 0 : 3), 47);
    if (sample == Sample::Imprint || sample == Sample::NightLight) {
        const QColor lines = sample == Sample::Imprint ? Qt::white : QColor(0xff, 0xc8, 0x5a);
        // Dashes 12 px long repeat every 20 px from x = 4, giving five per lane line (4, 24, 44,
        // 64, 84) on the two lane lines at y = 15 and y = 31.
        for (int x = 4; x < 96; x += 20) {
            p.fillRect(x, 15, 12, 2, lines);
            p.fillRect(x, 31, 12, 2, lines);
        }
        // Solid 2 px edge lines run the full width near the top and bottom borders.
        p.fillRect(0, 2, 96, 2, lines);
        p.fillRect(0, 44, 96, 2, lines);
    }
    // Painting is finished before the pixmap is handed to the label, so the label shows the
    // complete drawing.
    p.end();
    auto* label = new QLabel(parent);
    label->setPixmap(pm);
    label->setAccessibleName(name);
    return label;
}

} // namespace

DlgRoad::DlgRoad(envlib::Ui& ui, Inputs inputs, QWidget* parent)
    : ModalDialog(parent), m_ui(ui), m_inputs(std::move(inputs))
{
    envlib::tagControl(this, kResId);
    setWindowTitle(QStringLiteral("Road Texture Surface Modification"));

    auto* grid = new QGridLayout;
    const QString headings[] = {QStringLiteral("Concrete"), QStringLiteral("Asphalt"),
                                QStringLiteral("Add Auto Imprint"),
                                QStringLiteral("Night Light Imprint (urban Roads)")};
    // The Concrete buttons sit at the right end of their column, after the row labels: their
    // heading and sample stand above them, not above the labels.
    const auto columnAlignment = [](int c) {
        // AlignAbsolute makes AlignRight mean the physical right edge even where the layout
        // direction is right-to-left.
        return c == 0 ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignCenter;
    };
    for (int c = 0; c < 4; ++c)
        grid->addWidget(new QLabel(headings[c], this), 0, c, columnAlignment(c));

    // Grid rows: 0 holds the headings, 1 to kRoadRowCount the road classes, the next one the
    // bridge, and the last one the samples; for three road classes the bridge lands on row 4 and
    // the samples on row 5.
    int line = 1;
    for (std::size_t r = 0; r < m_rows.size(); ++r, ++line) {
        // m_rows and RoadRows() are indexed alike, so row r's controls always stand for definition
        // r; the read and write loops depend on this pairing.
        const RoadRowDef& def = RoadRows()[r];
        RowControls& row = m_rows[r];
        // The row label pads the buttons into line; a screen reader reads the row and the column.
        const QString rowName = envlib::toQString(def.label).trimmed();
        row.surface = new QButtonGroup(this);
        QRadioButton* concrete = labelledRadio(this, envlib::toQString(def.label), def.concrete);
        concrete->setAccessibleName(rowName + QStringLiteral(" Concrete"));
        // The group id is the RoadSurface value, which is what checkSurface and checkedSurface
        // convert to and from.
        row.surface->addButton(concrete, static_cast<int>(RoadSurface::Concrete));
        auto* asphalt = new QRadioButton(this);
        envlib::tagControl(asphalt, def.asphalt);
        asphalt->setAccessibleName(rowName + QStringLiteral(" Asphalt"));
        row.surface->addButton(asphalt, static_cast<int>(RoadSurface::Asphalt));
        row.imprint = new QCheckBox(this);
        envlib::tagControl(row.imprint, def.imprint);
        row.imprint->setAccessibleName(rowName + QStringLiteral(" Add Auto Imprint"));
        row.nightLight = new QCheckBox(this);
        envlib::tagControl(row.nightLight, def.nightLight);
        row.nightLight->setAccessibleName(rowName + QStringLiteral(" Night Light Imprint"));

        grid->addWidget(row.surface->button(static_cast<int>(RoadSurface::Concrete)), line, 0,
                        Qt::AlignRight | Qt::AlignAbsolute);
        grid->addWidget(asphalt, line, 1, Qt::AlignCenter);
        grid->addWidget(row.imprint, line, 2, Qt::AlignCenter);
        grid->addWidget(row.nightLight, line, 3, Qt::AlignCenter);
    }
    // The bridge row uses its own group, so choosing its surface never unchecks a road row's
    // button.
    m_bridge = new QButtonGroup(this);
    QRadioButton* bridgeConcrete =
        labelledRadio(this, QStringLiteral("Extrusion Bridge Pavement"), BridgeConcrete);
    bridgeConcrete->setAccessibleName(QStringLiteral("Extrusion Bridge Pavement Concrete"));
    m_bridge->addButton(bridgeConcrete, static_cast<int>(RoadSurface::Concrete));
    auto* bridgeAsphalt = new QRadioButton(this);
    envlib::tagControl(bridgeAsphalt, BridgeAsphalt);
    bridgeAsphalt->setAccessibleName(QStringLiteral("Extrusion Bridge Pavement Asphalt"));
    m_bridge->addButton(bridgeAsphalt, static_cast<int>(RoadSurface::Asphalt));
    grid->addWidget(m_bridge->button(static_cast<int>(RoadSurface::Concrete)), line, 0,
                    Qt::AlignRight | Qt::AlignAbsolute);
    grid->addWidget(bridgeAsphalt, line, 1, Qt::AlignCenter);
    ++line;
    const Sample samples[] = {Sample::Concrete, Sample::Asphalt, Sample::Imprint, Sample::NightLight};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(samplePicture(this, samples[c], headings[c]), line, c, columnAlignment(c));

    const envlib::OkCancelRow buttons = envlib::okCancelRow(*this);
    connect(buttons.ok, &QPushButton::clicked, this, &DlgRoad::onOkClicked);
    // Cancel closes with 2, the Cancel control's number, without writing anything.
    connect(buttons.cancel, &QPushButton::clicked, this, [this] { done(2); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons.layout);
}

DlgRoad::~DlgRoad() = default;

void DlgRoad::initDialog()
{
    // The busy guard is held until the function returns, covering both the table load and the
    // bridge read.
    const auto busy = m_ui.busy();
    // The table is loaded again at every opening, so the rows show the file as it is now rather
    // than as it was on an earlier opening.
    m_inputs.terrain.LoadTerrainTable(m_inputs.terrainCfgFolder);
    const RoadStates states = ReadRoadStates(m_inputs.terrain);
    for (std::size_t r = 0; r < m_rows.size(); ++r)
        showRow(m_rows[r], states[r]);
    // The surface found at opening is kept so that on OK ApplyBridgeSurface receives both the old
    // and the new choice.
    m_initialBridge = ReadBridgeSurface(m_inputs.appFolder, m_inputs.simRoot, m_ui);
    checkSurface(m_bridge, m_initialBridge);
}

void DlgRoad::onOkClicked()
{
    {
        const auto busy = m_ui.busy();
        RoadStates states;
        for (std::size_t r = 0; r < m_rows.size(); ++r)
            states[r] = rowState(m_rows[r]);
        ApplyRoadSurfaces(m_inputs.terrainCfgFolder, m_inputs.terrain, states, m_ui);
        ApplyBridgeSurface(m_inputs.appFolder, m_inputs.simRoot, m_initialBridge, checkedSurface(m_bridge),
                           m_ui);
    }
    done(1);
}

RoadRowState DlgRoad::rowState(const RowControls& row) const
{
    return {checkedSurface(row.surface), row.imprint->isChecked(), row.nightLight->isChecked()};
}

void DlgRoad::showRow(RowControls& row, const RoadRowState& state)
{
    checkSurface(row.surface, state.surface);
    row.imprint->setChecked(state.imprint);
    row.nightLight->setChecked(state.nightLight);
}

void DlgRoad::checkSurface(QButtonGroup* group, RoadSurface surface)
{
    envlib::checkRadioIndex(*group, static_cast<int>(surface));
}

RoadSurface DlgRoad::checkedSurface(const QButtonGroup* group)
{
    const int id = envlib::checkedRadioIndex(*group);
    // A negative index becomes RoadSurface::None; any other index is cast straight back to the
    // enum, since the ids were assigned from it.
    return id < 0 ? RoadSurface::None : static_cast<RoadSurface>(id);
}

} // namespace terraintool
