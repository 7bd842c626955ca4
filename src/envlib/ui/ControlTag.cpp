/*
 * Stores a control's resource number as a dynamic property and as the object name; an untagged
 * widget reads back as 0.
 */
#include "envlib/ui/ControlTag.h"

#include <QString>
#include <QVariant>
#include <QWidget>

namespace envlib {

void tagControl(QWidget* widget, int resId)
{
    widget->setProperty("resId", resId);
    widget->setObjectName(QStringLiteral("id%1").arg(resId));
}

int controlId(const QWidget* widget)
{
    const QVariant id = widget->property("resId");
    return id.isValid() ? id.toInt() : 0;
}

} // namespace envlib
