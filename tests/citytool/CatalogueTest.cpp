/*
 * Tests the citytool catalogue calls ListRegions, SelectRegion and SelectProduct on files the
 * fixture writes under its products folder. Each test lays out region and product files, makes a
 * call on the fixture's document, and checks three things: what the call returned, what it left in
 * doc(), and what the test desktop showed. The tests cover which regions and products are listed,
 * how the airport and seaport filters and the scenery names pick products, how Season.ini sets the
 * season and high-res options, and how a product's file sets the layer boxes and the airport
 * version.
 */
#include "CityFixture.h"

#include "citytool/Catalogue.h"
#include "citytool/RegionSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace citytool;
using Names = std::vector<std::string>;

namespace {

class CatalogueTest : public CityFixture
{
protected:
    // Four products of the region Metro: an airport, a seaport, one whose Airport is a lower-case
    // y, and one without a Scenery key. The region's Season.ini says summer.
    void layOutMetro()
    {
        writeFile(regionFile("Metro", "Season.ini"), "[Settings]\r\nSeason=Su\r\nHighRes=0\r\n");
        writeFile(
            regionFile("Metro", "KMET.CFG"),
            "[Settings]\r\nScenery=KMET\r\nDescription=Metro Field\r\nLocation=North\r\nType=Airport\r\n"
            "ICAO=KMET\r\nAirport=Y\r\n[Status]\r\nBase=Y\r\nLarge=N\r\nMed=X\r\nSmall=Y\r\n");
        writeFile(regionFile("Metro", "Harbour.CFG"), "[Settings]\r\nScenery=Harbour\r\nAirport=N\r\n");
        writeFile(regionFile("Metro", "Lowy.CFG"), "[Settings]\r\nScenery=Lowy\r\nAirport=y\r\n");
        // This file has no Scenery key, so it is listed under the name "Error"; its Description
        // "Last" is what the filter test finds left in productFile.
        writeFile(regionFile("Metro", "Nameless.CFG"), "[Settings]\r\nDescription=Last\r\nAirport=N\r\n");
    }

