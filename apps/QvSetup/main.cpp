#include "envlib/ui/QtUi.h"
#include "platform/FileCache.h"
#include "terraintool/Startup.h"
#include "terraintool/ui/CCApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const platform::FileCache fileCache;
    const QString title = QString::fromLatin1(terraintool::kApplicationTitle.data(),
                                              static_cast<qsizetype>(terraintool::kApplicationTitle.size()));
    QApplication::setApplicationName(title);
    // The framework's own settings key; the tool stores nothing under it.
    QApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));

    envlib::QtUi ui(title);
    terraintool::CCApp theApp(ui);
    if (!theApp.InitInstance(envlib::windowsPathOf(QCoreApplication::applicationFilePath())))
        return 0;
    return QApplication::exec();
}
