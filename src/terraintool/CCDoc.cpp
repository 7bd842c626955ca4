#include "terraintool/CCDoc.h"

namespace terraintool {

CCDoc::CCDoc(std::string appFolder) : m_appFolder(std::move(appFolder)) {}

CCDoc::~CCDoc() = default;

ActivationContext CCDoc::activationContext(platform::Desktop& desktop)
{
    return {paths.root, paths.sceneryCfgPath, info.Region, info.Product, sceneryEntries, library, desktop};
}

MaintenanceContext CCDoc::maintenanceContext(platform::Desktop& desktop)
{
    return {m_appFolder,
            paths.root,
            paths.terrainCfgFolder,
            info.Region,
            sceneryEntries.Cells(),
            featureList,
            terrainList,
            textureList,
            desktop};
}

envlib::ValidationLists CCDoc::validationLists()
{
    return {sceneryEntries, terrainList, featureList, textureList};
}

bool CCDoc::IsFeatureActive(platform::Desktop& desktop, std::string_view folder, std::string_view prefix)
{
    FeatureState state = terraintool::IsFeatureActive(activationContext(desktop), folder, prefix);
    current.folder = std::move(state.folder);
    return state.active;
}

void CCDoc::SelectCurrentFeature(platform::Desktop& desktop)
{
    featureList.Get(current.record);
    // Copies, not views: the record's texts are what the feature operations work on.
    const std::string folder = current.record.Folder;
    const std::string prefix = current.record.Prefix;
    current.active = IsFeatureActive(desktop, folder, prefix);
}

} // namespace terraintool
