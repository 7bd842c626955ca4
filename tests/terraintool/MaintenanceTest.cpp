/*
 * Checks the maintenance tasks that work on TERRAIN.CFG and the scenery feature folders: loading
 * entry GUIDs, restoring initial settings, marking and resetting the product's terrain entries,
 * removing duplicate scenery files and dropping empty keys. Each test lays out files through
 * MaintenanceFixture, fills its feature, terrain and texture lists, and scripts the answer to the
 * task's question on m_desktop. It then checks the files left on disk together with the messages,
 * busy depth and pauses m_desktop recorded. Active feature files end in .BGL and inactive ones in
 * .XXX.
 */
#include "SceneryFixture.h"

#include "envlib/TerrainTable.h"
#include "platform/ProfileString.h"
#include "support/ListRecords.h"
#include "terraintool/FeatureTree.h"
#include "terraintool/Maintenance.h"
#include "terraintool/WaveEffects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace terraintool;
using Names = std::vector<std::string>;

namespace {

// Fills only the four fields these tests vary; every other field keeps its default, which restore
// writes out as an empty value.
envlib::TerrainEntry terrainEntry(std::string name, std::string guid, std::string textType,
                                  std::string reference)
{
    envlib::TerrainEntry e;
    e.Name = std::move(name);
    e.Guid = std::move(guid);
    e.TextType = std::move(textType);
    e.ReferenceName = std::move(reference);
    return e;
}

class MaintenanceTest : public MaintenanceFixture
{
protected:
    // Reads one key of section Texture.N back from the file on disk, so expectations check what
    // was written rather than any in-memory table; a missing key or section gives "undefined".
    std::string terrainKey(int section, const char* key) const
    {
        return platform::readProfileString(m_terrainFolder + "\\TERRAIN.CFG",
                                           "Texture." + std::to_string(section), key, "undefined", 998);
    }
};

// Texture.381 also holds abc, yet FindSection reports 400, so that section is not in the table,
// and of 400 and 500 the lower wins. GUIDs compare without regard to case, an unknown one gives
// -1, and section 382, which has no Guid key, reads as UNDEFINED.
TEST_F(MaintenanceTest, EntryGuidsAreFoundWithoutRegardToCaseAtTheLowestSection)
{
    writeFile("FSX/TERRAIN.CFG", "[Texture.381]\r\nGuid=abc\r\n[Texture.400]\r\nGuid=ABC\r\n"
                                 "[Texture.500]\r\nguid=abc\r\n[Texture.1999]\r\nGuid={Last}\r\n");
    EntryGuidTable table;

    ASSERT_TRUE(LoadEntryGuids(m_terrainFolder, table, m_desktop));
    EXPECT_EQ(table.FindSection("abc"), 400);
    EXPECT_EQ(table.FindSection("{last}"), 1999);
    EXPECT_EQ(table.FindSection("{none}"), -1);
    EXPECT_EQ(table.guidOf(382), "UNDEFINED");

    // Without the file the table keeps what it held.
    std::filesystem::remove(host("FSX/TERRAIN.CFG"));
    EXPECT_FALSE(LoadEntryGuids(m_terrainFolder, table, m_desktop));
    EXPECT_EQ(table.FindSection("abc"), 400);
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text,
              "Error Accessing TERRAIN.CFG File.\nThis task cannot be executed.");
    EXPECT_EQ(m_desktop.messages()[0].title, "Warning");
    EXPECT_EQ(m_desktop.messages()[0].icon, platform::Icon::Error);
}

// Only the first set named Asphalt is joined, its season files comma-separated in season order.
// The name must match exactly, so "asphalt" gives an empty value.
TEST_F(MaintenanceTest, DefaultTexturesValueJoinsTheFirstSetOfThatName)
{
    m_textures.Add(testsupport::textureSet("Asphalt", "", "a_"));
    m_textures.Add(testsupport::textureSet("Asphalt", "", "b_"));
    EXPECT_EQ(DefaultTexturesValue(m_textures, "Asphalt"),
              "a_w.bmp,a_hw.bmp,a_sp.bmp,a_su.bmp,a_fa.bmp,a_ni.bmp");
    EXPECT_EQ(DefaultTexturesValue(m_textures, "asphalt"), "");
}

