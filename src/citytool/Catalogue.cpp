#include "citytool/Catalogue.h"

namespace citytool {

std::string ProductsFolder(std::string_view simulatorRoot)
{
    return std::string(simulatorRoot) + "\\Pellucid Software\\Tamberlin\\Products";
}

std::string RegionFolder(std::string_view simulatorRoot, std::string_view region)
{
    return ProductsFolder(simulatorRoot) + "\\" + std::string(region);
}

std::string ProductFilePath(std::string_view simulatorRoot, std::string_view region, std::string_view product)
{
    return RegionFolder(simulatorRoot, region) + "\\" + std::string(product) + ".CFG";
}

ProductFile ReadProductFile(const std::string&)
{
    return {};
}

std::vector<std::string> ListRegions(const CKRDoc&)
{
    return {};
}

RegionSelection SelectRegion(CKRDoc&, const std::string&, platform::Desktop&)
{
    return {};
}

std::array<LayerBox, 4> LayerBoxes(const ProductFile&)
{
    return {};
}

std::optional<ProductControls> SelectProduct(CKRDoc&, const std::string&)
{
    return std::nullopt;
}

} // namespace citytool
