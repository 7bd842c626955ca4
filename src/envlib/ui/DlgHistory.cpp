/*
 * Lists the history entries one tree row each, in the order given, so a row's index is also its
 * index into the kept entries. Selecting a row other than the first enables Undo Back To Here,
 * which stores that entry's id and closes with 1; Close closes with 2.
 */
#include "envlib/ui/DlgHistory.h"

#include "envlib/ui/DialogKit.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace envlib {

DlgHistory::DlgHistory(std::vector<platform::HistoryEntry> entries, QWidget* parent)
    : ModalDialog(parent), m_entries(std::move(entries)), m_list(new QTreeWidget(this))
{
    setWindowTitle(QStringLiteral("History"));
    tagControl(this, kResId);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("&Changes, newest first:"), this);
    intro->setBuddy(m_list);
    layout->addWidget(intro);

    tagControl(m_list, List);
    m_list->setAccessibleName(QStringLiteral("Changes, newest first"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("Time"), QStringLiteral("Command"), QStringLiteral("Files")});
    for (const platform::HistoryEntry& entry : m_entries) {
        QStringList files;
        for (const std::string& file : entry.files)
            files << QString::fromStdString(file);
        QString command = toQString(entry.command);
        // An entry that did not complete is still listed, marked so the user can see it.
        if (!entry.complete)
            command += QStringLiteral(" (interrupted)");
        auto* item =
            new QTreeWidgetItem(m_list, {toQString(entry.time), command,
                                         QString::number(files.size()) + QStringLiteral(" file(s)")});
        // The Files column shows only a count; the tooltip lists the paths one per line.
        item->setToolTip(2, files.join(QLatin1Char('\n')));
    }
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->setMinimumSize(560, 320);
    layout->addWidget(m_list);

    m_undo = taggedButton(this, QStringLiteral("&Undo Back To Here"), UndoBackToHere);
    // Stays disabled until a row other than the top one is selected.
    m_undo->setEnabled(false);
    QPushButton* close = closingButton(*this, QStringLiteral("Close"), Close, 2);
    close->setDefault(true);
    layout->addLayout(buttonRow({m_undo, close}, RowAlign::Right));
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &DlgHistory::onListSelChange);
    connect(m_undo, &QPushButton::clicked, this, &DlgHistory::onUndoBackToHereClicked);
}

void DlgHistory::onListSelChange()
{
    // The newest entry has nothing after it to undo.
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    m_undo->setEnabled(!selected.isEmpty() && m_list->indexOfTopLevelItem(selected.front()) > 0);
}

void DlgHistory::onUndoBackToHereClicked()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    // Row 0, the newest entry, and an item that is not top-level (index -1) give nothing to undo
    // back to.
    const int row = m_list->indexOfTopLevelItem(selected.front());
    if (row <= 0)
        return;
    // Rows were added in entry order, so the row indexes m_entries directly.
    m_chosen = m_entries[static_cast<std::size_t>(row)].id;
    done(1);
}

} // namespace envlib
