#include "support/ScriptedUi.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <exception>

namespace testsupport {

class ScriptedUi::Busy final : public BusyScope
{
public:
    explicit Busy(int& depth) : m_depth(depth) { ++m_depth; }
    ~Busy() override { --m_depth; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    int& m_depth;
};

ScriptedUi::ScriptedUi() = default;

ScriptedUi::~ScriptedUi()
{
    for (const Expected& e : m_questions)
        ADD_FAILURE() << "expected question never asked: \"" << e.fragment << "\"";
    for (const std::string& f : m_folders)
        ADD_FAILURE() << "queued folder never asked for: \"" << f << "\"";
    for (const std::string& f : m_files)
        ADD_FAILURE() << "queued file never asked for: \"" << f << "\"";
    EXPECT_EQ(m_busyDepth, 0) << "the wait cursor is still up";
    EXPECT_EQ(m_openDialogs, 0) << "a dialog is still open";
}

void ScriptedUi::expectQuestion(std::string textFragment, bool answer, std::optional<std::string> title,
                                std::optional<platform::Icon> icon)
{
    m_questions.push_back({std::move(textFragment), answer, std::move(title), icon});
}

void ScriptedUi::queueFolder(std::string folder)
{
    m_folders.push_back(std::move(folder));
}

void ScriptedUi::queueOpenFile(std::string file)
{
    m_files.push_back(std::move(file));
}

std::vector<ScriptedUi::Shown> ScriptedUi::messages() const
{
    std::vector<Shown> out;
    for (const Shown& s : m_shown) {
        if (!s.question)
            out.push_back(s);
    }
    return out;
}

void ScriptedUi::message(const std::string& text, const std::string& title, platform::Icon icon)
{
    m_shown.push_back({text, title, icon, false});
}

bool ScriptedUi::askYesNo(const std::string& text, const std::string& title, platform::Icon icon)
{
    m_shown.push_back({text, title, icon, true});
    if (m_questions.empty()) {
        ADD_FAILURE() << "unexpected question: \"" << text << "\" (title \"" << title << "\")";
        return false;
    }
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

bool ScriptedUi::pause(int /*ms*/)
{
    ++m_pauses;
    // Serve what is pending, but do not wait: tests need no real time to pass.
    QCoreApplication::processEvents();
    return m_closing;
}

std::unique_ptr<platform::Desktop::BusyScope> ScriptedUi::busy()
{
    return std::make_unique<Busy>(m_busyDepth);
}

std::string ScriptedUi::browseFolder(const std::string& title)
{
    m_browseTitles.push_back(title);
    if (m_folders.empty()) {
        ADD_FAILURE() << "unexpected folder browser \"" << title << "\"";
        return {};
    }
    std::string folder = m_folders.front();
    m_folders.pop_front();
    return folder;
}

std::string ScriptedUi::chooseOpenFile(const std::string& title, const std::string& /*folder*/,
                                       const std::string& /*filter*/)
{
    m_browseTitles.push_back(title);
    if (m_files.empty()) {
        ADD_FAILURE() << "unexpected file chooser \"" << title << "\"";
        return {};
    }
    std::string file = m_files.front();
    m_files.pop_front();
    return file;
}

void ScriptedUi::exitProgram(int code)
{
    if (!m_exitCode)
        m_exitCode = code;
}

int ScriptedUi::runModal(envlib::ModalDialog& dialog)
{
    const std::string name = dialog.metaObject()->className();
    m_dialogsRun.push_back(name);
    dialog.initDialog();
    const auto driver = m_drivers.find(std::type_index(typeid(dialog)));
    if (driver == m_drivers.end()) {
        ADD_FAILURE() << "unexpected dialog " << name;
        return 2;
    }
    ++m_openDialogs;
    QTimer::singleShot(0, &dialog, [&dialog, run = driver->second, name] {
        try {
            run(dialog);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "driver of " << name << ": " << e.what();
        }
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the driver left " << name << " open";
            dialog.done(2);
        }
    });
    const int result = dialog.exec();
    --m_openDialogs;
    return result;
}

} // namespace testsupport
