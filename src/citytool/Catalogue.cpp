#include "citytool/Catalogue.h"

#include "citytool/RegionSettings.h"
#include "citytool/SceneryLayers.h"
#include "platform/FileCache.h"
#include "platform/FileSystem.h"
#include "platform/PathCheck.h"
#include "platform/ProfileString.h"

namespace citytool {

namespace {

std::string readSetting(const std::string& path, std::string_view section, std::string_view key)
{
    return platform::readProfileString(path, section, key, envlib::kLenientDefault, kValueBuffer);
}

// Names the platform's search returns that the tool takes as its own entries: the search's "."
// and ".." and any hidden name are never one, and a name that could not stand as one path
// component is never joined to a folder.
bool isListedName(const std::string& name)
{
    return !name.empty() && name.front() != '.' && platform::IsContainedName(name);
}

} // namespace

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

ProductFile ReadProductFile(const std::string& path)
{
    ProductFile file;
    file.Description = readSetting(path, "Settings", "Description");
    file.Location = readSetting(path, "Settings", "Location");
    file.Type = readSetting(path, "Settings", "Type");
    file.ICAO = readSetting(path, "Settings", "ICAO");
    file.Airport = readSetting(path, "Settings", "Airport");
    file.Base = readSetting(path, "Status", "Base");
    file.Large = readSetting(path, "Status", "Large");
    file.Med = readSetting(path, "Status", "Med");
    file.Small = readSetting(path, "Status", "Small");
    return file;
}

std::vector<std::string> ListRegions(const CKRDoc& doc)
{
    std::vector<std::string> regions;
    for (std::string& name : platform::findFiles(ProductsFolder(doc.simulatorRoot()) + "\\*.*"))
        if (isListedName(name))
            regions.push_back(std::move(name));
    return regions;
}

RegionSelection SelectRegion(CKRDoc& doc, const std::string& selected, platform::Desktop& desktop)
{
    RegionSelection result;
    // The product list is emptied and filled anew: no product of it is chosen any more, and one
    // chosen in another region must not be switched under this region's name.
    doc.product.clear();
    if (selected.empty() || !platform::IsContainedName(selected))
        return result;
    result.chosen = true;

    const std::string& root = doc.simulatorRoot();
    const SeasonSettings season = ReadSeasonSettings(root, selected, desktop);
    doc.options.highRes = season.highRes;
    result.seasonFound = season.seasonFound;
    if (season.seasonFound && season.season != kNoSeason)
        doc.options.season = season.season;

    doc.region = selected;

    const platform::FileCache::Operation operation;
    const std::string folder = RegionFolder(root, selected);
    for (const std::string& name : platform::findFiles(folder + "\\*.CFG")) {
        if (!isListedName(name))
            continue;
        const std::string path = folder + "\\" + name;
        // Every file is read, listed or not: the facts shown are those of the last one.
        doc.productFile = ReadProductFile(path);
        const bool listed =
            doc.productFile.Airport == "Y" ? doc.options.airportFilter : doc.options.seaportFilter;
        if (!listed)
            continue;
        std::string scenery = readSetting(path, "Settings", "Scenery");
        // The name becomes part of every path of the product: one that could leave its folder
        // is not offered at all.
        if (platform::IsContainedName(scenery))
            result.products.push_back(std::move(scenery));
    }
    return result;
}

std::array<LayerBox, 4> LayerBoxes(const ProductFile& file)
{
    std::array<LayerBox, 4> boxes;
    const std::array<const std::string*, 4> status = {&file.Base, &file.Large, &file.Med, &file.Small};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        boxes[i].enabled = *status[i] != "X";
        boxes[i].checked = *status[i] == "Y";
    }
    return boxes;
}

std::optional<ProductControls> SelectProduct(CKRDoc& doc, const std::string& selected)
{
    if (selected.empty())
        return std::nullopt;
    doc.product = selected;
    ProductControls controls;
    if (!platform::IsContainedName(selected) || !platform::IsContainedName(doc.region))
        return controls;

    doc.productFile = ReadProductFile(ProductFilePath(doc.simulatorRoot(), doc.region, selected));
    controls.layers = LayerBoxes(doc.productFile);
    for (std::size_t i = 0; i < controls.layers.size(); ++i)
        doc.options.layers[i] = controls.layers[i].checked;

    const AirportVersionState version = ReadAirportVersion(doc);
    controls.vectorEnabled = version.vectorEnabled;
    controls.photoEnabled = version.photoEnabled;
    controls.version = version.chosen;
    doc.options.airportVersion = version.chosen;
    return controls;
}

} // namespace citytool
