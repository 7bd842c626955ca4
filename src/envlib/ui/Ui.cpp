#include "envlib/ui/Ui.h"

#include <QKeyEvent>
#include <QPushButton>

namespace envlib {

ModalDialog::ModalDialog(QWidget* parent) : QDialog(parent) {}

ModalDialog::~ModalDialog() = default;

void ModalDialog::reject()
{
    done(2);
}

void ModalDialog::keyPressEvent(QKeyEvent* event)
{
    if (m_hiddenDefault && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (m_hiddenDefault->isEnabled())
            m_hiddenDefault->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace envlib
