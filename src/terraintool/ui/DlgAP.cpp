/*
 * Shows the airports in the product's airport folder as a list sorted without regard to case, and
 * switches the selected one with ToggleAirport, replacing its line with the name that call
 * returns. initDialog fills the list, and onToggleClicked edits it in place, so the list follows
 * each switch without the folder being read again.
 */
#include "terraintool/ui/DlgAP.h"

#include "envlib/ui/DialogKit.h"
#include "envlib/ui/ListControls.h"
#include "terraintool/Airports.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace terraintool {

DlgAP::DlgAP(envlib::Ui& ui, AirportPlace place, QWidget* parent)
    : ModalDialog(parent), m_ui(ui), m_place(std::move(place)), m_airports(new QListWidget(this))
{
    envlib::tagControl(this, kResId);
    setWindowTitle(QStringLiteral("Airports Repositioned By Quenvale"));

    auto* label = new QLabel(QStringLiteral("Modified Airports:"), this);
    envlib::tagControl(m_airports, Airports);
    m_airports->setAccessibleName(label->text());

    // Enable/Disable is the default button, so Enter switches the selected airport rather than
    // closing the dialog.
    QPushButton* toggle = envlib::taggedButton(this, QStringLiteral("Enable/Disable"), Toggle);
    toggle->setDefault(true);
    QPushButton* done = envlib::closingButton(*this, QStringLiteral("Done"), Done, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_airports);
    layout->addLayout(envlib::buttonRow({toggle, done}, envlib::RowAlign::Centre));

    connect(toggle, &QPushButton::clicked, this, &DlgAP::onToggleClicked);
}

DlgAP::~DlgAP() = default;

void DlgAP::initDialog()
{
    // Cleared first, so running initDialog again does not duplicate the lines.
    m_airports->clear();
    QStringList items;
    for (const std::string& item : AirportItems(m_place))
        items.append(envlib::toQString(item));
    m_airports->addItems(envlib::sortedNoCase(std::move(items)));
}

void DlgAP::onToggleClicked()
{
    QListWidgetItem* selected = m_airports->currentItem();
    // currentItem can stay set while nothing is selected; both conditions are required, so the
    // button does nothing without a visible selection.
    if (!selected || !selected->isSelected())
        return;
    std::string failedFile;
    const std::optional<std::string> replacement =
        ToggleAirport(m_place, envlib::toCp1252(selected->text()), &failedFile);
    // No replacement means the switch did not happen; the list is left as it was.
    if (!replacement)
        return;
    // The old line is removed and the new name is inserted at its sorted place, which can differ
    // from the old position.
    delete selected;
    envlib::insertSorted(m_airports, envlib::toQString(*replacement));
    // As a list box after a deletion: nothing is selected until the user picks again.
    m_airports->setCurrentItem(nullptr);
    m_airports->clearSelection();
    // A failed file is reported only after a switch that still returned a replacement, so the list
    // already shows the new name when the message appears.
    if (!failedFile.empty())
        m_ui.message(AirportSwitchFailedMessage(failedFile), std::string(platform::kApplicationTitle),
                     platform::Icon::Error);
}

} // namespace terraintool
