/*
 * Builds the part shared by every tool's About dialog: a resource tag, the title "About <tool>"
 * and a default OK button.
 */
#include "envlib/ui/AboutDialog.h"

#include "envlib/ui/DialogKit.h"

#include <QPushButton>

namespace envlib {

AboutDialog::AboutDialog(const QString& tool, QWidget* parent) : ModalDialog(parent)
{
    tagControl(this, kResId);
    setWindowTitle(QStringLiteral("About ") + tool);
}

AboutDialog::~AboutDialog() = default;

QPushButton* AboutDialog::makeOkButton()
{
    QPushButton* ok = closingButton(*this, QStringLiteral("OK"), Ok, 1);
    // Makes Enter press it.
    ok->setDefault(true);
    return ok;
}

} // namespace envlib
