/*
 * Reads and switches whether a product feature is in use. A feature with no prefix is switched by
 * the scenery-library flag of its area. A prefixed feature is switched by its files in the
 * feature's scenery folder, where a .BGL name means active and an .XXX name means switched off.
 * IsFeatureActive reads the state, SetFeatureFilesState and ToggleAreaActive change it, and
 * ToggleFeature combines them for the activation button and then reads the state again.
 * QuickEnableDisable flips the whole product at once, guided by the water area's flag; most entry
 * points hold a FileCache operation while they work.
 */
#include "terraintool/FeatureActivation.h"

#include "envlib/SceneryLibrary.h"
#include "platform/Desktop.h"
#include "platform/FileCache.h"
#include "platform/PathCheck.h"
#include "platform/ProfileString.h"
#include "terraintool/FeatureTree.h"
#include "terraintool/FolderFiles.h"
#include "terraintool/Startup.h"

#include <algorithm>
#include <optional>

namespace terraintool {

namespace {

// A prefix or a cell becomes part of one file name; with a separator it would name another folder.
bool staysInOneName(std::string_view part)
{
    return part.empty() || platform::IsContainedName(part);
}

// The name without its last four characters (the point and the three-letter extension).
std::string baseName(const std::string& name)
{
    // For example, "R123A.BGL" gives "R123A"; a name shorter than four characters gives the empty
    // string.
    return name.substr(0, name.size() >= 4 ? name.size() - 4 : 0);
}

std::string areaFolderOf(std::string_view folder)
{
    // Gives the area form the scenery library is searched and updated by: "Water" becomes
    // "SCENERY\Water".
    return "SCENERY\\" + std::string(folder);
}

} // namespace

std::string FeatureMissingTitle(std::string_view prefix)
{
    return std::string(prefix) + " Feature Not Present";
}

std::string QuickSwitchQuestion(std::string_view productName, bool currentlyEnabled)
{
    return "Quenvale X - " + std::string(productName) +
           (currentlyEnabled ? " is currently ENABLED.   Would you like to DISABLE it ?"
                             : " is currently DISABLED.   Would you like to ENABLE it ?");
}

std::string QuickSwitchOutcome(std::string_view productName, bool enabled)
{
    return "Quenvale X - " + std::string(productName) +
           (enabled ? " has been enabled for use !"
                    : " has been disabled.  The default FSX scenery will now be displayed !");
}

FeatureState IsFeatureActive(const ActivationContext& context, std::string_view folder,
                             std::string_view prefix)
{
    const platform::FileCache::Operation operation;
    // Starts inactive. The folder returned is the region-substituted one, so the caller stores the
    // folder that was actually checked.
    FeatureState state{false, SubstituteRegion(folder, context.region)};

    // A feature with no prefix is a library area: its state is the area's flag, and an area
    // missing from the library reads as inactive without any message.
    if (prefix.empty()) {
        context.library.LoadSceneryLibrary(context.sceneryCfgPath);
        const auto area = context.library.FindArea(areaFolderOf(state.folder));
        state.active = area && area->active;
        return state;
    }

    const std::vector<std::string>& cells = context.sceneryEntries.Cells();
    bool found = false;
    // Files are searched only when there is at least one cell, the folder is one plain name and
    // the prefix stays in one name. Failing any of these leaves found false, which leads to the
    // missing-feature message below.
    if (!cells.empty() && IsPlainNameComponent(state.folder) && staysInOneName(prefix)) {
        const FolderFiles files(FeatureSceneryFolder(context.simulatorRoot, state.folder));
        // Cells are tried in list order and the first with any file decides: a .BGL makes the
        // feature active, an .XXX alone leaves it present but off. So a later cell's .BGL is not
        // seen after an earlier cell had only .XXX. Example: prefix "R" and cell "123" search
        // "R123*.BGL", then "R123*.XXX".
        for (const std::string& cell : cells) {
            if (!staysInOneName(cell))
                continue;
            const std::string stem = std::string(prefix) + cell;
            if (!files.matching(stem + "*.BGL").empty()) {
                state.active = true;
                found = true;
                break;
            }
            if (!files.matching(stem + "*.XXX").empty()) {
                found = true;
                break;
            }
        }
    }
    // Missing landclass layers are expected in some regions; anything else means damage.
    if (!found && prefix.front() != 'L')
        context.desktop.message(std::string(kFeatureMissingMessage), FeatureMissingTitle(prefix),
                                platform::Icon::Error);
    return state;
}

int SetFeatureFilesState(const std::string& simulatorRoot, std::string_view folder, std::string_view prefix,
                         const std::vector<std::string>& cells, bool active, const CellHook& beforeCell)
{
    // A sweep renames thousands of files in one folder: the folder is checked once, not per file.
    const platform::FileCache::Operation operation;
    // Left empty when the folder or the prefix fails its check; every cell is then skipped but
    // still reported to beforeCell.
    std::optional<FolderFiles> files;
    if (!cells.empty() && IsPlainNameComponent(folder) && staysInOneName(prefix))
        files.emplace(FeatureSceneryFolder(simulatorRoot, folder));

    int renamed = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Runs for every cell, skipped ones included, so a progress count reaches the end of the
        // list.
        if (beforeCell)
            beforeCell(static_cast<int>(i));
        if (!files || !staysInOneName(cells[i]))
            continue;
        // The pattern takes both forms of each file. Each match is reduced to its base, and only
        // the rename the target state needs is made.
        for (const std::string* name : files->matching(std::string(prefix) + cells[i] + "*.*")) {
            const std::string base = baseName(*name);
            const std::string bgl = base + ".BGL";
            const std::string xxx = base + ".XXX";
            if (active) {
                // Switching on renames .XXX to .BGL only when no .BGL of that base exists, so an
                // existing .BGL is left alone; switching off renames any .BGL to .XXX.
                if (!files->exists(bgl) && files->exists(xxx) && files->rename(xxx, bgl))
                    ++renamed;
            } else if (files->exists(bgl) && files->rename(bgl, xxx)) {
                ++renamed;
            }
        }
    }
    // Counts successful renames only; a failed rename is passed over without a message.
    return renamed;
}

