/*
 * Exercises the command history. A CommandRecording kept alive across a file write records that
 * write under a name, and UndoEntries later takes commands back, restoring the file's earlier
 * bytes. The tests cover the undo menu text, undoing back to an older entry, asking before
 * overwriting a file changed since, refusing while the simulator runs, and the message shown when
 * a file cannot be written back.
 */
#include "envlib/CommandHistory.h"
#include "platform/FileSystem.h"
#include "support/ScriptedDesktop.h"
#include "support/TempDirTest.h"

#include <gtest/gtest.h>

namespace {

using envlib::CommandRecording;

// An installation's product folder and one simulator file the commands write.
class CommandHistoryTest : public testsupport::TempDirTest
{
protected:
    // Gives the product folder a descriptor and the simulator file known starting bytes, which the
    // undo tests expect to see again.
    void SetUp() override
    {
        TempDirTest::SetUp();
        writeFile("product/PRODUCT.INI", "[Product]\r\n");
        writeFile("sim/FSX.CFG", "original");
    }
    std::string product() const { return win("product"); }
    void command(const std::string& name, const std::string& bytes) const
    {
        // The recording lives only for this call, so the single write below makes up the whole
        // command.
        const CommandRecording recording(product(), name);
        EXPECT_TRUE(platform::replaceFile(win("sim/FSX.CFG"), bytes));
    }

    testsupport::ScriptedDesktop desktop;
};

TEST_F(CommandHistoryTest, UndoTakesBackTheNewestCommandAndNamesTheNextOne)
{
    EXPECT_EQ(envlib::UndoMenuText(product()), "Undo");
    EXPECT_FALSE(envlib::UndoEntries(desktop, product()));
    command("Change Wave Effects", "waves");
    command("Modify Sim Settings / Performance Report", "settings");
    EXPECT_EQ(envlib::UndoMenuText(product()), "Undo Modify Sim Settings / Performance Report");

    EXPECT_TRUE(envlib::UndoEntries(desktop, product()));
    EXPECT_EQ(readFile("sim/FSX.CFG"), "waves");
    // The undo is recorded as a command itself, so the menu now offers to undo the undo.
    EXPECT_EQ(envlib::UndoMenuText(product()), "Undo Undo Modify Sim Settings / Performance Report");
    EXPECT_TRUE(desktop.shown().empty());
}

TEST_F(CommandHistoryTest, BackToAnEntryUndoesEveryLaterOneNewestFirst)
{
    command("first", "1");
    command("second", "2");
    command("third", "3");
    const auto entries = envlib::HistoryEntries(product());
    ASSERT_EQ(entries.size(), 3U);
    // Two commands are undone to leave "1", and each undo is recorded in the history: 3 + 2 = 5
    // entries.
    EXPECT_TRUE(envlib::UndoEntries(desktop, product(), entries[2].id));
    EXPECT_EQ(readFile("sim/FSX.CFG"), "1");
    EXPECT_EQ(envlib::HistoryEntries(product()).size(), 5U);
}

TEST_F(CommandHistoryTest, AFileChangedSinceIsPutBackOnlyWhenTheUserSaysYes)
{
    command("Change Wave Effects", "waves");
    writeFile("sim/FSX.CFG", "the simulator's"); // rewritten since, by another program

    // Answered no: the file keeps what the other program wrote, and UndoEntries still returns
    // true.
    desktop.expectQuestion("These files changed since \"Change Wave Effects\"", false, "Undo",
                           platform::Icon::Question);
    EXPECT_TRUE(envlib::UndoEntries(desktop, product()));
    EXPECT_EQ(readFile("sim/FSX.CFG"), "the simulator's");

    command("Change Road Surface Colors", "roads");
    writeFile("sim/FSX.CFG", "the simulator's again");
    // Answered yes: the file gets the bytes it had before "Change Road Surface Colors", which were
    // the simulator's.
    desktop.expectQuestion(host("sim/FSX.CFG").string(), true);
    EXPECT_TRUE(envlib::UndoEntries(desktop, product()));
    EXPECT_EQ(readFile("sim/FSX.CFG"), "the simulator's");
}

TEST_F(CommandHistoryTest, NothingIsUndoneWhileTheSimulatorRuns)
{
    command("Change Wave Effects", "waves");
    // While the simulator runs, the only effect is one Warning message; the file keeps its bytes.
    desktop.setSimulatorRunning(true);
    EXPECT_FALSE(envlib::UndoEntries(desktop, product()));
    EXPECT_EQ(readFile("sim/FSX.CFG"), "waves");
    ASSERT_EQ(desktop.messages().size(), 1U);
    EXPECT_EQ(desktop.messages()[0].title, "Warning");
}

TEST_F(CommandHistoryTest, AFileThatCannotBePutBackIsSaid)
{
    command("Change Wave Effects", "waves");
    // A read-only file makes the restore fail. UndoEntries still returns true and reports the
    // failure in one message. Permissions are restored before any assertion so the temporary
    // folder can be removed.
    std::filesystem::permissions(host("sim/FSX.CFG"), std::filesystem::perms::owner_read);
    EXPECT_TRUE(envlib::UndoEntries(desktop, product()));
    std::filesystem::permissions(host("sim/FSX.CFG"), std::filesystem::perms::owner_all);
    ASSERT_EQ(desktop.messages().size(), 1U);
    EXPECT_EQ(
        desktop.messages()[0].text,
        "Not every file of \"Change Wave Effects\" could be put back. Is FSX Still Running, or is a file "
        "read-only ?");
    EXPECT_EQ(readFile("sim/FSX.CFG"), "waves");
}

} // namespace
