#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

class QButtonGroup;
class QVBoxLayout;
class QWidget;

namespace terraintool {

// A group of radio buttons whose position in the group is the value a dialog keeps, as a Windows
// radio group read into one number: the buttons are tagged with their resource numbers, joined to
// `group` under their index and added to `layout` one below the other.
void addRadioButtons(QWidget& parent, QButtonGroup& group, QVBoxLayout& layout,
                     std::initializer_list<std::pair<int, QString>> buttons);
// Checks the button of `index`; with an index no button has, none stays checked.
void checkRadioIndex(QButtonGroup& group, int index);
// The index of the checked button, -1 when none is.
int checkedRadioIndex(const QButtonGroup& group);

} // namespace terraintool
