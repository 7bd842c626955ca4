/*
 * Builds the common dialog parts: tagged buttons that never become the default on focus, closing
 * and hidden default buttons, button rows, and the OK/Cancel pair. It also collects focusable
 * controls by walking a window's layouts rather than its list of children, so they come out in the
 * order the layouts place them, and then chains Tab through that list.
 */
#include "envlib/ui/DialogKit.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>
#include <tuple>
#include <vector>

namespace envlib {

namespace {

// Declared ahead because widgets and layouts recurse into each other.
void collectInLayout(const QLayout* layout, QList<QWidget*>& controls);

void collectWidget(QWidget* widget, QList<QWidget*>& controls)
{
    // A child window, such as a dialog parented here, keeps its own Tab chain, so it is skipped
    // with everything in it.
    if (widget->isWindow())
        return;
    if ((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
        controls.append(widget);
    // A combo or spin box is one control whatever it holds; a group box or panel is visited inside.
    if (qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget))
        return;
    // A widget without its own layout contributes only itself; its children are not visited.
    if (widget->layout() != nullptr)
        collectInLayout(widget->layout(), controls);
}

void collectInLayout(const QLayout* layout, QList<QWidget*>& controls)
{
    // Sorting the tuples orders them by row, then column, then layout index, so items in one grid
    // cell keep their insertion order.
    std::vector<std::tuple<int, int, int>> order; // row, column, index
    const int count = layout->count();
    const auto* grid = qobject_cast<const QGridLayout*>(layout);
    const auto* box = qobject_cast<const QBoxLayout*>(layout);
    const bool reversed =
        box && (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop);
    for (int i = 0; i < count; ++i) {
        int row = 0;
        int column = 0;
        if (grid != nullptr) {
            int rows = 0;
            int columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
        } else {
            // A box layout has one line, and an item's position along it becomes the row, counted
            // backwards for reversed boxes: with three items reversed, indices 0, 1 and 2 get rows
            // 3, 2 and 1 and are visited as 2, 1, 0.
            row = reversed ? count - i : i;
        }
        order.emplace_back(row, column, i);
    }
    std::ranges::sort(order);
    for (const auto& [row, column, index] : order) {
        QLayoutItem* item = layout->itemAt(index);
        // Spacers are neither a widget nor a layout and add nothing.
        if (QWidget* w = item->widget())
            collectWidget(w, controls);
        else if (const QLayout* inner = item->layout())
            collectInLayout(inner, controls);
    }
}

} // namespace

QList<QWidget*> controlsInReadingOrder(QWidget* window)
{
    QList<QWidget*> controls;
    if (window->layout() != nullptr)
        collectInLayout(window->layout(), controls);
    return controls;
}

void tabInReadingOrder(QWidget* window)
{
    const QList<QWidget*> controls = controlsInReadingOrder(window);
    // Links each control to the next; with fewer than two controls nothing changes.
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
}

QPushButton* taggedButton(QWidget* parent, const QString& text, int id)
{
    auto* button = new QPushButton(text, parent);
    tagControl(button, id);
    button->setAutoDefault(false);
    return button;
}

QPushButton* closingButton(ModalDialog& dialog, const QString& text, int id, int result)
{
    QPushButton* button = taggedButton(&dialog, text, id);
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, result] { dialog.done(result); });
    return button;
}

QPushButton* hiddenDefaultButton(ModalDialog& dialog, const QString& text, int id, int result)
{
    QPushButton* button = closingButton(dialog, text, id, result);
    button->setVisible(false);
    button->setEnabled(false);
    dialog.setHiddenDefault(button);
    return button;
}

QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons, RowAlign align)
{
    auto* row = new QHBoxLayout;
    // The leading stretch alone pushes the buttons to the right; centring adds a matching stretch
    // after them.
    row->addStretch(1);
    for (QPushButton* button : buttons)
        row->addWidget(button);
    if (align == RowAlign::Centre)
        row->addStretch(1);
    return row;
}

OkCancelRow okCancelRow(ModalDialog& dialog)
{
    QPushButton* ok = taggedButton(&dialog, QStringLiteral("OK"), 1);
    ok->setDefault(true);
    QPushButton* cancel = taggedButton(&dialog, QStringLiteral("Cancel"), 2);
    return {ok, cancel, buttonRow({ok, cancel}, RowAlign::Right)};
}

} // namespace envlib
