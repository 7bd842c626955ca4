#pragma once

#include "envlib/ui/Ui.h"
#include "platform/History.h"

#include <string>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace envlib {

// The history window: every recorded command (time, name, the files it changed), newest first.
// "Undo Back To Here" closes it with 1 and the entry chosen; the caller undoes every entry after it.
class DlgHistory final : public ModalDialog
{
    Q_OBJECT
public:
    static constexpr int kResId = 9010;
    enum Ctl : int
    {
        UndoBackToHere = 1,
        Close = 2,
        List = 9011,
    };

    explicit DlgHistory(std::vector<platform::HistoryEntry> entries, QWidget* parent = nullptr);

    // The entry chosen, after the dialog closed with 1.
    const std::string& chosenId() const { return m_chosen; }

private:
    void onListSelChange();
    void onUndoBackToHereClicked();

    std::vector<platform::HistoryEntry> m_entries;
    QTreeWidget* m_list;
    QPushButton* m_undo;
    std::string m_chosen;
};

} // namespace envlib
