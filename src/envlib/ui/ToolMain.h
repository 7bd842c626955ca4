#pragma once

#include "envlib/SimPaths.h"
#include "envlib/ui/Ui.h"
#include "platform/WinePrefix.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace envlib {

// What a tool says about itself on its command line.
struct ToolTexts
{
    Tool tool;            // which tool: what its product folder holds
    QString title;        // the application's name, also its window title
    QString program;      // the program's name in the command-line messages
    QString description;  // the --help text's first paragraph
    QString folderName;   // the optional folder argument: its name,
    QString folderHelp;   // what it is,
    QString folderSyntax; // and how --help writes it
};

// Starts the tool's app object on the program's path and the folder named on the command line
// (both as Windows paths, the folder empty when none is named); returns the program's exit code.
using StartTool = std::function<int(const std::string& programPath, const std::string& folder)>;

// The whole main() of a tool: answers --help and --version (without a display too), checks the
// folder argument and makes it the working folder, then hands over to start. Without a folder
// argument and without a product beside the program (an installed program), it looks for the
// product's installations (see ChooseInstallation). The folder used is remembered for the next search.
int runToolMain(int argc, char** argv, const ToolTexts& texts, const StartTool& start);

// The app object's first step: the application folder of the program's path and the folder named
// on the command line. Without one the user is told and the program ends: empty. Otherwise the
// folder decides the Wine prefix for the whole run (unless WINEPREFIX does), and the status pictures
// both tools share are painted.
std::string enterApplicationFolder(Ui& ui, const std::string& programPath, const std::string& namedFolder,
                                   std::optional<platform::ProductFolderScope>& prefix);

} // namespace envlib
