/*
 * Shows a box with a single status picture: the constructor builds a label, a push button used
 * only to carry the picture, and OK. initDialog then shows the enabled or disabled picture,
 * according to the flag given at construction.
 */
#include "terraintool/ui/DlgActive.h"

#include "envlib/ui/DialogKit.h"
#include "envlib/ui/StatusPictures.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace terraintool {

DlgActive::DlgActive(bool active, QWidget* parent)
    : ModalDialog(parent), m_active(active), m_state(new QPushButton(this))
{
    envlib::tagControl(this, kResId);
    setWindowTitle(QStringLiteral("Quenvale Status"));

    auto* label = new QLabel(QStringLiteral("Quenvale Is Currently:"), this);
    envlib::tagControl(m_state, State);
    // Not auto-default, so taking focus does not make the picture button the dialog's default in
    // place of OK.
    m_state->setAutoDefault(false);
    label->setBuddy(m_state);
    m_state->setMinimumWidth(200);

    QPushButton* ok = envlib::closingButton(*this, QStringLiteral("OK"), Ok, 2);
    QPushButton* hiddenDefault = envlib::hiddenDefaultButton(*this, QStringLiteral("OK"), Default, 1);
    // The box only tells: Enter closes it, and the keyboard starts on OK, not on the picture.
    setHiddenDefault(nullptr);
    ok->setDefault(true);
    ok->setFocus();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_state);
    layout->addLayout(envlib::buttonRow({ok}, envlib::RowAlign::Centre));
    layout->addWidget(hiddenDefault);
}

DlgActive::~DlgActive() = default;

void DlgActive::initDialog()
{
    // Chosen from the flag given at construction; the dialog never reads the product's state
    // itself.
    envlib::showPicture(m_state, m_active ? envlib::StatusPicture::Enabled : envlib::StatusPicture::Disabled);
}

} // namespace terraintool
