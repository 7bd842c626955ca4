#pragma once

#include "platform/Desktop.h"

#include <QDialog>

class QAbstractButton;
class QPushButton;
class QRadioButton;

namespace envlib {

// A modal dialog of the tools. The constructor only builds widgets; the work done when the
// dialog opens (reading files, filling lists) lives in initDialog, so tests can run it without a
// modal loop.
class ModalDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ModalDialog(QWidget* parent = nullptr);
    ~ModalDialog() override;

    virtual void initDialog() {}

    // Esc and the close box close with 2, as Cancel does.
    void reject() override;

    // The invisible button that stands for Enter (see hiddenDefaultButton): while it is enabled,
    // Enter clicks it; while it is disabled, Enter does nothing. Qt itself ignores a hidden
    // default button.
    void setHiddenDefault(QPushButton* button) { m_hiddenDefault = button; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The first show puts Tab in reading order (tabInReadingOrder): by then every layout is built.
    void showEvent(QShowEvent* event) override;
    // Tab enters a radio group on its checked button and leaves it from there, as on Windows:
    // the arrows move within the group.
    bool focusNextPrevChild(bool next) override;

private:
    QPushButton* m_hiddenDefault = nullptr;
    bool m_tabOrdered = false;
};

// The desktop as the Qt windows see it: everything of platform::Desktop plus nested dialogs.
// Every window opens its dialogs through this, so a test can drive them.
class Ui : public platform::Desktop
{
public:
    // Runs initDialog(), then the dialog's modal loop; returns what the dialog was closed with
    // (1 for OK, 2 for Cancel, Esc and the close box).
    virtual int runModal(ModalDialog& dialog) = 0;

    // True once exitProgram was called. The real desktop never returns from exitProgram; a
    // scripted one does, and callers that sit above the one that ended the program look here
    // before going on.
    virtual bool ending() const { return false; }
};

// The radio buttons the arrow keys move between, `radio` among them: its exclusive button group,
// or its auto-exclusive siblings.
QList<QAbstractButton*> radioGroupOf(QRadioButton* radio);

} // namespace envlib
