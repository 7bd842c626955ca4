#include "citytool/LightPackages.h"

#include "citytool/CKRDoc.h"

namespace citytool {

std::string LightListPath(std::string_view)
{
    return {};
}

std::string LightPackageTexture(std::string_view, std::string_view)
{
    return {};
}

std::string LightTextureTarget(std::string_view, std::string_view)
{
    return {};
}

std::vector<LightPackage> ParseLightPackages(std::string_view)
{
    return {};
}

std::optional<std::vector<LightPackage>> ReadLightPackages(std::string_view, platform::Desktop&)
{
    return std::nullopt;
}

const LightPackage* FindLightPackage(const std::vector<LightPackage>&, std::string_view)
{
    return nullptr;
}

int InstallLightPackage(const CKRDoc&, const std::vector<LightPackage>&, std::string_view, platform::Desktop&)
{
    return 1;
}

} // namespace citytool
