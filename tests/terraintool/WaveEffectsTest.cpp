/*
 * Checks how wave-effect choices map to TERRAIN.CFG Effect values, and how each wave kind's state
 * is read from that file and written back to it. The fixture writes a TERRAIN.CFG and loads the
 * entry GUID table from it. Only then does it read the per-kind states, since ReadWaveEffects
 * matches sections through that table. Tests change a state's current choice, call
 * WriteWaveEffects and compare the file byte for byte; one test follows with DropEmptyTerrainKeys.
 * The last test runs the ChangeWaveEffects command on a CCDoc, with a lambda that is called where
 * the dialog opens and checks the document at that moment.
 */
#include "terraintool/WaveEffects.h"

#include "support/ScriptedDesktop.h"
#include "support/TempDirTest.h"
#include "terraintool/CCDoc.h"
#include "terraintool/Maintenance.h"
#include "terraintool/ViewCommands.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace terraintool;

class WaveEffectsTest : public testsupport::TempDirTest
{
protected:
    // The folder passed to the code under test; writeFile and readFile reach the same TERRAIN.CFG
    // through the relative path "FSX/TERRAIN.CFG".
    std::string folder() const { return win("FSX"); }

    // Each call rewrites the file and reloads the fixture's guids before reading, so the states
    // always come from the bytes just given. A failed GUID load is reported, but reading still
    // goes ahead.
    WaveStates load(const std::string& bytes)
    {
        writeFile("FSX/TERRAIN.CFG", bytes);
        EXPECT_TRUE(LoadEntryGuids(folder(), guids, desktop));
        return ReadWaveEffects(folder(), guids);
    }

    EntryGuidTable guids;
    testsupport::ScriptedDesktop desktop;
};

TEST(WaveEffectsTableTest, ValuesAndChoicesMapBothWays)
{
    EXPECT_EQ(WaveEffectValue(WaveChoice::Large), "wavecontroller");
    EXPECT_EQ(WaveEffectValue(WaveChoice::Small), "lakewavecontroller");
    EXPECT_EQ(WaveEffectValue(WaveChoice::None), "");
    EXPECT_EQ(WaveChoiceOf("wavecontroller"), WaveChoice::Large);
    EXPECT_EQ(WaveChoiceOf("lakewavecontroller"), WaveChoice::Small);
    // Matching is exact: the capitalised name and any other text give None, the same choice as the
    // empty value.
    EXPECT_EQ(WaveChoiceOf("WAVECONTROLLER"), WaveChoice::None);
    EXPECT_EQ(WaveChoiceOf("undefined"), WaveChoice::None);

    EXPECT_EQ(WaveKinds()[6].label, "Lakes - Small Size");
    EXPECT_EQ(WaveKinds()[6].guid, "{9A332733-7EBA-4BD4-A08C-42068CA1D42C}");
    EXPECT_EQ(WaveKinds()[10].buttons, (std::array<int, 3>{1236, 1237, 1238}));
}

TEST_F(WaveEffectsTest, OpenFindsEachKindsLastSectionAndItsEffect)
{
    const WaveStates states =
        load("[Texture.400]\r\nGuid={c216cc56-1ef8-4214-90e1-82019e64b0a7}\r\nEffect=lakewavecontroller\r\n"
             "[Texture.401]\r\nGuid={C216CC56-1EF8-4214-90E1-82019E64B0A7}\r\nEffect=wavecontroller\r\n"
             "[Texture.402]\r\nGuid={9A332733-7EBA-4BD4-A08C-42068CA1D42C}\r\nEffect=LAKEWAVECONTROLLER\r\n"
             "[Texture.403]\r\nGuid={550F9FE6-3D22-4B7A-96A5-50590F9768EF}\r\n"
             "[Texture.381]\r\nGuid={56BD6658-AB42-4079-876E-7E61280407CA}\r\nEffect=wavecontroller\r\n");
    // Sections 400 and 401 both carry kind 0's GUID, 400 in lower case. So the GUID match ignores
    // case, and the later section 401 decides the state.
    EXPECT_EQ(states[0].section, 401) << "a later section wins";
    EXPECT_EQ(states[0].current, WaveChoice::Large);
    // read keeps the choice found on disk; writing compares current against it to decide whether a
    // kind changed.
    EXPECT_EQ(states[0].read, WaveChoice::Large);
    EXPECT_EQ(states[6].current, WaveChoice::None) << "capitals are not a controller";
    EXPECT_EQ(states[10].current, WaveChoice::None);
    // Section 403 has a GUID but no Effect key, so the kind is found with the choice None.
    EXPECT_EQ(states[10].section, 403);
    EXPECT_EQ(states[1].section, -1) << "section 381 is below the table";
    // A kind with no matching section keeps section -1 and the choice Unknown.
    EXPECT_EQ(states[1].current, WaveChoice::Unknown);
}

