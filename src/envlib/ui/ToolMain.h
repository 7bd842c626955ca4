#pragma once

#include <QString>

#include <functional>
#include <string>

namespace envlib {

// What a tool says about itself on its command line.
struct ToolTexts
{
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
// folder argument and makes it the working folder, then hands over to start.
int runToolMain(int argc, char** argv, const ToolTexts& texts, const StartTool& start);

} // namespace envlib
