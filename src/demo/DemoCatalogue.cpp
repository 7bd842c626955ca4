/*
 * Supplies the demo product's fixed catalogue: its scenery features, scenery areas, texture sets,
 * TERRAIN.CFG entries, and the city add-on's regions and light packages. Each call builds these
 * definitions anew, except the cell and wave GUID lists, which are function-local statics. The
 * road table kRoads feeds both the road texture sets and the road terrain entries, which share the
 * reference name "<road>_TEX"; the other custom terrain entries name their texture set by the
 * set's reference name. Feature folders carry the placeholder "xxx", which substituteRegion
 * replaces with the region code. The two-letter feature prefixes reappear in the terrain entries'
 * prefix lists.
 */
#include "demo/DemoCatalogue.h"

#include <cstdint>
#include <cstdio>

namespace demo {

namespace {

// Suffixes in season-slot order. seasonalSet appends each one to a stem, so "QVRAIL1" yields
// "QVRAIL1_WI.BMP" in slot 0 through "QVRAIL1_LM.BMP" in slot 5. The sixth slot is the one the
// road sets fill with their "_LM" night bitmap.
const char* const kSeasonSuffixes[6] = {"WI", "HW", "SP", "SU", "FA", "LM"};

// Builds a set whose six season slots are all named from one stem, with up to three description
// lines; callers pass "" for lines they leave blank.
TextureSetDef seasonalSet(const std::string& ref, const std::string& featureClass, const std::string& stem,
                          const std::string& layout, const std::string& d1, const std::string& d2,
                          const std::string& d3)
{
    TextureSetDef set;
    set.referenceName = ref;
    set.featureClass = featureClass;
    set.desc[0] = d1;
    set.desc[1] = d2;
    set.desc[2] = d3;
    for (int i = 0; i < 6; ++i)
        set.seasons[i] = stem + "_" + kSeasonSuffixes[i] + ".BMP";
    set.layout = layout;
    return set;
}

// The product's road entries with the surface they ship with: urban roads in concrete with lane
// markings and street-light imprints, rural roads in plain asphalt.
struct RoadDef
{
    const char* name;
    const char* desc;
    // Bitmap placed in the first five season slots of the road's texture set.
    const char* day;
    // Bitmap placed in the sixth slot.
    const char* night;
    // Strip width in meters, kept as text and copied unchanged into the terrain entry.
    const char* width;
    // Prefix of the road feature in demoFeatures that this entry belongs to (HW, MR, SR or RP).
    const char* prefixes;
};

// The 22 roads, in the order of both the road texture sets and the first 22 terrain entries. The
// ramps reuse the one-lane divided urban bitmaps.
const RoadDef kRoads[] = {
    {"QV_ROAD_3_B_URBAN", "3 Lane Undivided Urban Road", "QVCU3A.BMP", "QVCU3AL_LM.BMP", "21", "HW"},
    {"QV_ROAD_3_T_URBAN", "3 Lane Divided Urban Road (Toward)", "QVCD3T.BMP", "QVCD3TL_LM.BMP", "12", "HW"},
    {"QV_ROAD_3_F_URBAN", "3 Lane Divided Urban Road (From)", "QVCD3F.BMP", "QVCD3FL_LM.BMP", "12", "HW"},
    {"QV_ROAD_3_B_RURAL", "3 Lane Undivided Rural Road", "QVAU3.BMP", "QVCU3_LM.BMP", "21", "HW"},
    {"QV_ROAD_3_T_RURAL", "3 Lane Divided Rural Road (Toward)", "QVAD3.BMP", "QVCD3_LM.BMP", "12", "HW"},
    {"QV_ROAD_3_F_RURAL", "3 Lane Divided Rural Road (From)", "QVAD3.BMP", "QVCD3_LM.BMP", "12", "HW"},
    {"QV_ROAD_2_B_URBAN", "2 Lane Undivided Urban Road", "QVCU2A.BMP", "QVCU2AL_LM.BMP", "15", "MR"},
    {"QV_ROAD_2_T_URBAN", "2 Lane Divided Urban Road (Toward)", "QVCD2T.BMP", "QVCD2TL_LM.BMP", "9", "MR"},
    {"QV_ROAD_2_F_URBAN", "2 Lane Divided Urban Road (From)", "QVCD2F.BMP", "QVCD2FL_LM.BMP", "9", "MR"},
    {"QV_ROAD_2_B_RURAL", "2 Lane Undivided Rural Road", "QVAU2.BMP", "QVCU2_LM.BMP", "14", "MR"},
    {"QV_ROAD_2_T_RURAL", "2 Lane Divided Rural Road (Toward)", "QVAD2.BMP", "QVCD2_LM.BMP", "9", "MR"},
    {"QV_ROAD_2_F_RURAL", "2 Lane Divided Rural Road (From)", "QVAD2.BMP", "QVCD2_LM.BMP", "9", "MR"},
    {"QV_ROAD_1_T_URBAN", "1 Lane Divided Urban Road (Toward)", "QVCD1T.BMP", "QVCD1TL_LM.BMP", "5", "SR"},
    {"QV_ROAD_1_F_URBAN", "1 Lane Divided Urban Road (From)", "QVCD1F.BMP", "QVCD1FL_LM.BMP", "5", "SR"},
    {"QV_ROAD_1_T_RURAL", "1 Lane Divided Rural Road (Toward)", "QVAD1.BMP", "QVCD1_LM.BMP", "5", "SR"},
    {"QV_ROAD_1_F_RURAL", "1 Lane Divided Rural Road (From)", "QVAD1.BMP", "QVCD1_LM.BMP", "5", "SR"},
    {"QV_ROAD_1_B_RURAL_MAJOR", "1 Lane Undivided Major Rural Road", "QVAU1U.BMP", "QVCU1_LM.BMP", "8", "MR"},
    {"QV_ROAD_1_B_RURAL_MINOR", "1 Lane Undivided Minor Rural Road", "QVAU1.BMP", "QVCU1_LM.BMP", "7", "SR"},
    {"QV_ROAD_1_B_URBAN_MAJOR", "1 Lane Undivided Major Urban Road", "QVCU1UA.BMP", "QVCU1AL_LM.BMP", "8",
     "MR"},
    {"QV_ROAD_1_B_URBAN_MINOR", "1 Lane Undivided Minor Urban Road", "QVCU1A.BMP", "QVCU1AL_LM.BMP", "7",
     "SR"},
    {"QV_ROAD_RAMP_T", "Highway Access Ramp (Toward)", "QVCD1T.BMP", "QVCD1TL_LM.BMP", "6", "RP"},
    {"QV_ROAD_RAMP_F", "Highway Access Ramp (From)", "QVCD1F.BMP", "QVCD1FL_LM.BMP", "6", "RP"},
};

// Only undivided one-lane roads ("_1_B_") get their own layout: majors take "3_PLUS_4" and minors
// "7_PLUS_4". For example, QV_ROAD_1_B_URBAN_MINOR gives "7_PLUS_4", while QV_ROAD_3_B_URBAN and
// QV_ROAD_RAMP_T give "1_PLUS_4".
std::string roadLayout(const std::string& name)
{
    if (name.find("_1_B_") != std::string::npos)
        return name.ends_with("MAJOR") ? "3_PLUS_4" : "7_PLUS_4";
    return "1_PLUS_4";
}

} // namespace

// Twelve cell names, built on the first call; the returned reference stays valid for the program's
// lifetime.
const std::vector<std::string>& demoCells()
{
    static const std::vector<std::string> cells = {"0711", "0712", "0713", "0714", "0811", "0812",
                                                   "0813", "0814", "0911", "0912", "0913", "0914"};
    return cells;
}

// Only the first "xxx" is replaced; a folder without one comes back unchanged.
std::string substituteRegion(const std::string& folder, const std::string& region)
{
    const auto at = folder.find("xxx");
    if (at == std::string::npos)
        return folder;
    // A two-letter code shortens the name by one character: "QvxxxRoads" with "NY" gives
    // "QvNYRoads".
    if (region.size() == 2)
        return folder.substr(0, at) + region + folder.substr(at + 3);
    // Any other length overwrites the three characters in place. "CAS" gives "QvCASRoads", a
    // one-letter "X" is padded with spaces to "QvX  Roads", and a longer code is cut to its first
    // three letters.
    std::string out = folder;
    for (std::size_t i = 0; i < 3; ++i)
        out[at + i] = i < region.size() ? region[i] : ' ';
    return out;
}

// Builds the feature list in a fixed order, grouped by feature class.
std::vector<FeatureDef> demoFeatures()
{
    std::vector<FeatureDef> list;
    // add fills the ten shared fields and returns a reference into `list`. That reference must be
    // used before the next add, whose push_back may reallocate. Fields it leaves alone (visible,
    // initiallyActive, drawImage, cellMask, filesPerCell, layerSuffix) keep FeatureDef's defaults
    // unless they are set right after the call.
    auto add = [&](std::string name, std::string cls, std::string prefix, std::string folder,
                   std::string perf, std::string image, std::string d1, std::string d2, std::string d3,
                   std::string d4) -> FeatureDef& {
        FeatureDef f;
        f.name = std::move(name);
        f.featureClass = std::move(cls);
        f.prefix = std::move(prefix);
        f.folder = std::move(folder);
        f.performance = std::move(perf);
        f.image = std::move(image);
        f.desc[0] = std::move(d1);
        f.desc[1] = std::move(d2);
        f.desc[2] = std::move(d3);
        f.desc[3] = std::move(d4);
        list.push_back(std::move(f));
        return list.back();
    };

    // The performance figure is text. The folder is a template: with region "CAS" it becomes
    // "QvCASRoads", the folder of the "Scenery\QvCASRoads" area in demoAreas.
    add("Freeways And Highways", "Roads", "HW", "QvxxxRoads", "14", "IMAGES\\FREEWAYS.JPG",
        "Multi-lane freeways and divided highways, placed from survey data.",
        "Lanes, medians and shoulders follow the real alignment to within a few meters.",
        "Switching this feature off returns the default generic highway network.",
        "Moderate impact on frame rates in dense urban areas.");
    add("Major Roads", "Roads", "MR", "QvxxxRoads", "10", "IMAGES\\MAJORROADS.JPG",
        "Arterial roads connecting towns and city districts.",
        "Includes two-lane divided and undivided major roads.", "", "Low to moderate impact on frame rates.");
    // The only feature that sets filesPerCell.
    add("Minor Roads And Streets", "Roads", "SR", "QvxxxRoads", "18", "IMAGES\\MINORROADS.JPG",
        "Residential streets, rural lanes and forest roads.",
        "The densest road layer of the product; autogen is kept off the road surface.",
        "Switch it off on slower systems if you fly mostly at altitude.",
        "Highest road impact on frame rates.")
        .filesPerCell = 2;
    // cellMask is set on some features only; the rest keep FeatureDef's default.
    add("Highway Access Ramps", "Roads", "RP", "QvxxxRoads", "4", "IMAGES\\RAMPS.JPG",
        "On and off ramps of the freeway network.", "", "", "Very low impact on frame rates.")
        .cellMask = 0x0F7;
    {
        auto& f = add("Bridge Extrusions", "Roads", "BX", "QvxxxRoads", "3", "IMAGES\\BRIDGES.JPG",
                      "Extruded road bridges over water and valleys.", "", "", "");
        // The only feature marked not visible.
        f.visible = false;
        f.cellMask = 0x066;
    }
    add("Railroad Tracks", "Railroads", "RL", "QvxxxRail", "5", "IMAGES\\RAILROADS.JPG",
        "Main line and branch railroads with ballast and rail textures.", "", "",
        "Low impact on frame rates.")
        .cellMask = 0xEFF;
    {
        // Ships switched off; its picture is not part of the installation, so the tool shows its
        // "not available" picture for it.
        auto& f =
            add("Abandoned Rail Beds", "Railroads", "AR", "QvxxxRail", "2", "IMAGES\\RAILBEDS.JPG",
                "Former railroad grades, now trails and overgrown beds.",
                "Off by default: many are hard to see from the air.", "", "Very low impact on frame rates.");
        // One of the two features that start inactive; the other is Highway Lights.
        f.initiallyActive = false;
        f.drawImage = false;
        f.cellMask = 0x0C3;
    }
    add("Lakes And Ponds", "Water Bodies", "WL", "QvxxxWater", "9", "IMAGES\\LAKES.JPG",
        "Natural lakes and ponds with accurate shorelines.",
        "Water textures follow the seasons; see Change Assigned Water Textures.", "",
        "Low impact on frame rates.");
    add("Reservoirs And Dams", "Water Bodies", "WR", "QvxxxWater", "3", "IMAGES\\RESERVOIRS.JPG",
        "Reservoirs behind dams, with flattened dam areas.", "", "", "Very low impact on frame rates.")
        .cellMask = 0x3A5;
    add("Wide Rivers", "Water Bodies", "WP", "QvxxxWater", "6", "IMAGES\\WIDERIVERS.JPG",
        "Rivers wide enough to be drawn as water polygons.", "", "", "Low impact on frame rates.")
        .cellMask = 0x7BF;
    add("Ocean Coastlines", "Water Body Coastlines", "CO", "QvxxxWater", "7", "IMAGES\\COASTLINES.JPG",
        "Ocean coastlines with sandy, rocky, pier and breaker edges.",
        "Wave effects along the coast are set with Change Wave Effects.", "", "Low impact on frame rates.")
        .cellMask = 0x111;
    add("Lake Shorelines", "Water Body Coastlines", "CL", "QvxxxWater", "5", "IMAGES\\SHORELINES.JPG",
        "Blended shorelines around lakes and reservoirs.", "", "", "Low impact on frame rates.");
    add("Perennial Streams", "Streams And Small Rivers", "ST", "QvxxxWater", "8", "IMAGES\\STREAMS.JPG",
        "Streams and small rivers that carry water all year.", "", "", "Low impact on frame rates.");
    add("Intermittent Streams", "Streams And Small Rivers", "SI", "QvxxxWater", "4",
        "IMAGES\\INTERMITTENT.JPG", "Seasonal streams that run dry in summer.",
        "Their texture changes with the Dry Season assignment.", "", "Very low impact on frame rates.")
        .cellMask = 0xF0F;
    {
        // layerSuffix is set on the three landclass features and on Repositioned Objects, all of
        // which use fixed folders without "xxx", so substituteRegion leaves those folders
        // unchanged.
        auto& f =
            add("Urban Landclass", "Landclass", "LU", "QvLcUrban", "12", "IMAGES\\LCURBAN.JPG",
                "City and suburban landclass matched to real built-up areas.",
                "Autogen buildings follow the new urban outlines.", "", "Moderate impact on frame rates.");
        f.layerSuffix = true;
    }
    {
        auto& f = add("Vegetation Landclass", "Landclass", "LV", "QvLcVeg", "11", "IMAGES\\LCVEG.JPG",
                      "Forest, farmland and grassland landclass from land-cover data.", "", "",
                      "Moderate impact on frame rates.");
        f.layerSuffix = true;
    }
    {
        auto& f = add("Custom Landclass", "Landclass", "LC", "QvLcCustom", "6", "IMAGES\\LCCUSTOM.JPG",
                      "Hand-placed landclass corrections around airports and coasts.", "", "",
                      "Low impact on frame rates.");
        f.layerSuffix = true;
        f.cellMask = 0x6F6;
    }
    // Listed under the Landclass class, but with a fixed folder of its own.
    add("Waterclass", "Landclass", "WC", "ZOVE", "5", "IMAGES\\WATERCLASS.JPG",
        "Ocean waterclass with darker, more natural water colouring.",
        "Its tint is chosen with Change Water Color Tint.", "", "Low impact on frame rates.")
        .cellMask = 0x111;
    add("Golf Courses", "Other Terrain Features", "GC", "QvxxxPoly", "3", "IMAGES\\GOLF.JPG",
        "Golf courses with fairway, rough and bunker textures.", "", "", "Very low impact on frame rates.")
        .cellMask = 0x248;
    add("Parks And Cemeteries", "Other Terrain Features", "PK", "QvxxxPoly", "4", "IMAGES\\PARKS.JPG",
        "City parks and cemeteries, kept free of autogen buildings.", "", "",
        "Very low impact on frame rates.")
        .cellMask = 0x6F6;
    add("Airport Boundaries", "Other Terrain Features", "AB", "QvxxxPoly", "2", "IMAGES\\AIRPORTS.JPG",
        "Grass and flattening polygons at airports.", "", "", "Very low impact on frame rates.")
        .cellMask = 0x421;
    {
        auto& f =
            add("Repositioned Objects", "Other Terrain Features", "OR", "QvRepos", "2",
                "IMAGES\\REPOSITION.JPG", "Default bridges, towers and buildings moved to their real places.",
                "", "", "Very low impact on frame rates.");
        f.layerSuffix = true;
        f.cellMask = 0x0F0;
    }
    // The only feature with an empty prefix, so no terrain entry's prefix list refers to it.
    add("Default Scenery Exclusions", "Other Terrain Features", "", "QvExcl", "1", "IMAGES\\EXCLUSIONS.JPG",
        "Removes default roads, rivers and lakes that would double the product's own.",
        "Switching it off shows both networks at once.", "", "No impact on frame rates.");
    add("Street Lights", "Night Lighting", "NL", "QvxxxLights", "6", "IMAGES\\STREETLIGHTS.JPG",
        "Street lights along urban roads at night.", "", "", "Moderate impact on frame rates at night.")
        .cellMask = 0x777;
    {
        auto& f = add("Highway Lights", "Night Lighting", "NH", "QvxxxLights", "3", "IMAGES\\HWYLIGHTS.JPG",
                      "Lighting of freeway interchanges.", "Off by default.", "",
                      "Low impact on frame rates at night.");
        // Starts inactive, like Abandoned Rail Beds.
        f.initiallyActive = false;
        f.cellMask = 0x066;
    }
    return list;
}

// Builds the eleven scenery areas, deriving the region-specific ones from the code. With "CAS",
// the water area's Local is "Scenery\QvCASWater", the area DemoOptions::waterArea controls.
// "Scenery\QvLcCustom" is the default DemoOptions::missingAreaLocal.
std::vector<AreaDef> demoAreas(const std::string& region)
{
    return {
        {"QV Exclusions For Default Scenery", "Scenery\\QvExcl", "EX", true},
        {"QV Landclass - Vegetation", "Scenery\\QvLcVeg", "LV", true},
        {"QV Landclass - Urban", "Scenery\\QvLcUrban", "LU", true},
        {"QV Landclass - Custom", "Scenery\\QvLcCustom", "LC", true},
        {"QV Waterclass", "Scenery\\ZoVe", "WC", false},
        {"QV " + region + " Polygons", "Scenery\\Qv" + region + "Poly", "PG", false},
        {"QV " + region + " Water", "Scenery\\Qv" + region + "Water", "WA", false},
        {"QV " + region + " RailRoads", "Scenery\\Qv" + region + "Rail", "RL", false},
        {"QV " + region + " Roads", "Scenery\\Qv" + region + "Roads", "RD", false},
        {"QV " + region + " Night Lighting", "Scenery\\Qv" + region + "Lights", "NL", false},
        {"QV Object Repositioning", "Scenery\\QvRepos", "AP", true},
    };
}

// Returns 34 sets: the 22 road sets in kRoads order, followed by twelve seasonal sets.
std::vector<TextureSetDef> demoTextureSets()
{
    std::vector<TextureSetDef> sets;
    for (const auto& road : kRoads) {
        TextureSetDef set;
        // "<road>_TEX" is the same reference name demoTerrainEntries gives the road's terrain
        // entry, which links each road entry to its set.
        set.referenceName = std::string(road.name) + "_TEX";
        set.featureClass = "Roads";
        set.desc[0] = road.desc;
        set.desc[1] = "Default surface as shipped";
        // For QV_ROAD_3_B_URBAN, slots 0–4 are "QVCU3A.BMP" and slot 5 is "QVCU3AL_LM.BMP".
        for (int i = 0; i < 5; ++i)
            set.seasons[i] = road.day;
        set.seasons[5] = road.night;
        set.layout = roadLayout(road.name);
        sets.push_back(set);
    }
    // These reference names reappear as referenceName in the custom terrain entries. "QV Golf
    // Course Dry" is the only set no terrain entry names.
    sets.push_back(seasonalSet("QV Railroad Track", "Railroads", "QVRAIL1", "1_PLUS_4", "Ballast and rails",
                               "Gravel bed with steel rails", ""));
    sets.push_back(seasonalSet("QV Abandoned Rail Bed", "Railroads", "QVRAIL2", "1_PLUS_4",
                               "Overgrown rail bed", "", ""));
    sets.push_back(
        seasonalSet("QV Sandy Coastline", "Coastlines", "QVCOAST1", "1_PLUS_4", "Sandy beach edge", "", ""));
    sets.push_back(
        seasonalSet("QV Rocky Coastline", "Coastlines", "QVCOAST2", "1_PLUS_4", "Rocky shore edge", "", ""));
    sets.push_back(
        seasonalSet("QV Pier Coastline", "Coastlines", "QVCOAST3", "1_PLUS_4", "Piers and quays", "", ""));
    sets.push_back(seasonalSet("QV Breaker Coastline", "Coastlines", "QVCOAST4", "1_PLUS_4",
                               "Breakwaters and jetties", "", ""));
    sets.push_back(
        seasonalSet("QV Lake Shoreline", "Coastlines", "QVSHORE1", "1_PLUS_4", "Muddy lake shore", "", ""));
    sets.push_back(seasonalSet("QV Golf Course", "GroundPolygon", "QVGOLF1", "FULL", "Fairways and greens",
                               "Irrigated, green all summer", ""));
    sets.push_back(seasonalSet("QV Golf Course Dry", "GroundPolygon", "QVGOLF2", "FULL",
                               "Fairways and greens", "Dry climate variant", "Not assigned by default"));
    sets.push_back(seasonalSet("QV Park", "GroundPolygon", "QVPARK1", "FULL", "Lawns and paths", "", ""));
    sets.push_back(
        seasonalSet("QV Cemetery", "GroundPolygon", "QVCEM1", "FULL", "Lawns with grave rows", "", ""));
    sets.push_back(
        seasonalSet("QV Airport Grass", "GroundPolygon", "QVAPGR1", "FULL", "Mown airport grass", "", ""));
    return sets;
}

// Eleven fixed GUIDs, built once. demoTerrainEntries gives indices 0–3 to the four ocean coastline
// entries and 4–10 to the first seven water entries.
const std::vector<std::string>& waveGuids()
{
    static const std::vector<std::string> guids = {
        "{C216CC56-1EF8-4214-90E1-82019E64B0A7}", "{56BD6658-AB42-4079-876E-7E61280407CA}",
        "{7F11A972-4ED5-4D77-85D4-1EF10140D82C}", "{8ECBAC03-E7A4-4953-B419-99FF51F32F48}",
        "{09567D63-2578-4A7E-B198-E590A60DEC5A}", "{4C6A9E12-83E2-40B1-BFA3-8CAED33317B9}",
        "{9A332733-7EBA-4BD4-A08C-42068CA1D42C}", "{4599A7BB-D7FA-4B42-83B9-461AAE9727EC}",
        "{2635173D-94C2-4ADA-A6EB-7AC1E70766B9}", "{DC675AA0-4238-4CB8-B97A-608D1BEC14B1}",
        "{550F9FE6-3D22-4B7A-96A5-50590F9768EF}",
    };
    return guids;
}

// Deterministic: the same name always yields the same GUID, so each build reproduces identical
// TERRAIN.CFG GUIDs.
std::string guidFor(const std::string& name)
{
    // Two FNV-1a passes with different seeds give the 128 bits.
    auto fnv = [&](std::uint64_t h) {
        for (unsigned char c : name) {
            // Each byte is XORed in, then multiplied by the 64-bit FNV prime; unsigned arithmetic
            // wraps modulo 2^64.
            h ^= c;
            h *= 1099511628211ULL;
        }
        return h;
    };
    // The first pass starts from the 64-bit FNV offset basis and the second from another seed, so
    // b is not a copy of a.
    const std::uint64_t a = fnv(14695981039346656037ULL);
    const std::uint64_t b = fnv(0x9E3779B97F4A7C15ULL);
    // The formatted GUID is 38 characters, so with its terminator it fits in 40.
    char buf[40];
    // The first three groups come from a (its top 32 bits, next 16 and low 16); the last two come
    // from b (its top 16 and low 48 bits). Bits 48–63 of a's neighbour range in b, its middle 16
    // bits, go unused.
    std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%04X-%012llX}", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFFF),
                  static_cast<unsigned>(b >> 48), static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFULL));
    return buf;
}

