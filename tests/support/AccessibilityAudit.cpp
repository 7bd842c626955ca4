/*
 * Audits one window the way screen reader and keyboard users meet it, returning each finding as a
 * line of text. namingProblems reads names and values through Qt's accessibility interfaces for
 * every focusable control and every visible label without a buddy, and collects names held more
 * than once. tabOrderProblems presses Tab for real with QTest, records which controls receive
 * focus in a round, and compares that with the expected tab stops, group box runs and reading
 * order. controlOf treats the inner edit of a spin box or combo box as that box in both checks.
 * tabOrderProblems activates the window and moves its focus, so accessibilityProblems runs the
 * naming check first, and auditWindow reports every finding as a test failure.
 */
#include "support/AccessibilityAudit.h"

#include "envlib/ui/Ui.h"
#include "support/GuiHelpers.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace testsupport {
namespace {

// Widgets that make up a compound control (the edit of a spin box or of an editable combo box)
// are that control for the user.
QWidget* controlOf(QWidget* widget, const QWidget* window)
{
    // The walk goes all the way up to the window, so the outermost combo or spin box ancestor
    // wins; a widget with none is returned as it is.
    QWidget* control = widget;
    for (QWidget* w = widget; w != nullptr && w != window; w = w->parentWidget()) {
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
            control = w;
    }
    return control;
}

bool focusable(QWidget* widget, QWidget* window)
{
    // Disabled controls pass here, since enabledness is not checked. The focus policy must include
    // every TabFocus bit, so StrongFocus qualifies and ClickFocus alone does not. A compound
    // control's inner edit is left out, so only the box itself counts.
    return widget->window() == window && widget->isVisibleTo(window) &&
           (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && controlOf(widget, window) == widget;
}

QList<QWidget*> focusableControls(QWidget* window)
{
    QList<QWidget*> found;
    // findChildren searches the whole subtree, which may hold widgets of child windows; focusable
    // drops those by comparing window().
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (focusable(w, window))
            found.append(w);
    }
    return found;
}

QString plain(QString text)
{
    // Drops the '&' mnemonic markers and collapses whitespace runs, so "&Save  file " compares as
    // "Save file".
    text.remove(QLatin1Char('&'));
    return text.simplified();
}

QString accessibleText(QWidget* widget, QAccessible::Text what)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    // A widget without an accessibility interface reads as an empty text, which the callers treat
    // as no name.
    return iface ? plain(iface->text(what)) : QString();
}

std::string describe(const QWidget* widget)
{
    // Findings identify a widget as its class name, then its object name if it has one, then its
    // shown text in quotes, e.g. QPushButton okButton "OK".
    std::string text = widget->metaObject()->className();
    if (!widget->objectName().isEmpty())
        text += " " + widget->objectName().toStdString();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget);
        button && !button->text().isEmpty())
        text += " \"" + plain(button->text()).toStdString() + "\"";
    if (const auto* label = qobject_cast<const QLabel*>(widget); label && !label->text().isEmpty())
        text += " \"" + plain(label->text()).toStdString() + "\"";
    return text;
}

// Whether Tab should stop at the control: enabled, and of a radio group with a checked button
// only that button.
bool tabStop(QWidget* widget)
{
    if (!widget->isEnabled())
        return false;
    auto* radio = qobject_cast<QRadioButton*>(widget);
    // Any control other than a radio button, and a checked radio, is a stop once enabled.
    if (radio == nullptr || radio->isChecked())
        return true;
    // An unchecked radio is a stop only while none of the buttons that envlib::radioGroupOf
    // returns for it is checked, enabled and visible. A group with nothing checked thus keeps
    // every button as a stop.
    const QList<QAbstractButton*> group = envlib::radioGroupOf(radio);
    return std::none_of(group.begin(), group.end(), [](QAbstractButton* b) {
        return b->isChecked() && b->isEnabled() && b->isVisible();
    });
}

QGroupBox* boxOf(QWidget* widget, QWidget* window)
{
    // The search starts at the parent, so a group box is never its own box; null stands for the
    // window itself.
    for (QWidget* w = widget->parentWidget(); w != nullptr && w != window; w = w->parentWidget()) {
        if (auto* box = qobject_cast<QGroupBox*>(w))
            return box;
    }
    return nullptr;
}

} // namespace