TEST_F(MaintenanceTest, RestoreReturnsFeaturesAndEntriesToTheirInitialState)
{
    layOut({}, {"12", "34", "56"});
    // Each folder starts opposite to what its record asks for: the roads files are inactive
    // although Active is Yes, while the water and streams files are active although water says No
    // and streams says yes in lower case.
    for (const char* cell : {"12", "34", "56"}) {
        touch(featureDir("RdEU") + "/RD" + std::string(cell) + ".XXX");
        touch(featureDir("WbEU") + "/WB" + std::string(cell) + ".BGL");
        touch(featureDir("StEU") + "/ST" + std::string(cell) + ".BGL");
    }
    envlib::FeatureRecord roads, water, streams;
    roads.Folder = "Rdxxx", roads.Prefix = "RD", roads.Active = "Yes";
    water.Folder = "Wbxxx", water.Prefix = "WB", water.Active = "No";
    streams.Folder = "Stxxx", streams.Prefix = "ST", streams.Active = "yes";
    for (const auto& f : {roads, water, streams})
        m_features.Add(f);

    envlib::TerrainEntry landclass = terrainEntry("QV_A", "abc", "LANDCLASS", "LC_Urban");
    landclass.FlattenMode = "1";
    landclass.ExcludeAutogen = "0";
    envlib::TerrainEntry custom = terrainEntry("QV_B", "{G2}", "CUSTOM", "AsphaltSet");
    custom.FlattenMode = "2", custom.FlattenOffsetMeters = "0.5", custom.ExcludeAutogen = "1",
    custom.StripWidthMeters = "12";
    // QV_A is a landclass entry, QV_B a custom one whose set is on disk, QV_C a custom one whose
    // set exists only in the stale view copy, and QV_D has a GUID that no section carries.
    for (const auto& e : {landclass, custom, terrainEntry("QV_C", "{G3}", "CUSTOM", "GoneSet"),
                          terrainEntry("QV_D", "{NOWHERE}", "LANDCLASS", "X")})
        m_terrain.Add(e);
    envlib::TextureList onDisk;
    onDisk.Add(testsupport::textureSet("AsphaltSet", "", ""));
    ASSERT_EQ(onDisk.SaveList(envlib::TextureListPath(m_appFolder)), 0);
    m_textures.Add(testsupport::textureSet("GoneSet", "", "stale_")); // the view's copy is out of date

    writeFile("FSX/TERRAIN.CFG",
              "[General]\r\nDefaultTextureCount=501\r\n\r\n"
              "[Texture.400]\r\nName=QV_A\r\nGuid=ABC\r\nTextures=old\r\nFlattenMode=0\r\n\r\n"
              "[Texture.401]\r\nName=QV_B\r\nguid={g2}\r\nTextures=a,b,c,d,e,f\r\n"
              "StripWidthMeters=9\r\n\r\n"
              "[Texture.402]\r\nName=QV_C\r\nguid={G3}\r\nTextures=keep.bmp\r\n\r\n"
              "[Texture.500]\r\nName=QV_DUP\r\nGuid=abc\r\nTextures=dup\r\n");

    std::pair<int, int> range;
    std::vector<int> positions;
    // Records the range the task announces and every position it reports, in order.
    envlib::Progress progress{[&](int lo, int hi) {
                                  range = {lo, hi};
                              },
                              [&](int p) { positions.push_back(p); }};
    EntryGuidTable guids;
    m_desktop.expectQuestion(
        "This process will completely restore the Quenvale environment to it's original\n"
        "default settings.  Any custom user modifications will be lost.\n\n"
        "Are you sure you want to continue ?",
        true);
    ASSERT_TRUE(RestoreInitialSettings(maintenance(), guids, progress));

    // Roads, whose flag is exactly Yes, become .BGL; water with No and streams with lower-case yes
    // become .XXX, since only the exact Yes counts as active.
    EXPECT_EQ(namesIn(featureDir("RdEU")), (Names{"RD12.BGL", "RD34.BGL", "RD56.BGL"}));
    EXPECT_EQ(namesIn(featureDir("WbEU")), (Names{"WB12.XXX", "WB34.XXX", "WB56.XXX"}));
    EXPECT_EQ(namesIn(featureDir("StEU")), (Names{"ST12.XXX", "ST34.XXX", "ST56.XXX"}));
    // Existing keys are rewritten in place and missing ones are appended in the order Textures,
    // FlattenMode, FlattenOffsetMeters, ExcludeAutogen, StripWidthMeters, with empty text for
    // unset fields. QV_A's Textures becomes its landclass reference, QV_B's joins the AsphaltSet
    // season files, whose prefix is empty, and QV_C keeps keep.bmp because GoneSet is not in the
    // reloaded list. Section 500 is untouched because abc already matched 400, QV_D adds no
    // section, and existing lines such as guid keep their case.
    EXPECT_EQ(readFile("FSX/TERRAIN.CFG"),
              "[General]\r\nDefaultTextureCount=501\r\n\r\n"
              "[Texture.400]\r\nName=QV_A\r\nGuid=ABC\r\nTextures=LC_Urban\r\nFlattenMode=1\r\n"
              "FlattenOffsetMeters=\r\nExcludeAutogen=0\r\nStripWidthMeters=\r\n\r\n"
              "[Texture.401]\r\nName=QV_B\r\nguid={g2}\r\n"
              "Textures=w.bmp,hw.bmp,sp.bmp,su.bmp,fa.bmp,ni.bmp\r\nStripWidthMeters=12\r\n"
              "FlattenMode=2\r\nFlattenOffsetMeters=0.5\r\nExcludeAutogen=1\r\n\r\n"
              "[Texture.402]\r\nName=QV_C\r\nguid={G3}\r\nTextures=keep.bmp\r\nFlattenMode=\r\n"
              "FlattenOffsetMeters=\r\nExcludeAutogen=\r\nStripWidthMeters=\r\n\r\n"
              "[Texture.500]\r\nName=QV_DUP\r\nGuid=abc\r\nTextures=dup\r\n");
    EXPECT_EQ(m_textures.Count(), 1); // reloaded from the file

    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text, "The Quenvale environment has been restored to it's initial "
                                            "settings.\nYou can now run any patches or "
                                            "updates if necessary.");
    EXPECT_EQ(m_desktop.messages()[0].title, "Info");
    EXPECT_EQ(m_desktop.messages()[0].icon, platform::Icon::Exclamation);
    // The range, the positions and the pause count are all pinned, so adding or dropping a step in
    // the restore shows up here.
    EXPECT_EQ(range, std::make_pair(1, 3));
    EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_EQ(m_desktop.pauses(), 5);
}

