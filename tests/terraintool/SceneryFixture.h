#pragma once

#include "envlib/ProductLists.h"
#include "envlib/SceneryLibrary.h"
#include "support/EnvironmentBuilder.h"
#include "support/ScriptedDesktop.h"
#include "support/TempDirTest.h"
#include "terraintool/FeatureActivation.h"
#include "terraintool/Maintenance.h"

#include <string>
#include <vector>

// A simulator folder with SCENERY.CFG, the region's scenery-entry list and its cells, laid out by
// the environment builder, and helpers to lay out and list scenery files.
class SceneryFixture : public testsupport::TempDirTest
{
protected:
    struct Area
    {
        std::string title;
        std::string local;
        bool active = true;
    };

    void SetUp() override;

    // Writes SCENERY.CFG with these areas (numbered and layered from 1) and the scenery-entry
    // list with the same areas and these cells, and loads the list.
    void layOut(const std::vector<Area>& areas, const std::vector<std::string>& cells);

    terraintool::ActivationContext context();

    // Creates an empty file below the simulator folder ("SCENERY/RdEU/SCENERY/RD12a.BGL").
    void touch(const std::string& rel) const;
    // The names in a folder below the simulator folder, sorted.
    std::vector<std::string> namesIn(const std::string& rel) const;
    // The feature folder "SCENERY/<folder>/SCENERY" below the simulator folder.
    static std::string featureDir(const std::string& folder) { return "SCENERY/" + folder + "/SCENERY"; }

    std::string m_simRoot;
    std::string m_sceneryCfg;
    std::string m_region = "EU";
    std::string m_product = "Ostmark";
    envlib::SceneryEntryList m_entries;
    envlib::SceneryLibrary m_library;
    testsupport::ScriptedDesktop m_desktop;
};

// The same with the product folder, the TERRAIN.CFG folder and the product's lists the
// maintenance commands work on.
class MaintenanceFixture : public SceneryFixture
{
protected:
    void SetUp() override
    {
        SceneryFixture::SetUp();
        m_appFolder = win("Quenvale");
        m_terrainFolder = win("FSX");
    }

    terraintool::MaintenanceContext maintenance()
    {
        return {m_appFolder, m_simRoot, m_terrainFolder, m_region, m_entries.Cells(),
                m_features,  m_terrain, m_textures,      m_desktop};
    }

    std::string m_appFolder;
    std::string m_terrainFolder;
    envlib::FeatureList m_features;
    envlib::TerrainList m_terrain;
    envlib::TextureList m_textures;
};
