/*
 * Builds the shared frame of the entry dialogs and runs their choose, load and save cycle. The
 * constructor puts the filter buttons on the left and the entry list, description and the
 * subclass's body on the right. initDialog loads the Guid table and the product's terrain list,
 * then fills the list for filter 0. Choosing an item finds its record, hands it to takeRecord, and
 * loads each TERRAIN.CFG section carrying its Guid through readSection and showState. Filter
 * clicks and saves call readControls first, so edits in the controls reach the state before
 * anything else happens.
 */
#include "terraintool/ui/EntryDialog.h"

#include "envlib/ui/DialogKit.h"
#include "envlib/ui/ListControls.h"
#include "platform/Desktop.h"
#include "platform/TextCodec.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace terraintool {

EntryDialog::EntryDialog(envlib::Ui& ui, Inputs inputs, EntryDialogKind kind,
                         const std::vector<FilterButton>& filters, QWidget* parent)
    : ModalDialog(parent), m_ui(ui), m_inputs(std::move(inputs)), m_kind(kind)
{
    auto* filterBox = new QGroupBox(QStringLiteral("Filtering:"), this);
    auto* filterLayout = new QVBoxLayout(filterBox);
    auto* group = new QButtonGroup(this);
    for (std::size_t i = 0; i < filters.size(); ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(filters[i].label), filterBox);
        envlib::tagControl(button, filters[i].id);
        group->addButton(button);
        filterLayout->addWidget(button);
        if (!filters[i].shown) {
            // Kept so the group's indices stay those of the full set of buttons.
            button->setVisible(false);
            button->setEnabled(false);
        }
        // The lambda captures the button's place in the list, and that place becomes m_filter, so
        // hidden buttons still use up an index.
        connect(button, &QRadioButton::clicked, this, [this, i] { onFilterClicked(static_cast<int>(i)); });
        m_filterButtons.push_back(button);
    }
    filterLayout->addStretch(1);
    // filters must hold at least one button, since front() is taken. The first button matches the
    // filter value 0 that initDialog sets.
    m_filterButtons.front()->setChecked(true);

    auto* listLabel = new QLabel(QStringLiteral("TERRAIN.CFG Entry Name(s):"), this);
    m_list = new QListWidget(this);
    envlib::tagControl(m_list, EntryList);
    listLabel->setBuddy(m_list);
    m_list->setAccessibleName(QStringLiteral("TERRAIN.CFG Entry Names"));
    connect(m_list, &QListWidget::itemSelectionChanged, this, &EntryDialog::onEntryListSelChange);

    auto* descriptionLabel = new QLabel(QStringLiteral("Description"), this);
    m_description = new QLineEdit(this);
    envlib::tagControl(m_description, Description);
    m_description->setReadOnly(true);
    descriptionLabel->setBuddy(m_description);

    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(listLabel);
    listColumn->addWidget(m_list, 1);
    listColumn->addWidget(descriptionLabel);
    listColumn->addWidget(m_description);
    // m_body starts empty; subclasses fill it through body() and addSaveDoneRow after this
    // constructor has run.
    m_body = new QVBoxLayout;
    listColumn->addLayout(m_body);

    auto* top = new QHBoxLayout(this);
    top->addWidget(filterBox);
    top->addLayout(listColumn, 1);
}

EntryDialog::~EntryDialog() = default;

const std::string& EntryDialog::terrainCfgFolder() const
{
    return m_inputs.terrainCfgFolder;
}

QStringList EntryDialog::sortedItems(const std::vector<std::string>& texts)
{
    QStringList items;
    for (const std::string& text : texts)
        items.append(envlib::toQString(text));
    // Each text is converted first, so the sort compares the strings as they will be displayed.
    return envlib::sortedNoCase(std::move(items));
}

void EntryDialog::initDialog()
{
    // The busy state is held until initDialog returns, covering both loads and the list fill.
    const auto busy = m_ui.busy();
    LoadDialogGuids(terrainCfgFolder(), m_guids, m_ui);
    // A missing or broken list leaves the dialog empty; the validation has told of it already.
    if (m_records.LoadList(envlib::TerrainListPath(m_inputs.appFolder)) != envlib::kListLoaded)
        m_records.Empty();
    m_filter = 0;
    fillList();
    // The list fill raises no selection signal because it is blocked, so nothing counts as edited
    // after a fresh load.
    m_unsavedChanges = false;
}

void EntryDialog::fillList()
{
    // Blocked so clearing and refilling do not reach onEntryListSelChange and load an entry the
    // user never picked.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    m_list->addItems(sortedItems(ListedEntries(m_records, m_kind, m_filter)));
}

void EntryDialog::onFilterClicked(int index)
{
    // Pending edits go into the state before the list changes. m_unsavedChanges is left as it is,
    // so the next choice still asks about them.
    readControls();
    m_filter = index;
    fillList();
    afterFilter();
}

void EntryDialog::onEntryListSelChange()
{
    // Only a selected item is chosen: tabbing into the list makes its first row current without
    // selecting it, and that row is no entry the user picked.
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    const QString listedText = selected.constFirst()->text();
    // The question comes before the new entry is loaded, so a yes saves the old section still held
    // in m_currentEntry. The flag is cleared afterwards whether the user agreed or the save
    // stopped.
    if (m_unsavedChanges) {
        if (m_ui.askYesNo(std::string(kUnsavedQuestion), "Warning", platform::Icon::None))
            onSaveClicked();
        m_unsavedChanges = false;
    }
    const std::string listed = envlib::toCp1252(listedText);
    const envlib::TerrainEntry* found = FindListedEntry(m_records, listed);
    if (found == nullptr) {
        m_ui.message(std::string(kGuidNotLocated), "Warning", platform::Icon::Error);
        return;
    }
    // The list is not touched again during the choice, but a save above may have shown a message.
    const envlib::TerrainEntry record = *found;
    m_description->setText(envlib::toQString(record.Desc));
    takeRecord(record);
    // Stays -1 when no section carries the Guid, and Save then does nothing. With several matching
    // sections, each is loaded in turn and the last one stays current.
    m_currentEntry = -1;
    for (int section : m_guids.FindSections(record.Guid)) {
        m_currentEntry = section;
        load(section);
    }
    afterChoose();
}

void EntryDialog::load(int section)
{
    // A failed read leaves the controls showing what they held before; readSection has already
    // given the message.
    if (!readSection(section))
        return;
    showState();
}

void EntryDialog::addSaveDoneRow(int saveId, int doneId)
{
    QPushButton* save = envlib::taggedButton(this, QStringLiteral("Save"), saveId);
    save->setDefault(true);
    // The dialog closes with result 2 whatever doneId is; doneId only numbers the button.
    QPushButton* done = envlib::closingButton(*this, QStringLiteral("Done"), doneId, 2);
    m_body->addLayout(envlib::buttonRow({save, done}, envlib::RowAlign::Right));
    connect(save, &QPushButton::clicked, this, &EntryDialog::onSaveClicked);
}

void EntryDialog::onSaveClicked()
{
    // No entry is chosen, or its Guid matched no section, so there is nothing to write.
    if (m_currentEntry < 0)
        return;
    readControls();
    // A false result means the save stopped before writing, so the flag stays set and the next
    // choice asks again.
    if (saveSection(m_currentEntry))
        m_unsavedChanges = false;
}

} // namespace terraintool
