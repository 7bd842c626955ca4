/*
 * Implements the record form the list editors share over a RecordBrowser. The constructor creates
 * and wires the common controls, the editor calls setFields to lay them out around its own fields,
 * and initDialog opens the list. Each handler asks the browser to act first and then redraws from
 * it: showRecord for the cursor record, applyMode for whether the fields can be edited, and
 * showPosition and updateButtons for the counters and buttons. Code that changes the selector
 * blocks its signals, so only the user's picks and typing reach onSelectorSelChange and
 * onSelectorEdited.
 */
#include "terraintool/ui/RecordForm.h"

#include "envlib/ui/DialogKit.h"
#include "envlib/ui/ListControls.h"
#include "terraintool/RecordBrowser.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace terraintool {
namespace {

QLineEdit* readOnlyNumber(QWidget* parent, int id, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    envlib::tagControl(edit, id);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setMaximumWidth(60);
    edit->setAccessibleName(name);
    return edit;
}

} // namespace

// m_unlock's label is read from m_texts, which is declared before the controls and so is already
// set at this point; none of the controls has a layout until setFields runs.
RecordForm::RecordForm(envlib::Ui& ui, RecordBrowser& browser, Texts texts, QWidget* parent)
    : ModalDialog(parent), m_ui(ui), m_browser(browser), m_texts(std::move(texts)),
      m_selector(new QComboBox(this)), m_position(readOnlyNumber(this, Position, QStringLiteral("Position"))),
      m_count(readOnlyNumber(this, Count, QStringLiteral("Count"))),
      m_new(envlib::taggedButton(this, QStringLiteral("New"), New)),
      m_save(envlib::taggedButton(this, QStringLiteral("Save"), Save)),
      m_unlock(envlib::taggedButton(this, m_texts.unlockText, Unlock)),
      m_previous(envlib::taggedButton(this, QStringLiteral("|<<"), Previous)),
      m_next(envlib::taggedButton(this, QStringLiteral(">>|"), Next)),
      m_delete(envlib::taggedButton(this, QStringLiteral("Delete"), Delete)),
      m_cancel(envlib::taggedButton(this, QStringLiteral("Cancel"), Cancel)),
      m_setChanges(envlib::taggedButton(this, QStringLiteral("Set Changes"), SetChanges)),
      m_discard(envlib::taggedButton(this, QStringLiteral("Discard Changes"), DiscardChanges))
{
    envlib::tagControl(m_selector, m_texts.selectorId);
    envlib::makeEditableCombo(m_selector);
    m_selector->setMinimumWidth(260);
    m_selector->setAccessibleName(QStringLiteral("Record"));
    m_save->setDefault(true);

    connect(m_previous, &QPushButton::clicked, this, &RecordForm::onPreviousClicked);
    connect(m_next, &QPushButton::clicked, this, &RecordForm::onNextClicked);
    // activated and textEdited come only from the user, not from code that sets the selector's
    // index or text.
    connect(m_selector, &QComboBox::activated, this, &RecordForm::onSelectorSelChange);
    connect(m_selector->lineEdit(), &QLineEdit::textEdited, this, &RecordForm::onSelectorEdited);
    connect(m_new, &QPushButton::clicked, this, &RecordForm::onNewClicked);
    connect(m_unlock, &QPushButton::clicked, this, &RecordForm::onUnlockClicked);
    connect(m_setChanges, &QPushButton::clicked, this, &RecordForm::onSetChangesClicked);
    connect(m_discard, &QPushButton::clicked, this, &RecordForm::onDiscardChangesClicked);
    connect(m_delete, &QPushButton::clicked, this, &RecordForm::onDeleteClicked);
    connect(m_save, &QPushButton::clicked, this, &RecordForm::onSaveClicked);
    connect(m_cancel, &QPushButton::clicked, this, &RecordForm::onCancelClicked);
}

RecordForm::~RecordForm() = default;

// The editor's fields layout sits between the selector row and the two button rows with stretch 1,
// so it takes any extra height.
void RecordForm::setFields(QLayout* fields)
{
    auto* top = new QHBoxLayout;
    top->addWidget(m_previous);
    top->addWidget(m_selector, 1);
    top->addWidget(m_next);
    top->addSpacing(12);
    top->addWidget(m_position);
    top->addWidget(new QLabel(QStringLiteral("OF"), this));
    top->addWidget(m_count);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(fields, 1);
    layout->addLayout(
        envlib::buttonRow({m_new, m_unlock, m_setChanges, m_discard, m_delete}, envlib::RowAlign::Centre));
    layout->addLayout(envlib::buttonRow({m_save, m_cancel}, envlib::RowAlign::Right));
}

