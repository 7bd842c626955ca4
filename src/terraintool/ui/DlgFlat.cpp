/*
 * Implements the flattening editor on EntryDialog, with filters for feature kinds. Coastlines and
 * Other are given false. readSection reads FlattenMode and FlattenOffsetMeters from a section via
 * ReadEntryKeys into m_state through LoadFlattening. showState puts m_state on screen,
 * readControls copies the widgets back, and saveSection writes both keys with SaveEntryKeys.
 * takeRecord ignores the record, so the values come only from the section. A mode picked from the
 * list goes through ChooseFlattenMode, which may change the offset and whether it can be edited.
 */
#include "terraintool/ui/DlgFlat.h"

#include "envlib/ui/DialogKit.h"
#include "envlib/ui/ListControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace terraintool {

DlgFlat::DlgFlat(envlib::Ui& ui, Inputs inputs, QWidget* parent)
    : EntryDialog(ui, std::move(inputs), EntryDialogKind::Flattening,
                  {{FilterAll, "All"},
                   {FilterRoads, "Roads"},
                   {FilterRailroads, "Railroads"},
                   {FilterCoastlines, "Coastlines", false},
                   {FilterWaterBodies, "Water Bodies"},
                   {FilterStreams, "Streams"},
                   {FilterOther, "Other", false}},
                  parent)
{
    envlib::tagControl(this, kResId);
    setWindowTitle(QStringLiteral("Modify Feature Flattening"));

    m_mode = new QComboBox(this);
    envlib::tagControl(m_mode, ModeCombo);
    envlib::makeEditableCombo(m_mode);
    // The four modes are sorted. No index is selected until showState runs.
    m_mode->addItems(sortedItems({"none", "flat", "offset", "slope"}));
    m_mode->setCurrentIndex(-1);
    m_offset = new QLineEdit(this);
    envlib::tagControl(m_offset, OffsetEdit);

    auto* modeLabel = new QLabel(QStringLiteral("Flatten Mode"), this);
    modeLabel->setBuddy(m_mode);
    auto* offsetLabel = new QLabel(QStringLiteral("Flatten Offset"), this);
    offsetLabel->setBuddy(m_offset);
    auto* fields = new QGridLayout;
    fields->addWidget(modeLabel, 0, 0);
    fields->addWidget(m_mode, 0, 1);
    fields->addWidget(offsetLabel, 1, 0);
    fields->addWidget(m_offset, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("(meters)"), this), 1, 2);
    body()->addLayout(fields);

    addSaveDoneRow(Save, Done);

    // A pick from the list is a choice, the item shown included; text typed into the edit field
    // is not.
    connect(m_mode, &QComboBox::activated, this, &DlgFlat::onModeSelChange);
    connect(m_offset, &QLineEdit::textEdited, this, &DlgFlat::onOffsetChange);
}

DlgFlat::~DlgFlat() = default;

void DlgFlat::takeRecord(const envlib::TerrainEntry&) {}

bool DlgFlat::readSection(int section)
{
    // The values come back in the order the keys were asked for: [0] is the mode and [1] is the
    // offset. An empty result leaves m_state untouched.
    const auto values =
        ReadEntryKeys(terrainCfgFolder(), section, {kFlattenModeKey, kFlattenOffsetKey}, m_ui);
    if (!values)
        return false;
    LoadFlattening(m_state, (*values)[0], (*values)[1]);
    return true;
}

void DlgFlat::showState()
{
    // Showing what was loaded is no edit of the user's.
    const QSignalBlocker modeBlocker(m_mode);
    const QSignalBlocker offsetBlocker(m_offset);
    const QString mode = envlib::toQString(m_state.mode);
    // findText gives -1 for a mode that is not in the list, which clears the selection.
    // setEditText still shows the stored text; for example, "" yields index -1 and an empty field.
    m_mode->setCurrentIndex(m_mode->findText(mode, Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_mode->setEditText(mode);
    m_offset->setText(envlib::toQString(m_state.offset));
    m_offset->setEnabled(m_state.offsetEnabled);
}

void DlgFlat::readControls()
{
    // The typed text counts too: currentText returns the edit text of the editable combo.
    m_state.mode = envlib::toCp1252(m_mode->currentText());
    m_state.offset = envlib::toCp1252(m_offset->text());
}

bool DlgFlat::saveSection(int section)
{
    SaveEntryKeys(terrainCfgFolder(), section,
                  {{kFlattenModeKey, m_state.mode}, {kFlattenOffsetKey, m_state.offset}}, m_ui);
    // Always reports success.
    return true;
}

void DlgFlat::onModeSelChange(int index)
{
    // An index of -1 means no item was picked, so nothing changes.
    if (index < 0)
        return;
    setUnsavedChanges();
    const std::string chosen = envlib::toCp1252(m_mode->itemText(index));
    ChooseFlattenMode(m_state, chosen);
    // For "offset" the field keeps what the user typed. Any other mode redisplays m_state, the
    // offset ChooseFlattenMode left included; the signal blockers keep this from counting as an
    // edit.
    if (chosen != "offset")
        showState();
    // Still needed after showState, because the "offset" branch skips it.
    m_offset->setEnabled(m_state.offsetEnabled);
}

void DlgFlat::onOffsetChange()
{
    setUnsavedChanges();
}

} // namespace terraintool
