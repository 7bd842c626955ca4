#pragma once

#include "envlib/ui/Ui.h"
#include "support/ScriptedDesktop.h"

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
    using Shown = ScriptedDesktop::Shown;

    ScriptedUi() = default;
    ~ScriptedUi() override;
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    // The scripting of message boxes, questions, choosers and the program's end.
    ScriptedDesktop& desktop() { return m_desktop; }

    void expectQuestion(std::string textFragment, bool answer, std::optional<std::string> title = {},
                        std::optional<platform::Icon> icon = {})
    {
        m_desktop.expectQuestion(std::move(textFragment), answer, std::move(title), icon);
    }
    void queueFolder(std::string folder) { m_desktop.queueFolder(std::move(folder)); }
    void queueOpenFile(std::string file) { m_desktop.queueOpenFile(std::move(file)); }
    void setSimulatorRunning(bool running) { m_desktop.setSimulatorRunning(running); }
    void setClosing(bool closing) { m_desktop.setClosing(closing); }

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

    // The driver of every dialog whose class has none registered.
    void onAnyDialog(std::function<void(envlib::ModalDialog&)> driver) { m_anyDriver = std::move(driver); }

    const std::vector<Shown>& shown() const { return m_desktop.shown(); }
    // Only the message boxes (not the questions), in order.
    std::vector<Shown> messages() const { return m_desktop.messages(); }
    void clearShown() { m_desktop.clearShown(); }
    std::optional<int> exitCode() const { return m_desktop.exitCode(); }
    // Class names of the dialogs run, in order.
    const std::vector<std::string>& dialogsRun() const { return m_dialogsRun; }
    const std::vector<std::string>& browseTitles() const { return m_desktop.browseTitles(); }
    int pauses() const { return m_desktop.pauses(); }
    int busyDepth() const { return m_desktop.busyDepth(); }
    int openDialogs() const { return m_openDialogs; }

    void message(const std::string& text, const std::string& title, platform::Icon icon) override
    {
        m_desktop.message(text, title, icon);
    }
    bool askYesNo(const std::string& text, const std::string& title, platform::Icon icon) override
    {
        return m_desktop.askYesNo(text, title, icon);
    }
    bool pause(int ms) override;
    std::unique_ptr<BusyScope> busy() override { return m_desktop.busy(); }
    std::string browseFolder(const std::string& title) override { return m_desktop.browseFolder(title); }
    std::string chooseOpenFile(const std::string& title, const std::string& folder,
                               const std::string& filter) override
    {
        return m_desktop.chooseOpenFile(title, folder, filter);
    }
    void exitProgram(int code) override { m_desktop.exitProgram(code); }
    bool simulatorRunning() override { return m_desktop.simulatorRunning(); }
    int runModal(envlib::ModalDialog& dialog) override;
    bool ending() const override { return m_desktop.exitCode().has_value(); }

private:
    ScriptedDesktop m_desktop;
    std::vector<std::string> m_dialogsRun;
    std::map<std::type_index, std::function<void(envlib::ModalDialog&)>> m_drivers;
    std::function<void(envlib::ModalDialog&)> m_anyDriver;
    int m_openDialogs = 0;
};

} // namespace testsupport