bool ToggleAreaActive(const ActivationContext& context, std::string_view folder, bool active)
{
    context.library.LoadSceneryLibrary(context.sceneryCfgPath);
    const std::string area = areaFolderOf(folder);
    // An area missing from the library leaves the flag as given and writes nothing.
    if (!context.library.FindArea(area))
        return active;
    platform::ProfileBatch file(context.sceneryCfgPath);
    // The batch gets the negated flag. The value returned is the flag now in effect, which the
    // caller stores.
    context.library.SetAreaActive(file, area, !active);
    // The flag shown must be the one the simulator will read.
    if (!file.commit()) {
        envlib::ReportSceneryCfgWriteFailure(context.desktop);
        return active;
    }
    return !active;
}

int RenameLayerFiles(const std::string& simulatorRoot, std::string_view areaFolder, std::string_view suffix,
                     bool enable)
{
    // Without a suffix the pattern would take every file of the folder, the simulator's own
    // world scenery included.
    if (suffix.empty() || !staysInOneName(suffix) || !platform::IsContainedPath(areaFolder))
        return 0;
    const platform::FileCache::Operation operation;
    FolderFiles files(simulatorRoot + "\\" + std::string(areaFolder) + "\\SCENERY");
    int renamed = 0;
    // Enabling searches .XXX names ending in the suffix, and disabling searches .BGL names. With
    // suffix "N", enabling renames "W12N.XXX" to "W12N.BGL".
    for (const std::string* name : files.matching("*" + std::string(suffix) + (enable ? ".XXX" : ".BGL"))) {
        const std::string base = baseName(*name);
        const std::string bgl = base + ".BGL";
        const std::string xxx = base + ".XXX";
        if (enable ? files.exists(xxx) && files.rename(xxx, bgl)
                   : files.exists(bgl) && files.rename(bgl, xxx))
            ++renamed;
    }
    // The count of renamed files; zero when the call was refused above.
    return renamed;
}

