#include "terraintool/ui/DlgWater.h"

#include "envlib/ui/DialogKit.h"
#include "envlib/ui/ProgressBar.h"
#include "terraintool/CCDoc.h"
#include "terraintool/TextureResolution.h"
#include "terraintool/WaterTint.h"
#include "terraintool/ui/RadioGroup.h"

#include <QButtonGroup>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace terraintool {

DlgWater::DlgWater(envlib::Ui& ui, CCDoc& doc, QWidget* parent)
    : ModalDialog(parent), m_ui(ui), m_doc(doc), m_tints(new QButtonGroup(this)),
      m_progress(new QProgressBar(this))
{
    envlib::tagControl(this, kResId);
    setWindowTitle(QStringLiteral("Change Water Coloring"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Available texture sets:"), this));
    addRadioButtons(*this, *m_tints, *layout,
                    {{ClearTint, QStringLiteral("Clear Water Coloring (blue tint)")},
                     {AlgaeTint, QStringLiteral("Algae/Plankton Tint")},
                     {MuddyTint, QStringLiteral("Muddy Water Tint")},
                     {MuddyAlgaeTint, QStringLiteral(" Muddy and Algae/Plankton Tint")}});

    envlib::tagControl(m_progress, Progress);
    m_progress->setTextVisible(false);
    m_progress->setValue(0);
    m_progress->setAccessibleName(QStringLiteral("Progress"));
    layout->addWidget(m_progress);

    QPushButton* modify = envlib::taggedButton(this, QStringLiteral("Modify"), Modify);
    modify->setDefault(true);
    QPushButton* help = envlib::taggedButton(this, QStringLiteral("Help"), Help);
    QPushButton* cancel = envlib::closingButton(*this, QStringLiteral("Cancel"), Cancel, 2);
    layout->addLayout(envlib::buttonRow({modify, help, cancel}, envlib::RowAlign::Right));

    connect(modify, &QPushButton::clicked, this, &DlgWater::onModifyClicked);
    connect(help, &QPushButton::clicked, this, &DlgWater::onHelpClicked);
}

DlgWater::~DlgWater() = default;

void DlgWater::initDialog()
{
    checkRadioIndex(*m_tints, ReadWaterTint(m_doc.appFolder()));
}

void DlgWater::onModifyClicked()
{
    ChangeWaterTint(m_doc.appFolder(), m_doc.paths.root, checkedRadioIndex(*m_tints), m_ui,
                    envlib::progressOf(m_progress));
    done(1);
}

void DlgWater::onHelpClicked()
{
    m_ui.message(std::string(kWaterTintHelp), std::string(kWaterTintHelpTitle), platform::Icon::Exclamation);
}

} // namespace terraintool
