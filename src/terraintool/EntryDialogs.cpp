/*
 * Holds the logic behind the three TERRAIN.CFG entry dialogs and the custom texture set form,
 * apart from their windows. A dialog lists records with ListedEntries and maps a picked text back
 * with FindListedEntry. It reads its [Texture.N] keys through ReadEntryKeys and writes them back
 * through SaveEntryKeys. The flattening and texture helpers convert between stored key values and
 * what the controls show. ReadEntryKeys and SaveEntryKeys first check that TERRAIN.CFG exists and
 * report through the desktop when it does not; SaveEntryKeys ends with one message telling the
 * outcome.
 */
#include "terraintool/EntryDialogs.h"

#include "envlib/TerrainCfg.h"
#include "envlib/TerrainTable.h"
#include "envlib/TextHelpers.h"
#include "platform/Desktop.h"
#include "platform/FileSystem.h"
#include "platform/ProfileString.h"
#include "platform/TextCodec.h"
#include "terraintool/LandclassTables.h"
#include "terraintool/Maintenance.h"

#include <array>

namespace terraintool {

namespace {

// A read default no value can equal (a value never holds a line break), so an absent key is
// told apart from one whose value happens to be "undefined".
constexpr std::string_view kAbsent = "\n";

using envlib::kTerrainKeyBuffer;
using envlib::TerrainCfgPath;
using envlib::TextureSectionName;

// Returns true, after the inaccessible warning, when no file exists at the path, so callers can
// return at once. The test is for existence only.
bool reportInaccessible(const std::string& path, platform::Desktop& desktop)
{
    if (platform::fileExists(path))
        return false;
    desktop.message(std::string(kTerrainCfgInaccessible), "Warning", platform::Icon::Error);
    return true;
}

// The six white-space characters of the C locale, compared directly so that the test depends
// neither on the locale nor on the sign of char.
bool isTrailingBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Indexed by the filter buttons; index 0 is the empty class that ListedEntries treats as All. The
// width dialog's table lacks the polygon classes, so the same index names a different class: 4 is
// WaterPolylines there but WaterPolygons in the others.
constexpr std::array<std::string_view, 7> kSevenButtonClasses = {
    "", "Roads", "Railroads", "Coastlines", "WaterPolygons", "WaterPolylines", "GroundPolygon"};
constexpr std::array<std::string_view, 5> kFiveButtonClasses = {"", "Roads", "Railroads", "Coastlines",
                                                                "WaterPolylines"};

// Joins the six bitmaps in the order MatchTextureSet reads its tokens, so a value written from a
// set matches that set again on reload, unless a bitmap name holds a comma.
std::string texturesOf(const envlib::TextureSet& set)
{
    return set.Winter + "," + set.HardWinter + "," + set.Spring + "," + set.Summer + "," + set.Fall + "," +
           set.Night;
}

} // namespace

bool EntryPermits(EntryDialogKind kind, const envlib::TerrainEntry& entry)
{
    switch (kind) {
    case EntryDialogKind::Flattening:
        return entry.TextureChange != 0;
    case EntryDialogKind::LineWidth:
        return entry.LineWidth != 0;
    case EntryDialogKind::Texture:
        return entry.FlattenState != 0;
    }
    // Reached only for a kind outside the enumeration, which admits nothing.
    return false;
}

std::string_view FilterClass(EntryDialogKind kind, int filter)
{
    // A negative index gives the empty class, as index 0 does; so does an index past the table's
    // end.
    if (filter < 0)
        return {};
    const auto index = static_cast<std::size_t>(filter);
    if (kind == EntryDialogKind::LineWidth)
        return index < kFiveButtonClasses.size() ? kFiveButtonClasses[index] : std::string_view{};
    return index < kSevenButtonClasses.size() ? kSevenButtonClasses[index] : std::string_view{};
}

std::vector<std::string> ListedEntries(const envlib::TerrainList& entries, EntryDialogKind kind, int filter)
{
    // For any filter but 0 the class must match exactly. So an out-of-range filter such as 9,
    // whose class is empty, lists only records with an empty FeatureClass rather than every
    // record.
    const std::string_view featureClass = FilterClass(kind, filter);
    std::vector<std::string> listed;
    for (const envlib::TerrainEntry& entry : entries.Records()) {
        if (!EntryPermits(kind, entry))
            continue;
        if (filter != 0 && entry.FeatureClass != featureClass)
            continue;
        // Upper-cased here and compared upper-cased in FindListedEntry, so the listed text finds
        // its record whatever the case of its Name.
        listed.push_back(platform::asciiUpper(entry.Name));
    }
    return listed;
}

const envlib::TerrainEntry* FindListedEntry(const envlib::TerrainList& entries, std::string_view listed)
{
    // A listed text of "ROADS  " finds a record named "Roads". The listed text itself is not
    // upper-cased, so "roads" finds nothing.
    while (!listed.empty() && isTrailingBlank(listed.back()))
        listed.remove_suffix(1);
    // When two records share a Name, the first in file order is returned, even if the dialog's
    // flag excluded it and listed only the later one.
    for (const envlib::TerrainEntry& entry : entries.Records()) {
        if (platform::asciiUpper(entry.Name) == listed)
            return &entry;
    }
    return nullptr;
}

bool LoadDialogGuids(const std::string& terrainCfgFolder, EntryGuidTable& table, platform::Desktop& desktop)
{
    return LoadEntryGuids(terrainCfgFolder, table, desktop, "");
}

std::optional<EntryKeyValues> ReadEntryKeys(const std::string& terrainCfgFolder, int section,
                                            const std::vector<std::string_view>& keys,
                                            platform::Desktop& desktop)
{
    const std::string path = TerrainCfgPath(terrainCfgFolder);
    if (reportInaccessible(path, desktop))
        return std::nullopt;
    // One slot per requested key, in the keys' order, so the caller indexes the result as it
    // indexed `keys`.
    EntryKeyValues values;
    for (std::string_view key : keys) {
        std::string value =
            platform::readProfileString(path, TextureSectionName(section), key, kAbsent, kTerrainKeyBuffer);
        // An empty string read from a present key stays a present, empty value; only the sentinel
        // marks absence.
        if (value == kAbsent)
            values.emplace_back();
        else
            values.emplace_back(std::move(value));
    }
    return values;
}

bool SaveEntryKeys(const std::string& terrainCfgFolder, int section,
                   const std::vector<std::pair<std::string_view, std::string>>& keys,
                   platform::Desktop& desktop)
{
    const std::string path = TerrainCfgPath(terrainCfgFolder);
    if (reportInaccessible(path, desktop))
        return false;
    // Every key is staged in this batch before the single commit below; a refusal returns before
    // commit is reached.
    platform::ProfileBatch file(path);
    const std::string sectionName = TextureSectionName(section);
    for (const auto& [key, value] : keys) {
        // The keys are the dialogs' own: a refusal is a value that would not stay one line, which
        // is the user's to mend, not the file's fault.
        if (file.readable() && !file.set(sectionName, key, value)) {
            desktop.message(envlib::LineBreakRefusedMessage("TERRAIN.CFG"), "Warning", platform::Icon::Error);
            return false;
        }
    }
    // A batch that could not read the file skipped every set above and ends here, so it is
    // reported as a write failure rather than as a refusal.
    if (!file.readable() || !file.commit()) {
        envlib::ReportTerrainCfgWriteFailure(desktop);
        return false;
    }
    desktop.message(std::string(kSettingUpdated), std::string(kSettingUpdatedTitle),
                    platform::Icon::Exclamation);
    return true;
}

// ---- Flattening -----------------------------------------------------------------------------

void LoadFlattening(FlattenState& state, const std::optional<std::string>& mode,
                    const std::optional<std::string>& offset)
{
    // The comparison below is exact: a mode of "Offset" fails it, so the offset is emptied and its
    // field disabled.
    if (mode)
        state.mode = *mode;
    if (state.mode == "offset") {
        state.offsetEnabled = true;
        if (offset)
            state.offset = *offset;
    } else {
        state.offsetEnabled = false;
        state.offset.clear();
    }
}

void ChooseFlattenMode(FlattenState& state, std::string_view mode)
{
    // Choosing "offset" leaves mode and offset as they were and only enables the field; any other
    // choice, "none" for example, replaces the mode and clears the offset.
    if (mode != "offset") {
        state.mode = std::string(mode);
        state.offset.clear();
    }
    state.offsetEnabled = mode == "offset";
}

// ---- Textures -------------------------------------------------------------------------------

TextureType TextureTypeOf(std::string_view value)
{
    // None is never returned here: any value that is not a landclass name, the empty one included,
    // counts as Custom.
    return IsLandclassName(value) ? TextureType::Landclass : TextureType::Custom;
}

std::optional<std::string> MatchTextureSet(const envlib::TextureList& sets, std::string_view textures)
{
    // Exactly six tokens are read and any beyond the sixth are ignored, so a seven-token value
    // still matches a set on its first six.
    std::array<std::string, 6> tokens;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        std::string token;
        // Past the last token ListToken hands back the first: a short value matches no set.
        if (envlib::ListToken(textures, static_cast<int>(i), ',', token) != 0)
            token = "\n";
        tokens[i] = platform::asciiUpper(token);
    }
    for (const envlib::TextureSet& set : sets.Records()) {
        const std::array<const std::string*, 6> bitmaps = {&set.Winter, &set.HardWinter, &set.Spring,
                                                           &set.Summer, &set.Fall,       &set.Night};
        bool same = true;
        // Stops at the first differing bitmap; sets are tried in list order and the first full
        // match wins.
        for (std::size_t i = 0; i < tokens.size() && same; ++i)
            same = platform::asciiUpper(*bitmaps[i]) == tokens[i];
        if (same)
            return set.ReferenceName;
    }
    return std::nullopt;
}

