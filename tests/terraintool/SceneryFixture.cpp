/*
 * Implements the scenery fixture. SetUp creates the simulator folder and records the simulator
 * root and SCENERY.CFG paths from EnvironmentBuilder. layOut writes the region setting, the
 * numbered areas, the matching scenery entries and the cells, then loads the entry list. context
 * bundles the fixture's fields into an ActivationContext, and touch and namesIn create and list
 * files below the simulator folder.
 */
#include "SceneryFixture.h"

#include <algorithm>
#include <filesystem>

void SceneryFixture::SetUp()
{
    TempDirTest::SetUp();
    std::filesystem::create_directories(host("FSX"));
    const testsupport::EnvironmentBuilder env(root());
    m_simRoot = env.simulatorFolder();
    m_sceneryCfg = env.sceneryCfgPath();
}

void SceneryFixture::layOut(const std::vector<Area>& areas, const std::vector<std::string>& cells)
{
    using File = testsupport::EnvironmentBuilder::File;
    testsupport::EnvironmentBuilder env(root());
    // The product setting records the fixture's region, which the builder uses when it writes the
    // files.
    env.productSetting("Product", "Region", m_region);
    int number = 0;
    for (const Area& a : areas) {
        ++number;
        env.area({a.title, a.local, number, a.active ? "TRUE" : "FALSE"});
        // Entries are always written active and not required; only the area's Active value follows
        // the Area.
        env.sceneryEntry({{"Title", a.title}, {"Local", a.local}, {"Active", "TRUE"}, {"Required", "FALSE"}});
    }
    for (const std::string& c : cells)
        env.cell(c);
    // These files are left out so the folder holds only the scenery pieces the tests lay out.
    for (File f : {File::SimulatorProgram, File::TerrainCfg, File::FsxCfg, File::ProductIni,
                   File::FeatureList, File::TerrainList, File::TextureList})
        env.without(f);
    env.write();
    ASSERT_EQ(m_entries.LoadList(env.sceneryEntryListPath()), 0);
    ASSERT_EQ(m_entries.Cells(), cells);
}

terraintool::ActivationContext SceneryFixture::context()
{
    return {m_simRoot, m_sceneryCfg, m_region, m_product, m_entries, m_library, m_desktop};
}

void SceneryFixture::touch(const std::string& rel) const
{
    // The file's content is its own relative path.
    writeFile("FSX/" + rel, rel);
}

std::vector<std::string> SceneryFixture::namesIn(const std::string& rel) const
{
    std::vector<std::string> names;
    std::error_code ec;
    // With an error_code a missing folder yields an empty list instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(host("FSX/" + rel), ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
