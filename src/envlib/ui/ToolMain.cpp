#include "envlib/ui/ToolMain.h"

#include "envlib/ApplicationFolder.h"
#include "envlib/ui/InstallationChooser.h"
#include "envlib/ui/QtUi.h"
#include "envlib/ui/StatusPictures.h"
#include "envlib/ui/Text1252.h"
#include "platform/FileCache.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace envlib {

namespace {

void nameTheApplication(const ToolTexts& texts)
{
    QCoreApplication::setApplicationName(texts.title);
    QCoreApplication::setApplicationVersion(QStringLiteral(QV_VERSION));
    // The framework's own settings key; the tool stores nothing under it.
    QCoreApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
}

void describeCommandLine(QCommandLineParser& parser, const ToolTexts& texts)
{
    parser.setApplicationDescription(texts.description);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(texts.folderName, texts.folderHelp, texts.folderSyntax);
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

// The program is started from a menu or a file manager as often as from a terminal: a refusal is
// said in a message box too.
[[noreturn]] void refuseStart(const ToolTexts& texts, const QString& text, int code)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(texts.program), qPrintable(text));
    QString sentence = text;
    sentence[0] = sentence[0].toUpper();
    QtUi ui(texts.title);
    ui.message(toCp1252(sentence + QLatin1Char('.')), std::string(platform::kApplicationTitle),
               platform::Icon::Error);
    ui.exitProgram(code);
}

// Without a display the platform plugin cannot start and Qt aborts after a screenful of its own
// diagnostics: what the user needs is one line and an exit code.
const ToolTexts* g_startingTool = nullptr;
QtMessageHandler g_previousHandler = nullptr;

void startupMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool platformPlugin =
        context.category != nullptr && std::strncmp(context.category, "qt.qpa", 6) == 0;
    if (type == QtFatalMsg && g_startingTool != nullptr) {
        std::fprintf(stderr, "%s: no display to show its window on; start it from a desktop session\n",
                     qPrintable(g_startingTool->program));
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (platformPlugin)
        return;
    if (g_previousHandler != nullptr)
        g_previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// The folder named on the command line, as an absolute host path; empty when none is named.
// Refuses what it cannot use by ending the program.
QString folderArgument(const QCommandLineParser& parser, const ToolTexts& texts)
{
    const QStringList folders = parser.positionalArguments();
    if (folders.isEmpty())
        return {};
    const QByteArray program = texts.program.toLocal8Bit();
    if (folders.size() > 1) {
        // "tool folder", "product folder": the argument's name as a user reads it.
        const QByteArray what =
            texts.folderName.toLower().replace(QLatin1Char('_'), QLatin1Char(' ')).toLocal8Bit();
        std::fprintf(stderr, "%s: one %s at most (see %s --help)\n", program.constData(), what.constData(),
                     program.constData());
        std::exit(2);
    }
    const QFileInfo folder(folders.constFirst());
    if (!folder.isDir()) {
        refuseStart(texts,
                    folder.exists()
                        ? QStringLiteral("%1 is not a folder").arg(folders.constFirst())
                        : QStringLiteral("the folder %1 does not exist").arg(folders.constFirst()),
                    2);
    }
    if (!IsProductFolder(texts.tool, folder.absoluteFilePath().toStdString())) {
        refuseStart(
            texts,
            QStringLiteral("the folder %1 holds no %2 of this tool's product (see %3 --help)")
                .arg(folders.constFirst(), QString::fromStdString(DescriptorName(texts.tool)), texts.program),
            2);
    }
    return folder.absoluteFilePath();
}

} // namespace

int runToolMain(int argc, char** argv, const ToolTexts& texts, const StartTool& start)
{
    if (asksForHelpOrVersion(argc, argv)) {
        const QCoreApplication cli(argc, argv);
        nameTheApplication(texts);
        QCommandLineParser parser;
        describeCommandLine(parser, texts);
        parser.process(cli); // answers and ends the program
        return 0;
    }

    // Created first, so that it takes its own options (-platform, -style) off the command line.
    g_startingTool = &texts;
    g_previousHandler = qInstallMessageHandler(startupMessageHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(g_previousHandler);
    g_startingTool = nullptr;
    nameTheApplication(texts);
    QCommandLineParser parser;
    describeCommandLine(parser, texts);
    parser.process(app);
    QString folder = folderArgument(parser, texts);
    if (folder.isEmpty() &&
        !IsProductFolder(texts.tool, QCoreApplication::applicationDirPath().toStdString())) {
        QtUi ui(texts.title);
        const FoundInstallation found = ChooseInstallation(ui, texts.tool, texts.program, texts.title, false);
        if (found.folder.empty()) {
            std::fprintf(stderr, "%s: no product folder found or chosen (see %s --help)\n",
                         qPrintable(texts.program), qPrintable(texts.program));
            return 1;
        }
        UseInstallationPrefix(found);
        folder = QString::fromStdString(found.folder);
    }
    if (!folder.isEmpty() && IsProductFolder(texts.tool, folder.toStdString()))
        RememberFolder(texts.program, folder.toStdString());
    // Names in the tool's files that carry no folder are relative to the working folder, which on
    // Windows is the program's own: the folder named stands in for it.
    if (!folder.isEmpty() && !QDir::setCurrent(folder)) {
        std::fprintf(stderr, "%s: cannot change into %s\n", qPrintable(texts.program), qPrintable(folder));
        return 2;
    }

    const platform::FileCache fileCache;
    // Named as a Windows program would name it ("C:\...") when it lies on the prefix's drive C:;
    // otherwise the host path, which the platform layer takes as it is.
    const std::string folderText = folder.isEmpty() ? std::string() : windowsPathOf(folder);
    return start(windowsPathOf(QCoreApplication::applicationFilePath()), folderText);
}

std::string enterApplicationFolder(Ui& ui, const std::string& programPath, const std::string& namedFolder,
                                   std::optional<platform::ProductFolderScope>& prefix)
{
    std::string appFolder = ApplicationFolderOf(programPath, namedFolder);
    if (appFolder.empty()) {
        ui.message(std::string(kNoApplicationPath), std::string(kNoApplicationPathTitle),
                   platform::Icon::Error);
        ui.exitProgram(0);
        return appFolder;
    }
    prefix.emplace(appFolder);
    paintStatusPictures();
    return appFolder;
}

} // namespace envlib
