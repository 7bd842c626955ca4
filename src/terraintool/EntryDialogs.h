#pragma once

#include "envlib/ProductLists.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class Desktop;
}

namespace terraintool {

class EntryGuidTable;

// The three dialogs that change one property of the product's TERRAIN.CFG entries: flattening,
// line width and the assigned texture. They share the filter, the listing, the choice of a
// record and the section it lives in; what each reads and writes is its own.
enum class EntryDialogKind
{
    Flattening,
    LineWidth,
    Texture,
};

// Whether the record lets this dialog edit it. The flags' element names are crossed with their
// use (the flag stored as TextureChange admits flattening, FlattenState admits textures), and
// the shipped lists depend on that.
bool EntryPermits(EntryDialogKind kind, const envlib::TerrainEntry& entry);

// The FeatureClass a filter index lists; empty for 0 ("All"), which lists every class. The width
// dialog has five buttons, so its index 4 is "Streams"; the others have seven.
std::string_view FilterClass(EntryDialogKind kind, int filter);

// The listed texts of the permitted records the filter admits, in file order: upper-cased Names.
std::vector<std::string> ListedEntries(const envlib::TerrainList& entries, EntryDialogKind kind, int filter);

// The first record, in file order and whatever its flags, whose upper-cased Name equals the listed
// text with its trailing white space removed.
const envlib::TerrainEntry* FindListedEntry(const envlib::TerrainList& entries, std::string_view listed);

// Fills the dialog's table of Guids from "<terrainCfgFolder>\TERRAIN.CFG": an absent key leaves
// its slot empty. Says so and leaves the table as it was when the file cannot be read. A choice
// loads every section of its Guid in ascending order, so the highest is the one edited.
bool LoadDialogGuids(const std::string& terrainCfgFolder, EntryGuidTable& table, platform::Desktop& desktop);

// Reads keys of [Texture.N]; each is empty when the section has no such key. Nothing, after the
// access message, when TERRAIN.CFG cannot be read.
using EntryKeyValues = std::vector<std::optional<std::string>>;
std::optional<EntryKeyValues> ReadEntryKeys(const std::string& terrainCfgFolder, int section,
                                            const std::vector<std::string_view>& keys,
                                            platform::Desktop& desktop);

// Writes the keys into [Texture.N] as one replace of TERRAIN.CFG, then tells the outcome: the
// access message, the write failure, or "Feature setting updated !". True when written.
bool SaveEntryKeys(const std::string& terrainCfgFolder, int section,
                   const std::vector<std::pair<std::string_view, std::string>>& keys,
                   platform::Desktop& desktop);

inline constexpr std::string_view kSettingUpdated = "Feature setting updated !";
inline constexpr std::string_view kSettingUpdatedTitle = "Success";
inline constexpr std::string_view kUnsavedQuestion =
    "You have unsaved changes that will be lost if you continue without saving.\n\n"
    "Do you want to save the changes ?";
inline constexpr std::string_view kGuidNotLocated =
    "GUID Match Not Located In TERRAIN.CFG File.\nYour TERRAIN.CFG file may be corrupted.";

// ---- Flattening -----------------------------------------------------------------------------

struct FlattenState
{
    std::string mode;
    std::string offset;
    bool offsetEnabled = true;
};

inline constexpr std::string_view kFlattenModeKey = "FlattenMode";
inline constexpr std::string_view kFlattenOffsetKey = "FlattenOffsetMeters";

// A loaded section: an absent mode keeps the present one; only the mode "offset" (exactly) takes
// the offset, else the offset is emptied and its field disabled.
void LoadFlattening(FlattenState& state, const std::optional<std::string>& mode,
                    const std::optional<std::string>& offset);
// A mode chosen from the list: any but "offset" becomes the mode and empties the offset.
void ChooseFlattenMode(FlattenState& state, std::string_view mode);

// ---- Line width -----------------------------------------------------------------------------

inline constexpr std::string_view kStripWidthKey = "StripWidthMeters";
inline constexpr std::string_view kDefaultStripWidth = "10";

// ---- Textures -------------------------------------------------------------------------------

enum class TextureType
{
    None = -1,
    Custom = 0,
    Landclass = 1,
};

inline constexpr std::string_view kTexturesKey = "Textures";

TextureType TextureTypeOf(std::string_view value);

// The ReferenceName of the first set whose six bitmaps, upper-cased, equal tokens 0 to 5 of the
// value upper-cased; nothing when no set does.
std::optional<std::string> MatchTextureSet(const envlib::TextureList& sets, std::string_view textures);

// What the texture drop-down offers: the landclass names for a polygon entry, then the sets of
// the entry's class (exact), in list order.
std::vector<std::string> TextureSetChoices(const envlib::TextureList& sets, bool polygon,
                                           std::string_view entryClass);

// The Textures value for the chosen text: a landclass name as it stands, or the six bitmaps of
// the first set of that name. Nothing when neither.
std::optional<std::string> TexturesValueFor(const envlib::TextureList& sets, std::string_view text);

// Saves the texture text into [Texture.N]; says nothing and writes nothing when the text names
// neither a landclass nor a set.
bool SaveTextures(const std::string& terrainCfgFolder, int section, const envlib::TextureList& sets,
                  std::string_view text, platform::Desktop& desktop);

// Appends a new set and writes the whole list to "<appFolder>\TextureList.XML". Refuses (and
// says so) when a required field is blank; the layout may be empty. Refuses with the write
// failure's message, adding nothing, when `fileUnreadable`: the sets came from a file that is
// there but did not parse, and writing the list would replace its sets with the new one alone.
// True when created.
bool CreateTextureSet(envlib::TextureList& sets, const envlib::TextureSet& set, const std::string& appFolder,
                      platform::Desktop& desktop, bool fileUnreadable = false);

inline constexpr std::string_view kLandclassNotice =
    "The selected item is a FSX landclass texture, not a custom texture.";
inline constexpr std::string_view kLandclassNoticeTitle = "Notice";
inline constexpr std::string_view kCustomSetTitle = "Adding A Custom Texture Assignment";
extern const std::string_view kCustomSetExplanation;
inline constexpr std::string_view kBlankFields =
    "One or more required fields are blank !\n\nNew texture set not created.";
inline constexpr std::string_view kSetCreated = "New Custom Texture Set Created";

} // namespace terraintool
