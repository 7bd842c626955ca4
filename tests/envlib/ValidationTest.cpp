/*
 * Tests RunValidation, which checks a simulated installation in three steps, Installation,
 * SceneryLayers and Textures, reports each step to an observer, appends missing product areas to
 * SCENERY.CFG and missing texture entries to TERRAIN.CFG, and collects warnings or shows critical
 * errors. The fixture builds the installation with EnvironmentBuilder under the temporary root and
 * points the environment variables at it; completeProduct adds a product whose files are all in
 * place, and each test then breaks one part. The lists, library and table are fixture members
 * handed to every run, so a later run in one test sees what an earlier one loaded.
 */
#include "envlib/Validation.h"

#include "envlib/SceneryLibrary.h"
#include "envlib/TerrainTable.h"

#include "support/EnvironmentBuilder.h"
#include "support/ScriptedDesktop.h"
#include "support/TempDirTest.h"
#include "support/ValidationFixture.h"

#include "platform/ProfileString.h"
#include "platform/WinePrefix.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>

namespace {

using envlib::StepState;
using envlib::ValidationStep;
using File = testsupport::EnvironmentBuilder::File;

// One-letter aliases keep the expected state arrays short; Q is what a step holds before it
// reports Passed or Failed.
constexpr StepState P = StepState::Passed;
constexpr StepState F = StepState::Failed;
constexpr StepState Q = StepState::Pending;

// Notes whether the wait cursor was up at each pause and each message box.
class CaptureWatchingDesktop final : public testsupport::ScriptedDesktop
{
public:
    // Records the wait cursor depth before the message is shown, so a test can tell whether the
    // user faced a busy cursor while answering.
    void message(const std::string& text, const std::string& title, platform::Icon icon) override
    {
        busyAtMessages.push_back(busyDepth());
        ScriptedDesktop::message(text, title, icon);
    }
    // Records the depth at each pause in call order, one entry per pause.
    bool pause(int ms) override
    {
        busyAtPauses.push_back(busyDepth());
        return ScriptedDesktop::pause(ms);
    }

    std::vector<int> busyAtMessages;
    std::vector<int> busyAtPauses;
};

class RecordingObserver final : public envlib::ValidationObserver
{
public:
    // Appends in call order, so a test sees both the first Pending report and the final state of
    // each step.
    void stepChanged(ValidationStep step, StepState state) override { changes.emplace_back(step, state); }
    // Counts calls, since some failures end the run without one, and keeps the button text the
    // outcome carried.
    void finished(const envlib::ValidationOutcome& outcome) override
    {
        ++finishedCalls;
        buttonText = outcome.warningButtonText;
    }

    std::vector<std::pair<ValidationStep, StepState>> changes;
    int finishedCalls = 0;
    std::string buttonText;
};

class ValidationTest : public testsupport::TempDirTest
{
protected:
    // The base SetUp must run first so the temporary root exists before the builder is made under
    // it; m_vars then applies the builder's environment variables.
    void SetUp() override
    {
        TempDirTest::SetUp();
        m_env = std::make_unique<testsupport::EnvironmentBuilder>(root());
        m_vars.set(m_env->environment());
    }

    // A product with three areas and three texture entries, all registered, every texture file
    // present, and the exclusion layer below the roads.
    testsupport::EnvironmentBuilder& completeProduct()
    {
        // Default Terrain sits at layer 1 and the product areas at 2 to 4, the exclusion area
        // below the roads; the three default textures and three product textures give a table of
        // 6, the DefaultTextureCount later tests edit.
        m_env->area({"Default Terrain", "Scenery\\World", 1})
            .productArea("QV Exclusions For Default Scenery", "Scenery\\QvExcl", 2)
            .productArea("QV Ostland Roads", "Scenery\\QvRoads", 3)
            .productArea("QV Ostland Water", "Scenery\\QvWater", 4)
            .defaultTextures(3)
            .productTexture("QV_Road")
            .productTexture("QV_Rail")
            .productTexture("QV_Shore")
            .feature({{"FeatureName", "Roads"}, {"Folder", "QvRoads"}, {"Prefix", "QVR"}})
            .cell("+45+010");
        return *m_env;
    }

