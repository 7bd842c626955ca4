#pragma once

// What every dialog of the tools is built from: tagged controls, the button rows, the hidden
// default button, the Windows-1252 text pair and the modal run through Ui.

#include "envlib/ui/ControlTag.h"
#include "envlib/ui/Text1252.h"
#include "envlib/ui/Ui.h"

#include <QList>
#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace envlib {

// A push button with its resource number. It never becomes the default on focus, so Enter
// presses only the button a dialog marks as its default.
QPushButton* taggedButton(QWidget* parent, const QString& text, int id);

// A button that closes the dialog with `result` when clicked.
QPushButton* closingButton(ModalDialog& dialog, const QString& text, int id, int result);

// The default button a dialog keeps out of sight: invisible and disabled until the dialog
// enables it; then Enter closes the dialog with `result`, as the hidden default button of a
// Windows dialog does.
QPushButton* hiddenDefaultButton(ModalDialog& dialog, const QString& text, int id, int result);

// A row of buttons at the foot of a dialog: centred, or against the right edge.
enum class RowAlign
{
    Centre,
    Right
};
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons, RowAlign align);

// The OK (1) and Cancel (2) pair, right-aligned, OK the default. The buttons only report the
// click: the dialog connects them to its handlers.
struct OkCancelRow
{
    QPushButton* ok;
    QPushButton* cancel;
    QHBoxLayout* layout;
};
OkCancelRow okCancelRow(ModalDialog& dialog);

// Makes Tab follow the order in which the window's layouts place its controls: box layouts in
// their direction, grids row by row and left to right, the controls inside a group box or panel
// where the box stands. The order of creation, Qt's default, rarely is the reading order.
void tabInReadingOrder(QWidget* window);
// The window's focusable controls in that order.
QList<QWidget*> controlsInReadingOrder(QWidget* window);

} // namespace envlib
