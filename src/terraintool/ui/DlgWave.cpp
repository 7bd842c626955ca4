/*
 * Shows one row of three radio buttons (no, large or small waves) for each wave kind, each row in
 * its own button group. The group ids 0 to 2 are taken as WaveChoice values in both directions.
 * initDialog reads the current choices from the terrain config folder with the Guid table. OK
 * copies each group's checked id back into m_states, hands them all to ApplyWaveEffects and closes
 * with 1. Cancel closes with 2 and writes nothing.
 */
#include "terraintool/ui/DlgWave.h"

#include "envlib/ui/DialogKit.h"
#include "envlib/ui/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace terraintool {

DlgWave::DlgWave(envlib::Ui& ui, Inputs inputs, QWidget* parent)
    : ModalDialog(parent), m_ui(ui), m_inputs(std::move(inputs))
{
    envlib::tagControl(this, kResId);
    setWindowTitle(QStringLiteral("Add/Change/Remove Wave Effects"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Water Feature Type"), this), 0, 0);
    const QString texts[] = {QStringLiteral("No Wave\nEffect"), QStringLiteral("Large\nWaves"),
                             QStringLiteral("Small\nWaves")};
    // m_groups has kWaveKindCount slots, and WaveKinds() is indexed by the same k, so it must have
    // at least that many kinds.
    for (std::size_t k = 0; k < m_groups.size(); ++k) {
        const WaveKind& kind = WaveKinds()[k];
        const int line = static_cast<int>(k) + 1;
        auto* label = new QLabel(envlib::toQString(kind.label), this);
        grid->addWidget(label, line, 0);
        m_groups[k] = new QButtonGroup(this);
        // choice is both the group id and the column offset; the control id comes from the kind's
        // own button table.
        for (int choice = 0; choice < 3; ++choice) {
            auto* button = new QRadioButton(texts[choice], this);
            envlib::tagControl(button, kind.buttons[static_cast<std::size_t>(choice)]);
            button->setAccessibleDescription(label->text());
            // Every row offers the same three texts: the name says which row.
            button->setAccessibleName(label->text().trimmed() + QStringLiteral(": ") + texts[choice]);
            m_groups[k]->addButton(button, choice);
            grid->addWidget(button, line, choice + 1);
        }
    }

    const envlib::OkCancelRow buttons = envlib::okCancelRow(*this);
    connect(buttons.ok, &QPushButton::clicked, this, &DlgWave::onOkClicked);
    connect(buttons.cancel, &QPushButton::clicked, this, [this] { done(2); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons.layout);
}

DlgWave::~DlgWave() = default;

void DlgWave::initDialog()
{
    m_states = ReadWaveEffects(m_inputs.terrainCfgFolder, m_inputs.guids);
    // A kind whose entry was not found shows no choice at all.
    for (std::size_t k = 0; k < m_groups.size(); ++k)
        envlib::checkRadioIndex(*m_groups[k], static_cast<int>(m_states[k].current));
}

void DlgWave::onOkClicked()
{
    for (std::size_t k = 0; k < m_groups.size(); ++k) {
        const int checked = envlib::checkedRadioIndex(*m_groups[k]);
        // A row with no button checked, as for a kind that was not found, goes back as Unknown.
        m_states[k].current = checked < 0 ? WaveChoice::Unknown : static_cast<WaveChoice>(checked);
    }
    // m_states still holds the sections read at open, so only the current choices have changed
    // since then.
    ApplyWaveEffects(m_inputs.terrainCfgFolder, m_states, m_ui);
    done(1);
}

} // namespace terraintool