// Builds 46 entries in a fixed order: 22 roads, 7 rail and coast customs, 9 water entries, 4
// landclass entries, then 4 ground polygons.
std::vector<TerrainEntryDef> demoTerrainEntries()
{
    std::vector<TerrainEntryDef> list;
    for (const auto& road : kRoads) {
        TerrainEntryDef e;
        e.referenceName = std::string(road.name) + "_TEX";
        e.featureClass = "Roads";
        e.shapeType = "LINE";
        e.textType = "CUSTOM";
        e.desc = road.desc;
        e.name = road.name;
        e.color = "FF5A5A5A";
        // Hashes the road name, not the "_TEX" reference name.
        e.guid = guidFor(road.name);
        e.flattenMode = "none";
        e.flattenPriority = "0";
        e.renderToTexture = "TRUE";
        e.renderPriority = "310000";
        e.excludeAutogen = "TRUE";
        e.stripWidthMeters = road.width;
        e.prefixList = road.prefixes;
        e.autogenExclusion = 1;
        e.textureChange = 1;
        e.lineWidth = 1;
        list.push_back(e);
    }
    // Like add in demoFeatures, custom returns a reference into `list` that is valid only until
    // the next push_back.
    auto custom = [&](std::string name, std::string set, std::string cls, std::string shape, std::string desc,
                      std::string width, std::string prefixes) -> TerrainEntryDef& {
        TerrainEntryDef e;
        e.referenceName = std::move(set);
        e.featureClass = std::move(cls);
        e.shapeType = std::move(shape);
        e.textType = "CUSTOM";
        e.desc = std::move(desc);
        // Must run before the name is moved into e.name; otherwise it would hash a moved-from
        // string.
        e.guid = guidFor(name);
        e.name = std::move(name);
        e.color = "FF6E6450";
        e.flattenMode = "none";
        e.flattenPriority = "0";
        e.renderToTexture = "TRUE";
        e.renderPriority = "305000";
        e.stripWidthMeters = std::move(width);
        e.prefixList = std::move(prefixes);
        e.textureChange = 1;
        e.flattenState = 1;
        // 1 for LINE shapes, 0 for POLY.
        e.lineWidth = e.shapeType == "LINE" ? 1 : 0;
        list.push_back(e);
        return list.back();
    };
    custom("QV_RAILROAD_TRACK", "QV Railroad Track", "Railroads", "LINE", "Railroad Track", "6", "RL");
    custom("QV_RAILROAD_ABANDONED", "QV Abandoned Rail Bed", "Railroads", "LINE", "Abandoned Rail Bed", "5",
           "AR");
    const char* coastNames[4] = {"QV_COAST_OCEAN_SANDY", "QV_COAST_OCEAN_ROCKY", "QV_COAST_OCEAN_PIER",
                                 "QV_COAST_OCEAN_BREAKER"};
    const char* coastSets[4] = {"QV Sandy Coastline", "QV Rocky Coastline", "QV Pier Coastline",
                                "QV Breaker Coastline"};
    const char* coastDescs[4] = {"Ocean Sandy Coastlines", "Ocean Rocky Coastlines", "Ocean Pier Areas",
                                 "Ocean Breaker Areas"};
    const char* coastEffects[4] = {"wavecontroller", "wavecontroller", "", "wavecontroller"};
    // Replaces each coast entry's hashed GUID with a fixed wave GUID and sets its effect. The pier
    // entry gets an empty effect.
    for (int k = 0; k < 4; ++k) {
        auto& e = custom(coastNames[k], coastSets[k], "Coastlines", "LINE", coastDescs[k], "16", "CO");
        e.guid = waveGuids()[static_cast<std::size_t>(k)];
        e.effect = coastEffects[k];
        e.color = "FFC8B48C";
    }
    custom("QV_COAST_LAKE_SHORE", "QV Lake Shoreline", "Coastlines", "LINE", "Lake Shorelines", "10", "CL");

    auto water = [&](std::string name, std::string cls, std::string shape, std::string desc, std::string guid,
                     std::string effect, std::string width, std::string prefixes) {
        TerrainEntryDef e;
        // Every water entry refers to the same landclass texture name rather than to a set from
        // demoTextureSets.
        e.referenceName = "OCEAN_SEA_LARGE_LAKE_0";
        e.featureClass = std::move(cls);
        e.shapeType = std::move(shape);
        e.textType = "LANDCLASS";
        e.desc = std::move(desc);
        e.name = std::move(name);
        e.color = "FF1E3C78";
        // An empty guid argument falls back to hashing the name. e.name is assigned on the line
        // before, so guidFor sees the name rather than the moved-from parameter.
        e.guid = guid.empty() ? guidFor(e.name) : std::move(guid);
        e.flattenMode = "flat";
        e.flattenPriority = "1";
        e.renderToTexture = "TRUE";
        e.renderPriority = "300000";
        e.excludeAutogen = "TRUE";
        e.water = "Yes";
        e.stripWidthMeters = std::move(width);
        e.effect = std::move(effect);
        e.prefixList = std::move(prefixes);
        e.autogenExclusion = 1;
        e.textureChange = 1;
        e.lineWidth = e.shapeType == "LINE" ? 1 : 0;
        list.push_back(e);
    };
    const auto& g = waveGuids();
    water("QV_WATER_LAKE_LARGE", "WaterPolygons", "POLY", "Lakes - Large Size", g[4], "lakewavecontroller",
          "", "WL");
    water("QV_WATER_LAKE_MEDIUM", "WaterPolygons", "POLY", "Lakes - Medium Size", g[5], "lakewavecontroller",
          "", "WL");
    water("QV_WATER_LAKE_SMALL", "WaterPolygons", "POLY", "Lakes - Small Size", g[6], "", "", "WL");
    water("QV_WATER_LAKE_DAM", "WaterPolygons", "POLY", "Lakes - Dam Areas", g[7], "lakewavecontroller", "",
          "WR");
    water("QV_WATER_RIVER_LARGE", "WaterPolygons", "POLY", "Rivers - Large/Wide", g[8], "lakewavecontroller",
          "", "WP");
    water("QV_WATER_RIVER_MEDIUM", "WaterPolylines", "LINE", "Rivers - Medium/Average", g[9], "", "24", "ST");
    water("QV_WATER_RIVER_SMALL", "WaterPolylines", "LINE", "Rivers - Small/Thin", g[10], "", "12", "ST");
    // The last two water entries pass "" and therefore get hashed GUIDs.
    water("QV_WATER_STREAM_INTERMITTENT", "WaterPolylines", "LINE", "Intermittent Streams", "", "", "6",
          "SI");
    water("QV_WATER_FLOOD_PLAIN", "WaterPolygons", "POLY", "Flood Plains", "", "", "", "SI");

    // Landclass entries set no lineWidth, so it keeps TerrainEntryDef's default.
    auto landclass = [&](std::string name, std::string ref, std::string desc, std::string prefixes) {
        TerrainEntryDef e;
        e.referenceName = std::move(ref);
        e.featureClass = "GroundPolygon";
        e.shapeType = "POLY";
        e.textType = "LANDCLASS";
        e.desc = std::move(desc);
        e.guid = guidFor(name);
        e.name = std::move(name);
        e.color = "FF3C643C";
        e.flattenMode = "none";
        e.flattenPriority = "0";
        e.landclassRemapType = "1";
        e.renderToTexture = "TRUE";
        e.renderPriority = "290000";
        e.prefixList = std::move(prefixes);
        e.flattenState = 1;
        list.push_back(e);
    };
    landclass("QV_LC_URBAN_CORE", "LARGE_CITY_URBAN_GRID_DRY", "Urban Core Landclass", "LU");
    landclass("QV_LC_SUBURBAN", "MEDIUM_CITY_SUBURBAN_GRID_WET", "Suburban Landclass", "LU");
    landclass("QV_LC_CONIFER", "COOL_CONIFER_FOREST", "Conifer Forest Landclass", "LV");
    // A prefix list may name several features, comma-separated; here farmland belongs to both LV
    // and LC.
    landclass("QV_LC_FARMLAND", "COOL_FIELDS_AND_WOODS", "Farmland Landclass", "LV,LC");

    // Golf and park also exclude autogen, while the cemetery does not; airport grass flattens with
    // priority "2".
    auto& golf = custom("QV_POLY_GOLF", "QV Golf Course", "GroundPolygon", "POLY", "Golf Courses", "", "GC");
    golf.autogenExclusion = 1;
    golf.excludeAutogen = "TRUE";
    auto& park = custom("QV_POLY_PARK", "QV Park", "GroundPolygon", "POLY", "City Parks", "", "PK");
    park.autogenExclusion = 1;
    park.excludeAutogen = "TRUE";
    custom("QV_POLY_CEMETERY", "QV Cemetery", "GroundPolygon", "POLY", "Cemeteries", "", "PK");
    auto& apt = custom("QV_POLY_AIRPORT_GRASS", "QV Airport Grass", "GroundPolygon", "POLY", "Airport Grass",
                       "", "AB");
    apt.flattenMode = "flat";
    apt.flattenPriority = "2";
    return list;
}