    envlib::ValidationOutcome run() { return run(testsupport::validationInputsOf(*m_env)); }
    // The observer is reset so changes and finishedCalls describe this run only; the lists,
    // library and terrain table are not reset, which keeps loaded records between runs.
    envlib::ValidationOutcome run(const envlib::ValidationInputs& inputs)
    {
        m_observer = RecordingObserver();
        return envlib::RunValidation(inputs, {m_sceneryEntries, m_terrainList, m_features, m_textures},
                                     m_library, m_terrain, m_desktop, &m_observer);
    }

    // The last reported state of each step wins; a step never reported stays Q. The step's enum
    // value is the array index.
    std::array<StepState, 3> finalStates() const
    {
        std::array<StepState, 3> states{Q, Q, Q};
        for (const auto& [step, state] : m_observer.changes)
            states[static_cast<std::size_t>(step)] = state;
        return states;
    }

    // Adds the simulator's Texture.264 with a low RenderPriority; returns the file's bytes.
    std::string appendTexture264(const std::string& guid)
    {
        // RenderPriority is written last, so "30000\r\n", 7 bytes, ends the returned text and
        // callers can swap the value by length.
        const std::string bytes = readFile("FSX/TERRAIN.CFG") +
                                  "\r\n[Texture.264]\r\nName=x\r\nguid=" + guid +
                                  "\r\nRenderPriority=30000\r\n";
        writeFile("FSX/TERRAIN.CFG", bytes);
        return bytes;
    }

    std::string criticalListText(const std::string& path, const std::string& problem) const
    {
        // The critical message for a product list, built from the list's path and the problem
        // words.
        return "The local " + path + " file appears " + problem +
               ". This is a unrecoverable critical error.\n\nYou will need to reinstall the product or visit "
               "the tech support forums at " +
               std::string("http://www.quenvale.com/forum") + ".";
    }

