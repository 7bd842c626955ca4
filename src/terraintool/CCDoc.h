#pragma once

#include "envlib/ProductInfo.h"
#include "envlib/ProductLists.h"
#include "envlib/SceneryLibrary.h"
#include "envlib/SimPaths.h"
#include "envlib/TerrainTable.h"
#include "envlib/Validation.h"
#include "terraintool/FeatureActivation.h"
#include "terraintool/FeatureTree.h"
#include "terraintool/Maintenance.h"

#include <string>
#include <string_view>

namespace platform {
class Desktop;
}

namespace terraintool {

// QvSetup's run state: what the start-up reads and what every command and dialog works on.
// The application owns the one document of a run and passes it by reference to the view and to
// each dialog, so no window keeps data of its own. The document is never opened or saved: the
// files it describes change only through the core operations.
class CCDoc final
{
public:
    // `appFolder` is the program's folder: PRODUCT.INI and the product's lists lie there.
    explicit CCDoc(std::string appFolder);
    ~CCDoc();
    CCDoc(const CCDoc&) = delete;
    CCDoc& operator=(const CCDoc&) = delete;

    const std::string& appFolder() const { return m_appFolder; }

    envlib::ProductInfo info;
    envlib::SimPaths paths;
    bool developer = false;

    // The product's four lists.
    envlib::SceneryEntryList sceneryEntries;
    envlib::TerrainList terrainList;
    envlib::FeatureList featureList;
    envlib::TextureList textureList;

    // The simulator's scenery library and terrain texture table, one of each for the process.
    envlib::SceneryLibrary library;
    envlib::TerrainTable terrain;

    // The folders of the feature tree, the feature the user picked, and the tables the
    // maintenance commands build.
    FolderList folders;
    CurrentFeature current;
    EntryGuidTable guids;
    TextureNameTable textureNames;

    // What the core operations need of the document, for one call.
    ActivationContext activationContext(platform::Desktop& desktop);
    MaintenanceContext maintenanceContext(platform::Desktop& desktop);
    envlib::ValidationLists validationLists();

    // IsFeatureActive as the commands ask it about any feature. The current feature (its folder
    // and its active flag) is left alone: the activation button works on the feature the user
    // selected, whatever a command asked about meanwhile.
    bool IsFeatureActive(platform::Desktop& desktop, std::string_view folder, std::string_view prefix);

    // Makes the feature list's current record the current feature and reads its state.
    void SelectCurrentFeature(platform::Desktop& desktop);
    // Reads the current feature's state again from its files or its area, after a command that
    // may have switched it.
    void RefreshCurrentFeature(platform::Desktop& desktop);

private:
    std::string m_appFolder;
};

} // namespace terraintool
