/*
 * Lays out the About box in a grid: the icon, the tool's name above the given version, and the
 * base dialog's OK button on the right. The name and version labels carry the header's control
 * numbers.
 */
#include "citytool/ui/CAboutDlg.h"

#include "citytool/ui/CityPictures.h"
#include "envlib/ui/DialogKit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace citytool {

CAboutDlg::CAboutDlg(const std::string& version, QWidget* parent)
    : AboutDialog(QStringLiteral("TbConfig"), parent)
{
    auto* icon = new QLabel(this);
    icon->setPixmap(cityIcon().pixmap(32, 32));
    icon->setAccessibleName(QStringLiteral("TbConfig icon"));
    auto* name = new QLabel(QStringLiteral("TbConfig - Tamberlin Scenery Configuration Tool"), this);
    envlib::tagControl(name, ToolName);
    auto* versionText = new QLabel(envlib::toQString("Version " + version), this);
    envlib::tagControl(versionText, ToolVersion);

    QPushButton* ok = makeOkButton();

    auto* layout = new QGridLayout(this);
    // The icon spans both rows of the first column, so it sits beside the name and the version.
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(name, 0, 1);
    layout->addWidget(versionText, 1, 1);
    layout->addWidget(ok, 0, 2);
}

CAboutDlg::~CAboutDlg() = default;

} // namespace citytool