    std::unique_ptr<testsupport::EnvironmentBuilder> m_env;
    testsupport::ScopedEnvironment m_vars;
    CaptureWatchingDesktop m_desktop;
    RecordingObserver m_observer;
    envlib::SceneryEntryList m_sceneryEntries;
    envlib::TerrainList m_terrainList;
    envlib::FeatureList m_features;
    envlib::TextureList m_textures;
    envlib::SceneryLibrary m_library;
    envlib::TerrainTable m_terrain;
};

TEST_F(ValidationTest, ACompleteEnvironmentPassesWithoutWritingAnything)
{
    completeProduct().write();

    const envlib::ValidationOutcome outcome = run();

    EXPECT_TRUE(outcome.valid);
    EXPECT_FALSE(outcome.programEnded);
    EXPECT_FALSE(outcome.developer);
    EXPECT_EQ(outcome.paths.sceneryCfgPath, m_env->win("ProgramData") + "\\Microsoft\\FSX\\SCENERY.CFG");
    EXPECT_EQ(outcome.paths.fsxCfgPath, m_env->win("AppData") + "\\Microsoft\\FSX\\FSX.CFG");
    EXPECT_EQ(outcome.warnings, "");
    EXPECT_EQ(outcome.warningButtonText, "");
    EXPECT_TRUE(m_desktop.shown().empty());
    // Every step first reports Pending, in order, and only then does any step report Passed.
    EXPECT_EQ(outcome.steps, (std::array{P, P, P}));
    const std::vector<std::pair<ValidationStep, StepState>> expectedChanges = {
        {ValidationStep::Installation, Q}, {ValidationStep::SceneryLayers, Q}, {ValidationStep::Textures, Q},
        {ValidationStep::Installation, P}, {ValidationStep::SceneryLayers, P}, {ValidationStep::Textures, P}};
    EXPECT_EQ(m_observer.changes, expectedChanges);
    EXPECT_EQ(m_observer.finishedCalls, 1);
    // Four pauses making 400 ms in all.
    EXPECT_EQ(m_desktop.pauses(), 4);
    EXPECT_EQ(m_desktop.pausedMs(), 400);
    // The first pause comes before the wait cursor, the others while it is up.
    EXPECT_EQ(m_desktop.busyAtPauses, (std::vector{0, 1, 1, 1}));
    EXPECT_EQ(m_desktop.busyDepth(), 0);

    // Nothing is written: both files keep their bytes and no SCENERY.QV backup appears.
    EXPECT_EQ(readFile("ProgramData/Microsoft/FSX/SCENERY.CFG"), m_env->sceneryCfgText());
    EXPECT_EQ(readFile("FSX/TERRAIN.CFG"), m_env->terrainCfgText());
    EXPECT_FALSE(exists("ProgramData/Microsoft/FSX/SCENERY.QV"));
    EXPECT_EQ(m_sceneryEntries.Count(), 3);
    EXPECT_EQ(m_sceneryEntries.Cells().size(), 1u);
    EXPECT_EQ(m_terrainList.Count(), 3);
    EXPECT_EQ(m_features.Count(), 1);
    EXPECT_EQ(m_textures.Count(), 3);
}

TEST_F(ValidationTest, MissingAreasAndEntriesAreAppendedOnce)
{
    // The area given with layer 0 and false, like the QV_Field texture, is kept out of the written
    // files, so validation has to add both.
    completeProduct().productArea("QV Ostland Polygons", "Scenery\\QvPoly", 0, false);
    m_env->productTexture("QV_Field", false).write();
    const std::string scenery = m_env->sceneryCfgText();
    const std::string terrain = m_env->terrainCfgText();

    const envlib::ValidationOutcome outcome = run();

    EXPECT_TRUE(outcome.valid);
    EXPECT_TRUE(m_desktop.shown().empty());
    // The area becomes Area.005 with Layer=5, after the four areas already listed, in the file's
    // CR LF endings.
    EXPECT_EQ(readFile("ProgramData/Microsoft/FSX/SCENERY.CFG"),
              scenery + "\r\n[Area.005]\r\nTitle=QV Ostland Polygons\r\nLocal=Scenery\\QvPoly\r\nLayer=5\r\n"
                        "Active=TRUE\r\nRequired=FALSE\r\n");
    // The backup holds SCENERY.CFG as it was before the append.
    EXPECT_EQ(readFile("ProgramData/Microsoft/FSX/SCENERY.QV"), scenery);
    std::string expectedTerrain = terrain;
    // 21 is the length of "DefaultTextureCount=6"; the count goes from 6 to 7 and the entry lands
    // in Texture.6, with its keys taken from the product's texture list.
    expectedTerrain.replace(expectedTerrain.find("DefaultTextureCount=6"), 21, "DefaultTextureCount=7");
    expectedTerrain += "\r\n[Texture.6]\r\nName=QV_Field\r\nColor=FF404040\r\nguid={QV_Field}\r\n"
                       "Textures=QV_Field_Winter.bmp,QV_Field_HardWinter.bmp,QV_Field_Spring.bmp,"
                       "QV_Field_Summer.bmp,QV_Field_Fall.bmp,QV_Field_Night.bmp\r\nLayout=Linear\r\n"
                       "StripWidthMeters=12\r\nFlattenMode=1\r\nRenderPriority=5\r\n";
    EXPECT_EQ(readFile("FSX/TERRAIN.CFG"), expectedTerrain);
    EXPECT_EQ(m_terrain.count(), 7);

    // A second run finds everything in place.
    const std::string sceneryAfter = readFile("ProgramData/Microsoft/FSX/SCENERY.CFG");
    // A second run finds both additions and appends nothing.
    EXPECT_TRUE(run().valid);
    EXPECT_EQ(readFile("ProgramData/Microsoft/FSX/SCENERY.CFG"), sceneryAfter);
    EXPECT_EQ(readFile("FSX/TERRAIN.CFG"), expectedTerrain);
}

TEST_F(ValidationTest, RecordsThatLeadOutOfTheSimulatorOrBreakALineAreSkippedAndNamed)
{
    // Hand-edited lists: folders outside the simulator, and values that would start sections of
    // their own in SCENERY.CFG and TERRAIN.CFG.
    completeProduct()
        .productArea("QV Escape", "..\\..\\..\\victim", 0, false)
        .productArea("QV Drive", "C:\\Windows", 0, false)
        .productArea("QV Rooted", "\\etc", 0, false)
        .productArea("A\n[Area.999]\nLocal=C:\\Windows", "Scenery\\QvInjected", 0, false)
        .terrainEntry({{"ReferenceName", "QV_Road_SET"},
                       {"TextType", "CUSTOM"},
                       {"Name", "QV_Evil"},
                       {"Color", "FF\n[General]\nDefaultTextureCount=1"},
                       {"Guid", "{QV_Evil}"}});
    m_env->write();
    const std::string scenery = m_env->sceneryCfgText();
    const std::string terrain = m_env->terrainCfgText();

    // Both runs skip the same records, name each once and write nothing, so the files keep their
    // bytes; the warning shows the title's line breaks as spaces.
    for (int run = 0; run < 2; ++run) {
        const envlib::ValidationOutcome outcome = this->run();
        EXPECT_TRUE(outcome.valid);
        EXPECT_EQ(readFile("ProgramData/Microsoft/FSX/SCENERY.CFG"), scenery) << "run " << run;
        EXPECT_EQ(readFile("FSX/TERRAIN.CFG"), terrain) << "run " << run;
        EXPECT_EQ(
            outcome.warnings,
            "-Scenery entry \"QV Escape\" was skipped: its folder \"..\\..\\..\\victim\" or another of "
            "its values cannot be written to the scenery library.\n"
            "-Scenery entry \"QV Drive\" was skipped: its folder \"C:\\Windows\" or another of its values "
            "cannot be written to the scenery library.\n"
            "-Scenery entry \"QV Rooted\" was skipped: its folder \"\\etc\" or another of its values cannot "
            "be written to the scenery library.\n"
            "-Scenery entry \"A [Area.999] Local=C:\\Windows\" was skipped: its folder "
            "\"Scenery\\QvInjected\" or another of its values cannot be written to the scenery library.\n"
            "-Terrain entry \"QV_Evil\" was skipped: one of its values cannot be written to TERRAIN.CFG.\n");
        EXPECT_EQ(outcome.warningButtonText, "Warning messages are available\nClick button to read.");
    }
    // With nothing appended, no backup is made.
    EXPECT_FALSE(exists("ProgramData/Microsoft/FSX/SCENERY.QV")) << "nothing was appended";
}

struct TableCase
{
    const char* name;
    const char* countLine;       // replaces "DefaultTextureCount=6"; "" drops the line
    const char* extraSections;   // appended to the table before the run
    const char* firstNewSection; // where the missing entry must land
    const char* countAfter;      // DefaultTextureCount afterwards
};

class ValidationTableTest : public ValidationTest, public ::testing::WithParamInterface<TableCase>
{
};

// Whatever shape the table is in, the missing entry lands above every section there is, the count
// follows it, and the next start writes nothing.
TEST_P(ValidationTableTest, MissingEntriesLandAboveEverySectionAndASecondStartWritesNothing)
{
    completeProduct();
    m_env->productTexture("QV_Field", false).write();
    std::string table = m_env->terrainCfgText();
    const std::string countLine = "DefaultTextureCount=6\r\n";
    const std::size_t at = table.find(countLine);
    ASSERT_NE(at, std::string::npos);
    // An empty countLine drops the line together with its CR LF.
    const std::string replacement = *GetParam().countLine ? std::string(GetParam().countLine) + "\r\n" : "";
    table.replace(at, countLine.size(), replacement);
    table += GetParam().extraSections;
    writeFile("FSX/TERRAIN.CFG", table);

    EXPECT_TRUE(run().valid);
    const std::string after = readFile("FSX/TERRAIN.CFG");
    // "none" marks the case where the entry already exists with blanks around its name; the name
    // is read trimmed, so nothing is appended and the count stays 6.
    if (std::string_view(GetParam().firstNewSection) == "none") {
        EXPECT_EQ(after, table) << "the entry is there, its name read without its blanks";
    } else {
        EXPECT_NE(after.find(std::string("\r\n[") + GetParam().firstNewSection + "]\r\nName=QV_Field\r\n"),
                  std::string::npos)
            << after;
    }
    EXPECT_EQ(platform::readProfileString(m_env->terrainCfgPath(), "General", "DefaultTextureCount", "", 99),
              GetParam().countAfter);

    EXPECT_TRUE(run().valid);
    EXPECT_EQ(readFile("FSX/TERRAIN.CFG"), after) << "the second start wrote again";
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ValidationTableTest,
    ::testing::Values(TableCase{"Regular", "DefaultTextureCount=6", "", "Texture.6", "7"},
                      TableCase{"CountMissing", "", "", "Texture.6", "7"},
                      TableCase{"CountNegative", "DefaultTextureCount=-4", "", "Texture.6", "7"},
                      TableCase{"CountNotANumber", "DefaultTextureCount=many", "", "Texture.6", "7"},
                      TableCase{"CountBelowTheSections", "DefaultTextureCount=2", "", "Texture.6", "7"},
                      TableCase{"CountAboveTheSections", "DefaultTextureCount=40", "", "Texture.40", "41"},
                      TableCase{"SectionsAboveTheCount", "DefaultTextureCount=6",
                                "\r\n[texture.90]\r\nName=Late\r\n[TextInfo]\r\nName=QV_Field\r\n",
                                "Texture.91", "92"},
                      TableCase{"NameWithBlanks", "DefaultTextureCount=6",
                                "\r\n[Texture.6]\r\nName=  QV_Field  \r\n", "none", "6"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ValidationTest, ATableThatHoldsMoreThanItsSlotsGetsNothingAppendedButSaysSo)
{
    for (const char* count : {"DefaultTextureCount=2147483647", "DefaultTextureCount=6"}) {
        SCOPED_TRACE(count);
        completeProduct();
        m_env->productTexture("QV_Field", false).write();
        std::string table = m_env->terrainCfgText();
        table.replace(table.find("DefaultTextureCount=6"), 21, count);
        // Texture.2000 lies past slot 1999, the last the table holds, so nothing is appended for
        // QV_Field and the outcome only warns; a huge count and the regular 6 behave alike.
        table += "\r\n[Texture.1999]\r\nName=Last\r\n[Texture.2000]\r\nName=Beyond\r\n";
        writeFile("FSX/TERRAIN.CFG", table);

        const envlib::ValidationOutcome outcome = run();
        EXPECT_TRUE(outcome.valid);
        EXPECT_EQ(readFile("FSX/TERRAIN.CFG"), table);
        EXPECT_NE(outcome.warnings.find("TERRAIN.CFG holds more texture entries than Quenvale can manage; 1 "
                                        "product entries were not added."),
                  std::string::npos);
        // The next count starts from a new installation; the folder of this one goes.
        TearDown();
        SetUp();
    }
}

TEST_F(ValidationTest, ALibraryOrTableThatCannotBeWrittenFailsItsStepWithOneMessage)
{
    completeProduct().productArea("QV Ostland Polygons", "Scenery\\QvPoly", 0, false);
    m_env->productTexture("QV_Field", false).write();
    // Removes write access for owner, group and others alike.
    const auto readOnly = [this](const char* rel) {
        std::filesystem::permissions(host(rel),
                                     std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_write |
                                         std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
    };
    readOnly("ProgramData/Microsoft/FSX/SCENERY.CFG");
    envlib::ValidationOutcome outcome = run();
    EXPECT_FALSE(outcome.valid);
    // With SCENERY.CFG read-only, SceneryLayers stays Q while Textures fails, and the one message
    // begins with the quoted words.
    EXPECT_EQ(outcome.steps[static_cast<std::size_t>(ValidationStep::SceneryLayers)], Q);
    EXPECT_EQ(outcome.steps[static_cast<std::size_t>(ValidationStep::Textures)], F);
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text.rfind("Error opening SCENERY.CFG file.", 0), 0u);
    EXPECT_EQ(readFile("ProgramData/Microsoft/FSX/SCENERY.CFG"), m_env->sceneryCfgText());

    // Write access is given back before the table is locked, so the second run fails on
    // TERRAIN.CFG alone.
    std::filesystem::permissions(host("ProgramData/Microsoft/FSX/SCENERY.CFG"),
                                 std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    m_desktop.clearShown();
    readOnly("FSX/TERRAIN.CFG");
    outcome = run();
    EXPECT_FALSE(outcome.valid);
    EXPECT_EQ(outcome.steps[static_cast<std::size_t>(ValidationStep::Textures)], F);
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text.rfind("Error opening TERRAIN.CFG file.", 0), 0u);
    EXPECT_EQ(readFile("FSX/TERRAIN.CFG"), m_env->terrainCfgText());
}

TEST_F(ValidationTest, ABackupThatCannotBeMadeIsNamedOnceAndTheAreasStillPass)
{
    completeProduct().productArea("QV Ostland Polygons", "Scenery\\QvPoly", 0, false);
    m_env->write();
    // A folder where the backup would go: no copy can be made there.
    std::filesystem::create_directories(host("ProgramData/Microsoft/FSX/SCENERY.QV"));

    const envlib::ValidationOutcome outcome = run();

    EXPECT_TRUE(outcome.valid);
    EXPECT_EQ(finalStates(), (std::array<StepState, 3>{P, P, P}));
    const std::string& cfg = outcome.paths.sceneryCfgPath;
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    // The message names the backup path, SCENERY.CFG with its last three letters replaced by QV,
    // and the run still passes with the area added.
    EXPECT_EQ(
        m_desktop.messages()[0].text,
        "The backup copy of the scenery library could not be written:\n\n" + cfg.substr(0, cfg.size() - 3) +
            "QV\n\nThe missing Quenvale scenery areas have been added to SCENERY.CFG without a backup.");
    EXPECT_NE(readFile("ProgramData/Microsoft/FSX/SCENERY.CFG").find("Local=Scenery\\QvPoly"),
              std::string::npos);
}

TEST_F(ValidationTest, TheFixOfTexture264TouchesOnlyTheSimulatorRootsTable)
{
    completeProduct();
    m_env->productTexture("QV_Field", false).write();
    // The product's entries live in a table of another folder, which has a Texture.264 of its own.
    const std::string table = appendTexture264("{6C0C6528-5CF1-483A-A586-2C905CF2757E}");
    writeFile("ProgramData/TerrainCfg/TERRAIN.CFG", table);
    envlib::ValidationInputs inputs = testsupport::validationInputsOf(*m_env);
    // The product's entries go to this folder's table, while the Texture.264 priority is raised
    // only in the simulator root's; the upper-case guid is raised as well.
    inputs.terrainCfgFolder = win("ProgramData/TerrainCfg");

    EXPECT_TRUE(run(inputs).valid);

    const auto priority = [](const std::string& folder) {
        return platform::readProfileString(folder + "\\TERRAIN.CFG", "Texture.264", "RenderPriority", "", 99);
    };
    EXPECT_EQ(priority(inputs.simulatorRoot), "200000");
    EXPECT_EQ(priority(inputs.terrainCfgFolder), "30000");
    EXPECT_NE(readFile("ProgramData/TerrainCfg/TERRAIN.CFG").find("Name=QV_Field"), std::string::npos);
    EXPECT_EQ(readFile("FSX/TERRAIN.CFG").find("Name=QV_Field"), std::string::npos);
}

TEST_F(ValidationTest, AMissingTextureListFailsBothProductStepsButLoadsTheOtherLists)
{
    completeProduct().without(File::TextureList).write();
    // The lower-case guid with priority 30000 is there to show it is raised whatever the product
    // steps find.
    const std::string terrain = appendTexture264("{6c0c6528-5cf1-483a-a586-2c905cf2757e}");

    const envlib::ValidationOutcome outcome = run();

    EXPECT_FALSE(outcome.valid);
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text,
              criticalListText(m_env->listPath(File::TextureList), "corrupted or missing"));
    EXPECT_EQ(m_desktop.messages()[0].title, "Critical Error");
    EXPECT_EQ(m_desktop.messages()[0].icon, platform::Icon::Error);
    // Installation passes and both product steps fail, while the terrain and feature lists are
    // still loaded.
    EXPECT_EQ(outcome.steps, (std::array{P, F, F}));
    EXPECT_EQ(finalStates(), (std::array{P, F, F}));
    EXPECT_EQ(m_terrainList.Count(), 3);
    EXPECT_EQ(m_features.Count(), 1);
    EXPECT_EQ(m_observer.finishedCalls, 1);
    // The user can answer the box: the wait cursor went away before it.
    EXPECT_EQ(m_desktop.busyAtMessages, std::vector{0});
    EXPECT_EQ(m_desktop.busyDepth(), 0);
    // The default texture fix runs whatever the product steps found.
    EXPECT_EQ(readFile("FSX/TERRAIN.CFG"), terrain.substr(0, terrain.size() - 7) + "200000\r\n");
}

TEST_F(ValidationTest, AFailedTerrainListOnlyFailsTheLayersStep)
{
    completeProduct().write();
    // A truncated TerrainList.xml fails only SceneryLayers; Textures stays Q, while the feature
    // and texture lists load.
    writeFile("Quenvale/TerrainList.xml", "<TerrainList><TEXTURE>");

    const envlib::ValidationOutcome outcome = run();

    EXPECT_FALSE(outcome.valid);
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text,
              criticalListText(m_env->listPath(File::TerrainList), "corrupted or missing"));
    EXPECT_EQ(outcome.steps, (std::array{P, F, Q}));
    EXPECT_EQ(m_features.Count(), 1);
    EXPECT_EQ(m_textures.Count(), 3);
}

TEST_F(ValidationTest, TheSceneryEntryListIsLoadedOnlyWhileItNeverHeldARecord)
{
    completeProduct().write();
    const std::string listPath = m_env->listPath(File::SceneryEntryList);
    // A list with an unclosed record: the run fails with the "corrupted" message, and the terrain
    // list is not loaded after it.
    writeFile("Quenvale/QVR.xml", "<SceneryList><SceneryEntry><Title>x</Title>");

    envlib::ValidationOutcome outcome = run();
    EXPECT_FALSE(outcome.valid);
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text, criticalListText(listPath, "corrupted"));
    EXPECT_EQ(m_desktop.messages()[0].title, "Critical Error");
    EXPECT_EQ(outcome.steps, (std::array{P, F, Q}));
    EXPECT_EQ(m_terrainList.Count(), 0);

