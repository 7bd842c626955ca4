#pragma once

#include "platform/Desktop.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// A Desktop for tests: records every message box, answers Yes/No questions from a queue of
// expectations, and turns exitProgram into a recorded end (the first code counts). A question
// nobody expected, an expectation or queued choice left unused when the object dies, or a wait
// cursor still up then, fails the running test. The widget tests' ScriptedUi is built on it.
class ScriptedDesktop : public platform::Desktop
{
public:
    struct Shown
    {
        std::string text;
        std::string title;
        platform::Icon icon;
        bool question; // a Yes/No box rather than a message
    };

    ScriptedDesktop() = default;
    ~ScriptedDesktop() override;
    ScriptedDesktop(const ScriptedDesktop&) = delete;
    ScriptedDesktop& operator=(const ScriptedDesktop&) = delete;

    // The next question must contain `textFragment` (and have this title and icon when given);
    // it is answered with `answer`.
    void expectQuestion(std::string textFragment, bool answer, std::optional<std::string> title = {},
                        std::optional<platform::Icon> icon = {});
    // The next folder browser / file chooser returns this (empty: cancelled).
    void queueFolder(std::string folder);
    void queueOpenFile(std::string file);
    // What simulatorRunning() reports.
    void setSimulatorRunning(bool running) { m_simulatorRunning = running; }
    // pause() reports a closing program from now on.
    void setClosing(bool closing) { m_closing = closing; }

    const std::vector<Shown>& shown() const { return m_shown; }
    // Only the message boxes (not the questions), in order.
    std::vector<Shown> messages() const;
    std::optional<int> exitCode() const { return m_exitCode; }
    // Titles of the folder browsers and file choosers opened, in order.
    const std::vector<std::string>& browseTitles() const { return m_browseTitles; }
    int pauses() const { return m_pauses; }
    int pausedMs() const { return m_pausedMs; }
    int busyDepth() const { return m_busyDepth; }
    void clear() { m_shown.clear(); }
    void clearShown() { m_shown.clear(); }

    void message(const std::string& text, const std::string& title, platform::Icon icon) override;
    bool askYesNo(const std::string& text, const std::string& title, platform::Icon icon) override;
    bool pause(int ms) override;
    std::unique_ptr<BusyScope> busy() override;
    std::string browseFolder(const std::string& title) override;
    std::string chooseOpenFile(const std::string& title, const std::string& folder,
                               const std::string& filter) override;
    void exitProgram(int code) override;
    bool simulatorRunning() override { return m_simulatorRunning; }

private:
    struct Expected
    {
        std::string fragment;
        bool answer;
        std::optional<std::string> title;
        std::optional<platform::Icon> icon;
    };
    std::deque<Expected> m_questions;
    std::deque<std::string> m_folders;
    std::deque<std::string> m_files;
    std::vector<Shown> m_shown;
    std::vector<std::string> m_browseTitles;
    std::optional<int> m_exitCode;
    bool m_simulatorRunning = false;
    bool m_closing = false;
    int m_pauses = 0;
    int m_pausedMs = 0;
    int m_busyDepth = 0;
};

} // namespace testsupport
