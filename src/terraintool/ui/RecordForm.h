#pragma once

#include "envlib/ui/Ui.h"

#include <QStringList>

#include <string>
#include <string_view>

class QComboBox;
class QGridLayout;
class QLayout;
class QLineEdit;
class QPushButton;

namespace terraintool {

class RecordBrowser;

// The shape the editors of the product lists share: a selector of the records by name, the
// position "OF" the count, the record buttons (|<<, >>|, New, Unlock or Edit, Delete), "Set
// Changes" and "Discard Changes", "Save" and "Cancel". An editor adds its own fields and says how
// they show, clear and store a record; the moving, the modes and the saving are done here, over
// the editor's browser of its list.
class RecordForm : public envlib::ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecordForm)
public:
    enum Ctl : int
    {
        Save = 1,
        Cancel = 2,
        Previous = 1003, // "|<<" steps back one record
        Next = 1004,     // ">>|" steps on one record
        New = 1038,
        Position = 1061,
        Count = 1063,
        Unlock = 1065,
        Delete = 1067,
        SetChanges = 1069,
        DiscardChanges = 1070,
    };

    struct Texts
    {
        int selectorId;
        QString unlockText; // "Unlock" or "Edit"
    };

    ~RecordForm() override;

    // Loads the list and shows its last record.
    void initDialog() override;
    // Esc and the close box ask as "Cancel" does.
    void reject() override;

    void onPreviousClicked();
    void onNextClicked();
    void onSelectorSelChange(int index);
    void onSelectorEdited();
    void onNewClicked();
    void onUnlockClicked();
    void onSetChangesClicked();
    void onDiscardChangesClicked();
    void onDeleteClicked();
    void onSaveClicked();
    void onCancelClicked();

protected:
    RecordForm(envlib::Ui& ui, RecordBrowser& browser, Texts texts, QWidget* parent);

    // Lays the form out: the selector row, the editor's fields, the button rows.
    void setFields(QLayout* fields);

    // The editor's part. showFields puts the cursor record (an empty one when there is none)
    // into the fields; clearFields empties them for a new record; setEditable opens or closes
    // them for editing; storeFields hands the fields to the browser as "Set Changes" stores them
    // and gives the browser's result.
    virtual void showFields() = 0;
    virtual void clearFields() = 0;
    virtual void setEditable(bool editable) = 0;
    virtual int storeFields() = 0;

    // Shows the cursor record with its name, position and count, then updates the buttons.
    void showRecord();
    void updateButtons();
    void showPosition();
    // Leaves the position and count showing 0, as for a record not yet in the list.
    void showNoPosition();
    void setSelectorText(const QString& text);

    // The editors' fields: an edit (read-only while browsing) and an editable combo box whose
    // value is its text; `sorted` lists the items as a sorted Windows combo box does.
    QLineEdit* fieldEdit(int id, const QString& label);
    QComboBox* fieldCombo(int id, const QString& label, QStringList items, bool sorted);
    // Puts the fields in a two-column grid, each under or beside the text it carries as its
    // accessible name.
    static void addRow(QGridLayout* grid, int row, int column, QWidget* field);
    static void setValue(QLineEdit* edit, const std::string& value);
    static void setValue(QComboBox* combo, const std::string& value);
    static std::string valueOf(const QLineEdit* edit);
    static std::string valueOf(const QComboBox* combo);

    envlib::Ui& m_ui;

private:
    void applyMode();
    void showLockedFields();
    void fillSelector();
    // "New" and "Unlock" disable |<<, >>|, Unlock, Delete and Save; the next update of the
    // buttons (a record chosen meanwhile, "Set Changes", "Discard Changes") sets them again.
    void lockRecordButtons();

    RecordBrowser& m_browser;
    Texts m_texts;
    QString m_selectorText;

    QComboBox* m_selector;
    QLineEdit* m_position;
    QLineEdit* m_count;
    QPushButton* m_new;
    QPushButton* m_save;
    QPushButton* m_unlock;
    QPushButton* m_previous;
    QPushButton* m_next;
    QPushButton* m_delete;
    QPushButton* m_cancel;
    QPushButton* m_setChanges;
    QPushButton* m_discard;
};

} // namespace terraintool
