#include "citytool/Startup.h"
#include "citytool/ui/CKRApp.h"
#include "envlib/ui/QtUi.h"
#include "platform/FileCache.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

namespace {

QString applicationTitle()
{
    return QString::fromLatin1(citytool::kApplicationTitle.data(),
                               static_cast<qsizetype>(citytool::kApplicationTitle.size()));
}

void nameTheApplication()
{
    QCoreApplication::setApplicationName(applicationTitle());
    QCoreApplication::setApplicationVersion(QStringLiteral(QV_VERSION));
    // The framework's own settings key; the tool stores nothing under it.
    QCoreApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
}

void describeCommandLine(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Configures the Ostrivan city scenery of a flight simulator: switches the scenery "
                       "layers and airport aprons of its products and sets each region's trees, building "
                       "textures and taxiway lights."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("TOOL_FOLDER"),
        QStringLiteral("The tool's folder, which holds Product.ini, the Lights folder and the tree "
                       "textures; the program's own folder when none is given. Inside a Wine or Proton "
                       "prefix it also chooses the prefix, unless WINEPREFIX is set."),
        QStringLiteral("[TOOL_FOLDER]"));
}

// Whether the command line asks only for the help or the version text, which a terminal without a
// display must get too.
bool asksForHelpOrVersion(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--") == 0)
            return false;
        for (const char* option : {"-h", "-?", "--help", "--help-all", "-v", "--version"})
            if (std::strcmp(arg, option) == 0)
                return true;
    }
    return false;
}

// The tool's folder named on the command line, as an absolute host path; empty when none is
// named. Refuses what it cannot use by ending the program.
QString toolFolderArgument(const QCommandLineParser& parser)
{
    const QStringList folders = parser.positionalArguments();
    if (folders.isEmpty())
        return {};
    if (folders.size() > 1) {
        std::fprintf(stderr, "TbConfig: one tool folder at most (see TbConfig --help)\n");
        std::exit(2);
    }
    const QFileInfo folder(folders.constFirst());
    if (!folder.isDir()) {
        std::fprintf(stderr, "TbConfig: %s is not a folder\n", qPrintable(folders.constFirst()));
        std::exit(2);
    }
    return folder.absoluteFilePath();
}

} // namespace

int main(int argc, char** argv)
{
    if (asksForHelpOrVersion(argc, argv)) {
        const QCoreApplication cli(argc, argv);
        nameTheApplication();
        QCommandLineParser parser;
        describeCommandLine(parser);
        parser.process(cli); // answers and ends the program
        return 0;
    }

    QApplication app(argc, argv);
    nameTheApplication();
    QCommandLineParser parser;
    describeCommandLine(parser);
    parser.process(app);
    const QString toolFolder = toolFolderArgument(parser);
    // The tree textures are named relative to the working folder, which on Windows is the
    // program's own: the tool's folder stands in for it.
    if (!toolFolder.isEmpty() && !QDir::setCurrent(toolFolder)) {
        std::fprintf(stderr, "TbConfig: cannot change into %s\n", qPrintable(toolFolder));
        return 2;
    }

    const platform::FileCache fileCache;
    envlib::QtUi ui(applicationTitle());
    citytool::CKRApp theApp(ui);
    const std::string toolFolderText =
        toolFolder.isEmpty() ? std::string() : envlib::windowsPathOf(toolFolder);
    if (!theApp.InitInstance(envlib::windowsPathOf(QCoreApplication::applicationFilePath()), toolFolderText))
        return 0;
    return theApp.Run();
}