ToggleResult ToggleFeature(const ActivationContext& context, CurrentFeature& feature,
                           const envlib::Progress& progress)
{
    platform::Desktop& desktop = context.desktop;
    // Refused while the simulator runs, before anything is read or changed.
    if (desktop.simulatorRunning()) {
        desktop.message(std::string(kSimulatorRunningMessage), std::string(kWarningTitle),
                        platform::Icon::Error);
        return ToggleResult::Refused;
    }

    const platform::FileCache::Operation operation;
    const std::string& prefix = feature.record.Prefix;
    // Area features switch by their library flag alone, with no progress shown.
    if (prefix.empty()) {
        feature.active = ToggleAreaActive(context, feature.folder, feature.active);
        return ToggleResult::Done;
    }

    const std::vector<std::string>& cells = context.sceneryEntries.Cells();
    progress.range(0, static_cast<int>(cells.size()) - 1);
    int counter = 1;
    // Every hundredth cell goes without a pause so that long cell lists still finish quickly.
    SetFeatureFilesState(context.simulatorRoot, feature.folder, prefix, cells, !feature.active, [&](int) {
        progress.position(counter);
        if (counter % 100 != 0)
            desktop.pause(10);
        ++counter;
    });
    // The state is read back from the files rather than taken from the request, so a sweep that
    // renamed only some files shows as the files now stand. This read can also raise the
    // missing-feature message.
    const FeatureState state = IsFeatureActive(context, feature.folder, prefix);
    feature.folder = state.folder;
    feature.active = state.active;
    // Resets the bar once the sweep and the read-back are done.
    progress.position(0);
    desktop.pause(10);
    return ToggleResult::Done;
}

bool QuickEnableDisable(const ActivationContext& context)
{
    platform::Desktop& desktop = context.desktop;
    context.library.LoadSceneryLibrary(context.sceneryCfgPath);
    // The water area's flag stands for the whole product. With no water area, or a No answer, the
    // call returns false with nothing changed.
    const auto water = context.library.FindArea(WaterAreaFolder(context.region));
    if (!water)
        return false;
    if (!desktop.askYesNo(QuickSwitchQuestion(context.productName, water->active),
                          std::string(kQuickSwitchTitle), platform::Icon::None))
        return false;

    const bool enable = !water->active;
    bool written = false;
    {
        const auto busy = desktop.busy();
        const platform::FileCache::Operation operation;
        // The areas' flags land in one replace after the renames: a kill before it leaves the water
        // area as it was, so the next start offers the same switch, and the renames are made again
        // where they are still missing.
        platform::ProfileBatch areas(context.sceneryCfgPath);
        // The region's first letter marks the layer files of the listed layer areas, and the full
        // region marks those of world scenery. An empty region gives an empty suffix, which
        // RenameLayerFiles refuses, so no files are renamed.
        const std::string regionInitial = context.region.substr(0, 1);
        // Entries whose Title names a layer-file area switch by renaming files; every other
        // entry's Local folder switches by its library flag in the batch.
        for (const envlib::SceneryEntry& entry : context.sceneryEntries.Records()) {
            if (std::find(kLayerFileAreas.begin(), kLayerFileAreas.end(), entry.Title) !=
                kLayerFileAreas.end())
                RenameLayerFiles(context.simulatorRoot, entry.Local, regionInitial, enable);
            else
                context.library.SetAreaActive(areas, entry.Local, enable);
        }
        RenameLayerFiles(context.simulatorRoot, "Scenery\\World", context.region, enable);
        // The busy state and the file operation end with this block, before any message is shown.
        written = areas.commit();
    }
    if (!written) {
        envlib::ReportSceneryCfgWriteFailure(desktop);
        return false;
    }
    // Only the disabling message carries the warning title.
    if (enable)
        desktop.message(QuickSwitchOutcome(context.productName, true), std::string(),
                        platform::Icon::Exclamation);
    else
        desktop.message(QuickSwitchOutcome(context.productName, false), std::string(kWarningTitle),
                        platform::Icon::Exclamation);
    return true;
}

} // namespace terraintool
