/*
 * Lets the user pick one taxiway light package and install it. Each initDialog call clears the
 * list and the chosen title, reads the packages from the place's program folder and shows their
 * titles sorted without regard to case. A failed read closes the dialog with result 2. Selecting a
 * row stores its title only when it matches a package that was read, and Install passes that title
 * to InstallLightPackage before closing with result 1.
 */
#include "citytool/ui/DlgLight.h"

#include "envlib/ui/DialogKit.h"
#include "envlib/ui/ListControls.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace citytool {

DlgLight::DlgLight(envlib::Ui& ui, LightPlace place, QWidget* parent)
    : ModalDialog(parent), m_ui(ui), m_place(std::move(place)), m_list(new QListWidget(this)),
      m_title(new QLineEdit(this))
{
    envlib::tagControl(this, kResId);
    setWindowTitle(QStringLiteral("Select Light Texture Package"));

    envlib::tagControl(m_list, Packages);
    m_list->setAccessibleName(QStringLiteral("Light Texture Packages"));
    envlib::tagControl(m_title, ChosenTitle);
    m_title->setAccessibleName(QStringLiteral("Chosen Package"));

    QPushButton* install = envlib::taggedButton(this, QStringLiteral("Install"), Install);
    install->setDefault(true);
    QPushButton* cancel = envlib::closingButton(*this, QStringLiteral("Cancel"), Cancel, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_list, 1);
    layout->addLayout(envlib::buttonRow({install, cancel}, envlib::RowAlign::Right));

    connect(m_list, &QListWidget::itemSelectionChanged, this, &DlgLight::onPackagesSelChange);
    connect(install, &QPushButton::clicked, this, &DlgLight::onInstallClicked);
}

DlgLight::~DlgLight() = default;

void DlgLight::initDialog()
{
    m_packages.clear();
    m_chosenTitle.clear();
    {
        // Blocked so that clearing the list does not run onPackagesSelChange against the emptied
        // package list.
        const QSignalBlocker blocker(m_list);
        m_list->clear();
    }
    std::optional<std::vector<LightPackage>> packages = ReadLightPackages(m_place.appFolder, m_ui);
    if (!packages) {
        // Closed as soon as its modal loop runs: the dialog does not stay open.
        QMetaObject::invokeMethod(
            this, [this] { done(2); }, Qt::QueuedConnection);
        return;
    }
    m_packages = std::move(*packages);
    // Sorted as the desktop's sorted list boxes sort: without regard to case, equal titles in the
    // order of their lines.
    QStringList titles;
    for (const LightPackage& package : m_packages)
        titles.append(envlib::toQString(package.title));
    const QSignalBlocker blocker(m_list);
    m_list->addItems(envlib::sortedNoCase(std::move(titles)));
}

void DlgLight::onPackagesSelChange()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    // The row text is converted back to CP1252 to compare it with the package titles; a title with
    // no match keeps the earlier choice.
    const std::string title = envlib::toCp1252(selected.constFirst()->text());
    if (FindLightPackage(m_packages, title) == nullptr)
        return;
    m_chosenTitle = title;
    m_title->setText(envlib::toQString(title));
}

void DlgLight::onInstallClicked()
{
    // m_chosenTitle is empty when no matching row was selected, and the dialog closes with 1
    // whatever this call does.
    InstallLightPackage(m_place, m_packages, m_chosenTitle, m_ui);
    done(1);
}

} // namespace citytool
