#pragma once

// How the tools' list boxes and combo boxes behave where Qt's defaults differ from the Windows
// controls the users know: the sort order of a sorted list, and an edit field that keeps what is
// typed.

#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;

namespace envlib {

// The order of a sorted list box or combo box: ascending without regard to case; texts that
// differ only in case keep the order in which they were given.
QStringList sortedNoCase(QStringList items);

// Adds `text` to a list kept in that order, after the items it sorts equal to; returns its row.
// (QListWidget's own sorting compares with regard to case, so such a list leaves it off.)
int insertSorted(QListWidget* list, const QString& text);

// Makes the combo box a drop-down with an edit field whose text is written as it stands: nothing
// typed is completed from the items, nor added to them.
void makeEditableCombo(QComboBox* combo);

} // namespace envlib
