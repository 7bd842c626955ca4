#include "terraintool/ui/DlgActive.h"

#include "envlib/ui/ControlTag.h"
#include "envlib/ui/StatusPictures.h"

#include <QHBoxLayout>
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
    m_state->setAutoDefault(false);
    m_state->setAccessibleDescription(label->text());
    m_state->setMinimumWidth(200);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    envlib::tagControl(ok, Ok);
    ok->setAutoDefault(false);
    auto* hiddenDefault = new QPushButton(QStringLiteral("OK"), this);
    envlib::tagControl(hiddenDefault, Default);
    hiddenDefault->setVisible(false);
    hiddenDefault->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_state);
    layout->addLayout(buttons);
    layout->addWidget(hiddenDefault);

    connect(ok, &QPushButton::clicked, this, [this] { done(2); });
}

DlgActive::~DlgActive() = default;

void DlgActive::initDialog()
{
    envlib::showPicture(m_state, m_active ? envlib::StatusPicture::Enabled : envlib::StatusPicture::Disabled);
}

} // namespace terraintool
