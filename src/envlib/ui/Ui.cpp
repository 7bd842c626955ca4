#include "envlib/ui/Ui.h"

namespace envlib {

ModalDialog::ModalDialog(QWidget* parent) : QDialog(parent) {}

ModalDialog::~ModalDialog() = default;

void ModalDialog::reject()
{
    done(2);
}

} // namespace envlib