void RecordForm::initDialog()
{
    m_browser.Discard();
    m_browser.Open();
    showRecord();
    fillSelector();
    // applyMode and updateButtons run last, after fillSelector has moved the cursor, so the mode
    // and the buttons match the record that ends up shown.
    applyMode();
    updateButtons();
}

void RecordForm::fillSelector()
{
    // Walking the list leaves its cursor, and with it the form, on the last record; the
    // selector's text stays what it showed.
    const QString shown = m_selector->currentText();
    {
        const QSignalBlocker block(m_selector);
        m_selector->clear();
        for (const std::string& name : m_browser.WalkNames())
            m_selector->addItem(envlib::toQString(name));
    }
    // These are shown again because the walk moved the cursor to the last record.
    showFields();
    showPosition();
    setSelectorText(shown);
}

void RecordForm::showRecord()
{
    showFields();
    // The name comes from the browser, so after Previous, Next, Find or Delete the selector names
    // the record the fields show.
    setSelectorText(envlib::toQString(m_browser.CurrentName()));
    showPosition();
    updateButtons();
}

void RecordForm::showPosition()
{
    m_position->setText(QString::number(m_browser.Position()));
    m_count->setText(QString::number(m_browser.Count()));
}

void RecordForm::showNoPosition()
{
    m_position->setText(QStringLiteral("0"));
    m_count->setText(QStringLiteral("0"));
}

void RecordForm::setSelectorText(const QString& text)
{
    // No item stays selected, so picking any name, the one shown included, shows its record.
    const QSignalBlocker block(m_selector);
    // Kept so that onSelectorEdited can restore the last text set by code when the user types.
    m_selectorText = text;
    m_selector->setCurrentIndex(-1);
    m_selector->setEditText(text);
}

QLineEdit* RecordForm::fieldEdit(int id, const QString& label)
{
    auto* edit = new QLineEdit(this);
    envlib::tagControl(edit, id);
    edit->setAccessibleName(label);
    edit->setMinimumWidth(180);
    return edit;
}

QComboBox* RecordForm::fieldCombo(int id, const QString& label, QStringList items, bool sorted)
{
    auto* combo = new QComboBox(this);
    envlib::tagControl(combo, id);
    envlib::makeEditableCombo(combo);
    combo->setAccessibleName(label);
    combo->setMinimumWidth(180);
    // With sorted, the items are ordered by envlib::sortedNoCase; otherwise they keep the given
    // order. The edit text is then cleared so that no item shows as chosen.
    combo->addItems(sorted ? envlib::sortedNoCase(std::move(items)) : items);
    combo->setEditText(QString());
    return combo;
}

void RecordForm::addRow(QGridLayout* grid, int row, int column, QWidget* field)
{
    // The visible label is the field's accessible name. Column c takes grid columns 2c and 2c + 1,
    // so column 1 puts its label in grid column 2 and its field in grid column 3.
    auto* label = new QLabel(field->accessibleName(), field->parentWidget());
    label->setBuddy(field);
    grid->addWidget(label, row, column * 2);
    grid->addWidget(field, row, column * 2 + 1);
}

void RecordForm::setValue(QLineEdit* edit, const std::string& value)
{
    edit->setText(envlib::toQString(value));
}

void RecordForm::setValue(QComboBox* combo, const std::string& value)
{
    const QSignalBlocker block(combo);
    const QString text = envlib::toQString(value);
    // findText gives -1 when no item matches exactly, case included, so a value that is not among
    // the items selects no item but still shows as the edit text.
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    combo->setEditText(text);
}

std::string RecordForm::valueOf(const QLineEdit* edit)
{
    return envlib::toCp1252(edit->text());
}

std::string RecordForm::valueOf(const QComboBox* combo)
{
    // An editable combo box's current text is its edit text, so a typed value is stored even when
    // it matches no item.
    return envlib::toCp1252(combo->currentText());
}

void RecordForm::updateButtons()
{
    // The browser decides the five record buttons; New, Set Changes, Discard Changes and Cancel
    // are left as they are.
    const RecordButtons buttons = m_browser.Buttons();
    m_previous->setEnabled(buttons.previous);
    m_next->setEnabled(buttons.next);
    m_unlock->setEnabled(buttons.unlock);
    m_delete->setEnabled(buttons.remove);
    m_save->setEnabled(buttons.save);
}