std::vector<std::string> TextureSetChoices(const envlib::TextureList& sets, bool polygon,
                                           std::string_view entryClass)
{
    std::vector<std::string> choices;
    // Landclass names come first in the returned order. A set named like a landclass name appears
    // twice.
    if (polygon) {
        for (std::string_view name : LandclassEntryNames())
            choices.emplace_back(name);
    }
    for (const envlib::TextureSet& set : sets.Records()) {
        // The class is compared exactly, case included, so a set with an empty class is offered
        // only for an entry with an empty class.
        if (set.FeatureClass == entryClass)
            choices.push_back(set.ReferenceName);
    }
    return choices;
}

std::optional<std::string> TexturesValueFor(const envlib::TextureList& sets, std::string_view text)
{
    // Landclass names are tested before sets. A set whose ReferenceName equals a landclass name
    // never has its bitmaps written; the name itself is written.
    if (IsLandclassName(text))
        return std::string(text);
    for (const envlib::TextureSet& set : sets.Records()) {
        // The match is exact and case-sensitive; the first set of that name wins.
        if (set.ReferenceName == text)
            return texturesOf(set);
    }
    return std::nullopt;
}

bool SaveTextures(const std::string& terrainCfgFolder, int section, const envlib::TextureList& sets,
                  std::string_view text, platform::Desktop& desktop)
{
    // Checked before the text is looked up, so a missing file is reported even when the text names
    // nothing.
    if (reportInaccessible(TerrainCfgPath(terrainCfgFolder), desktop))
        return false;
    std::optional<std::string> value = TexturesValueFor(sets, text);
    if (!value)
        return false;
    return SaveEntryKeys(terrainCfgFolder, section, {{kTexturesKey, std::move(*value)}}, desktop);
}