    // Writing the list back lets the next run load its three records.
    m_env->write();
    m_desktop.clear();
    outcome = run();
    EXPECT_TRUE(outcome.valid);
    EXPECT_EQ(m_sceneryEntries.Count(), 3);

    // Once it held records, a broken file is not read again.
    writeFile("Quenvale/QVR.xml", "broken");
    outcome = run();
    EXPECT_TRUE(outcome.valid);
    EXPECT_TRUE(m_desktop.shown().empty());
    EXPECT_EQ(m_sceneryEntries.Count(), 3);
}

TEST_F(ValidationTest, SimulatorFilesNotFoundIsACriticalErrorAndNothingElseRuns)
{
    completeProduct().without(File::SceneryCfg).write();
    const std::string terrain = appendTexture264("{6C0C6528-5CF1-483A-A586-2C905CF2757E}");
    const testsupport::ScopedEnv prefix("WINEPREFIX", host("nowhere").c_str());

    const envlib::ValidationOutcome outcome = run();

    EXPECT_FALSE(outcome.valid);
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    // WINEPREFIX points at a missing folder while SCENERY.CFG is absent, so the message also lists
    // where the file was looked for, and the prefix line appears only where drives are reached
    // through a prefix.
    EXPECT_EQ(
        m_desktop.messages()[0].text,
        "The SCENERY.CFG or other simulator file(s) could not be located at the expected location "
        "below:\n\n" +
            m_env->win("AppData") +
            "\\Microsoft\\FSX\\SCENERY.CFG\n\nThis is a critical problem.  Please visit the Quenvale support "
            "forum at:\n\n" +
            std::string("http://www.quenvale.com/forum") + "\n\nMissing: " + m_env->win("AppData") +
            "\\Microsoft\\FSX\\SCENERY.CFG\nLooked for at: " +
            host("AppData/Microsoft/FSX/SCENERY.CFG").string() + "\n" +
            (platform::drivesGoThroughAPrefix()
                 ? "Wine prefix: " + host("nowhere").string() +
                       " (named by WINEPREFIX), which holds no drive_c and dosdevices\n"
                 : std::string()));
    EXPECT_EQ(m_desktop.messages()[0].title, "Critical Error");
    EXPECT_EQ(outcome.steps, (std::array{F, Q, Q}));
    EXPECT_EQ(m_observer.finishedCalls, 1);
    EXPECT_EQ(m_sceneryEntries.Count(), 0);
    // Nothing runs after this error: no list is loaded and the Texture.264 priority stays at
    // 30000, unlike with a missing texture list.
    EXPECT_EQ(readFile("FSX/TERRAIN.CFG"), terrain);
}

