#pragma once

#include "envlib/ProductInfo.h"
#include "envlib/SimPaths.h"

#include <array>
#include <string>

namespace citytool {

// The values of a product's file as the tool read them last; each reads "Error" when absent.
struct ProductFile
{
    std::string Description; // [Settings]
    std::string Location;    // [Settings]
    std::string Type;        // [Settings]
    std::string ICAO;        // [Settings]
    std::string Airport;     // [Settings] "Y" for an airport, anything else is a seaport
    std::string Base;        // [Status] "Y" on, "N" off, "X" not available
    std::string Large;       // [Status]
    std::string Med;         // [Status]
    std::string Small;       // [Status]
};

// The four scenery layers in the order of their boxes.
enum class Layer : int
{
    Base = 0,
    Large = 1,
    Med = 2,
    Small = 3,
};

// The airport version radio group: which button is chosen.
enum class AirportVersion : int
{
    None = -1,
    Vector = 0, // "Vector Aprons/Taxiways"
    Photo = 1,  // "Photo Aprons/Taxiways"
};

// The season radio group: -1 when no button is chosen, else the index of the chosen one.
inline constexpr int kNoSeason = -1;

// The values of the main dialog's option controls, as the dialog last took them in.
struct Options
{
    int season = kNoSeason;       // index into the season table, kNoSeason when none is chosen
    bool highRes = false;         // "High Resolution 4096x4096 Building Textures"
    std::array<bool, 4> layers{}; // by Layer
    bool airportFilter = true;    // "Airport"
    bool seaportFilter = true;    // "Seaport"
    AirportVersion airportVersion = AirportVersion::Vector;
};

// TbConfig's run state: what the start-up reads and what every control's handler works on. The
// application owns the one document of a run and hands it to the main dialog and to DlgLight, so
// no window keeps data of its own.
class CKRDoc final
{
public:
    // `appFolder` is the program's folder: Product.ini, the Lights folder and the tree bitmaps
    // lie there.
    explicit CKRDoc(std::string appFolder);
    CKRDoc(const CKRDoc&) = delete;
    CKRDoc& operator=(const CKRDoc&) = delete;

    const std::string& appFolder() const { return m_appFolder; }
    // The simulator folder every path of the city add-on is built from (Path of the descriptor).
    const std::string& simulatorRoot() const { return info.Path; }

    envlib::ProductInfo info;
    envlib::SimPaths paths;

    // Empty until a region (a product) has been chosen; emptying the lists keeps them.
    std::string region;
    std::string product;
    // The product file read last: by the region's sweep or by choosing a product.
    ProductFile productFile;

    Options options;

private:
    std::string m_appFolder;
};

} // namespace citytool
