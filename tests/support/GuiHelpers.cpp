/*
 * Drives Qt widgets the way a user would in the GoogleTest widget tests. Each action first has
 * reachable() check that its control exists, is visible and is enabled; otherwise it adds a
 * non-fatal GoogleTest failure and returns false. Only then does it send mouse or key events
 * through QTest. The combo-box picks open the popup before they search, so items filled in on
 * opening count, and pickDroppedRow then takes the row with the keyboard. Pictures of windows are
 * saved in the test binary's folder.
 */
#include "support/GuiHelpers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace testsupport {
namespace {

bool reachable(QWidget* w, const char* what)
{
    if (w == nullptr) {
        ADD_FAILURE() << what << ": no control";
        return false;
    }
    // A widget that is both hidden and disabled is reported as hidden, because visibility is
    // tested first in the message.
    if (!w->isVisible() || !w->isEnabled()) {
        ADD_FAILURE() << what << " " << w->objectName().toStdString() << " is "
                      << (w->isVisible() ? "disabled" : "hidden");
        return false;
    }
    return true;
}

} // namespace

std::string screenshotFolder()
{
    return QCoreApplication::applicationDirPath().toStdString();
}

bool click(QAbstractButton* button)
{
    if (!reachable(button, "click"))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

bool typeInto(QLineEdit* edit, const QString& text)
{
    if (!reachable(edit, "typeInto"))
        return false;
    // Selecting everything and pressing Delete clears the old text first, so keyClicks replaces it
    // rather than appending; an empty `text` leaves the edit empty.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    return true;
}

bool trigger(QAction* action)
{
    // A QAction is not a widget, so reachable() cannot test it and the same checks are made here.
    if (action == nullptr || !action->isVisible() || !action->isEnabled()) {
        ADD_FAILURE() << "trigger: action " << (action ? action->text().toStdString() : std::string("(none)"))
                      << " is not available";
        return false;
    }
    action->trigger();
    return true;
}

namespace {

// Takes row `row` from the list the combo box shows dropped down, with the keyboard, as a user
// does: the combo reports the pick (activated) even when the item was already shown.
bool pickDroppedRow(QComboBox* combo, int row)
{
    // The popup is closed on every failure path, so a failed pick does not leave the list dropped
    // down for the steps that follow.
    if (row < 0 || row >= combo->count()) {
        combo->hidePopup();
        ADD_FAILURE() << "chooseComboItem: no row " << row;
        return false;
    }
    QAbstractItemView* view = combo->view();
    // The index uses the combo's model column and root index, so a combo that shows another column
    // or a subtree addresses the same item that findText found.
    view->setCurrentIndex(combo->model()->index(row, combo->modelColumn(), combo->rootModelIndex()));
    QTest::keyClick(view, Qt::Key_Return);
    // Return in the dropped list takes the row and closes it; a list still shown means the pick
    // did not happen.
    if (view->isVisible()) {
        combo->hidePopup();
        ADD_FAILURE() << "chooseComboItem: the list did not take row " << row;
        return false;
    }
    return true;
}

} // namespace

bool chooseComboItem(QComboBox* combo, const QString& text)
{
    if (!reachable(combo, "chooseComboItem"))
        return false;
    // Dropped down first: a combo box filled as it opens has its items then.
    combo->showPopup();
    const int index = combo->findText(text);
    if (index < 0) {
        combo->hidePopup();
        ADD_FAILURE() << "chooseComboItem: no item \"" << text.toStdString() << "\"";
        return false;
    }
    return pickDroppedRow(combo, index);
}

bool chooseComboItem(QComboBox* combo, int row)
{
    if (!reachable(combo, "chooseComboItem"))
        return false;
    combo->showPopup();
    return pickDroppedRow(combo, row);
}

bool setChecked(QAbstractButton* button, bool checked)
{
    if (!reachable(button, "setChecked"))
        return false;
    // A check box reacts only on its box and text, not on the rest of its width: click() hits it.
    if (button->isChecked() != checked)
        button->click();
    return true;
}

bool pickListItem(QListWidget* list, const QString& text)
{
    if (!reachable(list, "pickListItem"))
        return false;
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
    if (items.isEmpty()) {
        ADD_FAILURE() << "pickListItem: no item \"" << text.toStdString() << "\"";
        return false;
    }
    // Scrolling first brings the item into the viewport, so the rectangle from visualItemRect is
    // on screen; the click lands at its centre, on the first match only.
    list->scrollToItem(items.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.front()).center());
    return true;
}

QStringList listTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QStringList listTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

bool pickTreeItem(QTreeWidget* tree, const QStringList& path)
{
    if (!reachable(tree, "pickTreeItem"))
        return false;
    QTreeWidgetItem* item = nullptr;
    for (const QString& text : path) {
        QTreeWidgetItem* next = nullptr;
        // At each level the search covers the current item's children, or the top-level items
        // before any item is found, and takes the first one whose column-0 text matches.
        const int count = item ? item->childCount() : tree->topLevelItemCount();
        for (int i = 0; i < count && next == nullptr; ++i) {
            QTreeWidgetItem* candidate = item ? item->child(i) : tree->topLevelItem(i);
            if (candidate->text(0) == text)
                next = candidate;
        }
        if (next == nullptr) {
            ADD_FAILURE() << "pickTreeItem: no item \"" << text.toStdString() << "\"";
            return false;
        }
        // The parent is expanded before descending, so the child has an on-screen rectangle when
        // it is clicked.
        if (item)
            item->setExpanded(true);
        item = next;
    }
    // An empty path finds nothing and returns false without adding a failure.
    if (item == nullptr)
        return false;
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    return true;
}

bool waitUntil(const std::function<bool()>& pred, int ms, const std::string& what)
{
    // qWaitFor processes events and polls `pred` until it holds or `ms` elapses.
    if (QTest::qWaitFor(pred, ms))
        return true;
    ADD_FAILURE() << "timed out waiting for " << what;
    return false;
}

std::string saveScreenshot(QWidget* widget, const std::string& name)
{
    const std::string path = screenshotFolder() + "/" + name + ".png";
    // The whole window is grabbed, not only the widget; the result of save is not checked, and the
    // path is returned either way.
    widget->window()->grab().save(QString::fromStdString(path));
    return path;
}

} // namespace testsupport
