#pragma once

#include "citytool/CKRDoc.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Desktop;
}

namespace citytool {

// The buffer every setting of the add-on's files is read into: a longer value is cut to 498 bytes.
inline constexpr std::size_t kValueBuffer = 499;

// "<simulator>\Pellucid Software\Tamberlin\Products": one folder per region.
std::string ProductsFolder(std::string_view simulatorRoot);
// "<ProductsFolder>\<region>"
std::string RegionFolder(std::string_view simulatorRoot, std::string_view region);
// "<RegionFolder>\<product>.CFG"
std::string ProductFilePath(std::string_view simulatorRoot, std::string_view region,
                            std::string_view product);

// The nine values of a product file, read key by key with the default "Error".
ProductFile ReadProductFile(const std::string& path);

// The names of the regions, in the order of the folder search: every entry of the products
// folder (files too) whose name does not begin with "." and can stand as one path component.
// A missing folder lists nothing.
std::vector<std::string> ListRegions(const CKRDoc& doc);

// What choosing a region (or "Refresh") gives the dialog to show.
struct RegionSelection
{
    // False when no region was selected: the dialog only empties the product list.
    bool chosen = false;
    // The Scenery values of the listed product files, in the order found; the list sorts them.
    std::vector<std::string> products;
    // Season.ini held a Season: the tree and taxiway light buttons are enabled. When it did
    // not, the warning has been shown and the buttons stay as they were.
    bool seasonFound = false;
};

// SelectRegion: `selected` is the text of the selected region entry (empty: none). Clears the
// chosen product in every case, so that the product controls act on nothing until a product of
// the listed region is chosen. Takes the
// filters from doc.options; reads the region's Season.ini into doc.options (HighRes, and the
// season when its code is known); makes the region current; reads every product file of the
// region (doc.productFile then holds the last one read) and lists those the filters admit.
// A Scenery value that cannot stand as one path component is not listed.
RegionSelection SelectRegion(CKRDoc& doc, const std::string& selected, platform::Desktop& desktop);

// One layer box: enabled, and checked.
struct LayerBox
{
    bool enabled = false;
    bool checked = false;
};

// The controls a chosen product sets.
struct ProductControls
{
    std::array<LayerBox, 4> layers; // by Layer
    bool vectorEnabled = false;     // "Vector Aprons/Taxiways"
    bool photoEnabled = false;      // "Photo Aprons/Taxiways"
    AirportVersion version = AirportVersion::None;
};

// The boxes from the status values: "X" disables and unchecks, anything else enables, checked
// when "Y".
std::array<LayerBox, 4> LayerBoxes(const ProductFile& file);

// SelectProduct: `selected` is the text of the selected product entry (empty: none, and nothing
// is read). Makes it the current product, reads its file into doc.productFile and sets the layer
// and airport version options from the status values and from the apron files present.
std::optional<ProductControls> SelectProduct(CKRDoc& doc, const std::string& selected);

} // namespace citytool
