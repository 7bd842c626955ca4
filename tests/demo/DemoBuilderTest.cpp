/*
 * Checks that the demo builder produces an installation the tools can read. It covers the product
 * descriptors, the simulator settings, the registry entry, the four lists, the feature files and
 * pictures, and the city tool's regions and products. Each test builds through the fixture's
 * buildDemo and reads the result back through the same library calls the tools use. The results
 * are compared with the demo catalogue. The parameterised suite applies one change to DemoOptions
 * before the build, then runs that case's own check on the returned paths.
 */
#include "demo/DemoBuilder.h"
#include "demo/DemoCatalogue.h"

#include "envlib/ProductInfo.h"
#include "envlib/ProductLists.h"
#include "envlib/SimPaths.h"
#include "platform/Registry.h"
#include "platform/WinePrefix.h"
#include "support/ScriptedDesktop.h"

#include "DemoFixture.h"

namespace {

using namespace demotest;

// An empty subclass that names the suite; DemoOptionsTest builds on it.
class DemoBuilderTest : public DemoTest
{
};

TEST_F(DemoBuilderTest, ToolsFindTheInstallationThroughThePrefix)
{
    const demo::DemoPaths paths = buildDemo(withoutPictures());

    // The scripted desktop records any message ReadProductInfo shows, and there must be none.
    testsupport::ScriptedDesktop desktop;
    envlib::ProductInfo info;
    ASSERT_EQ(envlib::ReadProductInfo(paths.productFolderWin, info, desktop), 0);
    EXPECT_TRUE(desktop.shown().empty());
    EXPECT_EQ(info.Path, paths.simFolder);
    // The simulator folder is checked in both forms, once with the executable and once through
    // TERRAIN.CFG.
    EXPECT_TRUE(envlib::IsSimulatorFolder(info.Path, info.Exe));
    EXPECT_TRUE(envlib::IsSimulatorFolder(info.TerrainCfg));

    envlib::SimPaths sim;
    EXPECT_EQ(envlib::LocateSimulatorFiles(sim, info.SceneryCfg, info.FsxCfg), 0);
    EXPECT_EQ(sim.sceneryCfgPath, paths.sceneryCfg);
    EXPECT_EQ(sim.fsxCfgPath, paths.fsxCfg);
    // The simulator's own settings are all there for the settings editor.
    EXPECT_EQ(readKey(paths.fsxCfg, "Graphics", "TEXTURE_MAX_LOAD"), "1024");
    EXPECT_EQ(readKey(paths.fsxCfg, "Terrain", "LOD_RADIUS"), "4.500000");
    EXPECT_EQ(readKey(paths.fsxCfg, "TrafficManager", "AIRPORT_SCENERY_DENSITY"), "3");

    // The registry records the folder the way the simulator's installer does, with a backslash.
    EXPECT_EQ(platform::readCurrentUserValue(info.Registry, "AppPath"), paths.simFolder + "\\");

    // The four lists load and hold the catalogue.
    envlib::FeatureList features;
    envlib::TerrainList terrain;
    envlib::TextureList textures;
    envlib::SceneryEntryList scenery;
    // Each list loads from a path derived from the product folder, and the scenery list's path
    // also depends on the region.
    ASSERT_EQ(features.LoadList(envlib::FeatureListPath(info.appFolder)), envlib::kListLoaded);
    ASSERT_EQ(terrain.LoadList(envlib::TerrainListPath(info.appFolder)), envlib::kListLoaded);
    ASSERT_EQ(textures.LoadList(envlib::TextureListPath(info.appFolder)), envlib::kListLoaded);
    ASSERT_EQ(scenery.LoadList(envlib::SceneryEntryListPath(info.appFolder, info.Region)),
              envlib::kListLoaded);
    EXPECT_EQ(features.Count(), static_cast<int>(demo::demoFeatures().size()));
    EXPECT_EQ(terrain.Count(), static_cast<int>(demo::demoTerrainEntries().size()));
    EXPECT_EQ(textures.Count(), static_cast<int>(demo::demoTextureSets().size()));
    EXPECT_EQ(scenery.Count(), static_cast<int>(demo::demoAreas(info.Region).size()));
    EXPECT_EQ(scenery.Cells(), demo::demoCells());
    // The airport folder is the area with the prefix AP; every area keeps its own prefix.
    for (const auto& entry : scenery.Records())
        EXPECT_EQ(entry.Prefix == "AP", entry.Title == "QV Object Repositioning") << entry.Title;

    // Every feature class of the tree and the night lighting class have features; the eleven
    // wave entries are there.
    for (const char* cls :
         {"Roads", "Railroads", "Water Bodies", "Water Body Coastlines", "Streams And Small Rivers",
          "Landclass", "Other Terrain Features", "Night Lighting"}) {
        // Each class needs at least one visible feature; a class whose features are all hidden
        // fails.
        EXPECT_TRUE(std::any_of(features.Records().begin(), features.Records().end(), [&](const auto& f) {
            return f.FeatureClass == cls && f.Visible == "Yes";
        })) << cls;
    }
    // Each wave GUID from the catalogue must be among the terrain entries.
    for (const auto& guid : demo::waveGuids())
        EXPECT_TRUE(std::any_of(terrain.Records().begin(), terrain.Records().end(), [&](const auto& e) {
            return e.Guid == guid;
        })) << guid;
}

// Under Wine the target becomes a prefix whose drive C holds the installation; on Windows the same
// tree is named by its own path, and prefix files would only be clutter nobody reads.
TEST_F(DemoBuilderTest, WindowsPathsNameTheTargetsDriveCFolder)
{
    const demo::DemoPaths paths = buildDemo(withoutPictures());

    // Sets both the expected drive C text and whether the prefix files must exist.
    const bool prefix = platform::drivesGoThroughAPrefix();
    const std::string driveC = prefix ? std::string("C:") : win("demo\\drive_c");
    EXPECT_EQ(paths.simFolder,
              driveC + "\\Program Files (x86)\\Microsoft Games\\Microsoft Flight Simulator X");
    EXPECT_EQ(paths.appData, driveC + "\\users\\demo\\AppData\\Roaming");
    EXPECT_EQ(paths.sceneryCfg, driveC + "\\ProgramData\\Microsoft\\FSX\\SCENERY.CFG");
    EXPECT_EQ(readKey(paths.productFolderWin + "\\PRODUCT.INI", "Settings", "Path"), paths.simFolder);
    EXPECT_EQ(readKey(paths.cityFolderWin + "\\Product.ini", "Settings", "Path"), paths.simFolder);
    // Each of these prefix files exists exactly when drives go through a prefix.
    for (const char* file : {"user.reg", "system.reg", "dosdevices"})
        EXPECT_EQ(exists(std::string("demo/") + file), prefix) << file;
    // WINEPREFIX is in the returned environment only when there is a prefix.
    const bool namesPrefix = std::any_of(paths.environment.begin(), paths.environment.end(),
                                         [](const auto& v) { return v.first == "WINEPREFIX"; });
    EXPECT_EQ(namesPrefix, prefix);
}

TEST_F(DemoBuilderTest, FeaturesHaveTheirFilesAndPicturesInTheirInitialState)
{
    demo::DemoOptions options;
    const demo::DemoPaths paths = buildDemo(options);
    const auto& cells = demo::demoCells();
    const std::vector<std::string> locals = areaLocals(paths.sceneryCfg);

    for (const auto& f : demo::demoFeatures()) {
        const std::string folder = demo::substituteRegion(f.folder, options.region);
        // A feature without a prefix is checked by its area entry in SCENERY.CFG instead of by its
        // files.
        if (f.prefix.empty()) {
            EXPECT_TRUE(contains(locals, "Scenery\\" + folder)) << f.name;
        } else {
            // The first cell holding any of the feature's files decides, as the tool looks.
            std::string found;
            for (const auto& cell : cells) {
                // Files are looked for as prefix, then cell, then any further name: prefix AB with
                // cell 12 gives the pattern AB12*.BGL under the feature's SCENERY folder.
                const std::string base =
                    paths.simFolder + "\\SCENERY\\" + folder + "\\SCENERY\\" + f.prefix + cell;
                // BGL is tried before XXX, so a cell that holds both counts as BGL.
                if (!platform::findFiles(base + "*.BGL").empty())
                    found = "BGL";
                else if (!platform::findFiles(base + "*.XXX").empty())
                    found = "XXX";
                if (!found.empty())
                    break;
            }
            // An active feature starts as BGL files and an inactive one as XXX; if no cell holds
            // either, found stays empty and the check fails.
            EXPECT_EQ(found, f.initiallyActive ? "BGL" : "XXX") << f.name;
        }
        const std::string picture = paths.productFolderWin + "\\" + f.image;
        // A picture exists exactly for the features drawn with one, and each such picture must
        // decode.
        EXPECT_EQ(platform::fileExists(picture), f.drawImage) << f.image;
        if (f.drawImage) {
            EXPECT_TRUE(decodes(picture)) << f.image;
        }
    }

    for (const char* name : {"SPLASH.JPG", "NOTAVAIL.JPG", "NOIMAGE.JPG"})
        EXPECT_TRUE(decodes(paths.productFolderWin + "\\IMAGES\\" + name)) << name;
    for (const auto& row : demo::landclassPictures())
        EXPECT_TRUE(decodes(paths.productFolderWin + "\\LCImages\\" + std::string(row.image) + ".jpg"))
            << row.image;

    // The files the product's file-swapping dialogs copy from, and the targets they replace.
    for (const char* res : {"HIGH", "MED", "LOW"})
        EXPECT_FALSE(platform::findFiles(paths.productFolderWin + "\\TEXTURE\\" + res + "\\*.BMP").empty())
            << res;
    for (const char* surface : {"CONCRETE", "ASPHALT"})
        EXPECT_TRUE(platform::fileExists(paths.productFolderWin + "\\TEXTURE\\BRIDGE\\" + surface +
                                         "\\BRIDGEROADS.DDS"));
    EXPECT_TRUE(platform::fileExists(paths.simFolder + "\\SCENERY\\GLOBAL\\TEXTURE\\BRIDGEROADS.DDS"));
    // Each tint folder from BGL1 to BGL4 holds BGL files, and every one of those names must also
    // exist in the ZoVe scenery folder.
    for (int tint = 1; tint <= 4; ++tint) {
        const auto files =
            platform::findFiles(paths.productFolderWin + "\\BGL\\BGL" + std::to_string(tint) + "\\*.BGL");
        ASSERT_FALSE(files.empty());
        for (const auto& file : files)
            EXPECT_TRUE(platform::fileExists(paths.simFolder + "\\SCENERY\\ZoVe\\SCENERY\\" + file));
    }
}

TEST_F(DemoBuilderTest, CityToolFindsItsRegionsProductsAndTheirFiles)
{
    const demo::DemoPaths paths = buildDemo(withoutPictures());

    envlib::ProductInfo info;
    // The lenient reader's return value is not checked; only the fields it fills are.
    envlib::ReadProductInfoLenient(paths.cityFolderWin, info);
    EXPECT_EQ(info.Path, paths.simFolder);
    EXPECT_EQ(info.Platform, "FSX");
    envlib::SimPaths sim;
    EXPECT_EQ(envlib::LocateSimulatorFiles(sim, info.SceneryCfg, info.FsxCfg), 0);

    const std::string productsFolder = info.Path + "\\Pellucid Software\\Tamberlin\\Products";
    std::vector<std::string> regions;
    // Names that start with a dot are skipped, which drops . and .. from the listing.
    for (const auto& name : platform::findFiles(productsFolder + "\\*.*"))
        if (name[0] != '.')
            regions.push_back(name);
    ASSERT_EQ(regions.size(), demo::cityRegions().size());

    for (const auto& region : demo::cityRegions()) {
        EXPECT_TRUE(contains(regions, region.name));
        const std::string regionFolder = productsFolder + "\\" + region.name;
        EXPECT_EQ(readKey(regionFolder + "\\Season.ini", "Settings", "Season"), region.season);
        EXPECT_FALSE(platform::findFiles(regionFolder + "\\HighRes\\*.*").empty());
        EXPECT_FALSE(platform::findFiles(regionFolder + "\\LowRes\\*.*").empty());
        const std::string scenery = info.Path + "\\Scenery\\Tamberlin" + region.name + "\\Scenery";
        for (const auto& p : region.products) {
            const std::string productFile = regionFolder + "\\" + p.scenery + ".CFG";
            EXPECT_EQ(readKey(productFile, "Settings", "Scenery"), p.scenery);
            EXPECT_EQ(readKey(productFile, "Settings", "Airport"), p.airport ? "Y" : "N");
            // Each layer's file is there in the form its status says, and absent when the layer
            // is not available.
            const std::pair<const char*, const char*> layers[] = {
                {"Base", "Base"}, {"Large", "LibLarge"}, {"Med", "LibMedium"}, {"Small", "LibSmall"}};
            for (const auto& [key, suffix] : layers) {
                const std::string status = readKey(productFile, "Status", key);
                // With product X and suffix LibLarge, XLibLarge.BGL must exist when the status is
                // Y, XLibLarge.XXX when it is N, and neither file for any other value.
                const std::string file = scenery + "\\" + p.scenery + suffix;
                EXPECT_EQ(platform::fileExists(file + ".BGL"), status == "Y") << file;
                EXPECT_EQ(platform::fileExists(file + ".XXX"), status == "N") << file;
            }
            // A photo tile's name is the product's name and the tile's last eleven characters.
            for (const auto& tile : platform::findFiles(scenery + "\\" + p.scenery + "Photo*.*")) {
                // Removes a four-character extension such as .BGL.
                const std::string stem = tile.substr(0, tile.size() - 4);
                // The stem must be the product name followed by its own last eleven characters, so
                // it begins with the name and has exactly eleven characters after it.
                EXPECT_EQ(p.scenery + stem.substr(stem.size() - 11), stem);
            }
            EXPECT_EQ(platform::fileExists(scenery + "\\" + p.scenery + "_PHOTO_AP.BGL"),
                      p.photoApronsChosen);
        }
    }
    for (const auto& [folder, title] : demo::cityLightPackages())
        EXPECT_TRUE(
            platform::fileExists(paths.cityFolderWin + "\\Lights\\" + folder + "\\KR_TAXILIGHT_LM.DDS"))
            << title;
    // One tree texture per season abbreviation.
    for (const char* season : {"Sp", "Su", "Fa", "Wi", "Hw"})
        EXPECT_TRUE(platform::fileExists(paths.cityFolderWin + "\\TEXTURE\\KR_Tree" + season + ".bmp"))
            << season;
}

// One parameterised case: a name for the test, a change to the options, and the check to run on
// the built demo.
struct OptionCase
{
    const char* name;
    void (*apply)(demo::DemoOptions&);
    void (*check)(const demo::DemoPaths&, const demo::DemoOptions&);
};

class DemoOptionsTest : public DemoBuilderTest, public ::testing::WithParamInterface<OptionCase>
{
};

TEST_P(DemoOptionsTest, ShapesTheInstallation)
{
    demo::DemoOptions options;
    // Pictures are off in every case, and the case's own change is applied on top of that.
    options.pictures = false;
    GetParam().apply(options);
    const demo::DemoPaths paths = buildDemo(options);
    GetParam().check(paths, options);
}

const OptionCase kOptionCases[] = {
    {"NoWaterArea", [](demo::DemoOptions& o) { o.waterArea = false; },
     [](const demo::DemoPaths& p, const demo::DemoOptions& o) {
         const std::string water = "Scenery\\Qv" + o.region + "Water";
         EXPECT_FALSE(contains(areaLocals(p.sceneryCfg), water));
         envlib::SceneryEntryList list;
         // The water area must be absent from both SCENERY.CFG and the product's scenery list.
         ASSERT_EQ(list.LoadList(envlib::SceneryEntryListPath(p.productFolderWin, o.region)), 0);
         for (const auto& e : list.Records())
             EXPECT_NE(e.Local, water);
     }},
    {"WaterAreaInactive", [](demo::DemoOptions& o) { o.waterAreaActive = false; },
     [](const demo::DemoPaths& p, const demo::DemoOptions& o) {
         const std::string water = "Scenery\\Qv" + o.region + "Water";
         int seen = 0;
         // Scans the sections Area.001 to Area.998 and counts the water area's entries; it must
         // appear exactly once, and inactive.
         for (int n = 1; n < 999; ++n) {
             char section[16];
             // %03d pads with zeros, so n = 7 gives Area.007.
             std::snprintf(section, sizeof section, "Area.%03d", n);
             if (readKey(p.sceneryCfg, section, "Local") != water)
                 continue;
             ++seen;
             EXPECT_EQ(readKey(p.sceneryCfg, section, "Active"), "FALSE");
         }
         EXPECT_EQ(seen, 1);
     }},
    {"NothingMissingAndDeveloper",
     [](demo::DemoOptions& o) {
         // With missingAreaLocal emptied, the check expects every catalogue area in SCENERY.CFG,
         // and the developer flag as 1 in PRODUCT.INI.
         o.missingAreaLocal.clear();
         o.developer = true;
     },
     [](const demo::DemoPaths& p, const demo::DemoOptions& o) {
         const auto locals = areaLocals(p.sceneryCfg);
         for (const auto& a : demo::demoAreas(o.region))
             EXPECT_TRUE(contains(locals, a.local)) << a.local;
         EXPECT_EQ(readKey(p.productFolderWin + "\\PRODUCT.INI", "Settings", "Developer"), "1");
     }},
};

// The name generator uses each case's name, so a test is named like
// Options/DemoOptionsTest.ShapesTheInstallation/NoWaterArea.
INSTANTIATE_TEST_SUITE_P(Options, DemoOptionsTest, ::testing::ValuesIn(kOptionCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
