#include "envlib/ui/QtUi.h"
#include "platform/FileCache.h"
#include "terraintool/Startup.h"
#include "terraintool/ui/CCApp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

namespace {

QString applicationTitle()
{
    return QString::fromLatin1(terraintool::kApplicationTitle.data(),
                               static_cast<qsizetype>(terraintool::kApplicationTitle.size()));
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
        QStringLiteral("Configures the Quenvale scenery of a flight simulator: checks the installation, "
                       "switches the product's features and tunes the simulator's settings."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("PRODUCT_FOLDER"),
        QStringLiteral("The product's folder, which holds PRODUCT.INI and the product's lists; the "
                       "program's own folder when none is given. Inside a Wine or Proton prefix it also "
                       "chooses the prefix, unless WINEPREFIX is set."),
        QStringLiteral("[PRODUCT_FOLDER]"));
}

// Whether the command line asks only for the help or the version text, which a terminal without a
// display must get too: the widgets' application could not even start there.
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

// The product folder named on the command line, as an absolute host path; empty when none is
// named. Refuses what it cannot use by ending the program.
QString productFolderArgument(const QCommandLineParser& parser)
{
    const QStringList folders = parser.positionalArguments();
    if (folders.isEmpty())
        return {};
    if (folders.size() > 1) {
        std::fprintf(stderr, "QvSetup: one product folder at most (see QvSetup --help)\n");
        std::exit(2);
    }
    const QFileInfo folder(folders.constFirst());
    if (!folder.isDir()) {
        std::fprintf(stderr, "QvSetup: %s is not a folder\n", qPrintable(folders.constFirst()));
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

    // Created first, so that it takes its own options (-platform, -style) off the command line.
    QApplication app(argc, argv);
    nameTheApplication();
    QCommandLineParser parser;
    describeCommandLine(parser);
    parser.process(app);
    const QString productFolder = productFolderArgument(parser);
    // Names in the product's files that carry no folder are relative to the working folder, which
    // on Windows is the program's own: the product folder stands in for it.
    if (!productFolder.isEmpty() && !QDir::setCurrent(productFolder)) {
        std::fprintf(stderr, "QvSetup: cannot change into %s\n", qPrintable(productFolder));
        return 2;
    }

    const platform::FileCache fileCache;
    envlib::QtUi ui(applicationTitle());
    terraintool::CCApp theApp(ui);
    // Named as a Windows program would name it ("C:\...") when it lies on the prefix's drive C:;
    // otherwise the host path, which the platform layer takes as it is.
    const std::string productFolderText =
        productFolder.isEmpty() ? std::string() : envlib::windowsPathOf(productFolder);
    if (!theApp.InitInstance(envlib::windowsPathOf(QCoreApplication::applicationFilePath()),
                             productFolderText))
        return 0;
    return QApplication::exec();
}
