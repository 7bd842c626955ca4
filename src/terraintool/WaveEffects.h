#pragma once

#include <array>
#include <string>
#include <string_view>

namespace platform {
class Desktop;
}

namespace terraintool {

class EntryGuidTable;

// One kind of the product's water features whose waves the user chooses; each is one fixed
// texture entry found by its Guid.
struct WaveKind
{
    std::string_view label;
    std::array<int, 3> buttons; // no wave effect, large waves, small waves
    std::string_view guid;      // upper case, as the Guid table holds them
};
inline constexpr int kWaveKindCount = 11;
const std::array<WaveKind, kWaveKindCount>& WaveKinds();

// The choice of a kind: the index of its checked button.
enum class WaveChoice : int
{
    Unknown = -1, // its section was not found: no button checked
    None = 0,
    Large = 1,
    Small = 2,
};

// The Effect value of a choice: "wavecontroller", "lakewavecontroller", or empty for none.
std::string_view WaveEffectValue(WaveChoice choice);
// The choice an Effect value stands for; anything but the two controller names is none.
WaveChoice WaveChoiceOf(std::string_view effect);

struct WaveState
{
    WaveChoice current = WaveChoice::Unknown;
    WaveChoice read = WaveChoice::Unknown; // as found at open
    int section = -1;                      // N of [Texture.N]; -1 when not found
};
using WaveStates = std::array<WaveState, kWaveKindCount>;

// The kinds' choices as "<terrainCfgFolder>\TERRAIN.CFG" holds them, their sections found through
// the Guid table (a later section with the same Guid wins).
WaveStates ReadWaveEffects(const std::string& terrainCfgFolder, const EntryGuidTable& guids);

// Writes Effect of every found kind whose choice changed since it was read, as one replace; an
// unchanged set of choices writes nothing. Returns false, after telling the user, when the file
// could not be written.
bool WriteWaveEffects(const std::string& terrainCfgFolder, const WaveStates& states,
                      platform::Desktop& desktop);

// The dialog's OK: WriteWaveEffects and, in the same replace, the clean-up of DropEmptyTerrainKeys.
bool ApplyWaveEffects(const std::string& terrainCfgFolder, const WaveStates& states,
                      platform::Desktop& desktop);

// The clean-up after the wave effects dialog: drops the VectorAutogen and Effect lines that have no value.
// The file is replaced in one step, so a failure leaves it as it was. True when it was rewritten
// or had nothing to drop.
bool DropEmptyTerrainKeys(const std::string& terrainCfgFolder);
// The edit DropEmptyTerrainKeys makes, on bytes in memory, for a command that lands it in its own
// replace of the file.
std::string WithoutEmptyTerrainKeys(std::string_view bytes);

} // namespace terraintool
