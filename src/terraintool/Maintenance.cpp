/*
 * Carries out the maintenance commands. One resets every feature's files and the product's terrain
 * entries to their list values, one rebuilds the product's part of TERRAIN.CFG, and one deletes
 * .XXX files that sit beside a .BGL of the same base name. EntryGuidTable keeps the Guid of each
 * texture section from kFirst to kLast, with a lookup index that set marks stale and FindSection
 * rebuilds. TextureNameTable keeps each section's upper-cased Name and whether it belongs to the
 * product. Restore loads the Guids before writing entries by Guid, and reset marks the product's
 * sections before asking for the table without them. Each command asks first and holds a busy
 * indicator and a FileCache operation while it works, and the ones that change TERRAIN.CFG write
 * it through one ProfileBatch commit.
 */
#include "terraintool/Maintenance.h"

#include "envlib/SceneryLibrary.h"
#include "envlib/TerrainTable.h"
#include "envlib/TextHelpers.h"
#include "envlib/Validation.h"
#include "platform/Desktop.h"
#include "platform/FileCache.h"
#include "platform/FileSystem.h"
#include "platform/ProfileString.h"
#include "platform/TextCodec.h"
#include "terraintool/FeatureActivation.h"
#include "terraintool/FeatureTree.h"
#include "terraintool/FolderFiles.h"

#include <algorithm>
#include <unordered_set>

