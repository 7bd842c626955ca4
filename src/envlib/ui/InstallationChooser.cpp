/*
 * Finds the product's installations, lets the user pick one or browse to a folder, and remembers
 * folders in a short list per program. ChooseInstallation searches the session's places plus the
 * remembered folders and skips the dialog for a single find unless asked. Otherwise it runs
 * DlgInstallations, whose Browse result falls through to a folder picker that loops until the user
 * gives a product folder or cancels. OpenAnotherInstallation uses this to start this executable
 * again on the chosen folder with the matching WINEPREFIX.
 */
#include "envlib/ui/InstallationChooser.h"

#include "envlib/ui/DialogKit.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace envlib {

namespace {

// Length cap of the remembered list; older folders fall off the end.
constexpr std::size_t kRememberedAtMost = 10;

QString host(const std::string& text)
{
    return QString::fromStdString(text);
}

// One folder a line, host paths as the file system spells them.
std::string rememberedFile(const QString& program)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QStringLiteral("/quenvale-setup-tools");
    return (folder + QLatin1Char('/') + program + QStringLiteral(".folders")).toStdString();
}

std::string withoutTrailingSeparators(std::string folder)
{
    // Strips separators of either kind but keeps at least one character, so "/opt/sim//" becomes
    // "/opt/sim" and a lone "/" stays.
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder;
}

} // namespace

DlgInstallations::DlgInstallations(const std::vector<FoundInstallation>& found, const QString& title,
                                   QWidget* parent)
    : ModalDialog(parent), m_found(found), m_list(new QTreeWidget(this))
{
    setWindowTitle(title);
    tagControl(this, kResId);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("&Installations found:"), this);
    intro->setBuddy(m_list);
    layout->addWidget(intro);

    tagControl(m_list, List);
    m_list->setAccessibleName(QStringLiteral("Installations found"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("Product"), QStringLiteral("Region"), QStringLiteral("Version"),
                             QStringLiteral("Prefix")});
    for (const FoundInstallation& installation : m_found) {
        // The Prefix column shows the folder when the installation has no prefix; the tooltip
        // always gives the folder.
        auto* item = new QTreeWidgetItem(
            m_list,
            {toQString(installation.product), toQString(installation.region), toQString(installation.version),
             host(installation.prefix.empty() ? installation.folder : installation.prefix)});
        item->setToolTip(3, host(installation.folder));
    }
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->setMinimumWidth(560);
    // The first row is made current and selected, so Open works without a click first.
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    layout->addWidget(m_list);

    QPushButton* open = taggedButton(this, QStringLiteral("&Open"), Open);
    open->setDefault(true);
    // Browse closes the dialog with its own id as the result, which ChooseInstallation turns into
    // the folder picker.
    QPushButton* browse = closingButton(*this, QStringLiteral("&Browse..."), Browse, Browse);
    QPushButton* cancel = closingButton(*this, QStringLiteral("Cancel"), Cancel, 2);
    layout->addLayout(buttonRow({open, browse, cancel}, RowAlign::Right));
    connect(open, &QPushButton::clicked, this, &DlgInstallations::onOpenClicked);
    connect(m_list, &QTreeWidget::itemActivated, this, &DlgInstallations::onOpenClicked);
    open->setEnabled(!m_found.empty());
}

void DlgInstallations::onOpenClicked()
{
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    // A current item that is no longer selected does not count as a choice.
    if (row < 0 || !m_list->currentItem()->isSelected())
        return;
    m_chosen = m_found[static_cast<std::size_t>(row)];
    done(1);
}

std::vector<std::string> RememberedFolders(const QString& program)
{
    std::vector<std::string> folders;
    const std::optional<std::string> text = platform::readFile(rememberedFile(program));
    if (!text)
        return folders;
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos)
            end = text->size();
        std::string line = text->substr(start, end - start);
        // Drops a carriage return so that files with CRLF line ends read the same: "a\r\n\nb"
        // gives a and b, and the empty line is skipped.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            folders.push_back(std::move(line));
        start = end + 1;
    }
    return folders;
}

