/*
 * Shows the display names of the first m_count entries of the landclass texture table in a list
 * sorted without regard to case, and records the one the user picks. OK and a double-click both go
 * through onOkClicked, which stores the name in the CP-1252 encoding and closes with 1; a missing
 * selection closes with 2, like Cancel.
 */
#include "terraintool/ui/DlgSel.h"

#include "envlib/ui/DialogKit.h"
#include "envlib/ui/ListControls.h"
#include "terraintool/LandclassTables.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace terraintool {

DlgSel::DlgSel(int count, QWidget* parent)
    : ModalDialog(parent), m_count(count), m_list(new QListWidget(this))
{
    envlib::tagControl(this, kResId);
    setWindowTitle(QStringLiteral("Quick Texture Select"));
    envlib::tagControl(m_list, List);
    m_list->setAccessibleName(QStringLiteral("Textures"));

    const envlib::OkCancelRow buttons = envlib::okCancelRow(*this);
    connect(buttons.ok, &QPushButton::clicked, this, &DlgSel::onOkClicked);
    connect(buttons.cancel, &QPushButton::clicked, this, [this] { done(2); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, &DlgSel::onOkClicked);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons.layout);
}

DlgSel::~DlgSel() = default;

void DlgSel::initDialog()
{
    m_list->clear();
    const auto& table = LandclassTextureTable();
    // The count is clamped to the table: asking for 500 names from a 120-entry table lists 120,
    // and a negative count lists none.
    const int count = std::clamp(m_count, 0, static_cast<int>(table.size()));
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(envlib::toQString(table[static_cast<std::size_t>(i)].display));
    m_list->addItems(envlib::sortedNoCase(std::move(names)));
}

void DlgSel::onOkClicked()
{
    // OK with nothing chosen is a Cancel.
    QListWidgetItem* item = m_list->currentItem();
    if (item == nullptr || !item->isSelected()) {
        done(2);
        return;
    }
    // The stored name is the list item's text converted back to CP-1252, so it matches the table's
    // display string rather than the Qt text.
    m_selected = envlib::toCp1252(item->text());
    done(1);
}

} // namespace terraintool