// With TERRAIN.CFG missing, the feature folders are still switched and the task still returns
// true, with the access error first and the Info message second. The GUIDs left in the table from
// an earlier load do not cause a file to be written, and an empty Progress is accepted.
TEST_F(MaintenanceTest, RestoreWithoutTerrainCfgStillRestoresTheFeaturesAndCreatesNoTable)
{
    layOut({}, {"12"});
    touch(featureDir("RdEU") + "/RD12.XXX");
    envlib::FeatureRecord roads;
    roads.Folder = "Rdxxx", roads.Prefix = "RD", roads.Active = "Yes";
    m_features.Add(roads);
    m_terrain.Add(terrainEntry("QV_A", "abc", "LANDCLASS", "LC"));
    EntryGuidTable guids;
    guids.set(400, "ABC"); // from an earlier load

    m_desktop.expectQuestion("Are you sure you want to continue ?", true);
    ASSERT_TRUE(RestoreInitialSettings(maintenance(), guids, {}));

    EXPECT_EQ(namesIn(featureDir("RdEU")), Names{"RD12.BGL"});
    EXPECT_FALSE(exists("FSX/TERRAIN.CFG"));
    ASSERT_EQ(m_desktop.messages().size(), 2u);
    EXPECT_EQ(m_desktop.messages()[0].text,
              "Error Accessing TERRAIN.CFG File.\nThis task cannot be executed.");
    EXPECT_EQ(m_desktop.messages()[1].title, "Info");
}