void RememberFolder(const QString& program, const std::string& folder)
{
    const std::string entry = withoutTrailingSeparators(folder);
    std::vector<std::string> folders = RememberedFolders(program);
    // Removing and then reinserting moves a known folder to the front: remembering y in [x, y]
    // gives [y, x].
    std::erase(folders, entry);
    folders.insert(folders.begin(), entry);
    // Eleven entries become ten, and the oldest is lost.
    if (folders.size() > kRememberedAtMost)
        folders.resize(kRememberedAtMost);
    std::string text;
    for (const std::string& f : folders)
        text += f + "\n";
    const std::string file = rememberedFile(program);
    // Remembering is a convenience: a folder that cannot be written leaves the next start to search.
    if (platform::createFolders(platform::parentFolder(file)))
        platform::replaceFile(file, text);
}

FoundInstallation ChooseInstallation(Ui& ui, Tool tool, const QString& program, const QString& title,
                                     bool alwaysAsk)
{
    const platform::SearchPlaces places = platform::searchPlacesOfSession();
    std::vector<FoundInstallation> found = FindInstallations(tool, places, RememberedFolders(program));
    // Exactly one find is taken without asking; none, or an explicit request, goes on to ask the
    // user.
    if (found.size() == 1 && !alwaysAsk)
        return found.front();

    const std::string titleText = title.toStdString();
    if (!found.empty()) {
        DlgInstallations dialog(found, title);
        const int result = ui.runModal(dialog);
        if (result == 1)
            return dialog.chosen();
        // Any result other than 1 or Browse returns an installation with an empty folder, the sign
        // of no choice that OpenAnotherInstallation checks.
        if (result != DlgInstallations::Browse)
            return {};
    } else {
        ui.message("No installation of " + titleText + "'s product was found.\n\n" +
                       SearchedPlacesText(places) + "\n\nChoose the product's folder, the one that holds " +
                       DescriptorName(tool) + ".",
                   titleText, platform::Icon::Information);
    }
    for (;;) {
        const std::string chosen = ui.browseFolder("Choose the folder that holds " + DescriptorName(tool));
        // An empty answer from the folder picker ends the search with no choice.
        if (chosen.empty())
            return {};
        const std::string folder = platform::toHostPath(chosen).string();
        // A browsed folder has no product details or prefix; only the host path is filled in.
        if (IsProductFolder(tool, folder))
            return {folder, {}, {}, {}, {}};
        // The folder is shown as the picker returned it, before host conversion, and then the
        // picker opens again.
        ui.message(chosen + "\n\nThis folder holds no " + DescriptorName(tool) + " of " + titleText +
                       "'s product. Choose the product's folder.",
                   titleText, platform::Icon::Error);
    }
}

void UseInstallationPrefix(const FoundInstallation& installation)
{
    // Without a prefix, the current environment is left unchanged.
    if (!installation.prefix.empty())
        platform::setEnvironmentVariable("WINEPREFIX", installation.prefix);
}

bool OpenAnotherInstallation(Ui& ui, Tool tool, const QString& program, const QString& title)
{
    // alwaysAsk is true here, so the list is shown even for a single find.
    const FoundInstallation chosen = ChooseInstallation(ui, tool, program, title, true);
    if (chosen.folder.empty())
        return false;
    // The new run finds its prefix as a fresh start does: from the installation, not from this run's.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing the variable keeps this run's prefix from passing to a new run whose installation
    // has none.
    if (chosen.prefix.empty())
        environment.remove(QStringLiteral("WINEPREFIX"));
    else
        environment.insert(QStringLiteral("WINEPREFIX"), QString::fromStdString(chosen.prefix));
    process.setProcessEnvironment(environment);
    process.setProgram(QCoreApplication::applicationFilePath());
    process.setArguments({QString::fromStdString(chosen.folder)});
    // The new process is detached and runs on its own; whether it started is the only result
    // checked.
    if (process.startDetached())
        return true;
    ui.message("The program could not be started again on\n" + chosen.folder, title.toStdString(),
               platform::Icon::Error);
    return false;
}

} // namespace envlib
