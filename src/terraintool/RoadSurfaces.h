#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Desktop;
}
namespace envlib {
class TerrainTable;
}

namespace terraintool {

// The pavement of a road row; None when neither button is checked.
enum class RoadSurface
{
    None = -1,
    Concrete = 0,
    Asphalt = 1,
};

struct RoadRowState
{
    RoadSurface surface = RoadSurface::None;
    bool imprint = false;    // lane markings painted on the day bitmaps
    bool nightLight = false; // street-light imprints on the night bitmap of urban entries

    bool operator==(const RoadRowState&) const = default;
};

// The rows of the road dialog, top to bottom (the bridge row is apart: it has a surface only).
enum RoadRow : int
{
    ThreeLaneDivided,
    TwoLaneDivided,
    OneLaneDivided,
    ThreeLaneUndivided,
    TwoLaneUndivided,
    OneLaneMajor,
    OneLaneMinor,
    AccessRamps,
    kRoadRowCount
};

struct RoadRowDef
{
    std::string_view label;
    int concrete;
    int asphalt;
    int imprint;
    int nightLight;
    std::string_view initialEntry; // the entry whose Textures the row opens with
};
const std::array<RoadRowDef, kRoadRowCount>& RoadRows();

using RoadStates = std::array<RoadRowState, kRoadRowCount>;

// A road entry of the product, in the order OK writes them, with the row that decides its look.
struct RoadEntryDef
{
    std::string_view name;
    RoadRow row;
};
const std::array<RoadEntryDef, 22>& RoadEntries();

// The Textures value of the road entry `entryName` for its row's state: the day bitmap for the
// five seasons, then the night bitmap. The entry's name tells lanes, division, urban or rural,
// the marking suffix and the major "U"; the ramps count as urban 1-lane divided roads.
std::string RoadTexturesValue(std::string_view entryName, const RoadRowState& state);

// The Layout the four 1-lane undivided entries also get; empty for every other entry.
std::string_view RoadLayoutValue(std::string_view entryName);

// What a row opens with, read from the Textures value of its initial-state entry.
RoadRowState DeriveRoadState(std::string_view textures);

// The rows' states as TERRAIN.CFG holds them (an entry not in the table opens with no surface).
RoadStates ReadRoadStates(const envlib::TerrainTable& table);

// Writes Textures (and Layout where it applies) of every road entry found in the table, in the
// order of RoadEntries, into "<terrainCfgFolder>\TERRAIN.CFG" as one replace. Entries not found
// are skipped. Returns false, after telling the user, when the file could not be written.
bool ApplyRoadSurfaces(const std::string& terrainCfgFolder, const envlib::TerrainTable& table,
                       const RoadStates& states, platform::Desktop& desktop);

// The extrusion bridge pavement: the product's two textures and the simulator's one.
std::string ProductBridgeTexture(const std::string& appFolder, RoadSurface surface);
std::string SimulatorBridgeTexture(const std::string& simulatorRoot);

// Which of the product's bridge textures the simulator has: Concrete when its file begins with
// the bytes of the product's concrete texture, Asphalt otherwise. None, after a warning, when
// either file is missing.
RoadSurface ReadBridgeSurface(const std::string& appFolder, const std::string& simulatorRoot,
                              platform::Desktop& desktop);

// Copies the product's texture of `chosen` over the simulator's when it differs from `initial`.
// Returns 0 (also when nothing was copied), or -1 after CopyTextureFile's message.
int ApplyBridgeSurface(const std::string& appFolder, const std::string& simulatorRoot, RoadSurface initial,
                       RoadSurface chosen, platform::Desktop& desktop);

std::string BridgeMissingFromSimulatorMessage();
std::string BridgeMissingFromProductMessage();

} // namespace terraintool