// All write permission bits are removed so writing the file fails. Restore then returns false,
// leaves the file byte for byte as it was, and shows one message starting with the open error and
// nothing about success. The busy depth still ends at 0.
TEST_F(MaintenanceTest, RestoreThatCannotWriteTheTableSaysSoOnceAndNeverThatItRestored)
{
    layOut({}, {"12"});
    m_terrain.Add(terrainEntry("QV_A", "abc", "LANDCLASS", "LC_Urban"));
    m_terrain.Add(terrainEntry("QV_B", "{g2}", "LANDCLASS", "LC_Grass"));
    const std::string table = "[General]\r\nDefaultTextureCount=402\r\n[Texture.400]\r\nGuid=abc\r\n"
                              "Textures=old\r\n[Texture.401]\r\nGuid={G2}\r\nTextures=old\r\n";
    writeFile("FSX/TERRAIN.CFG", table);
    std::filesystem::permissions(host("FSX/TERRAIN.CFG"),
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    EntryGuidTable guids;

    m_desktop.expectQuestion("Are you sure you want to continue ?", true);
    EXPECT_FALSE(RestoreInitialSettings(maintenance(), guids, {}));

    EXPECT_EQ(readFile("FSX/TERRAIN.CFG"), table);
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text.rfind("Error opening TERRAIN.CFG file.", 0), 0u);
    EXPECT_EQ(m_desktop.busyDepth(), 0);
}

// Answering no returns false with the folders untouched and no message shown.
TEST_F(MaintenanceTest, RestoreDeclinedChangesNothing)
{
    layOut({}, {"12"});
    touch(featureDir("RdEU") + "/RD12.XXX");
    envlib::FeatureRecord roads;
    roads.Folder = "Rdxxx", roads.Prefix = "RD", roads.Active = "Yes";
    m_features.Add(roads);
    EntryGuidTable guids;

    m_desktop.expectQuestion("completely restore", false);
    EXPECT_FALSE(RestoreInitialSettings(maintenance(), guids, {}));
    EXPECT_EQ(namesIn(featureDir("RdEU")), Names{"RD12.XXX"});
    EXPECT_TRUE(m_desktop.messages().empty());
}

// Every section below DefaultTextureCount gets a slot holding its name, but only sections from 381
// up are marked, and names match the terrain list without regard to case. With a count of 400,
// sections 381 and 390 match QV_Road, giving 2. Section 100 also matches but lies below 381, 395
// has another name, and 450 is past the count, so it has no slot.
TEST_F(MaintenanceTest, MarkProductEntriesMarksOnlyProductNamesFromSection381On)
{
    m_terrain.Add(terrainEntry("QV_Road", "", "CUSTOM", ""));
    writeFile("FSX/TERRAIN.CFG", "[General]\r\nDefaultTextureCount=400\r\n"
                                 "[Texture.100]\r\nName=QV_ROAD\r\n"
                                 "[Texture.381]\r\nName=qv_road\r\n"
                                 "[Texture.390]\r\nName=QV_Road\r\n"
                                 "[Texture.395]\r\nName=Default_395\r\n"
                                 "[Texture.450]\r\nName=QV_Road\r\n");
    TextureNameTable table;

    EXPECT_EQ(MarkProductEntries(m_terrainFolder, m_terrain, table), 2);

    EXPECT_FALSE(table.isMarked(100));
    ASSERT_NE(table.slot(100), nullptr);
    EXPECT_EQ(table.slot(100)->name, "QV_ROAD");
    EXPECT_TRUE(table.isMarked(381));
    EXPECT_TRUE(table.isMarked(390));
    EXPECT_FALSE(table.isMarked(395));
    EXPECT_EQ(table.slot(450), nullptr); // beyond DefaultTextureCount

    // Without the count nothing is read, and the table keeps its contents.
    writeFile("FSX/TERRAIN.CFG", "[Texture.390]\r\nName=Other\r\n");
    EXPECT_EQ(MarkProductEntries(m_terrainFolder, m_terrain, table), 0);
    EXPECT_TRUE(table.isMarked(390));
}

