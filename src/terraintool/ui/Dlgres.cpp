#include "terraintool/ui/Dlgres.h"

#include "envlib/ui/DialogKit.h"
#include "envlib/ui/ProgressBar.h"
#include "terraintool/CCDoc.h"
#include "terraintool/TextureResolution.h"
#include "terraintool/ui/RadioGroup.h"

#include <QButtonGroup>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace terraintool {

Dlgres::Dlgres(envlib::Ui& ui, CCDoc& doc, QWidget* parent)
    : ModalDialog(parent), m_ui(ui), m_doc(doc), m_choices(new QButtonGroup(this)),
      m_progress(new QProgressBar(this))
{
    envlib::tagControl(this, kResId);
    setWindowTitle(QStringLiteral("Change Resolution Of Active Texture Sets"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Available texture set resolutions:"), this));
    addRadioButtons(*this, *m_choices, *layout,
                    {{Highest, QStringLiteral("Highest (7/15 cm)")},
                     {Medium, QStringLiteral("Medium (30 cm)")},
                     {Lowest, QStringLiteral("Lowest (60cm/1m)")}});

    envlib::tagControl(m_progress, Progress);
    m_progress->setTextVisible(false);
    m_progress->setValue(0);
    m_progress->setAccessibleName(QStringLiteral("Progress1"));
    layout->addWidget(m_progress);

    QPushButton* modify = envlib::taggedButton(this, QStringLiteral("Modify"), Modify);
    modify->setDefault(true);
    QPushButton* help = envlib::taggedButton(this, QStringLiteral("Help"), Help);
    QPushButton* cancel = envlib::closingButton(*this, QStringLiteral("Cancel"), Cancel, 2);
    layout->addLayout(envlib::buttonRow({modify, help, cancel}, envlib::RowAlign::Right));

    connect(modify, &QPushButton::clicked, this, &Dlgres::onModifyClicked);
    connect(help, &QPushButton::clicked, this, &Dlgres::onHelpClicked);
}

Dlgres::~Dlgres() = default;

void Dlgres::initDialog()
{
    checkRadioIndex(*m_choices, ReadTextureResolution(m_doc.appFolder()));
}

void Dlgres::onModifyClicked()
{
    ChangeTextureResolution(m_doc.appFolder(), m_doc.paths.root, checkedRadioIndex(*m_choices), m_ui,
                            envlib::progressOf(m_progress));
    done(1);
}

void Dlgres::onHelpClicked()
{
    m_ui.message(std::string(kTextureResolutionHelp), std::string(kTextureResolutionHelpTitle),
                 platform::Icon::Exclamation);
}

} // namespace terraintool
