/*
 * Builds a fresh demo installation, then reads its product info and runs the full validation on
 * it, as the tool does at start; a scripted desktop records any box it would show. A first
 * validation appends the missing scenery area to SCENERY.CFG and the demo's terrain entries to the
 * terrain table. A second validation must leave both files byte for byte as they were. An
 * installation built with the entries already registered must end identical to one the validation
 * appended to.
 */
#include "demo/DemoCatalogue.h"

#include "envlib/ProductInfo.h"
#include "envlib/ProductLists.h"
#include "envlib/SceneryLibrary.h"
#include "envlib/TerrainTable.h"
#include "envlib/Validation.h"
#include "support/ScriptedDesktop.h"

#include "DemoFixture.h"

namespace {

using namespace demotest;

// The start of the tool on a fresh demo installation, as far as its files go: the validation.
class DemoValidationTest : public DemoTest
{
protected:
    // What one validation run yields: its outcome and every box the scripted desktop was asked to
    // show.
    struct Run
    {
        envlib::ValidationOutcome outcome;
        std::vector<testsupport::ScriptedDesktop::Shown> shown;
    };

    // Each run starts from empty lists, library and table, so only the files on disk carry over
    // between runs.
    Run validate(const demo::DemoPaths& paths)
    {
        testsupport::ScriptedDesktop desktop;
        envlib::ProductInfo info;
        EXPECT_EQ(envlib::ReadProductInfo(paths.productFolderWin, info, desktop), 0);
        envlib::SceneryEntryList scenery;
        envlib::TerrainList terrain;
        envlib::FeatureList features;
        envlib::TextureList textures;
        envlib::SceneryLibrary library;
        envlib::TerrainTable table;
        Run run;
        run.outcome = envlib::RunValidation(envlib::ValidationInputs::from(info),
                                            {scenery, terrain, features, textures}, library, table, desktop);
        run.shown = desktop.shown();
        return run;
    }
};

TEST_F(DemoValidationTest, FirstValidationAppendsTheMissingAreaAndEntriesThenPassesCleanly)
{
    const demo::DemoPaths paths = buildDemo(withoutPictures());
    const std::string missing = demo::DemoOptions{}.missingAreaLocal;
    // Preconditions: the fresh demo lacks this area, holds 383 default textures, and has
    // Texture.264 at priority 12000. The validation must change each of these.
    ASSERT_FALSE(contains(areaLocals(paths.sceneryCfg), missing));
    ASSERT_EQ(readKey(paths.terrainCfg, "General", "DefaultTextureCount"), "383");
    EXPECT_EQ(readKey(paths.terrainCfg, "Texture.264", "RenderPriority"), "12000");

    const Run first = validate(paths);
    EXPECT_TRUE(first.outcome.valid);
    EXPECT_TRUE(first.shown.empty()) << first.shown.front().text;
    EXPECT_EQ(first.outcome.warnings, "");

    EXPECT_TRUE(contains(areaLocals(paths.sceneryCfg), missing));
    const int entries = static_cast<int>(demo::demoTerrainEntries().size());
    // The count grows by one per demo terrain entry, and the first entry lands in Texture.383. For
    // example, 3 entries would give a count of 386.
    EXPECT_EQ(readKey(paths.terrainCfg, "General", "DefaultTextureCount"), std::to_string(383 + entries));
    EXPECT_EQ(readKey(paths.terrainCfg, "Texture.383", "Name"), demo::demoTerrainEntries().front().name);
    EXPECT_EQ(readKey(paths.terrainCfg, "Texture.264", "RenderPriority"), "200000");

    // A second start finds nothing to do.
    const std::string scenery = *platform::readFile(paths.sceneryCfg);
    const std::string terrain = *platform::readFile(paths.terrainCfg);
    const Run second = validate(paths);
    EXPECT_TRUE(second.outcome.valid);
    EXPECT_TRUE(second.shown.empty());
    EXPECT_EQ(*platform::readFile(paths.sceneryCfg), scenery);
    EXPECT_EQ(*platform::readFile(paths.terrainCfg), terrain);
}

TEST_F(DemoValidationTest, RegisteredProductEntriesAreWhatTheValidationAppends)
{
    const demo::DemoPaths fresh = buildDemo(withoutPictures(), "fresh");
    ASSERT_TRUE(validate(fresh).outcome.valid);
    const std::optional<std::string> appended = platform::readFile(fresh.terrainCfg);

    demo::DemoOptions options = withoutPictures();
    options.productEntries = true;
    const demo::DemoPaths registered = buildDemo(options, "registered");
    // Registered entries raise the count when the demo is built, before any validation runs.
    EXPECT_EQ(readKey(registered.terrainCfg, "General", "DefaultTextureCount"),
              std::to_string(383 + demo::demoTerrainEntries().size()));
    ASSERT_TRUE(validate(registered).outcome.valid);
    // Byte for byte the table a first start leaves behind.
    EXPECT_EQ(platform::readFile(registered.terrainCfg), appended);
}

} // namespace