TEST_F(WaveEffectsTest, OkWritesOnlyChangedKindsAndCleanUpDropsTheEmptyEffect)
{
    const std::string original =
        "[Texture.400]\r\nGuid={9A332733-7EBA-4BD4-A08C-42068CA1D42C}\r\nEffect=lakewavecontroller\r\n"
        "[Texture.401]\r\nGuid={09567D63-2578-4A7E-B198-E590A60DEC5A}\r\nEffect=lakewavecontroller\r\n"
        "[Texture.402]\r\nGuid={550F9FE6-3D22-4B7A-96A5-50590F9768EF}\r\nEffect=WAVECONTROLLER\r\n";
    WaveStates states = load(original);

    // Unchanged: nothing is written, not even the value in capitals.
    ASSERT_TRUE(WriteWaveEffects(folder(), states, desktop));
    EXPECT_EQ(readFile("FSX/TERRAIN.CFG"), original);

    // Kind 6 sits in section 400 and kind 4 in 401. Kind 10's capitalised value in 402 stays as it
    // is because its choice is left unchanged.
    states[6].current = WaveChoice::None;  // small lakes: small waves -> none
    states[4].current = WaveChoice::Large; // large lakes: small -> large
    states[1].current = WaveChoice::Large; // not found: never written
    ASSERT_TRUE(WriteWaveEffects(folder(), states, desktop));
    EXPECT_EQ(readFile("FSX/TERRAIN.CFG"),
              "[Texture.400]\r\nGuid={9A332733-7EBA-4BD4-A08C-42068CA1D42C}\r\nEffect=\r\n"
              "[Texture.401]\r\nGuid={09567D63-2578-4A7E-B198-E590A60DEC5A}\r\nEffect=wavecontroller\r\n"
              "[Texture.402]\r\nGuid={550F9FE6-3D22-4B7A-96A5-50590F9768EF}\r\nEffect=WAVECONTROLLER\r\n");

    // The None choice was written as an empty Effect= line; dropping empty keys removes just that
    // line.
    ASSERT_TRUE(DropEmptyTerrainKeys(folder()));
    EXPECT_EQ(readFile("FSX/TERRAIN.CFG"),
              "[Texture.400]\r\nGuid={9A332733-7EBA-4BD4-A08C-42068CA1D42C}\r\n"
              "[Texture.401]\r\nGuid={09567D63-2578-4A7E-B198-E590A60DEC5A}\r\nEffect=wavecontroller\r\n"
              "[Texture.402]\r\nGuid={550F9FE6-3D22-4B7A-96A5-50590F9768EF}\r\nEffect=WAVECONTROLLER\r\n");
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(WaveEffectsTest, AStaleTableDoesNotMakeATerrainCfg)
{
    WaveStates states = load("[Texture.400]\r\nGuid={9A332733-7EBA-4BD4-A08C-42068CA1D42C}\r\n");
    // The file is deleted between reading and writing, so the changed kind has nowhere to go: the
    // write still reports success and creates no file.
    std::filesystem::remove(host("FSX/TERRAIN.CFG"));
    states[6].current = WaveChoice::Large;
    EXPECT_TRUE(WriteWaveEffects(folder(), states, desktop));
    EXPECT_FALSE(exists("FSX/TERRAIN.CFG"));
}

TEST_F(WaveEffectsTest, TheCommandReadsTheGuidsAfreshAndOpensTheDialogWithoutTheWaitCursor)
{
    writeFile("FSX/TERRAIN.CFG", "[Texture.382]\r\nGuid={1a2b}\r\n");
    CCDoc doc(win("Quenvale"));
    doc.paths.terrainCfgFolder = folder();
    // By the time the dialog opens, this stale GUID must be replaced by the one read from disk,
    // upper-cased from {1a2b}.
    doc.guids.set(382, "{FROM AN EARLIER COMMAND}");

    int dialogs = 0;
    ChangeWaveEffects(doc, desktop, [&] {
        ++dialogs;
        EXPECT_EQ(doc.guids.guidOf(382), "{1A2B}");
        // A busy depth of 0 inside the callback means no wait cursor is active while the dialog
        // runs.
        EXPECT_EQ(desktop.busyDepth(), 0);
    });
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(desktop.shown().empty());
}

} // namespace
