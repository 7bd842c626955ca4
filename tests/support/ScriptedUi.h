#pragma once

#include "envlib/ui/Ui.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace testsupport {

// The Ui of widget tests. Every message box is recorded; Yes/No questions are answered from a
// queue of expectations (a question nobody expected fails the test and is answered No); nested
// dialogs run through a driver registered for their class; exitProgram is recorded and returns.
// When it dies it fails the test if an expectation was left unused, the wait cursor is still up
// or a dialog is still open.
class ScriptedUi final : public envlib::Ui
{
public:
    struct Shown
    {
        std::string text;
        std::string title;
        platform::Icon icon;
        bool question; // a Yes/No box rather than a message
    };

    ScriptedUi();
    ~ScriptedUi() override;
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    // The next question must contain `textFragment` (and have this title and icon when given);
    // it is answered with `answer`.
    void expectQuestion(std::string textFragment, bool answer, std::optional<std::string> title = {},
                        std::optional<platform::Icon> icon = {});
    // The next folder browser / file chooser returns this (empty: cancelled).
    void queueFolder(std::string folder);
    void queueOpenFile(std::string file);
    void setSimulatorRunning(bool running) { m_simulatorRunning = running; }
    // pause() reports a closing program from now on.
    void setClosing(bool closing) { m_closing = closing; }

    // Registers what happens when a dialog of class D is run modally: the driver is called once
    // the dialog's modal loop runs (initDialog has been called, the dialog is visible) and must
    // close it, e.g. by clicking its OK button. A dialog left open fails the test and is closed
    // with 2.
    template <class D> void onDialog(std::function<void(D&)> driver)
    {
        m_drivers[std::type_index(typeid(D))] = [driver](envlib::ModalDialog& dialog) {
            driver(static_cast<D&>(dialog));
        };
    }

    const std::vector<Shown>& shown() const { return m_shown; }
    // Only the message boxes (not the questions), in order.
    std::vector<Shown> messages() const;
    void clearShown() { m_shown.clear(); }
    std::optional<int> exitCode() const { return m_exitCode; }
    // Class names of the dialogs run, in order.
    const std::vector<std::string>& dialogsRun() const { return m_dialogsRun; }
    const std::vector<std::string>& browseTitles() const { return m_browseTitles; }
    int pauses() const { return m_pauses; }
    int busyDepth() const { return m_busyDepth; }
    int openDialogs() const { return m_openDialogs; }

    void message(const std::string& text, const std::string& title, platform::Icon icon) override;
    bool askYesNo(const std::string& text, const std::string& title, platform::Icon icon) override;
    bool pause(int ms) override;
    std::unique_ptr<BusyScope> busy() override;
    std::string browseFolder(const std::string& title) override;
    std::string chooseOpenFile(const std::string& title, const std::string& folder,
                               const std::string& filter) override;
    void exitProgram(int code) override;
    bool simulatorRunning() override { return m_simulatorRunning; }
    int runModal(envlib::ModalDialog& dialog) override;
    bool ending() const override { return m_exitCode.has_value(); }

private:
    struct Expected
    {
        std::string fragment;
        bool answer;
        std::optional<std::string> title;
        std::optional<platform::Icon> icon;
    };
    class Busy;

    std::deque<Expected> m_questions;
    std::deque<std::string> m_folders;
    std::deque<std::string> m_files;
    std::vector<Shown> m_shown;
    std::vector<std::string> m_dialogsRun;
    std::vector<std::string> m_browseTitles;
    std::map<std::type_index, std::function<void(envlib::ModalDialog&)>> m_drivers;
    std::optional<int> m_exitCode;
    bool m_simulatorRunning = false;
    bool m_closing = false;
    int m_pauses = 0;
    int m_busyDepth = 0;
    int m_openDialogs = 0;
};

} // namespace testsupport
