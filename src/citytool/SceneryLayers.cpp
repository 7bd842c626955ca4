#include "citytool/SceneryLayers.h"

namespace citytool {

std::string RegionSceneryFolder(std::string_view simulatorRoot, std::string_view region)
{
    return std::string(simulatorRoot) + "\\Scenery\\Tamberlin" + std::string(region) + "\\Scenery";
}

std::string WorldSceneryFolder(std::string_view simulatorRoot)
{
    return std::string(simulatorRoot) + "\\Scenery\\World\\Scenery";
}

bool SetSceneryFileActive(std::string_view, std::string_view, std::string_view, bool)
{
    return false;
}

std::vector<SceneryFile> BaseLayerFiles(const CKRDoc&)
{
    return {};
}

int ApplyBaseLayer(CKRDoc&, bool, platform::Desktop&)
{
    return 0;
}

int ApplyLibraryLayer(CKRDoc&, Layer, bool, platform::Desktop&)
{
    return 0;
}

std::string_view LayerSuffix(Layer)
{
    return {};
}

std::string_view LayerStatusKey(Layer)
{
    return {};
}

AirportVersionState ReadAirportVersion(const CKRDoc&)
{
    return {};
}

void ApplyAirportVersion(const CKRDoc&, AirportVersion) {}

} // namespace citytool
