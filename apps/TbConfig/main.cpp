/*
 * Starts the TbConfig tool the same way: texts describing the tool and its optional folder
 * argument go to runToolMain, whose callback builds the Qt interface, hands it to the CKRApp
 * application and runs that application's dialog.
 */
#include "citytool/Startup.h"
#include "citytool/ui/CKRApp.h"
#include "envlib/ui/QtUi.h"
#include "envlib/ui/ToolMain.h"

int main(int argc, char** argv)
{
    // fromLatin1 is given the explicit size, so citytool's title is copied by length and needs no
    // terminating zero.
    const QString title = QString::fromLatin1(citytool::kApplicationTitle.data(),
                                              static_cast<qsizetype>(citytool::kApplicationTitle.size()));
    const envlib::ToolTexts texts{
        envlib::Tool::TbConfig,
        title,
        QStringLiteral("TbConfig"),
        QStringLiteral("Configures the Ostrivan city scenery of a flight simulator: switches the scenery "
                       "layers and airport aprons of its products and sets each region's trees, building "
                       "textures and taxiway lights."),
        QStringLiteral("TOOL_FOLDER"),
        QStringLiteral("The tool's folder, which holds Product.ini, the Lights folder and the tree "
                       "textures; the program's own folder when none is given, "
                       "or else the installation found in the Wine and Proton prefixes (a chooser "
                       "lists several). Inside a Wine or Proton "
                       "prefix it also chooses the prefix, unless WINEPREFIX is set."),
        QStringLiteral("[TOOL_FOLDER]"),
    };
    // The callback owns ui and theApp, which therefore stay alive for all of Run; a false
    // InitInstance makes it return 0 without running the dialog.
    return envlib::runToolMain(argc, argv, texts,
                               [&](const std::string& programPath, const std::string& folder) {
                                   envlib::QtUi ui(title);
                                   citytool::CKRApp theApp(ui);
                                   if (!theApp.InitInstance(programPath, folder))
                                       return 0;
                                   // The tool's one dialog runs modally and ends the program when it closes.
                                   return theApp.Run();
                               });
}