// Two regions: Metro with three products and Coast with two. Fields left unset keep
// CityProductDef's defaults.
std::vector<CityRegionDef> cityRegions()
{
    std::vector<CityRegionDef> regions(2);
    regions[0].name = "Metro";
    regions[0].season = "Su";
    {
        CityProductDef intl;
        intl.scenery = "OstrivanIntl";
        intl.description = "Ostrivan International Airport";
        intl.location = "Ostrivan, west bank";
        intl.type = "International Airport";
        intl.icao = "XOSI";
        intl.airport = true;
        intl.small = "N";
        intl.vectorAprons = true;
        intl.photoAprons = true;
        intl.photoTiles = 4;
        CityProductDef city;
        city.scenery = "OstrivanCity";
        city.description = "Ostrivan City Centre";
        city.location = "Ostrivan";
        city.type = "City";
        city.airport = false;
        city.photoTiles = 6;
        CityProductDef field;
        field.scenery = "NorthField";
        field.description = "North Field Regional Airport";
        field.location = "Ostrivan, north";
        field.type = "Regional Airport";
        field.icao = "XOSN";
        field.airport = true;
        field.large = "X";
        field.photoAprons = true;
        // The only product with photoApronsChosen set.
        field.photoApronsChosen = true;
        regions[0].products = {intl, city, field};
    }
    regions[1].name = "Coast";
    regions[1].season = "Wi";
    regions[1].highRes = true;
    {
        CityProductDef harbor;
        harbor.scenery = "KarsHarbor";
        harbor.description = "Kars Harbor and Ferry Terminal";
        harbor.location = "Kars";
        harbor.type = "Seaport";
        harbor.airport = false;
        harbor.med = "N";
        harbor.photoTiles = 2;
        CityProductDef strip;
        strip.scenery = "KarsAirstrip";
        strip.description = "Kars Airstrip";
        strip.location = "Kars, cliffs";
        strip.type = "Airstrip";
        strip.icao = "XKAS";
        strip.airport = true;
        strip.base = "N";
        strip.large = "X";
        strip.med = "X";
        strip.vectorAprons = true;
        regions[1].products = {harbor, strip};
    }
    return regions;
}

// Key and display-label pairs; the first is labelled as the default.
std::vector<std::pair<std::string, std::string>> cityLightPackages()
{
    return {{"Blue", "Blue Edge Lights (Default)"},
            {"Amber", "Amber Taxi Lights"},
            {"Green", "Green Centerline Lights"},
            {"Bright", "High Intensity White Lights"}};
}

} // namespace demo