std::vector<std::string> namingProblems(QWidget* window)
{
    std::vector<std::string> problems;
    if (accessibleText(window, QAccessible::Name).isEmpty())
        problems.push_back("the window has no name");

    // Each accessible name maps to the descriptions of everything holding it, controls and named
    // labels alike, so duplicates come out ordered by name.
    std::map<QString, std::vector<std::string>> holders;
    for (QWidget* control : focusableControls(window)) {
        const QString name = accessibleText(control, QAccessible::Name);
        const QString value = accessibleText(control, QAccessible::Value);
        if (name.isEmpty()) {
            problems.push_back(describe(control) + " has no name");
            // A nameless control is reported once and kept out of holders, so it cannot also show
            // up as a duplicate.
            continue;
        }
        holders[name].push_back(describe(control));
        // Only combo boxes and line edits are checked for a name equal to their value, e.g. a
        // combo showing "Summer" whose accessible name is also "Summer".
        if (!value.isEmpty() && name == value &&
            (qobject_cast<QComboBox*>(control) || control->inherits("QLineEdit")))
            problems.push_back(describe(control) + " is named by its value \"" + value.toStdString() + "\"");
    }

    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    for (QLabel* label : labels) {
        // A label with a buddy names that control and is not judged itself; hidden labels and
        // labels of other windows are skipped too.
        if (label->window() != window || !label->isVisibleTo(window) || label->buddy() != nullptr)
            continue;
        const QString name = accessibleText(label, QAccessible::Name);
        const QString shown = plain(label->text());
        // A label given its own name joins the duplicate check. It is reported when the name
        // neither contains the shown text nor exposes it as its Value, e.g. named "Size" while
        // showing "42 MB".
        if (!label->accessibleName().isEmpty()) {
            holders[name].push_back(describe(label));
            if (!shown.isEmpty() && !name.contains(shown) &&
                accessibleText(label, QAccessible::Value) != shown)
                problems.push_back(describe(label) + " is read as \"" + name.toStdString() +
                                   "\" without what it shows");
        } else if (shown.isEmpty() && !label->pixmap().isNull()) {
            problems.push_back(describe(label) + " shows a picture without a name");
        }
    }
    // Names held by a single widget are skipped; two holders of "Path" give "\"Path\" names 2
    // controls: QLineEdit a; QLineEdit b;".
    for (const auto& [name, who] : holders) {
        if (who.size() < 2)
            continue;
        std::string line =
            "\"" + name.toStdString() + "\" names " + std::to_string(who.size()) + " controls:";
        for (const std::string& w : who)
            line += " " + w + ";";
        problems.push_back(line);
    }
    return problems;
}

