#pragma once

#include "envlib/ProductLists.h"
#include "envlib/Progress.h"
#include "envlib/TerrainCfg.h"
#include "platform/TextCodec.h"

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {
class Desktop;
}
namespace envlib {
class TerrainTable;
}

namespace terraintool {

class FolderList;

// The upper-cased Guid of each TERRAIN.CFG texture section from 382 to 1999, the way the tool
// finds its own entries. Kept between loads.
class EntryGuidTable final
{
public:
    static constexpr int kFirst = envlib::kFirstGuidSection;
    static constexpr int kLast = envlib::kLastGuidSection;

    EntryGuidTable();

    // The first section number from 382 upward whose Guid equals `guid` upper-cased; -1 when none.
    int FindSection(std::string_view guid) const;
    // Every section whose Guid equals `guid` upper-cased, ascending; an empty Guid never matches.
    std::vector<int> FindSections(std::string_view guid) const;
    const std::string& guidOf(int section) const;
    void set(int section, std::string guid);

private:
    std::vector<std::string> m_guids;
    // Guid -> lowest section with it, made at the first look-up after a change: Restore looks up
    // every product entry, which a scan of the table per entry would make quadratic. The keys are
    // the Guids in m_guids, which a change makes this stale.
    mutable std::unordered_map<std::string_view, int, platform::NoCaseHash, platform::NoCaseEqual> m_index;
    mutable bool m_indexed = false;
};

// Refills the table from "<terrainCfgFolder>\TERRAIN.CFG" (a missing key reads `missing`
// upper-cased). When the file does not exist, says so and leaves the table as it was; returns
// false then.
bool LoadEntryGuids(const std::string& terrainCfgFolder, EntryGuidTable& table, platform::Desktop& desktop,
                    std::string_view missing = "undefined");
inline constexpr std::string_view kTerrainCfgInaccessible =
    "Error Accessing TERRAIN.CFG File.\nThis task cannot be executed.";

// The Textures value of the first texture set named `name`: its six bitmaps joined by commas
// (Winter, Hard Winter, Spring, Summer, Fall, Night); empty when there is no such set.
std::string DefaultTexturesValue(const envlib::TextureList& textures, std::string_view name);

// Per TERRAIN.CFG section number: its upper-cased Name and whether it is one of the product's
// entries. Grows with the file; sections not listed are empty and unmarked. Kept between loads.
class TextureNameTable final
{
public:
    struct Slot
    {
        std::string name;
        bool marked = false;
    };

    // Empty when the section has no name.
    const Slot* slot(int section) const;
    bool isMarked(int section) const;
    void clearRange(int first, int end); // sections first..end-1 become empty
    void set(int section, Slot slot);

private:
    std::map<int, Slot> m_slots;
};

// Fills the table from TERRAIN.CFG for sections 0..DefaultTextureCount-1 and marks those
// numbered 381 and above whose name is the Name of a terrain-list record. Without
// DefaultTextureCount nothing is read or marked. Returns the number of marked sections.
int MarkProductEntries(const std::string& terrainCfgFolder, const envlib::TerrainList& entries,
                       TextureNameTable& table);

// What the maintenance commands work on: the main view's state.
struct MaintenanceContext
{
    const std::string& appFolder;
    const std::string& simulatorRoot;
    const std::string& terrainCfgFolder;
    const std::string& region;
    const std::vector<std::string>& cells;
    const envlib::FeatureList& features;
    const envlib::TerrainList& terrainEntries;
    envlib::TextureList& textures; // reloaded from TextureList.xml while restoring
    platform::Desktop& desktop;
};

// Menu 32786: after asking, every feature back to its initial state (Active "Yes" or not) and
// the product's TERRAIN.CFG entries back to their list values. Returns false when declined.
bool RestoreInitialSettings(const MaintenanceContext& context, EntryGuidTable& guids,
                            const envlib::Progress& progress);

// Key 32793: after asking, removes the product's entries from TERRAIN.CFG and appends them anew.
bool ResetTerrainEntries(const MaintenanceContext& context, TextureNameTable& names,
                         envlib::TerrainTable& table);

// Key 32794: after asking, deletes every "<base>.XXX" in the product's folders that has a
// "<base>.BGL" beside it. Returns the number deleted, -1 when declined or refused.
int RemoveDuplicateFiles(const std::string& simulatorRoot, const FolderList& folders,
                         platform::Desktop& desktop);

inline constexpr std::string_view kRestoreTitle = "Restore Quenvale Recommended Settings";
inline constexpr std::string_view kRestoreQuestion =
    "This process will completely restore the Quenvale environment to it's original\n"
    "default settings.  Any custom user modifications will be lost.\n\n"
    "Are you sure you want to continue ?";
inline constexpr std::string_view kRestoreDone =
    "The Quenvale environment has been restored to it's initial "
    "settings.\nYou can now run any patches or updates if necessary.";
inline constexpr std::string_view kRestoreDoneTitle = "Info";

inline constexpr std::string_view kCleanupTitle = "System Cleanup";
inline constexpr std::string_view kResetQuestion =
    "This operation will clear all Quenvale X entries from the TERRAIN.CFG file and then rebuild them using "
    "default values.\n\nWould you like to continue ?";
inline constexpr std::string_view kResetDone =
    "Quenvale X entries in the FSX TERRAIN.CFG file have been reset to the defaults.";
inline constexpr std::string_view kResetDoneTitle = "Successful";

inline constexpr std::string_view kDuplicatesQuestion =
    "This operation will attempt to cleanup any problems with duplicate scenery files.\n\n"
    "The process may take a few moments.   Would you like to continue ?";
inline constexpr std::string_view kFsxRunningMessage =
    "FSX must be completely terminated before changing settings.\n\n"
    "If you have recently terminated FSX, please wait.\n\n"
    "It may take a few moments for all threads to end after exiting from FSX.\n";
inline constexpr std::string_view kDuplicatesDoneTitle = "Success";
inline constexpr std::string_view kNoDuplicates =
    "No duplicate files were found\n\nYour environment is as it should be.";
// "%d Duplicate Files Have Been Successfully Removed !..." with the count.
std::string DuplicatesRemovedMessage(int count);

} // namespace terraintool