TEST_F(ValidationTest, AMissingTerrainTableEndsTheProgram)
{
    completeProduct().without(File::TerrainCfg).write();

    const envlib::ValidationOutcome outcome = run();

    EXPECT_TRUE(outcome.programEnded);
    EXPECT_FALSE(outcome.valid);
    // The program ends with exit code 0 and finished is never called, yet the wait cursor is down
    // again.
    EXPECT_EQ(m_desktop.exitCode(), 0);
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(
        m_desktop.messages()[0].text,
        "The acquired simulator path is not valid.  You cannot continue until you specify a valid path\n"
        "Perhaps you installed the product to the wrong location >\nPlease contact the technical support "
        "forum if you need more assistance.\n\n");
    EXPECT_EQ(m_desktop.messages()[0].title, platform::kApplicationTitle);
    EXPECT_EQ(m_desktop.messages()[0].icon, platform::Icon::Error);
    EXPECT_EQ(outcome.steps, (std::array{F, Q, Q}));
    EXPECT_EQ(m_observer.finishedCalls, 0);
    EXPECT_EQ(m_desktop.busyDepth(), 0);
    EXPECT_EQ(m_sceneryEntries.Count(), 0);
}

TEST_F(ValidationTest, WarningChecksCollectLinesUnlessSwitchedOff)
{
    // Railroads at layer 1 lies below the exclusion area at layer 2, which gives the first
    // warning; QV_Lost names a bitmap that is not there, which gives the second.
    completeProduct().area({"QV Ostland Railroads", "Scenery\\QvRail", 1});
    m_env->texture({{"Name", "QV_Lost"}, {"Textures", "lost.bmp"}})
        .productSetting("Settings", "Developer", "1");
    m_env->write();

    envlib::ValidationOutcome outcome = run();
    EXPECT_TRUE(outcome.valid);
    EXPECT_TRUE(outcome.developer);
    const std::string expected =
        "-\"QV Ostland Railroads\" layer is below \"QV Exclusions For Default Scenery\" layer in FSX scenery "
        "library.\n-Missing referenced texture in TERRAIN.CFG \"" +
        m_env->textureFolder() + "\\lost.bmp\".\n";
    EXPECT_EQ(outcome.warnings, expected);
    EXPECT_EQ(outcome.warningButtonText, "Warning messages are available\nClick button to read.");
    // The observer receives the same button text as the outcome.
    EXPECT_EQ(m_observer.buttonText, outcome.warningButtonText);

    envlib::ShowValidationWarnings(m_desktop, outcome.warnings);
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text,
              expected +
                  "\nThese issues should be resolved to get the most enjoyment out of your Quenvale "
                  "environment.\nFor assistance, please visit the support forums at " +
                  std::string("http://www.quenvale.com/forum"));
    EXPECT_EQ(m_desktop.messages()[0].title,
              "The Following Inconsistencies Were Found In Your FSX Environment:");
    EXPECT_EQ(m_desktop.messages()[0].icon, platform::Icon::Exclamation);

    // A texture missed by several entries is named once.
    m_desktop.clearShown();
    // Repeated lines are shown once, in the order first seen.
    envlib::ShowValidationWarnings(m_desktop, "-a\n-b\n-a\n-b\n-c\n");
    ASSERT_EQ(m_desktop.messages().size(), 1u);
    EXPECT_EQ(m_desktop.messages()[0].text.substr(0, 12), "-a\n-b\n-c\n\nTh");

    // NoWarningCheck=1 turns the warning checks off, and Developer=0 clears the developer flag.
    m_env->productSetting("Settings", "NoWarningCheck", "1")
        .productSetting("Settings", "Developer", "0")
        .write();
    outcome = run();
    EXPECT_TRUE(outcome.valid);
    EXPECT_FALSE(outcome.developer);
    EXPECT_EQ(outcome.warnings, "");
    EXPECT_EQ(outcome.warningButtonText, "");
}

