#pragma once

#include "envlib/ProductInfo.h"
#include "envlib/SimPaths.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <string>

class QAction;
class QWidget;

namespace envlib {

class Ui;

// How both programs' main windows run their commands. One runs at a time, and the window takes
// no input meanwhile: the pauses of a long command serve events, and a click there must neither
// start a second command nor change the data the first works on. A command with a name is
// recorded in the installation's history under it, and the Undo command then names it.
//
// The start-up is a command too. It starts from the start message, a queued call posted from the
// window's first show (so it runs once the window is up) and again after a new simulator
// location. A start message served in a pause of a running command (a location changed while the
// validation runs) does not nest: the start-up runs again once that command is over.
class CommandRunner final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommandRunner)
public:
    // `widget` is the window's view: its window takes no input while a command runs, and the
    // nested dialogs are its children. The history lies in `appFolder`'s. `startup` is the
    // start-up sequence, recorded under `startupName`.
    CommandRunner(Ui& ui, QWidget& widget, std::string appFolder, std::function<void()> startup,
                  std::string startupName);
    ~CommandRunner() override;

    // Runs `handler` unless a command runs; a command asked for meanwhile is dropped, as its click
    // would have been. A non-empty `name` records the command's changes under it.
    void run(const std::function<void()>& handler, const std::string& name = {});
    // Whether a command or the start-up runs.
    bool busy() const { return m_busy; }

    // The start message: the start-up runs when the posted call is served.
    void postStartMessage();
    // The window's first show or paint posts the start message; later ones post nothing.
    void postStartMessageOnce();
    // Runs the start-up now, or once the running command is over. An undo that a kill interrupted
    // is taken back first (unrecorded), so that it can be run again whole.
    void runStartup();

    // The Undo command, whose text names the newest entry of the history ("&Undo <command>")
    // and which is disabled without one. Kept so after every command.
    void setUndoAction(QAction* action);
    void showUndoCommand();

    // The history commands of both windows; what differs is the follow-up, which each window
    // gives. Undo takes back the newest entry of the history, History the entry the user chooses
    // in its window and every newer one; `undone` then shows the files as they are now. Neither
    // runs it when nothing was taken back.
    void undo(const std::function<void()>& undone);
    void showHistory(const std::function<void()>& undone);
    // "Open Another Installation": once the program (`program`, its boxes titled `title`) has
    // been started on the installation the user chose, `opened` ends this one.
    void openAnotherInstallation(Tool tool, const QString& program, const QString& title,
                                 const std::function<void()>& opened);

    // "Change Sim Location" in the path dialog; a new location saved posts the start message.
    // True then.
    bool changeSimulatorLocation(Tool tool, ProductInfo& info, SimPaths& paths);

private:
    Ui& m_ui;
    QWidget& m_widget;
    std::string m_appFolder;
    std::function<void()> m_startup;
    std::string m_startupName;
    QPointer<QAction> m_undo;

    bool m_busy = false;
    bool m_startPosted = false;
    bool m_startAgain = false;
};

} // namespace envlib
