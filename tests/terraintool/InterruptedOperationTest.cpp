// Each operation that changes several files, or one file several times, is stopped at every
// file-system step in turn, as a kill would stop it, and then started again from a fresh process.
// What the kill leaves must be each file as before or as after, and the restart must end at the
// bytes of a run that was never stopped.

#include "SceneryFixture.h"

#include "envlib/TerrainTable.h"
#include "envlib/Validation.h"
#include "support/KillHarness.h"
#include "support/ValidationFixture.h"
#include "terraintool/Maintenance.h"
#include "terraintool/WaveEffects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace terraintool;
using testsupport::KillHarness;
using testsupport::Tree;

namespace {

// The paths whose bytes differ between two trees, one a line.
std::string differences(const Tree& got, const Tree& want)
{
    std::string lines;
    for (const auto& [path, bytes] : got)
        if (!want.contains(path) || want.at(path) != bytes)
            lines += path + (want.contains(path) ? " differs\n" : " should not be there\n");
    for (const auto& [path, bytes] : want)
        if (!got.contains(path))
            lines += path + " is missing\n";
    return lines;
}

// Killed before any of its steps, the operation leaves every file as before or as after, and run
// again it ends where an uninterrupted run ends, which is how it leaves the files.
void expectAllOrNothing(const std::filesystem::path& root, const std::function<void()>& operation)
{
    const KillHarness harness(root);
    ASSERT_EQ(harness.run(operation, 0), KillHarness::Outcome::Completed);
    const Tree after = testsupport::snapshotTree(root);
    harness.reset();
    const Tree before = testsupport::snapshotTree(root);
    ASSERT_NE(differences(before, after), "") << "the operation changes nothing";

    const int killed = harness.killBeforeEachStep(operation, [&](int step, KillHarness::Outcome outcome) {
        if (outcome == KillHarness::Outcome::Completed)
            return;
        ASSERT_EQ(outcome, KillHarness::Outcome::Killed) << "step " << step;
        EXPECT_EQ(testsupport::killedStateFaults(before, after, testsupport::snapshotTree(root)), "")
            << "killed before step " << step;
        ASSERT_EQ(harness.run(operation, 0), KillHarness::Outcome::Completed)
            << "restart after step " << step;
        EXPECT_EQ(differences(testsupport::snapshotTree(root), after), "") << "restarted after step " << step;
    });
    EXPECT_GT(killed, 0);
    ::testing::Test::RecordProperty("steps", killed);
    // Left as an uninterrupted run leaves the files.
    EXPECT_EQ(harness.run(operation, 0), KillHarness::Outcome::Completed);
}

envlib::TerrainEntry terrainEntry(std::string name, std::string guid, std::string reference)
{
    envlib::TerrainEntry e;
    e.Name = std::move(name);
    e.Guid = std::move(guid);
    e.TextType = "LANDCLASS";
    e.ReferenceName = std::move(reference);
    e.FlattenMode = "1";
    return e;
}

class InterruptedOperationTest : public MaintenanceFixture
{
protected:
    // Three cells of roads, all active.
    void roadFiles()
    {
        layOut({{"QV Water", "Scenery\\QvEUWater", true}, {"QV Roads", "Scenery\\QvEURoads", true}},
               {"12", "34", "56"});
        for (const char* cell : {"12", "34", "56"})
            for (const char* part : {"a", "b"})
                touch(featureDir("RdEU") + "/RD" + cell + part + ".BGL");
    }
};

TEST_F(InterruptedOperationTest, FeatureSweep)
{
    roadFiles();
    auto sweep = [&] { SetFeatureFilesState(m_simRoot, "RdEU", "RD", m_entries.Cells(), false); };
    // Killed anywhere, the sweep is still undone to the files before it.
    EXPECT_EQ(KillHarness(root()).undoAfterKillFaults(root() / "History", "sweep", sweep), "");
    expectAllOrNothing(root(), sweep);
}

TEST_F(InterruptedOperationTest, QuickEnableDisable)
{
    layOut({{"QV Water", "Scenery\\QvEUWater", true},
            {"QV Roads", "Scenery\\QvEURoads", true},
            {"QV Landclass - Urban", "Scenery\\QvUrban", true}},
           {"12"});
    for (const char* f : {"Scenery/QvUrban/SCENERY/LcUrbanE.BGL", "Scenery/QvUrban/SCENERY/LcUrbanU.BGL",
                          "Scenery/World/SCENERY/WorldEU.BGL", "Scenery/World/SCENERY/WorldE.BGL"})
        touch(f);
    expectAllOrNothing(root(), [&] {
        m_desktop.expectQuestion("is currently ENABLED", true);
        EXPECT_TRUE(QuickEnableDisable(context()));
    });
}

TEST_F(InterruptedOperationTest, Restore)
{
    roadFiles();
    for (const char* cell : {"12", "34", "56"})
        touch(featureDir("WbEU") + "/WB" + std::string(cell) + ".BGL");
    envlib::FeatureRecord roads, water;
    roads.Folder = "Rdxxx", roads.Prefix = "RD", roads.Active = "Yes";
    water.Folder = "Wbxxx", water.Prefix = "WB", water.Active = "No";
    m_features.Add(roads);
    m_features.Add(water);
    m_terrain.Add(terrainEntry("QV_A", "{A}", "LC_Urban"));
    m_terrain.Add(terrainEntry("QV_B", "{B}", "LC_Grass"));
    writeFile("FSX/TERRAIN.CFG",
              "[General]\r\nDefaultTextureCount=402\r\n\r\n"
              "[Texture.400]\r\nName=QV_A\r\nGuid={A}\r\nTextures=old\r\nFlattenMode=0\r\n\r\n"
              "[Texture.401]\r\nName=QV_B\r\nGuid={B}\r\nTextures=old\r\n");
    auto restore = [&] {
        m_desktop.expectQuestion(
            "This process will completely restore the Quenvale environment to it's original\n"
            "default settings.  Any custom user modifications will be lost.\n\n"
            "Are you sure you want to continue ?",
            true);
        EntryGuidTable guids;
        EXPECT_TRUE(RestoreInitialSettings(maintenance(), guids, {}));
    };
    EXPECT_EQ(KillHarness(root()).undoAfterKillFaults(root() / "History", "Restore", restore), "");
    expectAllOrNothing(root(), restore);
}

TEST_F(InterruptedOperationTest, Reset)
{
    // Product entries count from section 381 on.
    std::string cfg = "[General]\r\nDefaultTextureCount=383\r\n";
    for (int i = 0; i < 381; ++i)
        cfg += "\r\n[Texture." + std::to_string(i) + "]\r\nName=Default_" + std::to_string(i) + "\r\n";
    cfg += "\r\n[Texture.381]\r\nName=QV_ROAD\r\nguid={R}\r\nTextures=LC_Changed\r\n";
    cfg += "\r\n[Texture.382]\r\nName=Sim_Extra\r\nTextures=x.bmp\r\n";
    writeFile("FSX/TERRAIN.CFG", cfg);
    m_terrain.Add(terrainEntry("QV_ROAD", "{R}", "LC_Road"));
    expectAllOrNothing(root(), [&] {
        m_desktop.expectQuestion("This operation will clear all Quenvale X entries from the TERRAIN.CFG file "
                                 "and then rebuild them "
                                 "using default values.\n\nWould you like to continue ?",
                                 true);
        TextureNameTable names;
        envlib::TerrainTable table;
        EXPECT_TRUE(ResetTerrainEntries(maintenance(), names, table));
    });
}

TEST_F(InterruptedOperationTest, WaveEffectsOk)
{
    // Small lakes lose their waves, large lakes get them; a valueless VectorAutogen line elsewhere
    // goes with the emptied Effect line.
    writeFile("FSX/TERRAIN.CFG",
              "[General]\r\nDefaultTextureCount=402\r\n\r\n"
              "[Texture.400]\r\nGuid={9A332733-7EBA-4BD4-A08C-42068CA1D42C}\r\nEffect=lakewavecontroller\r\n"
              "\r\n[Texture.401]\r\nGuid={09567D63-2578-4A7E-B198-E590A60DEC5A}\r\nVectorAutogen= \r\n");
    expectAllOrNothing(root(), [&] {
        EntryGuidTable guids;
        ASSERT_TRUE(LoadEntryGuids(m_terrainFolder, guids, m_desktop));
        WaveStates states = ReadWaveEffects(m_terrainFolder, guids);
        states[6].current = WaveChoice::None;
        states[4].current = WaveChoice::Large;
        EXPECT_TRUE(ApplyWaveEffects(m_terrainFolder, states, m_desktop));
    });
    EXPECT_EQ(
        readFile("FSX/TERRAIN.CFG"),
        "[General]\r\nDefaultTextureCount=402\r\n\r\n"
        "[Texture.400]\r\nGuid={9A332733-7EBA-4BD4-A08C-42068CA1D42C}\r\n"
        "\r\n[Texture.401]\r\nGuid={09567D63-2578-4A7E-B198-E590A60DEC5A}\r\nEffect=wavecontroller\r\n");
}

class InterruptedValidationTest : public testsupport::TempDirTest
{
};

TEST_F(InterruptedValidationTest, ValidationWithAppends)
{
    testsupport::EnvironmentBuilder env(root());
    testsupport::ScopedEnvironment vars;
    vars.set(env.environment());
    env.area({"Default Terrain", "Scenery\\World", 1})
        .productArea("QV Ostland Roads", "Scenery\\QvRoads", 2)
        .productArea("QV Ostland Water", "Scenery\\QvWater", 0, false)
        .productArea("QV Ostland Polygons", "Scenery\\QvPoly", 0, false)
        .defaultTextures(3)
        .productTexture("QV_Road")
        .productTexture("QV_Rail", false)
        .productTexture("QV_Field", false)
        .feature({{"FeatureName", "Roads"}, {"Folder", "QvRoads"}, {"Prefix", "QVR"}})
        .cell("+45+010")
        .write();
    // The simulator's entry whose priority the validation raises, in the same replace as its appends.
    writeFile("FSX/TERRAIN.CFG",
              readFile("FSX/TERRAIN.CFG") +
                  "\r\n[Texture.264]\r\nName=x\r\nguid={6C0C6528-5CF1-483A-A586-2C905CF2757E}"
                  "\r\nRenderPriority=30000\r\n");
    testsupport::ScriptedDesktop desktop;
    expectAllOrNothing(root(), [&] {
        envlib::SceneryEntryList entries;
        envlib::TerrainList terrainList;
        envlib::FeatureList features;
        envlib::TextureList textures;
        envlib::SceneryLibrary library;
        envlib::TerrainTable terrain;
        const envlib::ValidationOutcome outcome =
            envlib::RunValidation(testsupport::validationInputsOf(env),
                                  {entries, terrainList, features, textures}, library, terrain, desktop);
        EXPECT_TRUE(outcome.valid);
        EXPECT_TRUE(desktop.shown().empty());
    });
}

} // namespace