void RecordForm::lockRecordButtons()
{
    for (QPushButton* button : {m_previous, m_next, m_unlock, m_delete, m_save})
        button->setEnabled(false);
}

void RecordForm::applyMode()
{
    const bool editing = m_browser.mode() != FormMode::Browse;
    setEditable(editing);
    // This runs after setEditable because the colours follow each edit's read-only state as
    // setEditable left it.
    showLockedFields();
    m_setChanges->setEnabled(editing);
    m_discard->setEnabled(editing);
}

void RecordForm::showLockedFields()
{
    // A read-only field looks like an editable one unless its background says otherwise.
    const QList<QLineEdit*> edits = findChildren<QLineEdit*>();
    for (QLineEdit* edit : edits) {
        // Each edit starts from its parent's palette, so an edit opened for editing loses the
        // window-coloured background it had while read-only.
        QPalette palette = edit->parentWidget()->palette();
        if (edit->isReadOnly())
            palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        edit->setPalette(palette);
    }
}

void RecordForm::onPreviousClicked()
{
    m_browser.Previous();
    showRecord();
}

void RecordForm::onNextClicked()
{
    m_browser.Next();
    showRecord();
}

void RecordForm::onSelectorSelChange(int index)
{
    if (index < 0)
        return;
    m_browser.Find(envlib::toCp1252(m_selector->itemText(index)));
    showRecord();
}

void RecordForm::onSelectorEdited()
{
    // The selector only picks: what was typed is taken back.
    setSelectorText(m_selectorText);
    m_ui.message(std::string(kManualEditingMessage), "Warning", platform::Icon::Error);
}

void RecordForm::onNewClicked()
{
    clearFields();
    m_browser.StartNew();
    applyMode();
    // applyMode touches only the fields, Set Changes and Discard Changes, so this lock holds until
    // the next updateButtons.
    lockRecordButtons();
}

void RecordForm::onUnlockClicked()
{
    m_browser.StartEdit();
    applyMode();
    lockRecordButtons();
}

void RecordForm::onSetChangesClicked()
{
    const bool adding = m_browser.mode() == FormMode::New;
    // storeFields returning any non-zero value counts as a failure. Only a failed add shows the
    // browser's error; a failed edit shows nothing here.
    if (storeFields() != 0) {
        if (adding)
            m_ui.message(std::string(m_browser.AddError()), "Error", platform::Icon::Error);
    } else if (adding) {
        const QString name = envlib::toQString(m_browser.CurrentName());
        {
            const QSignalBlocker block(m_selector);
            // The new name is added to the selector's items without a signal and then becomes the
            // selector text.
            m_selector->addItem(name);
        }
        setSelectorText(name);
    }
    // The fields stay as the user left them, not as the record was stored (a shape chosen as
    // neither is stored as a line, yet still shows no choice); the position, the count and the
    // buttons follow the list.
    applyMode();
    showPosition();
    updateButtons();
}

void RecordForm::onDiscardChangesClicked()
{
    m_browser.Discard();
    // applyMode closes the fields before showRecord fills them again from the browser's record.
    applyMode();
    showRecord();
}

void RecordForm::onDeleteClicked()
{
    m_browser.Delete();
    showRecord();
    // fillSelector rebuilds the names without the deleted one. It leaves the cursor on the last
    // record but keeps the selector text showRecord set, and the buttons are then updated for that
    // last record.
    fillSelector();
    updateButtons();
}

void RecordForm::onSaveClicked()
{
    // Only a Failed outcome shows a message; the buttons are updated whatever the outcome.
    if (m_browser.Save() == SaveOutcome::Failed)
        m_ui.message(std::string(m_browser.SaveError()), "Warning", platform::Icon::Error);
    updateButtons();
}

void RecordForm::onCancelClicked()
{
    // The question is asked only when the browser reports unsaved changes, and answering No keeps
    // the dialog open. Otherwise the list is emptied and the dialog closes with 2, Cancel's own
    // number.
    if (m_browser.Unsaved() &&
        !m_ui.askYesNo(std::string(kNotSavedQuestion), "Warning", platform::Icon::None))
        return;
    m_browser.Empty();
    done(2);
}

void RecordForm::reject()
{
    // Routed through Cancel so that Esc and the close box can be refused in the same way.
    onCancelClicked();
}

} // namespace terraintool
