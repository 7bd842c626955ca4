/*
 * Supplies custom accessibility interfaces through one factory installed into Qt: for combo boxes,
 * for labels marked as showing a value, and for buttons marked to read as radio buttons. A widget
 * is marked by a dynamic property, which the factory tests when Qt asks for that widget's
 * interface. showsValue and readAsRadio set the property, make sure the factory is installed, and
 * drop any interface Qt already cached, so the next query reaches the factory. Any other widget
 * gets nullptr from the factory, and Qt's own interface is used.
 */
#include "envlib/ui/Accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QVariant>

namespace envlib {
namespace {

// Names of the dynamic properties that mark widgets; only the factory reads them.
constexpr char kValueLabel[] = "qvValueLabel";
constexpr char kRadio[] = "qvReadAsRadio";

QString shownText(const QLabel* label)
{
    // Rich text is run through a QTextDocument so a reader hears the visible words, not the
    // markup; e.g. "<b>FSX</b>" yields "FSX".
    if (label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text()))
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// The label's own name, what it shows as its value and as a read-only text.
class ValueLabelInterface final : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ValueLabelInterface(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        // Value is the shown text. Every other role, including the Name set by showsValue, comes
        // from the base class.
        if (t == QAccessible::Value)
            return shown();
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // Exposes the read-only text interface so readers can ask for the label's characters.
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleTextInterface: the shown text, without selection or cursor.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        // Offsets index the plain shown text; mid clips a range that runs past its end.
        return shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        return {};
    }

private:
    QString shown() const { return shownText(static_cast<QLabel*>(widget())); }
};

class RadioInterface final : public QAccessibleWidget
{
public:
    explicit RadioInterface(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override
    {
        // With no explicit accessible name, the button's caption is used with its mnemonic
        // ampersands removed; e.g. "&Default" reads "Default".
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->text().remove(QLatin1Char('&'));
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Reports the button as checkable, with its live checked state, so the reader announces it
        // as selected or not.
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }
    QStringList actionNames() const override
    {
        // Press is listed first, ahead of the base class's actions.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// Qt reads a combo box on Linux by its current text and leaves the name to the label relation,
// which some readers ignore: the field is then announced as "flat" instead of "Flattening Mode".
// Here the name is the combo's own or its buddy's, the text is the value.
class ComboInterface final : public QAccessibleWidget
{
public:
    explicit ComboInterface(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return combo()->currentText();
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return buddyText();
        return QAccessibleWidget::text(t);
    }
    // Child 0 is the popup's list view. An editable combo adds its line edit as child 1, matching
    // indexOfChild.
    int childCount() const override { return combo()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        if (c == nullptr)
            return -1;
        if (c->object() == combo()->view())
            return 0;
        if (combo()->isEditable() && c->object() == combo()->lineEdit())
            return 1;
        return -1;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& actionName) override
    {
        // Both actions open the popup; any other action name is ignored.
        if (actionName == showMenuAction() || actionName == pressAction())
            combo()->showPopup();
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
    QString buddyText() const
    {
        if (combo()->parentWidget() == nullptr)
            return {};
        // findChildren searches every descendant of the parent, and the first label whose buddy is
        // this combo wins.
        const QList<QLabel*> labels = combo()->parentWidget()->findChildren<QLabel*>();
        for (const QLabel* label : labels) {
            if (label->buddy() == combo()) {
                // E.g. "&Flattening Mode:" becomes "Flattening Mode": ampersands removed,
                // whitespace collapsed, trailing colon dropped.
                QString name = label->text().remove(QLatin1Char('&')).simplified();
                if (name.endsWith(QLatin1Char(':')))
                    name.chop(1);
                return name.trimmed();
            }
        }
        return {};
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    // Every QComboBox is matched by class name. Labels and buttons are matched only when marked
    // and of the right type. nullptr lets Qt fall back to its default interface.
    if (object == nullptr || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("QComboBox"))
        return new ComboInterface(static_cast<QComboBox*>(object));
    if (object->property(kValueLabel).toBool()) {
        if (auto* label = qobject_cast<QLabel*>(object))
            return new ValueLabelInterface(label);
    }
    if (object->property(kRadio).toBool()) {
        if (auto* button = qobject_cast<QAbstractButton*>(object))
            return new RadioInterface(button);
    }
    return nullptr;
}

// Qt may have made and kept the widget's interface while building it, before it was marked.
void forgetInterface(QObject* object)
{
    // The query may build an interface when none exists; it is deleted either way, so the next
    // query goes through the factory and sees the mark.
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

} // namespace

void installAccessibility()
{
    // The static initializer runs once, so repeated calls never install the factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

void showsValue(QLabel* label, const QString& name)
{
    installAccessibility();
    label->setProperty(kValueLabel, true);
    // The mark is set before the cached interface is dropped, so any interface built afterwards is
    // a ValueLabelInterface.
    forgetInterface(label);
    // Served as the Name role, since ValueLabelInterface overrides only Value.
    label->setAccessibleName(name);
}

void readAsRadio(QAbstractButton* button)
{
    installAccessibility();
    button->setProperty(kRadio, true);
    forgetInterface(button);
}

} // namespace envlib
