#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The icon of a message box, as the Windows message box styles name them.
enum class Icon
{
    None,
    Error,       // MB_ICONERROR / MB_ICONSTOP / MB_ICONHAND
    Exclamation, // MB_ICONEXCLAMATION / MB_ICONWARNING
    Information, // MB_ICONINFORMATION / MB_ICONASTERISK
    Question,    // MB_ICONQUESTION
};

// The title a box is given when it names none of its own: the desktop shows the application's
// title ("QvSetup", "TbConfig") in its place. An empty title is shown empty, as several boxes are.
inline constexpr std::string_view kApplicationTitle = "\x01application";

// Everything the tools do through the desktop's user interface that a test must answer.
// The core talks only to this; the Qt programs implement it, tests script it.
class Desktop
{
public:
    // Keeps the wait cursor up and the mouse captured for as long as it lives.
    class BusyScope
    {
    public:
        virtual ~BusyScope() = default;
    };

    virtual ~Desktop() = default;

    // A message box with an OK button. The title is shown as given; kApplicationTitle stands for
    // the application's title.
    virtual void message(const std::string& text, const std::string& title, Icon icon) = 0;
    // A Yes/No box; true for Yes.
    virtual bool askYesNo(const std::string& text, const std::string& title, Icon icon) = 0;
    // Serves the windows' events for about `ms` milliseconds. Returns true when the
    // program is closing, so a long operation can stop early.
    virtual bool pause(int ms) = 0;
    // The wait cursor with the mouse captured until the returned scope ends.
    virtual std::unique_ptr<BusyScope> busy() = 0;
    // The folder browser; the chosen folder (8-bit, Windows style) or the empty text when cancelled.
    virtual std::string browseFolder(const std::string& title) = 0;
    // The file-open chooser; `filter` is a Windows filter text ("Pictures (*.jpg)|*.jpg||").
    // The chosen file or the empty text when cancelled.
    virtual std::string chooseOpenFile(const std::string& title, const std::string& folder,
                                       const std::string& filter) = 0;
    // Ends the program with this exit code. The real desktop does not return; a scripted one
    // records the code and returns, so callers return right after calling it.
    virtual void exitProgram(int code) = 0;
    // True while the simulator's main window is open.
    virtual bool simulatorRunning() = 0;
};

} // namespace platform