TEST_F(MaintenanceTest, MarkProductEntriesStopsAtTheLastSectionOfAHugeCount)
{
    m_terrain.Add(terrainEntry("QV_Road", "", "CUSTOM", ""));
    writeFile("FSX/TERRAIN.CFG", "[General]\r\nDefaultTextureCount=2000000000\r\n"
                                 "[Texture.12000]\r\nName=QV_ROAD\r\n"
                                 "[Texture.999999999]\r\nName=QV_ROAD\r\n");
    TextureNameTable table;
    // Reading every slot up to the count, or up to the highest section, would outlast the test's
    // time limit: only the sections present are read.
    EXPECT_EQ(MarkProductEntries(m_terrainFolder, m_terrain, table), 2);
    EXPECT_TRUE(table.isMarked(12000));
    EXPECT_TRUE(table.isMarked(999999999));
}

// The table holds default sections 0 to 380, the product's QV_ROAD at 381 with changed values, and
// a later Sim_Extra at 382. Reset removes QV_ROAD, moves Sim_Extra down to 381 so sections stay
// contiguous, and appends QV_ROAD at 382 from the terrain list. The count therefore stays 381 + 1
// + 1 = 383, and LC_Changed appears nowhere.
TEST_F(MaintenanceTest, ResetRemovesTheProductEntriesAndAppendsThemFromTheLists)
{
    std::string cfg = "[General]\r\nDefaultTextureCount=383\r\n";
    for (int i = 0; i < 381; ++i)
        cfg += "\r\n[Texture." + std::to_string(i) + "]\r\nName=Default_" + std::to_string(i) + "\r\n";
    cfg += "\r\n[Texture.381]\r\nName=QV_ROAD\r\nguid={R}\r\nTextures=LC_Changed\r\nFlattenMode=9\r\n";
    cfg += "\r\n[Texture.382]\r\nName=Sim_Extra\r\nTextures=x.bmp\r\n";
    writeFile("FSX/TERRAIN.CFG", cfg);
    envlib::TerrainEntry road = terrainEntry("QV_ROAD", "{R}", "LANDCLASS", "LC_Road");
    road.FlattenMode = "1";
    m_terrain.Add(road);
    envlib::TerrainTable table;
    TextureNameTable names;

    m_desktop.expectQuestion(
        "This operation will clear all Quenvale X entries from the TERRAIN.CFG file and then rebuild them "
        "using default values.\n\nWould you like to continue ?",
        true);
    ASSERT_TRUE(ResetTerrainEntries(maintenance(), names, table));

    const std::string path = m_terrainFolder + "\\TERRAIN.CFG";
    EXPECT_EQ(platform::readProfileString(path, "General", "DefaultTextureCount", "", 99), "383");
    EXPECT_EQ(terrainKey(380, "Name"), "Default_380");
    EXPECT_EQ(terrainKey(381, "Name"), "Sim_Extra");
    EXPECT_EQ(terrainKey(382, "Name"), "QV_ROAD");
    EXPECT_EQ(terrainKey(382, "Textures"), "LC_Road");
    EXPECT_EQ(terrainKey(382, "FlattenMode"), "1");
    EXPECT_EQ(readFile("FSX/TERRAIN.CFG").find("LC_Changed"), std::string::npos);
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text,
              "Quenvale X entries in the FSX TERRAIN.CFG file have been reset to the defaults.");
    EXPECT_EQ(m_desktop.messages()[0].title, "Successful");
    EXPECT_EQ(m_desktop.busyDepth(), 0);
}

