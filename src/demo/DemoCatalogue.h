#pragma once

#include "terraintool/LandclassTables.h"

#include <string>
#include <utility>
#include <vector>

// The demo product: what its lists hold and which files each feature owns. The builder turns
// this into files; tests read it to know what to expect.
namespace demo {

struct FeatureDef
{
    std::string name;
    std::string featureClass;
    std::string prefix; // empty: the feature owns a scenery area instead of files
    std::string folder; // below the simulator's SCENERY folder; may hold the region placeholder
    std::string desc[4];
    std::string image; // ImagePath; a picture is drawn for it unless `drawImage` is false
    bool drawImage = true;
    std::string performance;
    bool initiallyActive = true;
    bool visible = true;
    bool editAppearance = true;
    bool editFlatten = true;
    unsigned cellMask = 0xFFF; // bit i: the feature has files in cell i
    int filesPerCell = 1;
    // Every file name ends with the first letter of the region before its extension, so the
    // switch of the whole product finds the files of its special areas.
    bool layerSuffix = false;
};

struct AreaDef
{
    std::string title;
    std::string local;
    std::string prefix;
    bool special = false; // switched by renaming files, recognised by its title
};

struct TextureSetDef
{
    std::string referenceName;
    std::string featureClass;
    std::string desc[3];
    std::string seasons[6]; // Winter, HardWinter, Spring, Summer, Fall, Night
    std::string layout;
};

struct TerrainEntryDef
{
    std::string referenceName, featureClass, shapeType, textType, desc, name, color, guid;
    std::string flattenMode, flattenOffsetMeters, flattenPriority, landclassRemapType;
    std::string renderToTexture, renderPriority, excludeAutogen, water, stripWidthMeters;
    std::string vectorAutogen, effect, prefixList;
    int autogenExclusion = 0, textureChange = 0, lineWidth = 0, flattenState = 0;
};

// The simulator's landclass textures, pictured in the product's LCImages folder.
using LandclassPicture = terraintool::LandclassTexture;

// The region's cells, in list order.
const std::vector<std::string>& demoCells();
// Every feature of the catalogue, in list order.
std::vector<FeatureDef> demoFeatures();
// The product's scenery areas for a region, in the order of the region's list.
std::vector<AreaDef> demoAreas(const std::string& region);
std::vector<TextureSetDef> demoTextureSets();
std::vector<TerrainEntryDef> demoTerrainEntries();
// The folder of a feature with the region placeholder replaced, as the tool does it.
std::string substituteRegion(const std::string& folder, const std::string& region);

// The city add-on: its products per region, as their product files describe them.
struct CityProductDef
{
    std::string scenery; // the product's name: its file name and the prefix of its scenery files
    std::string description, location, type, icao;
    bool airport = false;
    std::string base = "Y", large = "Y", med = "Y", small = "Y"; // Y on, N off, X not available
    bool vectorAprons = false;                                   // has a "_AP" file
    bool photoAprons = false;                                    // has a "_PHOTO_AP" file
    bool photoApronsChosen = false;
    int photoTiles = 0;
};

struct CityRegionDef
{
    std::string name;
    std::string season; // Sp, Su, Fa, Wi, Hw
    bool highRes = false;
    std::vector<CityProductDef> products;
};

std::vector<CityRegionDef> cityRegions();
// The taxiway light packages: folder name and title, as Light.txt lists them.
std::vector<std::pair<std::string, std::string>> cityLightPackages();

// The simulator's 124 default landclass entry names and the 93 pictured landclass textures: the
// tool's own tables, so the demo's TERRAIN.CFG and pictures always match what the dialogs offer.
inline const auto& landclassEntryNames()
{
    return terraintool::LandclassEntryNames();
}
inline const auto& landclassPictures()
{
    return terraintool::LandclassTextureTable();
}

// The eleven water entries whose waves can be changed, by kind.
const std::vector<std::string>& waveGuids();

// A stable GUID text made from a name, upper case with braces.
std::string guidFor(const std::string& name);

} // namespace demo
