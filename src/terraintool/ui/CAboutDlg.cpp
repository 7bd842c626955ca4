/*
 * Builds the about box: a banner picture, the product name and version tagged with the dialog's
 * control ids, the tool's date, three address lines the user can select and copy, and an OK button
 * aligned right. Each label is created as a child of the dialog, so Qt frees it along with the
 * dialog.
 */
#include "terraintool/ui/CAboutDlg.h"

#include "envlib/Validation.h"
#include "envlib/ui/DialogKit.h"
#include "terraintool/Startup.h"
#include "terraintool/ui/QvPictures.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace terraintool {

CAboutDlg::CAboutDlg(const std::string& product, const std::string& version, QWidget* parent)
    : AboutDialog(QStringLiteral("QvSetup"), parent)
{
    auto* banner = new QLabel(this);
    banner->setPixmap(qvPixmap(QvPicture::AboutBanner));
    // The picture gets an accessible name because a pixmap label has no text of its own.
    banner->setAccessibleName(qvPictureName(QvPicture::AboutBanner));

    auto* name = new QLabel(envlib::toQString(product), this);
    // These ids let the name and version labels be found the way the form's numbered controls are.
    envlib::tagControl(name, ProductName);
    auto* versionText = new QLabel(envlib::toQString("Version " + version), this);
    envlib::tagControl(versionText, ProductVersion);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Product:"), name);
    fields->addRow(QStringLiteral("Product Version:"), versionText);

    // The length is passed explicitly because a string_view need not end in a null.
    auto* date = new QLabel(
        QString::fromLatin1(kSetupToolDate.data(), static_cast<qsizetype>(kSetupToolDate.size())), this);
    auto* updates = new QLabel(QStringLiteral("Updates: http://www.quenvale.com/updates"), this);
    auto* sales = new QLabel(QStringLiteral("Sales: http://www.quenvale.com/store"), this);
    auto* support =
        new QLabel(QStringLiteral("Support: ") + envlib::toQString(envlib::kSupportForumAddress), this);
    // These lines are selectable text rather than links, so the user can copy an address but
    // clicking it opens nothing.
    for (QLabel* line : {updates, sales, support})
        line->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    QPushButton* ok = makeOkButton();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addLayout(fields);
    layout->addWidget(date);
    layout->addWidget(updates);
    layout->addWidget(sales);
    layout->addWidget(support);
    // The OK button from makeOkButton sits alone in a right-aligned row below the text.
    layout->addLayout(envlib::buttonRow({ok}, envlib::RowAlign::Right));
}

CAboutDlg::~CAboutDlg() = default;

} // namespace terraintool
