#pragma once

// What the accessibility tree says of controls whose look alone tells the user what they are.

class QAbstractButton;
class QLabel;
class QString;

namespace envlib {

// Puts the tools' own reading of controls in place; the windows call it before building their
// controls (combo boxes are read by name, not by their current text).
void installAccessibility();

// A label that shows a value (a description line, the platform): a screen reader reads it as
// `name` and finds what it shows as its value and text, even while it is empty.
void showsValue(QLabel* label, const QString& name);

// A radio button the dialog checks itself, outside any exclusive group: read as the radio
// button it looks like, not as the check box Qt takes a non-exclusive one for.
void readAsRadio(QAbstractButton* button);

} // namespace envlib
