#pragma once

#include "envlib/ProductLists.h"
#include "envlib/Progress.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Desktop;
}
namespace envlib {
class SceneryLibrary;
}

namespace terraintool {

// What the feature operations read from the main view. Built by the view for each call; the
// referenced objects outlive it.
struct ActivationContext
{
    const std::string& simulatorRoot;
    const std::string& sceneryCfgPath;
    const std::string& region;
    const std::string& productName;
    const envlib::SceneryEntryList& sceneryEntries; // its records and its cell list
    envlib::SceneryLibrary& library;
    platform::Desktop& desktop;
};

// The view's current feature: copies of its record, its folder after SubstituteRegion (set by
// IsFeatureActive) and whether it is active.
struct CurrentFeature
{
    envlib::FeatureRecord record;
    std::string folder;
    bool active = false;
};

// The answer of IsFeatureActive and the folder it looked in (the folder after SubstituteRegion).
struct FeatureState
{
    bool active = false;
    std::string folder;
};

// Whether a feature is active. With a prefix: the first cell, in list order, that has any
// "<prefix><cell>*.BGL" or "*.XXX" file decides, .BGL winning within a cell; when no cell has
// one the feature is missing (inactive), which is reported unless the prefix begins with L.
// Without a prefix: the Active flag of the area "SCENERY\<folder>" (inactive when there is none).
// The folder is listed once, however many cells there are.
FeatureState IsFeatureActive(const ActivationContext& context, std::string_view folder,
                             std::string_view prefix);

// Called before each cell of a sweep with the cell's index (from 0).
using CellHook = std::function<void(int cellIndex)>;

// Renames the feature's files, cell by cell, towards the target state: active renames every
// "<base>.XXX" to "<base>.BGL" where no "<base>.BGL" exists, inactive renames every "<base>.BGL"
// to "<base>.XXX" (a rename never replaces a file). `folder` is already substituted. Returns
// the number of files renamed; failures are not reported. The folder is listed once.
int SetFeatureFilesState(const std::string& simulatorRoot, std::string_view folder, std::string_view prefix,
                         const std::vector<std::string>& cells, bool active, const CellHook& beforeCell = {});

// Flips `active` and writes it as the Active flag of the area "SCENERY\<folder>"; nothing
// changes when there is no such area. Returns the (possibly new) flag: the old one, after one
// message, when SCENERY.CFG could not be written.
bool ToggleAreaActive(const ActivationContext& context, std::string_view folder, bool active);

// Renames the files "*<suffix>.XXX" (enable) or "*<suffix>.BGL" (disable) of
// "<simulator>\<areaFolder>\SCENERY" to the other extension. Returns the number renamed; an
// empty suffix renames nothing.
int RenameLayerFiles(const std::string& simulatorRoot, std::string_view areaFolder, std::string_view suffix,
                     bool enable);

enum class ToggleResult
{
    Refused, // the simulator is running; nothing was renamed
    Done,
};

// The activation button: switches the current feature to the other state. With a prefix its
// files are renamed with the progress bar moving per cell and a 10 ms pause before every cell
// whose counter is not a multiple of 100, then its state is read back from the files; without a
// prefix its area is switched. `feature.active` holds the new state afterwards.
ToggleResult ToggleFeature(const ActivationContext& context, CurrentFeature& feature,
                           const envlib::Progress& progress);

// The five product areas that are switched by renaming their files rather than their Active flag.
inline constexpr std::array<std::string_view, 5> kLayerFileAreas = {
    "QV Exclusions For Default Scenery", "QV Landclass - Urban",    "QV Landclass - Custom",
    "QV Landclass - Vegetation",         "QV Object Repositioning",
};

// Switches the whole product after asking; the water area's flag tells its present state.
// Without the water area nothing is asked or changed. Returns true when it switched; false, after
// one message, when SCENERY.CFG could not be written (the next run finishes the switch).
bool QuickEnableDisable(const ActivationContext& context);

inline constexpr std::string_view kSimulatorRunningMessage =
    "The simulator must be completely terminated before changing settings.\n\n"
    "If you have recently terminated the sim, please wait.\n\n"
    "It may take a few moments for all threads to end after exiting.\n";
inline constexpr std::string_view kWarningTitle = "Warning";
inline constexpr std::string_view kFeatureMissingMessage =
    "This feature appears to be missing from your ZAV environment.\n\nPerhaps your environment is "
    "corrupted.\n";
// "%s Feature Not Present" with the prefix.
std::string FeatureMissingTitle(std::string_view prefix);

inline constexpr std::string_view kQuickSwitchTitle = "Change Quenvale X Status";
// The question and the outcome of QuickEnableDisable, formatted with the product name.
std::string QuickSwitchQuestion(std::string_view productName, bool currentlyEnabled);
std::string QuickSwitchOutcome(std::string_view productName, bool enabled);

} // namespace terraintool
