#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <stdexcept>
#include <string>

class QAbstractButton;
class QAction;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTreeWidget;

#include <ostream>

// Readable QStrings in GoogleTest's failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace testsupport {

// Every widget of type T tagged with `resId` that lives in the same window as `root` (controls of
// child dialogs, which are windows of their own, are not included).
template <class T> QList<T*> controlsOf(QWidget* root, int resId)
{
    QWidget* window = root->window();
    QList<T*> found;
    if (auto* self = qobject_cast<T*>(window); self && window->property("resId").toInt() == resId)
        found.append(self);
    const QList<T*> all = window->template findChildren<T*>();
    for (T* w : all) {
        if (w->window() == window && w->property("resId").isValid() && w->property("resId").toInt() == resId)
            found.append(w);
    }
    return found;
}

// The one control of type T with this number in root's window. Throws (failing the test) unless
// there is exactly one.
template <class T> T* ctl(QWidget* root, int resId)
{
    const QList<T*> found = controlsOf<T>(root, resId);
    if (found.size() != 1) {
        throw std::runtime_error("expected exactly one " + std::string(T::staticMetaObject.className()) +
                                 " with id " + std::to_string(resId) + " in window \"" +
                                 root->window()->windowTitle().toStdString() + "\", found " +
                                 std::to_string(found.size()));
    }
    return found.front();
}

// User actions. Each first fails the test (and does nothing) unless the control is visible and
// enabled, as a user could not reach it otherwise.
bool click(QAbstractButton* button);
bool typeInto(QLineEdit* edit, const QString& text); // replaces the text
bool trigger(QAction* action);
// Drops the list down and takes the first item with this text (or the item in this row), as a
// user picks it; picking the item already shown is a pick too.
bool chooseComboItem(QComboBox* combo, const QString& text);
bool chooseComboItem(QComboBox* combo, int row);
// Clicks the check box or radio button when its state differs from `checked`.
bool setChecked(QAbstractButton* button, bool checked);
// Clicks the first item with this text.
bool pickListItem(QListWidget* list, const QString& text);
// The texts of a list's or a combo box's items, top to bottom.
QStringList listTexts(const QListWidget* list);
QStringList listTexts(const QComboBox* combo);
// Clicks the item found by its texts from the root down, e.g. {"Road Surfaces", "Highways"};
// parents are expanded on the way.
bool pickTreeItem(QTreeWidget* tree, const QStringList& path);

// Lets events run until `pred` holds; fails the test with `what` after `ms` milliseconds.
bool waitUntil(const std::function<bool()>& pred, int ms, const std::string& what);

// The test binary's folder, where pictures of windows are saved.
std::string screenshotFolder();
// Saves a picture of the widget's window as <test binary folder>/<name>.png; returns the path.
std::string saveScreenshot(QWidget* widget, const std::string& name);

} // namespace testsupport