// Only the owner's write bit is removed. Reset returns false, the file keeps its exact bytes, and
// the single message is the open error rather than the success notice, with the busy depth back at
// 0.
TEST_F(MaintenanceTest, AResetThatCannotWriteTheTableNeverSaysSuccessful)
{
    const std::string cfg = "[General]\r\nDefaultTextureCount=2\r\n[Texture.0]\r\nName=Default_0\r\n"
                            "[Texture.1]\r\nName=QV_ROAD\r\nguid={R}\r\n";
    writeFile("FSX/TERRAIN.CFG", cfg);
    std::filesystem::permissions(host("FSX/TERRAIN.CFG"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    m_terrain.Add(terrainEntry("QV_ROAD", "{R}", "LANDCLASS", "LC_Road"));
    envlib::TerrainTable table;
    TextureNameTable names;

    m_desktop.expectQuestion(
        "This operation will clear all Quenvale X entries from the TERRAIN.CFG file and then rebuild them "
        "using default values.\n\nWould you like to continue ?",
        true);
    EXPECT_FALSE(ResetTerrainEntries(maintenance(), names, table));

    EXPECT_EQ(readFile("FSX/TERRAIN.CFG"), cfg);
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text.rfind("Error opening TERRAIN.CFG file.", 0), 0u);
    EXPECT_EQ(m_desktop.busyDepth(), 0);
}

class RemoveDuplicatesTest : public MaintenanceTest
{
protected:
    // RdEU holds the pair A.BGL and A.XXX, a lone B.XXX and a lone C.BGL. WbEU holds d.bgl and
    // D.xxx, a pair differing only in case, plus Notes, which has no extension. The folder list
    // names WbEU as WBEU and adds a missing folder and .., so a folder must be found without
    // regard to case and bad entries skipped.
    void SetUp() override
    {
        MaintenanceTest::SetUp();
        for (const char* f : {"A.BGL", "A.XXX", "B.XXX", "C.BGL"})
            touch(featureDir("RdEU") + "/" + f);
        for (const char* f : {"d.bgl", "D.xxx", "Notes"})
            touch(featureDir("WbEU") + "/" + f);
        m_folders.add("RdEU");
        m_folders.add("WBEU");
        m_folders.add("Missing");
        m_folders.add("..");
    }

    FolderList m_folders;
};

// Only the .XXX twin of an active file is deleted. Stems and extensions compare without regard to
// case, and lone files stay. SCENERY itself is not in the list, so its X pair is not scanned. Two
// pairs give 2, and a second run finds none, returns 0 and shows the no-duplicates message.
TEST_F(RemoveDuplicatesTest, DeletesInactiveTwinsOfActiveFilesAndCountsEachPairOnce)
{
    touch("SCENERY/X.BGL");
    touch("SCENERY/X.XXX");
    m_desktop.expectQuestion(
        "This operation will attempt to cleanup any problems with duplicate scenery files.\n\n"
        "The process may take a few moments.   Would you like to continue ?",
        true);
    EXPECT_EQ(RemoveDuplicateFiles(m_simRoot, m_folders, m_desktop), 2);

    EXPECT_EQ(namesIn(featureDir("RdEU")), (Names{"A.BGL", "B.XXX", "C.BGL"}));
    EXPECT_EQ(namesIn(featureDir("WbEU")), (Names{"Notes", "d.bgl"}));
    EXPECT_EQ(namesIn("SCENERY"), (Names{"RdEU", "WbEU", "X.BGL", "X.XXX"})); // ".." leads nowhere
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text, DuplicatesRemovedMessage(2));
    EXPECT_EQ(m_desktop.messages()[0].text.substr(0, 52),
              "2 Duplicate Files Have Been Successfully Removed !\n\n");
    EXPECT_EQ(m_desktop.messages()[0].title, "Success");

    m_desktop.clear();
    m_desktop.expectQuestion("duplicate scenery files", true);
    EXPECT_EQ(RemoveDuplicateFiles(m_simRoot, m_folders, m_desktop), 0);
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text,
              "No duplicate files were found\n\nYour environment is as it should be.");
}

