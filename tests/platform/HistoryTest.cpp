/*
 * Tests the history as the file calls feed it. Each kind of change, made inside a recording, is
 * undone to the exact earlier bytes and names. An undo is itself a new entry that can be undone, a
 * command that changes nothing leaves no entry, and files changed since an entry are named and can
 * be kept. Only the newest hundred entries are kept. Killing a command or its undo before any step
 * still lets the next start plus one undo reach the state from before.
 */
#include "HistoryFixture.h"

#include "platform/FileCache.h"
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace platform;
using testsupport::Tree;

namespace {

using historytest::HistoryTest;

// A file of the test's folder as the layer names it.
using Path = std::function<std::string(std::string_view)>;
struct Command
{
    const char* name;
    std::function<void(const Path&)> run;
};

TEST_F(HistoryTest, EveryKindOfChangeIsUndoneToTheExactBytesAndNames)
{
    const std::vector<Command> commands = {
        {"replace", [](const Path& t) { EXPECT_TRUE(replaceFile(t("sim/TERRAIN.CFG"), "new\r\n")); }},
        {"create", [](const Path& t) { EXPECT_TRUE(replaceFile(t("sim/SCENERY.QV"), "backup")); }},
        {"append twice",
         [](const Path& t) {
             EXPECT_TRUE(appendText(t("sim/FSX.CFG"), "A=1\n"));
             EXPECT_TRUE(appendText(t("sim/FSX.CFG"), "B=2\n"));
         }},
        {"copy over",
         [](const Path& t) { EXPECT_TRUE(copyFile(t("product/Road/road.bmp"), t("sim/Texture/road.bmp"))); }},
        {"delete", [](const Path& t) { EXPECT_TRUE(deleteFile(t("sim/Scenery/qv_cell2.BGL"))); }},
        {"sweep",
         [](const Path& t) {
             // The sweep runs inside an `Operation`, so its renames go through cached listings,
             // and the first rename also changes letter case.
             const FileCache::Operation operation;
             EXPECT_TRUE(renameFile(t("sim/Scenery/qv_cell1.BGL"), t("sim/Scenery/QV_CELL1.XXX")));
             EXPECT_TRUE(renameFile(t("sim/Scenery/qv_cell2.BGL"), t("sim/Scenery/qv_cell2.XXX")));
         }},
        {"rename across folders and write the new name",
         [](const Path& t) {
             // Both the old and the new name get written. Undo must remove the fresh
             // "sim/FSX.CFG", put the original back under its old name, and drop
             // "product/FSX.OLD".
             EXPECT_TRUE(renameFile(t("sim/FSX.CFG"), t("product/FSX.OLD")));
             EXPECT_TRUE(replaceFile(t("product/FSX.OLD"), "changed"));
             EXPECT_TRUE(replaceFile(t("sim/FSX.CFG"), "fresh"));
         }},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        const Tree before = files();
        const std::string id =
            recorded(command.name, [&] { command.run([this](std::string_view rel) { return win(rel); }); });
        ASSERT_FALSE(id.empty());
        const Tree after = files();
        ASSERT_NE(after, before);
        // Nothing has changed since the recording, so no file is named.
        EXPECT_TRUE(changedSinceEntry(history(), id).empty());
        ASSERT_TRUE(undoHistoryEntry(history(), id, {}));
        EXPECT_EQ(files(), before);

        // The undo is an entry of its own, and undoing it gives the command's result again.
        const std::vector<HistoryEntry> entries = historyEntries(history());
        // Entries come newest first: [0] is the undo and [1] is the command.
        ASSERT_GE(entries.size(), 2U);
        EXPECT_EQ(entries[0].command, std::string("Undo ") + command.name);
        EXPECT_EQ(entries[1].command, command.name);
        EXPECT_TRUE(entries[0].complete);
        ASSERT_TRUE(undoHistoryEntry(history(), entries[0].id, {}));
        EXPECT_EQ(files(), after);
        // Undoing the command again brings back the fixture's files, which later commands rely on.
        // For example, the sweep needs the "qv_cell2.BGL" that the delete removed.
        ASSERT_TRUE(undoHistoryEntry(history(), id, {}));
    }
}

TEST_F(HistoryTest, ACommandThatChangesNothingRecordsNothing)
{
    // A read alone changes nothing, so the recording leaves no id. The failed rename after it runs
    // outside any recording, and the history stays empty.
    EXPECT_EQ(recorded("look only", [&] { EXPECT_TRUE(platform::readFile(win("sim/FSX.CFG"))); }), "");
    EXPECT_FALSE(renameFile(win("sim/missing.BGL"), win("sim/missing.XXX")));
    EXPECT_TRUE(historyEntries(history()).empty());
}

TEST_F(HistoryTest, AFileChangedSinceIsNamedAndKeptWhenTheUserSaysSo)
{
    const std::string id = recorded("settings", [&] {
        EXPECT_TRUE(replaceFile(win("sim/FSX.CFG"), "ours"));
        EXPECT_TRUE(replaceFile(win("sim/TERRAIN.CFG"), "ours too"));
    });
    // The simulator writes its settings in place, keeping the file.
    {
        // Opening for both reading and writing keeps the file and overwrites it from its start.
        // The 15 bytes of "the simulator's" cover all 4 of "ours".
        std::fstream f(host("sim/FSX.CFG"), std::ios::in | std::ios::out | std::ios::binary);
        ASSERT_TRUE(f.is_open());
        f << "the simulator's";
    }
    EXPECT_EQ(changedSinceEntry(history(), id), std::vector<std::string>{host("sim/FSX.CFG").string()});
    // Naming the changed file keeps it as the simulator left it, while "sim/TERRAIN.CFG" is still
    // restored.
    ASSERT_TRUE(undoHistoryEntry(history(), id, {host("sim/FSX.CFG").string()}));
    EXPECT_EQ(readFile("sim/FSX.CFG"), "the simulator's");
    EXPECT_EQ(readFile("sim/TERRAIN.CFG"), "[Texture.1]\r\nName=a\r\n");
}

TEST_F(HistoryTest, KeepsTheNewestHundredEntries)
{
    for (int i = 0; i < 103; ++i)
        recorded("write " + std::to_string(i),
                 [&] { EXPECT_TRUE(replaceFile(win("sim/FSX.CFG"), std::to_string(i))); });
    const std::vector<HistoryEntry> entries = historyEntries(history());
    // Of 103 writes, the three oldest (0 to 2) are dropped, so the newest-first list runs from 102
    // down to 3.
    ASSERT_EQ(entries.size(), 100U);
    EXPECT_EQ(entries.front().command, "write 102");
    EXPECT_EQ(entries.back().command, "write 3");
}

// A kill anywhere in a command or in its undo leaves files and history such that the next start
// and one undo reach exactly the files from before the command.
TEST_F(HistoryTest, AKillAnywhereStillUndoesToTheStateBefore)
{
    const Tree before = files();
    auto command = [this] {
        const HistoryRecording recording(history(), "sweep and write");
        const FileCache::Operation operation;
        EXPECT_TRUE(renameFile(win("sim/Scenery/qv_cell1.BGL"), win("sim/Scenery/qv_cell1.XXX")));
        EXPECT_TRUE(replaceFile(win("sim/TERRAIN.CFG"), "new terrain"));
        EXPECT_TRUE(renameFile(win("sim/Scenery/qv_cell2.BGL"), win("sim/Scenery/qv_cell2.XXX")));
        EXPECT_TRUE(copyFile(win("product/Road/road.bmp"), win("sim/Texture/road.bmp")));
    };
    auto undoNewest = [this] {
        // This runs before the newest entry is chosen, as it would at a new start after a kill.
        finishInterruptedUndo(history());
        const std::vector<HistoryEntry> entries = historyEntries(history());
        ASSERT_FALSE(entries.empty());
        EXPECT_TRUE(undoHistoryEntry(history(), entries.front().id, {}));
    };
    // A kill can leave platform temporaries behind, so they are dropped along with the history
    // before the comparison.
    auto tidy = [](Tree tree) {
        std::erase_if(tree, [](const auto& file) {
            return file.first.rfind("product/History/", 0) == 0 ||
                   testsupport::isPlatformTemporary(file.first);
        });
        return tree;
    };

    using Outcome = testsupport::KillHarness::Outcome;
    const testsupport::KillHarness harness(root());
    harness.killBeforeEachStep(command, [&](int step, Outcome outcome) {
        SCOPED_TRACE("command killed before step " + std::to_string(step));
        // Only a kill or a full run is expected. A completed run has nothing to recover, and after
        // a kill one undo must reach the state from before.
        ASSERT_NE(outcome, Outcome::Failed);
        if (outcome == Outcome::Completed)
            return;
        // Killed before its first change, the command left no entry to undo.
        if (!historyEntries(history()).empty()) {
            ASSERT_EQ(harness.run(undoNewest, 0), Outcome::Completed);
        }
        EXPECT_EQ(tidy(testsupport::snapshotTree(root())), before);
    });
    // The last callback runs the full command, so each undo that gets killed has a complete entry
    // to start from.
    harness.killBeforeEachStep(
        undoNewest,
        [&](int step, Outcome outcome) {
            SCOPED_TRACE("undo killed before step " + std::to_string(step));
            ASSERT_NE(outcome, Outcome::Failed);
            if (outcome == Outcome::Completed)
                return;
            // A second undo, preceded by `finishInterruptedUndo`, must still reach the state from
            // before once an undo has been cut short.
            ASSERT_EQ(harness.run(undoNewest, 0), Outcome::Completed);
            EXPECT_EQ(tidy(testsupport::snapshotTree(root())), before);
        },
        [&] { ASSERT_EQ(harness.run(command, 0), Outcome::Completed); });
}

} // namespace