class FixDefaultTexture264Test : public testsupport::TempDirTest
{
};

TEST_F(FixDefaultTexture264Test, RaisesALowPriorityOfTheKnownEntryOnly)
{
    struct Case
    {
        std::string guid;
        std::string priority;
        std::string result;
    };
    // The guid is matched without regard to case; a priority of 30000 is raised to 200000, while
    // 30001 and any other guid are left as they are.
    const Case cases[] = {
        {"{6c0c6528-5cf1-483a-a586-2c905cf2757e}", "30000", "200000"},
        {"{6C0C6528-5CF1-483A-A586-2C905CF2757E}", "30001", "30001"},
        {"{6C0C6528-5CF1-483A-A586-2C905CF2757F}", "5", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guid + " " + c.priority);
        const std::string before =
            "[General]\r\nDefaultTextureCount=265\r\n[Texture.264]\r\nName=x\r\nguid=" + c.guid +
            "\r\nRenderPriority=" + c.priority + "\r\nWater=1\r\n";
        writeFile("TERRAIN.CFG", before);
        // Takes the folder and edits the TERRAIN.CFG inside it.
        envlib::FixDefaultTexture264(win());
        std::string after = before;
        // 15 is the length of "RenderPriority="; only the value changes and every other byte
        // stays.
        after.replace(after.find("RenderPriority=") + 15, c.priority.size(), c.result);
        EXPECT_EQ(readFile("TERRAIN.CFG"), after);
    }
}

} // namespace