// -1 means nothing was done. A no answer shows nothing, and with the simulator running even a yes
// ends in the Warning message, leaving the RdEU pair in place.
TEST_F(RemoveDuplicatesTest, DeclinedOrSimulatorRunningDeletesNothing)
{
    m_desktop.expectQuestion("duplicate scenery files", false);
    EXPECT_EQ(RemoveDuplicateFiles(m_simRoot, m_folders, m_desktop), -1);
    EXPECT_TRUE(m_desktop.messages().empty());

    m_desktop.setSimulatorRunning(true);
    m_desktop.expectQuestion("duplicate scenery files", true);
    EXPECT_EQ(RemoveDuplicateFiles(m_simRoot, m_folders, m_desktop), -1);
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text,
              "FSX must be completely terminated before changing settings.\n\n"
              "If you have recently terminated FSX, please wait.\n\n"
              "It may take a few moments for all threads to end after exiting from FSX.\n");
    EXPECT_EQ(m_desktop.messages()[0].title, "Warning");
    EXPECT_EQ(namesIn(featureDir("RdEU")), (Names{"A.BGL", "A.XXX", "B.XXX", "C.BGL"}));
}

// Only VectorAutogen and Effect lines whose value is empty or only spaces and tabs are removed,
// with the key compared without regard to case. Effect=Waves, vectorautogen=2 and Name=SomeEffect=
// stay, because their value is not blank or their key differs. Each kept line keeps its own
// ending, a key with a non-ASCII byte passes through unchanged, a blank Effect= on an unterminated
// last line is dropped, and no TERRAIN.ZAV is left behind.
TEST_F(MaintenanceTest, DropEmptyTerrainKeysRemovesOnlyValuelessAutogenAndEffectLines)
{
    writeFile("FSX/TERRAIN.CFG",
              "; keep me\r\n[Texture.1]\r\nVectorAutogen=   \r\nEffect=Waves\r\neffect=\r\n"
              "VECTORAUTOGEN=\t\nName=SomeEffect= \r\nvectorautogen=2\n"
              "Caf\xe9=1\r\nEffect=");
    ASSERT_TRUE(DropEmptyTerrainKeys(m_terrainFolder));
    EXPECT_EQ(readFile("FSX/TERRAIN.CFG"), "; keep me\r\n[Texture.1]\r\nEffect=Waves\r\n"
                                           "Name=SomeEffect= \r\nvectorautogen=2\nCaf\xe9=1\r\n");
    EXPECT_FALSE(exists("FSX/TERRAIN.ZAV"));

    // Lines that end in a lone CR are lines too.
    writeFile("FSX/TERRAIN.CFG",
              "[Texture.1]\rEffect=\rName=A\rVectorAutogen=1\rEffect= \r[Texture.2]\rName=B\r");
    ASSERT_TRUE(DropEmptyTerrainKeys(m_terrainFolder));
    EXPECT_EQ(readFile("FSX/TERRAIN.CFG"), "[Texture.1]\rName=A\rVectorAutogen=1\r[Texture.2]\rName=B\r");

    // Without the file the task returns false and creates none.
    std::filesystem::remove(host("FSX/TERRAIN.CFG"));
    EXPECT_FALSE(DropEmptyTerrainKeys(m_terrainFolder));
    EXPECT_FALSE(exists("FSX/TERRAIN.CFG"));
}

} // namespace
