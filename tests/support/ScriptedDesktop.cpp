/*
 * Stands in for the desktop in tests. Questions, folder choices and file choices are answered from
 * queues that the test fills in advance, taken in order. Every message and question shown is
 * recorded. An unexpected prompt adds a failure and returns false or an empty text. The destructor
 * fails the test for each queued answer left unused and for a wait cursor still up.
 */
#include "ScriptedDesktop.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {
class ScriptedBusy final : public platform::Desktop::BusyScope
{
public:
    // Busy scopes nest. Each one adds one to the shared depth for as long as it lives, so the
    // depth is zero again only when all of them have ended.
    explicit ScriptedBusy(int& depth) : m_depth(depth) { ++m_depth; }
    ~ScriptedBusy() override { --m_depth; }
    ScriptedBusy(const ScriptedBusy&) = delete;
    ScriptedBusy& operator=(const ScriptedBusy&) = delete;

private:
    int& m_depth;
};
} // namespace

ScriptedDesktop::~ScriptedDesktop()
{
    for (const Expected& e : m_questions)
        ADD_FAILURE() << "expected question never asked: \"" << e.fragment << "\"";
    for (const std::string& f : m_folders)
        ADD_FAILURE() << "queued folder never asked for: \"" << f << "\"";
    for (const std::string& f : m_files)
        ADD_FAILURE() << "queued file never asked for: \"" << f << "\"";
    if (m_busyDepth != 0)
        ADD_FAILURE() << "the wait cursor is still up";
}

void ScriptedDesktop::expectQuestion(std::string textFragment, bool answer, std::optional<std::string> title,
                                     std::optional<platform::Icon> icon)
{
    m_questions.push_back({std::move(textFragment), answer, std::move(title), icon});
}

void ScriptedDesktop::queueFolder(std::string folder)
{
    m_folders.push_back(std::move(folder));
}

void ScriptedDesktop::queueOpenFile(std::string file)
{
    m_files.push_back(std::move(file));
}

std::vector<ScriptedDesktop::Shown> ScriptedDesktop::messages() const
{
    std::vector<Shown> result;
    for (const Shown& s : m_shown)
        if (!s.question)
            result.push_back(s);
    return result;
}

void ScriptedDesktop::message(const std::string& text, const std::string& title, platform::Icon icon)
{
    m_shown.push_back({text, title, icon, false});
}

bool ScriptedDesktop::askYesNo(const std::string& text, const std::string& title, platform::Icon icon)
{
    m_shown.push_back({text, title, icon, true});
    if (m_questions.empty()) {
        ADD_FAILURE() << "unexpected question: \"" << text << "\"";
        return false;
    }
    // Questions are answered in the order they were queued. The asked text must contain the
    // expected fragment, and the title and icon are checked only when the expectation gives them.
    const Expected e = m_questions.front();
    m_questions.pop_front();
    EXPECT_NE(text.find(e.fragment), std::string::npos)
        << "question \"" << text << "\" does not contain \"" << e.fragment << "\"";
    if (e.title) {
        EXPECT_EQ(title, *e.title) << "title of question \"" << text << "\"";
    }
    if (e.icon) {
        EXPECT_EQ(static_cast<int>(icon), static_cast<int>(*e.icon)) << "icon of question \"" << text << "\"";
    }
    return e.answer;
}

bool ScriptedDesktop::pause(int ms)
{
    ++m_pauses;
    m_pausedMs += ms;
    // Records the pause without waiting and returns the closing flag.
    return m_closing;
}

std::unique_ptr<platform::Desktop::BusyScope> ScriptedDesktop::busy()
{
    return std::make_unique<ScriptedBusy>(m_busyDepth);
}

std::string ScriptedDesktop::browseFolder(const std::string& title)
{
    m_browseTitles.push_back(title);
    if (m_folders.empty()) {
        ADD_FAILURE() << "unexpected folder browser \"" << title << "\"";
        return {};
    }
    std::string f = m_folders.front();
    m_folders.pop_front();
    return f;
}

std::string ScriptedDesktop::chooseOpenFile(const std::string& title, const std::string& /*folder*/,
                                            const std::string& /*filter*/)
{
    m_browseTitles.push_back(title);
    if (m_files.empty()) {
        ADD_FAILURE() << "unexpected file chooser \"" << title << "\"";
        return {};
    }
    std::string f = m_files.front();
    m_files.pop_front();
    return f;
}

void ScriptedDesktop::exitProgram(int code)
{
    // Only the first exit code is kept; later calls leave it unchanged.
    if (!m_exitCode)
        m_exitCode = code;
}

} // namespace testsupport
