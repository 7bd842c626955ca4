#pragma once

class QWidget;

namespace envlib {

// Gives a control its resource number: the property "resId" and the object name "id<number>".
// Tests and the accessibility tree find controls by them.
void tagControl(QWidget* widget, int resId);

// The resource number given by tagControl, 0 when the widget has none.
int controlId(const QWidget* widget);

} // namespace envlib
