#pragma once

#include <QString>

#include <initializer_list>
#include <span>
#include <utility>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace envlib {

// A radio group read into one number, as a Windows dialog reads its groups: the position of the
// checked button, -1 when none is. Setting a position checks that button without a click
// notification; a position no button has leaves none checked.

// Buttons joined to `group` under their index, tagged with their resource numbers and added to
// `layout` one below the other.
void addRadioButtons(QWidget& parent, QButtonGroup& group, QVBoxLayout& layout,
                     std::initializer_list<std::pair<int, QString>> buttons);
// A button group: the position is the button's id in the group.
void checkRadioIndex(QButtonGroup& group, int index);
int checkedRadioIndex(const QButtonGroup& group);
// Auto-exclusive buttons: the position is the button's place in `buttons`.
void checkRadioIndex(std::span<QRadioButton* const> buttons, int index);
int checkedRadioIndex(std::span<QRadioButton* const> buttons);

} // namespace envlib