std::vector<std::string> tabOrderProblems(QWidget* window)
{
    std::vector<std::string> problems;
    QList<QWidget*> expected;
    for (QWidget* control : focusableControls(window)) {
        if (tabStop(control))
            expected.append(control);
    }
    // With no expected stop there is nothing to press Tab on, and no finding.
    if (expected.isEmpty())
        return problems;

    // Focus and key clicks only reach a window that is active, so it is made the active window
    // before focus is set.
    QApplication::setActiveWindow(window);
    window->activateWindow();
    // The round starts where the chain starts.
    const auto chainStart = [&] {
        // The start is the first expected control found along the focus chain after the window;
        // the first expected control is used when the chain holds none.
        for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
            if (QWidget* control = controlOf(w, window); expected.contains(control))
                return control;
        }
        return expected.front();
    };
    chainStart()->setFocus(Qt::TabFocusReason);

    // Two rounds: the first lets what focus itself sets off settle (a list given the focus makes
    // its first entry current, and the dialog shows that entry); the second is the one checked.
    const auto tabRound = [&] {
        QList<QWidget*> round;
        // The bound, 16 presses for 3 expected stops, ends a round that never comes back to its
        // first control.
        for (int step = 0; step < 4 * expected.size() + 4; ++step) {
            QWidget* focus = QApplication::focusWidget();
            if (focus == nullptr || focus->window() != window) {
                problems.push_back("Tab left the window");
                break;
            }
            QWidget* control = controlOf(focus, window);
            // Coming back to the first control closes the round; any control seen twice before
            // that is counted twice.
            if (!round.isEmpty() && control == round.front())
                break;
            round.append(control);
            // The key goes to the widget that has the focus, which may be the inner edit of a spin
            // box.
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        return round;
    };
    tabRound();
    // The first round may change which radio is checked or what is enabled, so the stops are
    // worked out again before the checked round.
    expected.clear();
    for (QWidget* control : focusableControls(window)) {
        if (tabStop(control))
            expected.append(control);
    }
    QList<QWidget*> round = tabRound();

    for (QWidget* control : expected) {
        // A count of 0 means Tab skips the control, and 2 or more means it is reached again before
        // the round closes.
        const auto times = round.count(control);
        if (times != 1)
            problems.push_back("Tab reaches " + describe(control) + " " + std::to_string(times) +
                               " times a round");
    }
    for (QWidget* control : round) {
        if (!expected.contains(control))
            problems.push_back("Tab stops at " + describe(control) + ", which it should pass");
    }

    // Group boxes: their controls in one run of the round.
    std::set<QGroupBox*> boxes;
    // Every group box enclosing a visited control is collected, nested boxes included.
    for (QWidget* control : round) {
        for (QWidget* w = control->parentWidget(); w != nullptr && w != window; w = w->parentWidget()) {
            if (auto* box = qobject_cast<QGroupBox*>(w))
                boxes.insert(box);
        }
    }
    const auto n = round.size();
    for (QGroupBox* box : boxes) {
        int edges = 0;
        // Inside and outside changes are counted cyclically over the round: a box visited in one
        // run has exactly 2 (0 if it holds every stop). The round in, out, in, out has 4 and is
        // reported.
        for (qsizetype i = 0; i < n; ++i) {
            if (box->isAncestorOf(round[i]) != box->isAncestorOf(round[(i + 1) % n]))
                ++edges;
        }
        if (edges > 2)
            problems.push_back("Tab leaves the box \"" + plain(box->title()).toStdString() +
                               "\" before its controls are done");
    }

    // Reading order inside each box (or the window itself). Going round, Tab steps back to the
    // top once: one step back is the end of the round, two are a jump.
    std::vector<std::string> backSteps;
    for (qsizetype i = 0; i < n; ++i) {
        QWidget* a = round[i];
        QWidget* b = round[(i + 1) % n];
        // Only neighbours in the same innermost box are compared, including the pair from the last
        // control back to the first.
        if (boxOf(a, window) != boxOf(b, window))
            continue;
        // Both rectangles are put in window coordinates so that controls under different parents
        // can be compared.
        const QRect ra(a->mapTo(window, QPoint(0, 0)), a->size());
        const QRect rb(b->mapTo(window, QPoint(0, 0)), b->size());
        // Same row means the centres differ vertically by less than half the shorter height: with
        // heights 20 and 30 the limit is 10, so centres at y 50 and 58 share a row.
        const bool sameRow =
            std::abs(ra.center().y() - rb.center().y()) < std::min(ra.height(), rb.height()) / 2;
        const bool leftwards = rb.center().x() < ra.left();
        const bool upwards = rb.bottom() < ra.top();
        // A back step is a move left along a row, or a move to a control wholly above that also
        // starts further left.
        if ((sameRow && leftwards) || (upwards && rb.left() < ra.left()))
            backSteps.push_back("Tab goes back from " + describe(a) + " to " + describe(b));
    }
    // A single back step is the wrap from the last control to the first; only from two on are all
    // of them reported.
    if (backSteps.size() > 1)
        problems.insert(problems.end(), backSteps.begin(), backSteps.end());
    return problems;
}

std::vector<std::string> accessibilityProblems(QWidget* window)
{
    // The naming check runs before the tab check, which changes the active window and the focus.
    std::vector<std::string> problems = namingProblems(window);
    const std::vector<std::string> tabs = tabOrderProblems(window);
    problems.insert(problems.end(), tabs.begin(), tabs.end());
    const std::string title = window->windowTitle().toStdString();
    // Every finding is prefixed with the window title in brackets, so lists from several windows
    // stay apart.
    for (std::string& p : problems)
        p = "[" + title + "] " + p;
    return problems;
}

std::string auditWindow(QWidget* window)
{
    const std::string name = window->metaObject()->className();
    const std::vector<std::string> problems = accessibilityProblems(window);
    if (!problems.empty() || qEnvironmentVariableIsSet("QV_SCREENSHOTS"))
        saveScreenshot(window, "accessibility-" + name.substr(name.find(':') + 2));
    for (const std::string& problem : problems)
        ADD_FAILURE() << name << ": " << problem;
    return name;
}

} // namespace testsupport
