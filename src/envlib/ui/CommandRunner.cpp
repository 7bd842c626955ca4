/*
 * Runs each menu command with the window's input blocked and reentry refused, records it when it
 * has a name, then refreshes the Undo menu item. Startup runs are posted through the event queue.
 * A startup that arrives while a command is busy is deferred and posted again when that command
 * ends, unless the program is ending. The undo, history, other-installation and simulator-location
 * commands call free functions, and they run the caller's callback only when those functions
 * report success.
 */
#include "envlib/ui/CommandRunner.h"

#include "envlib/CommandHistory.h"
#include "envlib/ui/DlgHistory.h"
#include "envlib/ui/DlgPath.h"
#include "envlib/ui/InputBlock.h"
#include "envlib/ui/InstallationChooser.h"
#include "envlib/ui/Text1252.h"
#include "envlib/ui/Ui.h"

#include <QAction>
#include <QWidget>

#include <optional>
#include <utility>

namespace envlib {

CommandRunner::CommandRunner(Ui& ui, QWidget& widget, std::string appFolder, std::function<void()> startup,
                             std::string startupName)
    : m_ui(ui), m_widget(widget), m_appFolder(std::move(appFolder)), m_startup(std::move(startup)),
      m_startupName(std::move(startupName))
{}

CommandRunner::~CommandRunner() = default;

void CommandRunner::run(const std::function<void()>& handler, const std::string& name)
{
    // A command started while another is still running, e.g. from a nested event loop, is dropped.
    if (m_busy)
        return;
    m_busy = true;
    {
        const InputBlock block(m_widget.window());
        // The recording and the input block both end at the closing brace, before the Undo text is
        // refreshed.
        std::optional<CommandRecording> recording;
        if (!name.empty())
            recording.emplace(m_appFolder, name);
        handler();
    }
    m_busy = false;
    showUndoCommand();
    if (m_startAgain && !m_ui.ending()) {
        m_startAgain = false;
        postStartMessage();
    }
}

void CommandRunner::postStartMessage()
{
    // Queued, so the startup runs from the event loop after the current handler has returned.
    QMetaObject::invokeMethod(this, &CommandRunner::runStartup, Qt::QueuedConnection);
}

void CommandRunner::postStartMessageOnce()
{
    if (m_startPosted)
        return;
    m_startPosted = true;
    postStartMessage();
}

void CommandRunner::runStartup()
{
    if (m_busy) {
        // Deferred; run() posts the startup again once the busy command finishes.
        m_startAgain = true;
        return;
    }
    FinishInterruptedUndo(m_appFolder);
    run(m_startup, m_startupName);
}

void CommandRunner::setUndoAction(QAction* action)
{
    m_undo = action;
    showUndoCommand();
}

void CommandRunner::showUndoCommand()
{
    if (m_undo.isNull())
        return;
    const std::string text = UndoMenuText(m_appFolder);
    // The leading '&' makes the first letter the mnemonic, and existing ampersands are doubled so
    // they show as text; e.g. "Undo A&B" becomes "&Undo A&&B".
    m_undo->setText(QLatin1Char('&') + toQString(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
    // A bare "Undo" text disables the item.
    m_undo->setEnabled(text != "Undo");
}

void CommandRunner::undo(const std::function<void()>& undone)
{
    if (UndoEntries(m_ui, m_appFolder))
        undone();
}

void CommandRunner::showHistory(const std::function<void()>& undone)
{
    DlgHistory dialog(HistoryEntries(m_appFolder), &m_widget);
    // Undo runs only when the dialog returns 1, and then with the id chosen in it.
    if (m_ui.runModal(dialog) == 1 && UndoEntries(m_ui, m_appFolder, dialog.chosenId()))
        undone();
}

void CommandRunner::openAnotherInstallation(Tool tool, const QString& program, const QString& title,
                                            const std::function<void()>& opened)
{
    if (OpenAnotherInstallation(m_ui, tool, program, title))
        opened();
}

bool CommandRunner::changeSimulatorLocation(Tool tool, ProductInfo& info, SimPaths& paths)
{
    const bool applied = ChangeSimulatorLocation(
        tool, info, paths,
        [this](SimulatorLocation& location) {
            DlgPath dialog(m_ui, location, &m_widget);
            return m_ui.runModal(dialog);
        },
        m_ui);
    // An applied location change posts a fresh startup run.
    if (applied)
        postStartMessage();
    return applied;
}

} // namespace envlib
