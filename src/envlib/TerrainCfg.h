#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The simulator's terrain texture table file: its name, how its texture sections are named and
// numbered, and the buffer sizes its reads use. Every user of the file takes them from here.
namespace envlib {

inline constexpr std::string_view kTerrainCfgName = "TERRAIN.CFG";
inline constexpr std::string_view kTextureSectionStem = "Texture.";

// "<folder>\TERRAIN.CFG".
inline std::string TerrainCfgPath(const std::string& folder)
{
    return folder + "\\" + std::string(kTerrainCfgName);
}

// "Texture.<n>", the section of texture entry n.
inline std::string TextureSectionName(int n)
{
    return std::string(kTextureSectionStem) + std::to_string(n);
}

// The sizes of the read buffers, a value longer than the size less one being cut there. The
// tools' reads differ and each keeps its own, so the values they find stay as they were.
inline constexpr std::size_t kTerrainKeyBuffer = 998;   // the entry dialogs and maintenance
inline constexpr std::size_t kTerrainTableBuffer = 255; // the texture table's Name and Textures
inline constexpr std::size_t kWaterTextureBuffer = 256; // the water features' Guid and Textures
inline constexpr std::size_t kWaveEffectBuffer = 80;    // a wave kind's Effect

// Sections 0 to 380 are the simulator's own; the product's entries are appended from 381 on.
inline constexpr int kFirstProductSection = 381;
// The sections whose Guids the tool searches for its own entries.
inline constexpr int kFirstGuidSection = 382;
inline constexpr int kLastGuidSection = 1999;
// The last section a water feature is looked for in.
inline constexpr int kLastWaterSection = 1998;
// The texture sections the texture table holds, 0 to kTextureSlots-1.
inline constexpr int kTextureSlots = 2000;

} // namespace envlib
