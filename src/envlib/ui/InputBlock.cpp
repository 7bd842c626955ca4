/*
 * Swallows user input meant for one window through an application-wide event filter, which is
 * installed at construction and removed at destruction.
 */
#include "envlib/ui/InputBlock.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace envlib {

InputBlock::InputBlock(QWidget* window) : m_window(window)
{
    // Application filters run newest first, so this one sees input before any other filter.
    qApp->installEventFilter(this);
}

InputBlock::~InputBlock()
{
    qApp->removeEventFilter(this);
}

bool InputBlock::belongsToWindow(QObject* object) const
{
    // A widget counts by its top-level window, so a dialog the operation opens is another window
    // and its input passes.
    if (auto* widget = qobject_cast<QWidget*>(object))
        return widget->window() == m_window;
    if (auto* action = qobject_cast<QAction*>(object)) {
        // An action counts by the widget that owns it; an action without an owning widget is let
        // through.
        auto* owner = qobject_cast<QWidget*>(action->parent());
        return owner != nullptr && owner->window() == m_window;
    }
    return false;
}

bool InputBlock::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::Drop:
        if (belongsToWindow(watched)) {
            // Accepting and returning true ends delivery here; every other event type passes
            // untouched.
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace envlib
