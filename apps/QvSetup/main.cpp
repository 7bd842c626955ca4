/*
 * Starts the QvSetup tool: the texts given to runToolMain name the tool and describe its one
 * optional folder argument, and the callback passed there builds the Qt interface and the
 * application on the folder it receives. The Qt event loop then runs the main window.
 */
#include "envlib/ui/QtUi.h"
#include "envlib/ui/ToolMain.h"
#include "terraintool/Startup.h"
#include "terraintool/ui/CCApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Passing the title's size makes fromLatin1 read exactly that many bytes, so kApplicationTitle
    // needs no terminating zero.
    const QString title = QString::fromLatin1(terraintool::kApplicationTitle.data(),
                                              static_cast<qsizetype>(terraintool::kApplicationTitle.size()));
    const envlib::ToolTexts texts{
        envlib::Tool::QvSetup,
        title,
        QStringLiteral("QvSetup"),
        QStringLiteral("Configures the Quenvale scenery of a flight simulator: checks the installation, "
                       "switches the product's features and tunes the simulator's settings."),
        QStringLiteral("PRODUCT_FOLDER"),
        QStringLiteral("The product's folder, which holds PRODUCT.INI and the product's lists; the "
                       "program's own folder when none is given, or else the installation found in the "
                       "Wine and Proton prefixes (a chooser lists several). Inside a Wine or Proton "
                       "prefix it also chooses the prefix, unless WINEPREFIX is set."),
        QStringLiteral("[PRODUCT_FOLDER]"),
    };
    // Both ui and theApp live inside the callback, so they outlast the event loop started within
    // it; when InitInstance fails the callback yields 0 without entering the loop.
    return envlib::runToolMain(argc, argv, texts,
                               [&](const std::string& programPath, const std::string& folder) {
                                   envlib::QtUi ui(title);
                                   terraintool::CCApp theApp(ui);
                                   if (!theApp.InitInstance(programPath, folder))
                                       return 0;
                                   // The main window runs in the application's event loop.
                                   return QApplication::exec();
                               });
}
