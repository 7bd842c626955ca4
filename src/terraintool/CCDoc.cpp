/*
 * Builds the contexts that the core operations take from the document's fields, and keeps the
 * current feature in step with its files. SelectCurrentFeature copies the feature list's current
 * record and then reads its state. RefreshCurrentFeature stores the folder and active flag that
 * the activation check resolves.
 */
#include "terraintool/CCDoc.h"

namespace terraintool {

CCDoc::CCDoc(std::string appFolder) : m_appFolder(std::move(appFolder)) {}

CCDoc::~CCDoc() = default;

ActivationContext CCDoc::activationContext(platform::Desktop& desktop)
{
    // The region and product name come from info, so start-up must have read it before any
    // activation call.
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
    return terraintool::IsFeatureActive(activationContext(desktop), folder, prefix).active;
}

void CCDoc::SelectCurrentFeature(platform::Desktop& desktop)
{
    featureList.Get(current.record);
    RefreshCurrentFeature(desktop);
}

void CCDoc::RefreshCurrentFeature(platform::Desktop& desktop)
{
    // Unlike the IsFeatureActive member, this overwrites current.folder with the resolved folder,
    // which the activation button then works on.
    FeatureState state = terraintool::IsFeatureActive(activationContext(desktop), current.record.Folder,
                                                      current.record.Prefix);
    current.folder = std::move(state.folder);
    current.active = state.active;
}

} // namespace terraintool
