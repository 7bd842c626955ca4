/*
 * Builds the Textures and Layout values of the product's road entries in TERRAIN.CFG from per-row
 * choices of surface, lane imprint and night lighting. It also reads those choices back from an
 * entry's current value and writes every entry in one batch. kRows ties each dialog row to its
 * controls and to the entry read for its initial state. kEntries maps each of the 22 entries to
 * the row whose state it follows. kindOf reads the lane count, division, area and marking from an
 * entry's name, and RoadTexturesValue spells them into bitmap names. The bridge functions compare
 * the product's and the simulator's bridge road texture and copy the chosen one over.
 */
#include "terraintool/RoadSurfaces.h"

#include "envlib/FileCopy.h"
#include "envlib/TerrainCfg.h"
#include "envlib/TerrainTable.h"
#include "envlib/Validation.h"
#include "platform/Desktop.h"
#include "platform/FileSystem.h"
#include "platform/ProfileString.h"
#include "platform/TextCodec.h"

namespace terraintool {

namespace {

// The last field is the entry whose current Textures value ReadRoadStates reads to set the row's
// starting state.
constexpr std::array<RoadRowDef, kRoadRowCount> kRows = {{
    {"3 Lane Divided Roads  ", 1186, 1192, 1200, 1212, "QV_ROAD_3_T_URBAN"},
    {"2 Lane Divided Roads  ", 1188, 1193, 1201, 1213, "QV_ROAD_2_T_URBAN"},
    {"1 Lane Divided Roads  ", 1190, 1194, 1202, 1214, "QV_ROAD_1_T_URBAN"},
    {"3 Lane Undivided Roads  ", 1189, 1195, 1203, 1215, "QV_ROAD_3_B_URBAN"},
    {"2 Lane Undivided Roads  ", 1187, 1196, 1204, 1216, "QV_ROAD_2_B_URBAN"},
    {"1 Lane Undivided, Major Roads  ", 1191, 1197, 1205, 1217, "QV_ROAD_1_B_URBAN_MAJOR"},
    {"1 Lane Undivided, Minor Roads  ", 1207, 1208, 1209, 1218, "QV_ROAD_1_B_URBAN_MINOR"},
    {"Highway Access Ramps  ", 1198, 1199, 1206, 1219, "QV_ROAD_RAMP_T"},
}};

// Several entries share one row; for example, the urban and rural forms of both _T_ and _F_
// three-lane roads follow ThreeLaneDivided.
constexpr std::array<RoadEntryDef, 22> kEntries = {{
    {"QV_ROAD_3_B_URBAN", ThreeLaneUndivided}, {"QV_ROAD_3_T_URBAN", ThreeLaneDivided},
    {"QV_ROAD_3_F_URBAN", ThreeLaneDivided},   {"QV_ROAD_3_B_RURAL", ThreeLaneUndivided},
    {"QV_ROAD_3_T_RURAL", ThreeLaneDivided},   {"QV_ROAD_3_F_RURAL", ThreeLaneDivided},
    {"QV_ROAD_2_B_URBAN", TwoLaneUndivided},   {"QV_ROAD_2_T_URBAN", TwoLaneDivided},
    {"QV_ROAD_2_F_URBAN", TwoLaneDivided},     {"QV_ROAD_2_B_RURAL", TwoLaneUndivided},
    {"QV_ROAD_2_T_RURAL", TwoLaneDivided},     {"QV_ROAD_2_F_RURAL", TwoLaneDivided},
    {"QV_ROAD_1_T_URBAN", OneLaneDivided},     {"QV_ROAD_1_F_URBAN", OneLaneDivided},
    {"QV_ROAD_1_T_RURAL", OneLaneDivided},     {"QV_ROAD_1_F_RURAL", OneLaneDivided},
    {"QV_ROAD_1_B_RURAL_MAJOR", OneLaneMajor}, {"QV_ROAD_1_B_RURAL_MINOR", OneLaneMinor},
    {"QV_ROAD_1_B_URBAN_MAJOR", OneLaneMajor}, {"QV_ROAD_1_B_URBAN_MINOR", OneLaneMinor},
    {"QV_ROAD_RAMP_T", AccessRamps},           {"QV_ROAD_RAMP_F", AccessRamps},
}};

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// What the name of a road entry says about its bitmaps.
struct RoadKind
{
    bool undivided = false;
    char lanes = '1';
    bool urban = false;
    bool major = false;
    std::string_view suffix; // lane marking of the day bitmap; its night form adds "L"
};

// For example, "QV_ROAD_2_T_URBAN" gives 2 lanes, divided, urban, suffix "T".
// "QV_ROAD_1_B_RURAL_MAJOR" gives undivided, major, rural, suffix "A".
RoadKind kindOf(std::string_view name)
{
    RoadKind kind;
    const bool ramp = contains(name, "_RAMP");
    kind.undivided = contains(name, "_B_");
    kind.urban = ramp || contains(name, "URBAN");
    kind.major = contains(name, "_MAJOR");
    constexpr std::string_view prefix = "QV_ROAD_";
    // A ramp name would put 'R' in the lane slot, so ramps keep the default '1'.
    if (!ramp && name.size() > prefix.size() && name.starts_with(prefix))
        kind.lanes = name[prefix.size()];
    // Undivided wins over _T_ and _F_. A name with none of these markers leaves the suffix empty,
    // so it gets no marking by day or by night.
    if (kind.undivided)
        kind.suffix = "A";
    else if (contains(name, "_T_") || name.ends_with("_T"))
        kind.suffix = "T";
    else if (contains(name, "_F_") || name.ends_with("_F"))
        kind.suffix = "F";
    return kind;
}

std::string bridgeWarning(std::string_view head)
{
    return std::string(head) + "\n\nPlease visit technical support forum at " +
           std::string(envlib::kSupportForumAddress) + " for more information.\n";
}

} // namespace

const std::array<RoadRowDef, kRoadRowCount>& RoadRows()
{
    return kRows;
}

const std::array<RoadEntryDef, 22>& RoadEntries()
{
    return kEntries;
}

std::string RoadTexturesValue(std::string_view entryName, const RoadRowState& state)
{
    const RoadKind kind = kindOf(entryName);
    const char division = kind.undivided ? 'U' : 'D';
    // The narrow rural divided roads have no room for markings.
    const bool markable = !(kind.lanes == '1' && !kind.undivided && !kind.urban);

    // For example, "QV_ROAD_2_T_URBAN" with concrete, imprint and night light gives day
    // "QVCD2T.BMP" and night "QVCD2TL_LM.BMP". Asphalt major "QV_ROAD_1_B_URBAN_MAJOR" with
    // imprint gives day "QVAU1UA.BMP".
    std::string day = "QV";
    day += state.surface == RoadSurface::Concrete ? 'C' : 'A';
    day += division;
    day += kind.lanes;
    if (kind.major)
        day += 'U';
    if (state.imprint && markable)
        day += kind.suffix;
    day += ".BMP";

    // The lit night bitmaps exist for the concrete family only.
    std::string night = "QVC";
    night += division;
    night += kind.lanes;
    // Lit markings go only on urban entries, and ramps count as urban.
    if (kind.urban && state.nightLight && !kind.suffix.empty()) {
        night += kind.suffix;
        night += 'L';
    }
    night += "_LM.BMP";

    std::string value;
    // The day bitmap fills the five season slots and the night bitmap fills the sixth, which gives
    // five commas.
    for (int season = 0; season < 5; ++season)
        value += day + ',';
    return value + night;
}

// Only one-lane undivided major or minor entries get a Layout. An empty result makes
// ApplyRoadSurfaces leave that entry's Layout key untouched.
std::string_view RoadLayoutValue(std::string_view entryName)
{
    if (!contains(entryName, "_1_B_"))
        return {};
    if (entryName.ends_with("_MAJOR"))
        return "3_PLUS_4";
    if (entryName.ends_with("_MINOR"))
        return "7_PLUS_4";
    return {};
}

RoadRowState DeriveRoadState(std::string_view textures)
{
    RoadRowState state;
    if (textures.starts_with("QVC"))
        state.surface = RoadSurface::Concrete;
    else if (textures.starts_with("QVA"))
        state.surface = RoadSurface::Asphalt;

    // The marking is the character just before ".BMP" in the first bitmap. For example,
    // "QVCD2T.BMP" has 'T' at index 5, which means imprint; "QVCD2.BMP" has '2', which means none.
    const std::string upper = platform::asciiUpper(textures);
    std::string_view first(upper);
    first = first.substr(0, first.find(','));
    if (first.size() > 4) {
        const char marking = first[first.size() - 5];
        state.imprint = marking == 'A' || marking == 'T' || marking == 'F';
    }
    // Night light is read from any "L_LM" anywhere in the value, not just in the sixth slot.
    state.nightLight = contains(upper, "L_LM");
    return state;
}

RoadStates ReadRoadStates(const envlib::TerrainTable& table)
{
    RoadStates states;
    for (std::size_t row = 0; row < kRows.size(); ++row)
        states[row] = DeriveRoadState(table.GetTexturesByName(kRows[row].initialEntry));
    return states;
}

bool ApplyRoadSurfaces(const std::string& terrainCfgFolder, const envlib::TerrainTable& table,
                       const RoadStates& states, platform::Desktop& desktop)
{
    // Every change is collected in the batch and written together on commit. Entries not found in
    // the table are skipped. If the commit fails, the failure is reported and false is returned.
    platform::ProfileBatch batch(envlib::TerrainCfgPath(terrainCfgFolder));
    for (const RoadEntryDef& entry : kEntries) {
        const int number = table.FindTextureIndex(entry.name);
        if (number < 0)
            continue;
        const std::string section = envlib::TextureSectionName(number);
        batch.set(section, "Textures", RoadTexturesValue(entry.name, states[entry.row]));
        if (const std::string_view layout = RoadLayoutValue(entry.name); !layout.empty())
            batch.set(section, "Layout", layout);
    }
    if (batch.commit())
        return true;
    envlib::ReportTerrainCfgWriteFailure(desktop);
    return false;
}

std::string ProductBridgeTexture(const std::string& appFolder, RoadSurface surface)
{
    return appFolder + (surface == RoadSurface::Concrete ? "\\TEXTURE\\BRIDGE\\CONCRETE\\BRIDGEROADS.DDS"
                                                         : "\\TEXTURE\\BRIDGE\\ASPHALT\\BRIDGEROADS.DDS");
}

std::string SimulatorBridgeTexture(const std::string& simulatorRoot)
{
    return simulatorRoot + "\\SCENERY\\GLOBAL\\TEXTURE\\BRIDGEROADS.DDS";
}

std::string BridgeMissingFromSimulatorMessage()
{
    return bridgeWarning("Warning: BridgeRoads.DDS Extrusion Bridge Texture Missing From FSX Environment.");
}

std::string BridgeMissingFromProductMessage()
{
    return bridgeWarning(
        "Warning: Custom BridgeRoads.DDS Extrusion Bridge Texture Missing From Environment.");
}

RoadSurface ReadBridgeSurface(const std::string& appFolder, const std::string& simulatorRoot,
                              platform::Desktop& desktop)
{
    // Both textures are read whole. If either is missing, the user is told which one, and None
    // means the bridge choice is unknown.
    const std::optional<std::string> simulator = platform::readFile(SimulatorBridgeTexture(simulatorRoot));
    if (!simulator) {
        desktop.message(BridgeMissingFromSimulatorMessage(), std::string(platform::kApplicationTitle),
                        platform::Icon::Error);
        return RoadSurface::None;
    }
    const std::optional<std::string> concrete =
        platform::readFile(ProductBridgeTexture(appFolder, RoadSurface::Concrete));
    if (!concrete) {
        desktop.message(BridgeMissingFromProductMessage(), std::string(platform::kApplicationTitle),
                        platform::Icon::Error);
        return RoadSurface::None;
    }
    // Only the length of the product's file counts: a longer simulator file with the same start
    // is the concrete pavement.
    const bool same = simulator->size() >= concrete->size() &&
                      std::string_view(*simulator).substr(0, concrete->size()) == *concrete;
    return same ? RoadSurface::Concrete : RoadSurface::Asphalt;
}

int ApplyBridgeSurface(const std::string& appFolder, const std::string& simulatorRoot, RoadSurface initial,
                       RoadSurface chosen, platform::Desktop& desktop)
{
    // Nothing is copied when the choice is unchanged or unknown, and that counts as success.
    // Otherwise the chosen product texture replaces the simulator's, giving 0 on success and -1 on
    // any copy failure.
    if (chosen == initial || chosen == RoadSurface::None)
        return 0;
    return envlib::CopyTextureFile(ProductBridgeTexture(appFolder, chosen),
                                   SimulatorBridgeTexture(simulatorRoot), desktop) == 0
               ? 0
               : -1;
}

} // namespace terraintool