namespace terraintool {

namespace {

using envlib::kTerrainKeyBuffer;
using envlib::TerrainCfgPath;
using envlib::TextureSectionName;

// The product's entries back to their list values, each found by its Guid.
// Every key of every entry lands in one replace of TERRAIN.CFG. False when it could not be
// written; the file is then as it was.
bool restoreTerrainEntries(const MaintenanceContext& context, const EntryGuidTable& guids)
{
    platform::ProfileBatch file(TerrainCfgPath(context.terrainCfgFolder));
    for (const envlib::TerrainEntry& entry : context.terrainEntries.Records()) {
        // An entry whose Guid is in no section is skipped, so restore only rewrites sections that
        // already exist and never adds one.
        const int n = guids.FindSection(entry.Guid);
        if (n < 0)
            continue;
        const std::string section = TextureSectionName(n);
        file.set(section, "FlattenMode", entry.FlattenMode);
        file.set(section, "FlattenOffsetMeters", entry.FlattenOffsetMeters);
        file.set(section, "ExcludeAutogen", entry.ExcludeAutogen);
        file.set(section, "StripWidthMeters", entry.StripWidthMeters);
        // A landclass entry stores its reference name itself as Textures. Any other entry is
        // expanded into the six season files of the texture set with that reference name.
        if (entry.TextType == "LANDCLASS") {
            file.set(section, "Textures", entry.ReferenceName);
        } else {
            // The sets are read afresh: a texture set dialog may have changed the file.
            context.textures.Empty();
            context.textures.LoadList(envlib::TextureListPath(context.appFolder));
            const std::string textures = DefaultTexturesValue(context.textures, entry.ReferenceName);
            // When no set has that reference name, the section's Textures key is left as it was
            // rather than written empty.
            if (!textures.empty())
                file.set(section, "Textures", textures);
        }
    }
    return file.commit();
}
} // namespace

// ---------------------------------------------------------------------------------------------

EntryGuidTable::EntryGuidTable() : m_guids(kLast - kFirst + 1) {}

int EntryGuidTable::FindSection(std::string_view guid) const
{
    // The index is rebuilt only on the first lookup after a change. try_emplace keeps the first
    // section for a Guid held by several sections, so the lowest one is returned. The Guid is
    // compared as given and is not upper-cased here, unlike in FindSections.
    if (!m_indexed) {
        m_index.clear();
        m_index.reserve(m_guids.size());
        for (std::size_t i = 0; i < m_guids.size(); ++i)
            m_index.try_emplace(m_guids[i], kFirst + static_cast<int>(i));
        m_indexed = true;
    }
    const auto it = m_index.find(guid);
    return it == m_index.end() ? -1 : it->second;
}

std::vector<int> EntryGuidTable::FindSections(std::string_view guid) const
{
    std::vector<int> sections;
    // This scans every slot and returns each section holding the Guid, in ascending order. The
    // wanted text is upper-cased like the stored Guids, and an empty Guid returns no sections.
    const std::string wanted = platform::asciiUpper(guid);
    if (wanted.empty())
        return sections;
    for (std::size_t i = 0; i < m_guids.size(); ++i) {
        if (m_guids[i] == wanted)
            sections.push_back(kFirst + static_cast<int>(i));
    }
    return sections;
}

const std::string& EntryGuidTable::guidOf(int section) const
{
    // at throws std::out_of_range for a section outside kFirst..kLast; a section below kFirst
    // gives a negative difference that wraps to a huge index.
    return m_guids.at(static_cast<std::size_t>(section - kFirst));
}

void EntryGuidTable::set(int section, std::string guid)
{
    std::string& slot = m_guids.at(static_cast<std::size_t>(section - kFirst));
    if (slot == guid)
        return; // a reload that finds the same Guid keeps the index
    slot = std::move(guid);
    // Any real change marks the index stale so that the next FindSection rebuilds it.
    m_indexed = false;
}

bool LoadEntryGuids(const std::string& terrainCfgFolder, EntryGuidTable& table, platform::Desktop& desktop,
                    std::string_view missing)
{
    const std::string path = TerrainCfgPath(terrainCfgFolder);
    // A missing file is reported once and leaves the table untouched, so any Guids it held stay in
    // place.
    if (!platform::fileExists(path)) {
        desktop.message(std::string(kTerrainCfgInaccessible), "Warning", platform::Icon::Error);
        return false;
    }
    // Read through one look-up of the file, not one per section.
    const platform::ProfileBatch file(path);
    // Every section gets a value. A section without a Guid gets the `missing` text, upper-cased
    // like the rest.
    for (int n = EntryGuidTable::kFirst; n <= EntryGuidTable::kLast; ++n)
        table.set(n,
                  platform::asciiUpper(file.read(TextureSectionName(n), "Guid", missing, kTerrainKeyBuffer)));
    return true;
}

std::string DefaultTexturesValue(const envlib::TextureList& textures, std::string_view name)
{
    // The first set with an exactly matching reference name wins. Its files are joined with commas
    // in the order Winter, HardWinter, Spring, Summer, Fall, Night, and no match returns an empty
    // string, which callers take as "write nothing".
    for (const envlib::TextureSet& set : textures.Records()) {
        if (set.ReferenceName == name)
            return set.Winter + "," + set.HardWinter + "," + set.Spring + "," + set.Summer + "," + set.Fall +
                   "," + set.Night;
    }
    return {};
}

// ---------------------------------------------------------------------------------------------

const TextureNameTable::Slot* TextureNameTable::slot(int section) const
{
    const auto it = m_slots.find(section);
    return it == m_slots.end() ? nullptr : &it->second;
}

bool TextureNameTable::isMarked(int section) const
{
    const Slot* s = slot(section);
    return s && s->marked;
}

void TextureNameTable::clearRange(int first, int end)
{
    // Removes the sections in [first, end): because the second bound is lower_bound(end), end
    // itself is kept. For example, clearRange(0, 40) clears 0 to 39 and keeps 40.
    m_slots.erase(m_slots.lower_bound(first), m_slots.lower_bound(end));
}

void TextureNameTable::set(int section, Slot slot)
{
    // Replaces any slot the section already held.
    m_slots[section] = std::move(slot);
}

int MarkProductEntries(const std::string& terrainCfgFolder, const envlib::TerrainList& entries,
                       TextureNameTable& table)
{
    const platform::FileCache::Operation operation;
    const std::string path = TerrainCfgPath(terrainCfgFolder);
    const std::string countText = platform::readProfileString(path, "General", "DefaultTextureCount",
                                                              envlib::kUndefined, kTerrainKeyBuffer);
    // An absent or non-positive DefaultTextureCount marks nothing, returns 0 and leaves the table
    // as it was.
    if (countText == envlib::kUndefined)
        return 0;
    const int count = envlib::leadingInteger(countText);
    if (count <= 0)
        return 0;
    // Only slots below the count are cleared, so slots at or above it from an earlier call remain.
    table.clearRange(0, count);

    std::unordered_set<std::string> productNames;
    // Upper-casing the names in the set makes the match against each section's Name ignore letter
    // case.
    for (const envlib::TerrainEntry& entry : entries.Records())
        productNames.insert(platform::asciiUpper(entry.Name));

    int marked = 0;
    for (const int n : envlib::PresentTextureSections(path)) {
        if (n >= count)
            break;
        const std::string name = platform::readProfileString(path, TextureSectionName(n), "Name",
                                                             envlib::kUndefined, kTerrainKeyBuffer);
        if (name == envlib::kUndefined)
            continue;
        TextureNameTable::Slot slot{platform::asciiUpper(name), false};
        // Only sections from kFirstProductSection on can be marked, so a default entry that shares
        // a product entry's name is never marked. An empty Name is never marked. Unmarked sections
        // still get a slot holding their name.
        if (n >= envlib::kFirstProductSection && !slot.name.empty() && productNames.contains(slot.name)) {
            slot.marked = true;
            ++marked;
        }
        table.set(n, std::move(slot));
    }
    return marked;
}

// ---------------------------------------------------------------------------------------------

bool RestoreInitialSettings(const MaintenanceContext& context, EntryGuidTable& guids,
                            const envlib::Progress& progress)
{
    platform::Desktop& desktop = context.desktop;
    if (!desktop.askYesNo(std::string(kRestoreQuestion), std::string(kRestoreTitle), platform::Icon::None))
        return false;
    // This stays true when TERRAIN.CFG is missing, because LoadEntryGuids has already reported
    // that and the terrain part is skipped; only a failed commit sets it to false.
    bool restored = true;
    {
        const auto busy = desktop.busy();
        const platform::FileCache::Operation operation;
        const std::vector<envlib::FeatureRecord>& features = context.features.Records();
        const int count = static_cast<int>(features.size());
        progress.range(1, count);
        for (int i = 0; i < count; ++i) {
            const envlib::FeatureRecord& feature = features[static_cast<std::size_t>(i)];
            progress.position(i);
            desktop.pause(10);
            // Each feature's files are moved towards its list value, and only an exact "Yes" means
            // active. The rename counts are ignored, so only the TERRAIN.CFG write decides the
            // result.
            SetFeatureFilesState(context.simulatorRoot, SubstituteRegion(feature.Folder, context.region),
                                 feature.Prefix, context.cells, feature.Active == "Yes");
        }
        progress.position(count);
        desktop.pause(10);

        // Without TERRAIN.CFG there is nothing to restore: a key write would create a file holding
        // nothing but these few keys, which the simulator would then take for its table.
        if (LoadEntryGuids(context.terrainCfgFolder, guids, desktop) &&
            !restoreTerrainEntries(context, guids))
            restored = false;
    }
    if (!restored) {
        // Told once, and no word of success follows.
        envlib::ReportTerrainCfgWriteFailure(desktop);
        // The progress bar goes back to 0 on the failure path as on the success path.
        progress.position(0);
        return false;
    }
    desktop.message(std::string(kRestoreDone), std::string(kRestoreDoneTitle), platform::Icon::Exclamation);
    progress.position(0);
    desktop.pause(10);
    return true;
}

bool ResetTerrainEntries(const MaintenanceContext& context, TextureNameTable& names,
                         envlib::TerrainTable& table)
{
    platform::Desktop& desktop = context.desktop;
    if (!desktop.askYesNo(std::string(kResetQuestion), std::string(kCleanupTitle), platform::Icon::None))
        return false;
    {
        const auto busy = desktop.busy();
        const platform::FileCache::Operation operation;
        // The marks must be fresh before the rewrite, because its filter asks names.isMarked for
        // each section; the count this returns is not needed here.
        MarkProductEntries(context.terrainCfgFolder, context.terrainEntries, names);
        // The table without the product's entries, the entries appended again and their count
        // land in one replace: a kill leaves the table as before or as after, never without the
        // entries. A failure has told the user; no word of success follows.
        const std::optional<std::string> rewritten = envlib::RewrittenTerrainTable(
            context.terrainCfgFolder, [&names](int section) { return names.isMarked(section); }, desktop);
        if (!rewritten)
            return false;
        // The batch starts from the rewritten text, not the file on disk, so removing the
        // product's entries and appending them again commit together.
        platform::ProfileBatch file(TerrainCfgPath(context.terrainCfgFolder), *rewritten);
        // Entries that cannot be written are left out here as at every start, whose validation
        // names them among its warnings.
        std::string skipped;
        envlib::AppendProductTextures(file, context.terrainEntries, context.textures, desktop, skipped);
        const bool written = file.commit();
        // The in-memory table reloads from disk even after a failed commit, so it matches what the
        // file holds then.
        table.setSimulatorRoot(context.simulatorRoot);
        table.LoadTerrainTable(context.terrainCfgFolder);
        if (!written) {
            envlib::ReportTerrainRewriteFailure(desktop);
            return false;
        }
    }
    desktop.message(std::string(kResetDone), std::string(kResetDoneTitle), platform::Icon::Exclamation);
    return true;
}

std::string DuplicatesRemovedMessage(int count)
{
    return std::to_string(count) + " Duplicate Files Have Been Successfully Removed !\n\nAt this point, it "
                                   "is recommended that you activate "
                                   "all ZAV features.   Then, deactivate those that you do not wish to use.  "
                                   "This will ensure that the "
                                   "system is fully configured to your satisfaction.";
}

int RemoveDuplicateFiles(const std::string& simulatorRoot, const FolderList& folders,
                         platform::Desktop& desktop)
{
    // -1 means declined or refused, as opposed to 0 for nothing found, which gets the "no
    // duplicates" message.
    if (!desktop.askYesNo(std::string(kDuplicatesQuestion), std::string(kCleanupTitle), platform::Icon::None))
        return -1;
    // The simulator is checked only after the question, so a refusal comes after the user has said
    // yes.
    if (desktop.simulatorRunning()) {
        desktop.message(std::string(kFsxRunningMessage), std::string(kWarningTitle), platform::Icon::Error);
        return -1;
    }
    int removed = 0;
    {
        const auto busy = desktop.busy();
        const platform::FileCache::Operation operation;
        for (const std::string& folder : folders.folders()) {
            // Folders that fail the name check are skipped, so no folder text from the lists can
            // lead outside SCENERY.
            if (!IsPlainNameComponent(folder))
                continue;
            FolderFiles files(FeatureSceneryFolder(simulatorRoot, folder));
            for (const std::string* name : files.all()) {
                // The last four characters are dropped as the extension. "RD12.BGL" and "RD12.XXX"
                // both give base "RD12": the first deletes RD12.XXX and keeps the .BGL, and the
                // second then finds the .XXX gone. exists ignores letter case, so "rd12.xxx"
                // counts as well.
                const std::string base = name->substr(0, name->size() >= 4 ? name->size() - 4 : 0);
                const std::string xxx = base + ".XXX";
                // Only a file that is really gone counts, so a pair is never counted twice.
                if (files.exists(xxx) && files.exists(base + ".BGL") && files.remove(xxx))
                    ++removed;
            }
        }
    }
    if (removed != 0)
        desktop.message(DuplicatesRemovedMessage(removed), std::string(kDuplicatesDoneTitle),
                        platform::Icon::Exclamation);
    else
        desktop.message(std::string(kNoDuplicates), std::string(kDuplicatesDoneTitle),
                        platform::Icon::Exclamation);
    return removed;
}

} // namespace terraintool
