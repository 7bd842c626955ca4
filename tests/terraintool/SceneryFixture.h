#pragma once

#include "envlib/ProductLists.h"
#include "envlib/SceneryLibrary.h"
#include "support/EnvironmentBuilder.h"
#include "support/ScriptedDesktop.h"
#include "support/TempDirTest.h"
#include "terraintool/FeatureActivation.h"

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
