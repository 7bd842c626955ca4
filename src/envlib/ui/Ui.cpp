/*
 * Gives the tools' modal dialogs their keyboard behaviour: Enter goes to a hidden default button,
 * Esc and the close box end with 2, and Tab follows the layouts' reading order, treating a radio
 * group as one stop entered on its checked button. focusNextPrevChild walks the list from
 * controlsInReadingOrder, filtering candidates through takesTab and passedByTab, and both it and
 * passedByTab find group members through radioGroupOf.
 */
#include "envlib/ui/Ui.h"

#include "envlib/ui/Accessibility.h"
#include "envlib/ui/DialogKit.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace envlib {
namespace {

// A widget Tab may land on: in this window, shown within it, enabled, and with a focus policy that
// includes Tab.
bool takesTab(QWidget* widget, const QWidget* window)
{
    return widget->window() == window && widget->isVisibleTo(window) && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// Whether Tab passes over the button: one of a group with another button checked.
bool passedByTab(QWidget* widget)
{
    auto* radio = qobject_cast<QRadioButton*>(widget);
    if (radio == nullptr || radio->isChecked())
        return false;
    const QList<QAbstractButton*> group = radioGroupOf(radio);
    return std::any_of(group.begin(), group.end(), [radio](QAbstractButton* b) {
        return b != radio && b->isChecked() && b->isEnabled() && b->isVisible();
    });
}

} // namespace

// An exclusive QButtonGroup wins; otherwise a radio that is not auto-exclusive, or has no parent,
// stands alone, and an auto-exclusive one joins its direct siblings that are auto-exclusive and in
// no button group.
QList<QAbstractButton*> radioGroupOf(QRadioButton* radio)
{
    if (QButtonGroup* group = radio->group(); group && group->exclusive())
        return group->buttons();
    if (!radio->autoExclusive() || radio->parentWidget() == nullptr)
        return {radio};
    QList<QAbstractButton*> group;
    const QList<QRadioButton*> siblings =
        radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    for (QRadioButton* r : siblings) {
        if (r->autoExclusive() && r->group() == nullptr)
            group.append(r);
    }
    return group;
}

ModalDialog::ModalDialog(QWidget* parent) : QDialog(parent)
{
    installAccessibility();
}

ModalDialog::~ModalDialog() = default;

void ModalDialog::reject()
{
    done(2);
}

void ModalDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter is consumed even while the hidden default is disabled, so it never reaches QDialog's
    // own default-button handling.
    if (m_hiddenDefault && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (m_hiddenDefault->isEnabled())
            m_hiddenDefault->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ModalDialog::showEvent(QShowEvent* event)
{
    // The flag limits the reordering to the first show.
    if (!m_tabOrdered) {
        m_tabOrdered = true;
        tabInReadingOrder(this);
    }
    QDialog::showEvent(event);
}

bool ModalDialog::focusNextPrevChild(bool next)
{
    // The reading order of the layouts, not the focus chain, which compound widgets and widgets
    // re-parented after their creation leave out of order.
    const QList<QWidget*> order = controlsInReadingOrder(this);
    QWidget* current = focusWidget();
    qsizetype at = -1;
    // The focused widget may sit inside a compound control, so an ancestor match maps it to that
    // control's entry; with no match, Qt's focus chain decides.
    for (qsizetype i = 0; i < order.size() && current != nullptr; ++i) {
        if (order[i] == current || order[i]->isAncestorOf(current)) {
            at = i;
            break;
        }
    }
    if (at < 0)
        return QDialog::focusNextPrevChild(next);
    auto* currentRadio = qobject_cast<QRadioButton*>(order[at]);
    const QList<QAbstractButton*> currentGroup =
        currentRadio ? radioGroupOf(currentRadio) : QList<QAbstractButton*>{};
    const qsizetype n = order.size();
    for (qsizetype step = 1; step < n; ++step) {
        // Wraps both ways: with n=5 and at=0, one step back gives ((0-1)%5+5)%5 = 4, the last
        // control.
        QWidget* w = order[((next ? at + step : at - step) % n + n) % n];
        if (!takesTab(w, this))
            continue;
        // Skipping the current group's other buttons makes one Tab leave the whole group.
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && currentGroup.contains(button))
            continue;
        if (passedByTab(w))
            continue;
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    // True even when no other control qualifies, so focus stays put instead of Qt moving it.
    return true;
}

} // namespace envlib
