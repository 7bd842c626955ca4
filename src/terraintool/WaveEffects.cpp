/*
 * Ties the eleven wave kinds to the Guids of their texture entries, reads each kind's Effect from
 * TERRAIN.CFG, and writes back only the changed ones. ReadWaveEffects finds each kind's
 * [Texture.N] through the Guid table and stores its choice as both current and read. The dialog
 * changes current, and writeEffects writes the states that differ from read in one replace of the
 * file. WithoutEmptyTerrainKeys is the text edit that both ApplyWaveEffects and
 * DropEmptyTerrainKeys use to drop VectorAutogen and Effect lines that have no value.
 */
#include "terraintool/WaveEffects.h"

#include "envlib/TerrainCfg.h"
#include "envlib/TerrainTable.h"
#include "envlib/TextHelpers.h"
#include "platform/FileSystem.h"
#include "platform/ProfileString.h"
#include "platform/TextCodec.h"
#include "terraintool/Maintenance.h"

#include <optional>

namespace terraintool {

namespace {

// The Guids are upper case because ReadWaveEffects compares them exactly against the Guid table.
constexpr std::array<WaveKind, kWaveKindCount> kKinds = {{
    {"Ocean Sandy Coastlines", {1206, 1207, 1208}, "{C216CC56-1EF8-4214-90E1-82019E64B0A7}"},
    {"Ocean Rocky Coastlines", {1209, 1210, 1211}, "{56BD6658-AB42-4079-876E-7E61280407CA}"},
    {"Ocean Pier Areas", {1212, 1213, 1214}, "{7F11A972-4ED5-4D77-85D4-1EF10140D82C}"},
    {"Ocean Breaker Areas", {1215, 1216, 1217}, "{8ECBAC03-E7A4-4953-B419-99FF51F32F48}"},
    {"Lakes - Large Size", {1218, 1219, 1220}, "{09567D63-2578-4A7E-B198-E590A60DEC5A}"},
    {"Lakes - Medium Size", {1221, 1222, 1223}, "{4C6A9E12-83E2-40B1-BFA3-8CAED33317B9}"},
    {"Lakes - Small Size", {1224, 1225, 1226}, "{9A332733-7EBA-4BD4-A08C-42068CA1D42C}"},
    {"Lakes - Dam Areas", {1227, 1228, 1229}, "{4599A7BB-D7FA-4B42-83B9-461AAE9727EC}"},
    {"Rivers - Large/Wide ", {1230, 1231, 1232}, "{2635173D-94C2-4ADA-A6EB-7AC1E70766B9}"},
    {"Rivers - Medium/Average", {1233, 1234, 1235}, "{DC675AA0-4238-4CB8-B97A-608D1BEC14B1}"},
    {"Rivers - Small/Thin", {1236, 1237, 1238}, "{550F9FE6-3D22-4B7A-96A5-50590F9768EF}"},
}};

using envlib::TerrainCfgPath;
using envlib::TextureSectionName;

// This is the same blank set as isspace in the C locale, but it does not depend on the current
// locale.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

const std::array<WaveKind, kWaveKindCount>& WaveKinds()
{
    return kKinds;
}

std::string_view WaveEffectValue(WaveChoice choice)
{
    switch (choice) {
    case WaveChoice::Large:
        return "wavecontroller";
    case WaveChoice::Small:
        return "lakewavecontroller";
    // None and Unknown both give an empty value, so switching a kind to none writes an empty
    // "Effect=". WithoutEmptyTerrainKeys can then drop that line.
    default:
        return {};
    }
}

WaveChoice WaveChoiceOf(std::string_view effect)
{
    // The match is case-sensitive, so any other spelling maps to None.
    if (effect == "wavecontroller")
        return WaveChoice::Large;
    if (effect == "lakewavecontroller")
        return WaveChoice::Small;
    return WaveChoice::None;
}

WaveStates ReadWaveEffects(const std::string& terrainCfgFolder, const EntryGuidTable& guids)
{
    WaveStates states;
    const platform::ProfileBatch terrainCfg(TerrainCfgPath(terrainCfgFolder));
    // All sections are scanned, and a later section with the same Guid overwrites an earlier
    // match. A kind with no match keeps Unknown and section -1.
    for (int n = EntryGuidTable::kFirst; n <= EntryGuidTable::kLast; ++n) {
        const std::string& guid = guids.guidOf(n);
        for (std::size_t k = 0; k < kKinds.size(); ++k) {
            if (guid != kKinds[k].guid)
                continue;
            // A missing Effect key reads as "undefined", which maps to None.
            const WaveChoice choice = WaveChoiceOf(
                terrainCfg.read(TextureSectionName(n), "Effect", "undefined", envlib::kWaveEffectBuffer));
            // Current equals read, so a kind counts as changed only after the dialog alters
            // current.
            states[k] = {choice, choice, n};
        }
    }
    return states;
}

namespace {

bool writeEffects(const std::string& terrainCfgFolder, const WaveStates& states, bool dropEmptyKeys,
                  platform::Desktop& desktop)
{
    const std::string path = TerrainCfgPath(terrainCfgFolder);
    // A Guid table left from an earlier load must not make a stub TERRAIN.CFG of a few keys,
    // which the simulator would then take for its whole table.
    if (!platform::fileExists(path))
        return true;
    // The old bytes are kept so that an unchanged result can skip the write.
    const std::optional<std::string> old = platform::readFile(path);
    if (!old) {
        envlib::ReportTerrainCfgWriteFailure(desktop);
        return false;
    }
    platform::ProfileBatch terrainCfg(path, *old);
    for (const WaveState& state : states) {
        // For example, {None, Large, 12} writes an empty Effect into [Texture.12], while {Large,
        // Large, 12} and any state with section -1 are skipped.
        if (state.section < 0 || state.current == state.read)
            continue;
        terrainCfg.set(TextureSectionName(state.section), "Effect", WaveEffectValue(state.current));
    }
    // The clean-up runs over the whole file, not just the sections changed here.
    const std::string bytes =
        dropEmptyKeys ? WithoutEmptyTerrainKeys(terrainCfg.bytes()) : terrainCfg.bytes();
    // Identical bytes need no write and still count as success.
    if (bytes == *old || platform::replaceFile(path, bytes))
        return true;
    envlib::ReportTerrainCfgWriteFailure(desktop);
    return false;
}

} // namespace

bool WriteWaveEffects(const std::string& terrainCfgFolder, const WaveStates& states,
                      platform::Desktop& desktop)
{
    return writeEffects(terrainCfgFolder, states, false, desktop);
}

bool ApplyWaveEffects(const std::string& terrainCfgFolder, const WaveStates& states,
                      platform::Desktop& desktop)
{
    // The effects and the clean-up land in one replace: a kill between two would leave the
    // emptied Effect lines that the simulator does not expect.
    return writeEffects(terrainCfgFolder, states, true, desktop);
}

bool DropEmptyTerrainKeys(const std::string& terrainCfgFolder)
{
    const std::string path = TerrainCfgPath(terrainCfgFolder);
    const std::optional<std::string> bytes = platform::readFile(path);
    // An unreadable file returns false without telling the user, unlike writeEffects.
    if (!bytes)
        return false;
    const std::string kept = WithoutEmptyTerrainKeys(*bytes);
    if (kept == *bytes)
        return true;
    return platform::replaceFile(path, kept);
}

std::string WithoutEmptyTerrainKeys(std::string_view bytes)
{
    // Lines end as the file ends them, CR LF, LF or a lone CR; the others keep their bytes.
    std::string kept;
    kept.reserve(bytes.size());
    for (const envlib::TextLine& line : envlib::SplitTextLines(bytes)) {
        // The key may appear anywhere in the line, in any case, but only directly before '='.
        // "Effect =" does not match, while any key ending in "EFFECT=" does.
        const std::string upper = platform::asciiUpper(line.text);
        if (upper.find("VECTORAUTOGEN=") != std::string::npos || upper.find("EFFECT=") != std::string::npos) {
            // The '=' exists because the matched key contains one; only trailing blanks are
            // trimmed, so "Effect=  " is dropped and "Effect= x" is kept.
            std::string_view value = line.text.substr(line.text.find('=') + 1);
            while (!value.empty() && isBlank(value.back()))
                value.remove_suffix(1);
            if (value.empty())
                continue;
        }
        // Kept lines get back their own ending, so mixed line endings survive the edit.
        kept += line.text;
        kept += line.ending;
    }
    return kept;
}

} // namespace terraintool
