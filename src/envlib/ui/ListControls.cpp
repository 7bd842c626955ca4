#include "envlib/ui/ListControls.h"

#include <QComboBox>
#include <QListWidget>

#include <algorithm>

namespace envlib {
namespace {

bool lessNoCase(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

} // namespace

QStringList sortedNoCase(QStringList items)
{
    std::stable_sort(items.begin(), items.end(), lessNoCase);
    return items;
}

int insertSorted(QListWidget* list, const QString& text)
{
    // The rows before the first item that sorts after the text.
    int low = 0;
    int high = list->count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (lessNoCase(text, list->item(middle)->text()))
            high = middle;
        else
            low = middle + 1;
    }
    list->insertItem(low, text);
    return low;
}

void makeEditableCombo(QComboBox* combo)
{
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // An editable QComboBox completes inline from its items: typing "o" would leave "offset".
    combo->setCompleter(nullptr);
}

} // namespace envlib
