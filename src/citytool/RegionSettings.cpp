#include "citytool/RegionSettings.h"

namespace citytool {

int SeasonIndex(std::string_view)
{
    return kNoSeason;
}

std::string SeasonIniPath(std::string_view, std::string_view)
{
    return {};
}

std::string RegionTextureFolder(std::string_view, std::string_view)
{
    return {};
}

std::string TreeTexturePath(std::string_view, std::string_view)
{
    return {};
}

std::string BuildingTextureSet(std::string_view, std::string_view, bool)
{
    return {};
}

SeasonSettings ReadSeasonSettings(std::string_view, std::string_view, platform::Desktop&)
{
    return {};
}

int ApplyTreeSeason(const CKRDoc&, int, platform::Desktop&)
{
    return 0;
}

int ApplyBuildingTextures(const CKRDoc&, bool, platform::Desktop&)
{
    return 0;
}

void ReportWriteFailure(const std::string&, platform::Desktop&) {}

} // namespace citytool
