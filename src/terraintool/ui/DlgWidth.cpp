/*
 * Edits a single key, the strip width, in the chosen entry's section. The overrides share m_width:
 * readSection loads it, showState puts it in the edit, readControls takes the typed text back, and
 * saveSection writes it. Typing in the edit marks the entry as having unsaved changes, and the
 * five filters narrow the entries to roads, railroads, coastlines or streams.
 */
#include "terraintool/ui/DlgWidth.h"

#include "envlib/ui/DialogKit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace terraintool {

DlgWidth::DlgWidth(envlib::Ui& ui, Inputs inputs, QWidget* parent)
    : EntryDialog(ui, std::move(inputs), EntryDialogKind::LineWidth,
                  {{FilterAll, "All"},
                   {FilterRoads, "Roads"},
                   {FilterRailroads, "Railroads"},
                   {FilterCoastlines, "Coastlines"},
                   {FilterStreams, "Streams"}},
                  parent)
{
    envlib::tagControl(this, kResId);
    setWindowTitle(QStringLiteral("Modify Line Width Associated With Quenvale Features"));

    m_widthEdit = new QLineEdit(this);
    envlib::tagControl(m_widthEdit, WidthEdit);
    auto* label = new QLabel(QStringLiteral("Line Width"), this);
    label->setBuddy(m_widthEdit);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_widthEdit, 1);
    row->addWidget(new QLabel(QStringLiteral("(Meters)"), this));
    body()->addLayout(row);

    addSaveDoneRow(Save, Done);

    connect(m_widthEdit, &QLineEdit::textEdited, this, [this] { setUnsavedChanges(); });
}

DlgWidth::~DlgWidth() = default;

// The width comes only from the section, so the record itself is not used.
void DlgWidth::takeRecord(const envlib::TerrainEntry&) {}

bool DlgWidth::readSection(int section)
{
    const auto values = ReadEntryKeys(terrainCfgFolder(), section, {kStripWidthKey}, m_ui);
    // An empty result means the section could not be read, and false is passed back.
    if (!values)
        return false;
    // A section without the key shows kDefaultStripWidth.
    m_width = (*values)[0].value_or(std::string(kDefaultStripWidth));
    return true;
}

void DlgWidth::showState()
{
    const QSignalBlocker blocker(m_widthEdit);
    m_widthEdit->setText(envlib::toQString(m_width));
}

void DlgWidth::readControls()
{
    m_width = envlib::toCp1252(m_widthEdit->text());
}

bool DlgWidth::saveSection(int section)
{
    // The text is written exactly as typed, and true is returned in every case.
    SaveEntryKeys(terrainCfgFolder(), section, {{kStripWidthKey, m_width}}, m_ui);
    return true;
}

} // namespace terraintool
