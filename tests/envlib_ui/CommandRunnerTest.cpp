#include "envlib/ui/CommandRunner.h"
#include "platform/FileSystem.h"
#include "support/ScriptedUi.h"
#include "support/TempDirTest.h"

#include <QAction>
#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A window with the runner of its commands, whose start-up writes down that it ran.
class CommandRunnerTest : public testsupport::TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        writeFile("App/settings.txt", "before");
        runner = std::make_unique<envlib::CommandRunner>(
            ui, window, win("App"), [this] { ran.push_back("start-up"); }, "Start-up");
    }
    void TearDown() override
    {
        runner.reset();
        TempDirTest::TearDown();
    }

    // A command that changes a file of the installation.
    void change(const std::string& bytes)
    {
        ASSERT_TRUE(platform::replaceFile(win("App/settings.txt"), bytes));
    }

    testsupport::ScriptedUi ui;
    QWidget window;
    std::unique_ptr<envlib::CommandRunner> runner;
    std::vector<std::string> ran;
};

TEST_F(CommandRunnerTest, ACommandAskedForWhileOneRunsIsDroppedAndAStartUpFollowsItOnce)
{
    runner->run([this] {
        ran.push_back("first");
        EXPECT_TRUE(runner->busy());
        // What a pause of the command serves: a click on another command, two start messages.
        runner->run([this] { ran.push_back("second"); });
        runner->runStartup();
        runner->runStartup();
        QCoreApplication::sendPostedEvents();
    });
    EXPECT_FALSE(runner->busy());
    EXPECT_EQ(ran, std::vector<std::string>{"first"}) << "nothing ran inside the command";

    // The start-up is a posted message: it runs once the events are served, not at once.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "start-up"}));
}

TEST_F(CommandRunnerTest, TheFirstShowPostsTheStartMessageOnlyOnceAndAnEndingProgramStartsNothing)
{
    runner->postStartMessageOnce();
    runner->postStartMessageOnce();
    EXPECT_TRUE(ran.empty()) << "the start-up runs once the window is up, not from its show";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ran, std::vector<std::string>{"start-up"});

    // A start-up asked for by a command that ended the program does not follow it.
    runner->run([this] {
        runner->runStartup();
        ui.exitProgram(0);
    });
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ran, std::vector<std::string>{"start-up"});
}

TEST_F(CommandRunnerTest, NamedCommandsAreRecordedAndTheUndoCommandNamesTheNewest)
{
    QAction undo(QStringLiteral("&Undo"));
    runner->setUndoAction(&undo);
    EXPECT_EQ(undo.text(), QStringLiteral("&Undo"));
    EXPECT_FALSE(undo.isEnabled()) << "nothing to undo yet";

    // An ampersand of the name is shown, not taken for a mnemonic.
    runner->run([this] { change("salted"); }, "Salt & Pepper");
    EXPECT_EQ(undo.text(), QStringLiteral("&Undo Salt && Pepper"));
    EXPECT_TRUE(undo.isEnabled());

    // A command without a name is not recorded: Undo still names the one before.
    runner->run([this] { change("unnamed"); });
    EXPECT_EQ(undo.text(), QStringLiteral("&Undo Salt && Pepper"));

    // The start-up is recorded under its own name.
    runner = std::make_unique<envlib::CommandRunner>(
        ui, window, win("App"), [this] { change("validated"); }, "Start-up");
    runner->setUndoAction(&undo);
    runner->runStartup();
    EXPECT_EQ(undo.text(), QStringLiteral("&Undo Start-up"));
}

// Undo takes the newest entry back, then runs the window's follow-up; with nothing taken back
// there is no follow-up.
TEST_F(CommandRunnerTest, UndoRunsTheWindowsFollowUpOnlyWhenAnEntryWasTakenBack)
{
    int followUps = 0;
    runner->undo([&followUps] { ++followUps; });
    EXPECT_EQ(followUps, 0);

    runner->run([this] { change("salted"); }, "Salt");
    runner->undo([&followUps] { ++followUps; });
    EXPECT_EQ(followUps, 1);
    EXPECT_EQ(readFile("App/settings.txt"), "before");
}

} // namespace