const std::string_view kCustomSetExplanation =
    "Quenvale features can be assigned to custom textures, using what\n "
    "is called a 'texture set'.  Each texture set is unique and has the following:\n\n"
    "(1) A reference name\n"
    "(2) The type of Quenvale feature that can support the texture(s).\n"
    "(3) The texture format in FSX terms (i.e. 3_PLUS_1).\n"
    "(4) A group of seasonal textures defined by their BMP file names.\n\n"
    "This feature is provided for advanced users, with experience in creating\n"
    "custom textures for use in FSX.   After a custom 'texture set' has been created,\n"
    "it can be selected and assigned to one or more Quenvale features for use\n"
    "in FSX.  The previously displayed 'Modify Texture Associated With Quenvale Feature'\n"
    "window can be used to select the new texture set and assign it to an Quenvale feature .";

bool CreateTextureSet(envlib::TextureList& sets, const envlib::TextureSet& set, const std::string& appFolder,
                      platform::Desktop& desktop, bool fileUnreadable)
{
    // Eight fields must be non-empty; the layout is not among them. Desc1 to Desc3 are not checked
    // because they are cleared below.
    for (const std::string* field : {&set.ReferenceName, &set.FeatureClass, &set.Winter, &set.HardWinter,
                                     &set.Spring, &set.Summer, &set.Fall, &set.Night}) {
        if (field->empty()) {
            desktop.message(std::string(kBlankFields), "Warning", platform::Icon::Error);
            return false;
        }
    }
    // Tested after the blank-field check, so blank fields are reported first even when the list
    // file is unreadable.
    if (fileUnreadable) {
        desktop.message(std::string(envlib::TextureList::kSaveError), "Warning", platform::Icon::Error);
        return false;
    }
    // The descriptions are cleared on a copy, leaving the caller's set untouched, before the copy
    // is appended.
    envlib::TextureSet added = set;
    added.Desc1.clear();
    added.Desc2.clear();
    added.Desc3.clear();
    sets.Add(added);
    // Any non-zero result of SaveList counts as a failure.
    if (sets.SaveList(appFolder + "\\TextureList.XML") != 0) {
        // The set stays offered for this run; the user learns it did not reach the file.
        desktop.message(std::string(envlib::TextureList::kSaveError), "Warning", platform::Icon::Error);
        return false;
    }
    desktop.message(std::string(kSetCreated), "", platform::Icon::Exclamation);
    return true;
}

} // namespace terraintool