    // Only the names of the listed products are checked, not their order.
    Names sorted(Names names) const
    {
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(CatalogueTest, RegionsAreTheProductFoldersEntriesExceptDotNamesAndUnsafeNames)
{
    writeFile(std::string(kProducts) + "Metro/Season.ini", "");
    writeFile(std::string(kProducts) + "Coast/Season.ini", "");
    // A plain file is listed as a region too, while the dot-named folder is left out.
    writeFile(std::string(kProducts) + "readme.txt", "files count as regions too");
    writeFile(std::string(kProducts) + ".hidden/Season.ini", "");
    // A name the host allows but that would be two components on Windows.
    if (testsupport::hostNamesAreAnyBytes())
        std::filesystem::create_directories(host(kProducts) / "a\\b");

    EXPECT_EQ(ListRegions(doc()), (Names{"Coast", "Metro", "readme.txt"}));

    // Pointing the document elsewhere, where no products folder was written, lists nothing.
    doc().info.Path = win("Elsewhere");
    EXPECT_TRUE(ListRegions(doc()).empty());
}

struct FilterCase
{
    const char* name;
    bool airport;
    bool seaport;
    Names listed;
};

class CatalogueFilterTest : public CatalogueTest, public ::testing::WithParamInterface<FilterCase>
{
};

TEST_P(CatalogueFilterTest, FiltersAdmitAirportsByAnExactYAndEverythingElseAsSeaports)
{
    layOutMetro();
    doc().options.airportFilter = GetParam().airport;
    doc().options.seaportFilter = GetParam().seaport;

    const RegionSelection selection = SelectRegion(doc(), "Metro", m_desktop);

    EXPECT_TRUE(selection.chosen);
    EXPECT_EQ(sorted(selection.products), GetParam().listed);
    // Every file is read whether listed or not: the facts are those of the last one found.
    EXPECT_EQ(doc().productFile.Description, "Last");
    // Nameless has no ICAO key, and a missing key reads as "Error".
    EXPECT_EQ(doc().productFile.ICAO, "Error");
    EXPECT_EQ(doc().region, "Metro");
}

// Both lists every product, with Nameless as "Error". AirportsOnly keeps only KMET, because Lowy's
// lower-case y does not count. SeaportsOnly takes every product whose Airport is not exactly Y,
// including Lowy and Nameless. Neither lists none.
INSTANTIATE_TEST_SUITE_P(
    Filters, CatalogueFilterTest,
    ::testing::Values(FilterCase{"Both", true, true, {"Error", "Harbour", "KMET", "Lowy"}},
                      FilterCase{"AirportsOnly", true, false, {"KMET"}},
                      FilterCase{"SeaportsOnly", false, true, {"Error", "Harbour", "Lowy"}},
                      FilterCase{"Neither", false, false, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CatalogueTest, NoSelectionKeepsTheCurrentRegionAndReadsNothing)
{
    layOutMetro();
    // Set beforehand so the test can see that an empty region name leaves it unchanged.
    doc().region = "Coast";

    const RegionSelection selection = SelectRegion(doc(), "", m_desktop);

    EXPECT_FALSE(selection.chosen);
    EXPECT_TRUE(selection.products.empty());
    EXPECT_EQ(doc().region, "Coast");
    EXPECT_TRUE(m_desktop.shown().empty());
}

TEST_F(CatalogueTest, ASceneryNameThatCouldLeaveTheRegionIsNotListed)
{
    writeFile(regionFile("Metro", "Season.ini"), "[Settings]\r\nSeason=Su\r\n");
    // Evil reaches two folders up and Up names the parent folder itself; both are left out even
    // though they claim an airport.
    writeFile(regionFile("Metro", "Evil.CFG"), "[Settings]\r\nScenery=..\\..\\Evil\r\nAirport=Y\r\n");
    writeFile(regionFile("Metro", "Up.CFG"), "[Settings]\r\nScenery=..\r\nAirport=Y\r\n");
    writeFile(regionFile("Metro", "Good.CFG"), "[Settings]\r\nScenery=Good\r\nAirport=Y\r\n");

    EXPECT_EQ(SelectRegion(doc(), "Metro", m_desktop).products, Names{"Good"});
}

struct SeasonCase
{
    const char* name;
    const char* seasonIni; // nullptr: no file
    bool seasonFound;
    int season; // the option afterwards, starting from Spring
    bool highRes;
};

class CatalogueSeasonTest : public CatalogueTest, public ::testing::WithParamInterface<SeasonCase>
{
};

TEST_P(CatalogueSeasonTest, ChoosingARegionReadsItsSeasonAndBuildingTextures)
{
    const SeasonCase& c = GetParam();
    if (c.seasonIni)
        writeFile(regionFile("Metro", "Season.ini"), c.seasonIni);
    else
        writeFile(regionFile("Metro", "KMET.CFG"), "[Settings]\r\nScenery=KMET\r\n");
    // The options start at season 0 with high-res on, so each case shows which of them Season.ini
    // changes; with no file at all, high-res still ends up off.
    doc().options.season = 0;
    doc().options.highRes = true;

    const RegionSelection selection = SelectRegion(doc(), "Metro", m_desktop);

    EXPECT_EQ(selection.seasonFound, c.seasonFound);
    EXPECT_EQ(doc().options.season, c.season);
    EXPECT_EQ(doc().options.highRes, c.highRes);
    if (c.seasonFound) {
        EXPECT_TRUE(m_desktop.shown().empty());
    } else {
        ASSERT_EQ(m_desktop.messages().size(), 1u);
        EXPECT_EQ(m_desktop.messages()[0].text,
                  "Warning: SEASON.INI File Missing For Region !\n\nCannot Change Tree Textures");
        EXPECT_EQ(m_desktop.messages()[0].icon, platform::Icon::Error);
    }
}

// Wi gives season 3 and Hw gives 4. A lower-case code changes nothing, HighRes=07 still reads as
// on, and a missing HighRes key or a missing file turns high-res off. Without a Season key, the
// warning is shown and the season stays 0.
INSTANTIATE_TEST_SUITE_P(
    Seasons, CatalogueSeasonTest,
    ::testing::Values(SeasonCase{"WinterHighRes", "[Settings]\r\nSeason=Wi\r\nHighRes=1\r\n", true, 3, true},
                      SeasonCase{"MissingHighResIsOff", "[Settings]\r\nSeason=Hw\r\n", true, 4, false},
                      SeasonCase{"UnknownCodeKeepsTheGroup", "[Settings]\r\nSeason=wi\r\nHighRes=07\r\n",
                                 true, 0, true},
                      SeasonCase{"MissingSeasonWarns", "[Settings]\r\nHighRes=1\r\n", false, 0, true},
                      SeasonCase{"MissingFileWarns", nullptr, false, 0, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CatalogueTest, ChoosingAProductReadsTheFileOfItsSceneryNameAndSetsTheLayerBoxes)
{
    layOutMetro();
    // Listed under the name Real, but read from Real.CFG when chosen.
    writeFile(regionFile("Metro", "Listed.CFG"), "[Settings]\r\nScenery=Real\r\nDescription=Listed file\r\n");
    writeFile(regionFile("Metro", "Real.CFG"),
              "[Settings]\r\nScenery=Real\r\nDescription=Real file\r\nAirport=Y\r\n"
              "[Status]\r\nBase=X\r\nLarge=Y\r\nMed=N\r\n");
    // The region is chosen first so that SelectProduct looks in Metro.
    SelectRegion(doc(), "Metro", m_desktop);

    const std::optional<ProductControls> controls = SelectProduct(doc(), "Real");

    ASSERT_TRUE(controls);
    EXPECT_EQ(doc().product, "Real");
    EXPECT_EQ(doc().productFile.Description, "Real file");
    // Base "X": disabled and unchecked; a missing status reads "Error" and enables the box.
    const auto& l = controls->layers;
    // Large Y enables and checks its box, Med N enables it unchecked, and the missing Small reads
    // "Error"; options.layers copies the four checked states.
    EXPECT_FALSE(l[0].enabled);
    EXPECT_FALSE(l[0].checked);
    EXPECT_TRUE(l[1].enabled && l[1].checked);
    EXPECT_TRUE(l[2].enabled && !l[2].checked);
    EXPECT_TRUE(l[3].enabled && !l[3].checked);
    EXPECT_EQ(doc().options.layers, (std::array<bool, 4>{false, true, false, false}));

    // No selection: nothing is read and the current product stays.
    EXPECT_FALSE(SelectProduct(doc(), ""));
    EXPECT_EQ(doc().product, "Real");
}

struct ApronCase
{
    const char* name;
    Names files;
    bool vectorEnabled;
    bool photoEnabled;
    AirportVersion chosen;
};

class CatalogueApronTest : public CatalogueTest, public ::testing::WithParamInterface<ApronCase>
{
};

TEST_P(CatalogueApronTest, TheAirportVersionFollowsTheApronFilesPresent)
{
    writeFile(regionFile("Metro", "KMET.CFG"), "[Settings]\r\nScenery=KMET\r\nAirport=Y\r\n");
    for (const std::string& f : GetParam().files)
        writeFile(sceneryFile("Metro", f), "");
    // The region is set directly, and SelectRegion is not called.
    doc().region = "Metro";

    const std::optional<ProductControls> controls = SelectProduct(doc(), "KMET");

    ASSERT_TRUE(controls);
    EXPECT_EQ(controls->vectorEnabled, GetParam().vectorEnabled);
    EXPECT_EQ(controls->photoEnabled, GetParam().photoEnabled);
    EXPECT_EQ(controls->version, GetParam().chosen);
    EXPECT_EQ(doc().options.airportVersion, GetParam().chosen);
}

// A .BGL apron file counts as active and an .XXX one as present but inactive. VectorActive and
// BothInactive show that an inactive file still enables its option, and case does not matter.
// Vector wins over Photo, and with neither apron file (KMETBase.BGL alone) both options are off.
INSTANTIATE_TEST_SUITE_P(
    Aprons, CatalogueApronTest,
    ::testing::Values(
        ApronCase{"VectorActive", {"KMET_AP.BGL", "KMET_PHOTO_AP.XXX"}, true, true, AirportVersion::Vector},
        ApronCase{"PhotoOnly", {"KMET_PHOTO_AP.BGL"}, false, true, AirportVersion::Photo},
        ApronCase{"VectorWinsWhenBothActive",
                  {"kmet_ap.bgl", "KMET_PHOTO_AP.BGL"},
                  true,
                  true,
                  AirportVersion::Vector},
        ApronCase{"BothInactive", {"KMET_AP.XXX", "KMET_PHOTO_AP.XXX"}, true, true, AirportVersion::None},
        ApronCase{"Seaport", {"KMETBase.BGL"}, false, false, AirportVersion::None}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
