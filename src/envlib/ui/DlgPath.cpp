/*
 * Builds the simulator location dialog for either tool and keeps its edit boxes and status picture
 * in step with a SimulatorLocation. Each button first copies both boxes into the location as
 * Windows-1252, then lets the location act, then shows its fields and validity again. OK and
 * Cancel close the dialog only when the location's own result says so, and Esc or the close box go
 * through Cancel.
 */
#include "envlib/ui/DlgPath.h"

#include "envlib/ui/DialogKit.h"
#include "envlib/ui/StatusPictures.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace envlib {
namespace {

// The strings that differ between the two tools; the control layout is shared.
struct Texts
{
    const char* caption;
    const char* registryLabel;
    const char* locationLabel;
    const char* browse;
    const char* legend;
};

const Texts& textsFor(Tool tool)
{
    static const Texts qvSetup{
        "Change Simulator Location",
        "Location In Windows Registry:", "Location Used By Quenvale:", "Browse For Folder",
        "Green checkmark indicates a valid location.\nRed X indicates invalid location."};
    static const Texts tbConfig{
        "Change FSX Location",
        "FSX Location In Windows Registry:", "FSX Location Used By Ostrivan:", "Browse For FSX",
        "Green checkmark indicates a valid location for FSX.\nRed X indicates invalid location."};
    // Any tool other than QvSetup gets the second set.
    return tool == Tool::QvSetup ? qvSetup : tbConfig;
}

// Makes an accessible name by dropping one trailing colon: "Location In Windows Registry:" gives
// "Location In Windows Registry".
QString labelName(const char* label)
{
    QString name = QString::fromLatin1(label);
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name;
}

} // namespace

DlgPath::DlgPath(Ui& ui, SimulatorLocation& location, QWidget* parent)
    : ModalDialog(parent), m_ui(ui), m_location(location), m_registryEdit(new QLineEdit(this)),
      m_locationEdit(new QLineEdit(this)), m_status(new QPushButton(this))
{
    const Texts& texts = textsFor(location.tool());
    setWindowTitle(QString::fromLatin1(texts.caption));
    tagControl(this, location.tool() == Tool::QvSetup ? kResIdQvSetup : kResIdTbConfig);

    auto* registryLabel = new QLabel(QString::fromLatin1(texts.registryLabel), this);
    registryLabel->setBuddy(m_registryEdit);
    // The registry's value is only shown here; Use Registry is the way to take it.
    m_registryEdit->setReadOnly(true);
    m_registryEdit->setAccessibleName(labelName(texts.registryLabel));
    tagControl(m_registryEdit, RegistryEdit);

    auto* locationLabel = new QLabel(QString::fromLatin1(texts.locationLabel), this);
    locationLabel->setBuddy(m_locationEdit);
    m_locationEdit->setAccessibleName(labelName(texts.locationLabel));
    m_locationEdit->setMinimumWidth(360);
    tagControl(m_locationEdit, LocationEdit);

    QPushButton* browse = taggedButton(this, QString::fromLatin1(texts.browse), Browse);
    QPushButton* useRegistry = taggedButton(this, QStringLiteral("Use Registry"), UseRegistry);
    tagControl(m_status, Status);
    m_status->setFlat(true);
    m_status->setAutoDefault(false);
    auto* legend = new QLabel(QString::fromLatin1(texts.legend), this);
    const OkCancelRow buttons = okCancelRow(*this);

    // Two rows: the registry's folder with Use Registry, then the folder in use with Browse.
    auto* grid = new QGridLayout;
    grid->addWidget(registryLabel, 0, 0);
    grid->addWidget(m_registryEdit, 0, 1);
    grid->addWidget(useRegistry, 0, 2);
    grid->addWidget(locationLabel, 1, 0);
    grid->addWidget(m_locationEdit, 1, 1);
    grid->addWidget(browse, 1, 2);

    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(m_status);
    statusRow->addWidget(legend, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(statusRow);
    layout->addLayout(buttons.layout);

    connect(browse, &QPushButton::clicked, this, &DlgPath::onBrowseClicked);
    connect(useRegistry, &QPushButton::clicked, this, &DlgPath::onUseRegistryClicked);
    connect(buttons.ok, &QPushButton::clicked, this, &DlgPath::onOkClicked);
    connect(buttons.cancel, &QPushButton::clicked, this, &DlgPath::onCancelClicked);
}

DlgPath::~DlgPath() = default;

void DlgPath::initDialog()
{
    // The location is tested before anything is shown, so the picture reflects the stored folder
    // as soon as the dialog opens.
    m_location.test();
    showValidity();
    showFields();
}

void DlgPath::reject()
{
    // Esc and the close box ask as Cancel does.
    onCancelClicked();
}

void DlgPath::takeFields()
{
    // Both boxes are taken, the read-only one too, so the location always works on what the dialog
    // shows.
    m_location.setRegistryLocation(toCp1252(m_registryEdit->text()));
    m_location.setLocationInUse(toCp1252(m_locationEdit->text()));
}

void DlgPath::showFields()
{
    m_registryEdit->setText(toQString(m_location.registryLocation()));
    m_locationEdit->setText(toQString(m_location.locationInUse()));
}

void DlgPath::showValidity()
{
    showPicture(m_status, m_location.valid() ? StatusPicture::Passed : StatusPicture::Failed);
}

void DlgPath::onBrowseClicked()
{
    takeFields();
    // A browse that the location reports as not taken leaves the boxes as they were.
    if (!m_location.browse(m_ui))
        return;
    showFields();
    showValidity();
}

void DlgPath::onUseRegistryClicked()
{
    takeFields();
    m_location.useRegistry();
    showFields();
    showValidity();
}

void DlgPath::onOkClicked()
{
    takeFields();
    const SimulatorLocation::Result result = m_location.ok(m_ui);
    // Validity is redrawn whatever the result, so a refused folder shows the failed picture while
    // the dialog stays open.
    showValidity();
    if (result == SimulatorLocation::Ok)
        done(1);
}

void DlgPath::onCancelClicked()
{
    takeFields();
    // Any other result from the location keeps the dialog open.
    if (m_location.cancel(m_ui) == SimulatorLocation::Cancel)
        done(2);
}

} // namespace envlib
