#pragma once

#include "envlib/SimPaths.h"
#include "platform/InstallSearch.h"

#include <string>
#include <vector>

namespace envlib {

// A product folder of the tool's own product that the search found.
struct FoundInstallation
{
    std::string folder;  // the product folder, a host path
    std::string prefix;  // the Wine prefix it was found through, a host path; empty for a folder remembered
    std::string product; // [Product] Product of its descriptor
    std::string region;  // [Product] Region (QvSetup)
    std::string version; // [Product] Version
};

// The descriptor's name in a tool's folder: "PRODUCT.INI" or "Product.ini".
std::string DescriptorName(Tool tool);

// Whether a host folder (its path as the host spells it, UTF-8) is a product folder of the tool:
// QvSetup's holds PRODUCT.INI and its feature list, TbConfig's holds Product.ini naming the city product.
bool IsProductFolder(Tool tool, const std::string& hostPath);

// Looks for the tool's product folders: first the folders used before (`remembered`, host paths,
// newest first; only absolute ones count) that still are product folders, then in every prefix of `places`
// the simulator folders its registry names and, in each, the product's folder (QvSetup: a sub-folder;
// TbConfig: "Pellucid Software\Tamberlin"). Each folder once, in that order.
std::vector<FoundInstallation> FindInstallations(Tool tool, const platform::SearchPlaces& places,
                                                 const std::vector<std::string>& remembered);

// One line that says where the search looked, for the user who got nothing.
std::string SearchedPlacesText(const platform::SearchPlaces& places);

} // namespace envlib
