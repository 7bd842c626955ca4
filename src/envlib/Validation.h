#pragma once

#include "envlib/ProductLists.h"
#include "envlib/SimPaths.h"

#include <array>
#include <string>
#include <string_view>

namespace platform {
class Desktop;
class ProfileBatch;
} // namespace platform

namespace envlib {

class SceneryLibrary;
class TerrainTable;
struct ProductInfo;

// Where users of the product are sent for help.
inline constexpr std::string_view kSupportForumAddress = "http://www.quenvale.com/forum";

// The three checks the validation dialog shows a status picture for (buttons 1077, 1078, 1079).
enum class ValidationStep
{
    Installation = 0,  // "Validating Simulator  Installation"
    SceneryLayers = 1, // "Validating Quenvale Scenery Layers"
    Textures = 2,      // "Validating Quenvale Textures"
};

// Question mark, check mark, red X.
enum class StepState
{
    Pending,
    Passed,
    Failed,
};

// What the validation works on; the values of the product descriptor.
struct ValidationInputs
{
    std::string appFolder;        // folder of PRODUCT.INI and the XML lists
    std::string simulatorRoot;    // Path
    std::string terrainCfgFolder; // TerrainCfg after its ProgramData rewrite
    std::string region;           // Region: names the scenery-entry list
    std::string sceneryCfg;       // SceneryCfg, relative to the common application data folder
    std::string fsxCfg;           // FsxCfg, relative to the roaming application data folder

    static ValidationInputs from(const ProductInfo& info);
};

// The main view's lists, which the validation fills and which outlive it.
struct ValidationLists
{
    SceneryEntryList& sceneryEntries;
    TerrainList& terrain;
    FeatureList& features;
    TextureList& textures;
};

// The result of a validation run, read by the caller afterwards.
struct ValidationOutcome
{
    // True only when the simulator files, the scenery areas and the three lists all checked out.
    bool valid = false;
    // TERRAIN.CFG was missing: the program was told to end (exit code 0) and nothing else ran.
    bool programEnded = false;
    // SCENERY.CFG and FSX.CFG as located; take them over only when `valid`.
    SimPaths paths;
    // Key Developer of [Settings] in PRODUCT.INI reads "1": the product data editors are offered.
    bool developer = false;
    // Warning lines, each "-...\n"; shown by button 1086 through ShowValidationWarnings.
    std::string warnings;
    // The text of button 1086 (empty and disabled when there are no warnings).
    std::string warningButtonText;
    std::array<StepState, 3> steps{StepState::Pending, StepState::Pending, StepState::Pending};
};

// Follows a validation run as it goes, so a dialog can show it; every call comes from inside
// RunValidation on the caller's thread, and the dialog's windows are served during the pauses
// between the steps.
class ValidationObserver
{
public:
    virtual ~ValidationObserver() = default;
    // A status picture changes. All three start Pending (reported at the start of the run).
    virtual void stepChanged(ValidationStep step, StepState state) = 0;
    // The run is over (not called when the program was told to end): set button 1086 to
    // outcome.warningButtonText and enable it when that is not empty, then enable button 1.
    virtual void finished(const ValidationOutcome& outcome) = 0;
};

inline constexpr std::string_view kWarningsAvailableText =
    "Warning messages are available\nClick button to read.";

// The checks of the validation dialog, in order: locate the simulator's files (the program ends
// when TERRAIN.CFG is missing), load the scenery-entry list unless it ever held a record, make
// sure the product's scenery areas are registered, load the other three lists, make sure the
// product's texture entries are present, and fix the default texture 264. Messages go through
// `desktop`; the wait cursor is up from the start until the first message box or the end.
// The warning checks run unless key NoWarningCheck of [Settings] in PRODUCT.INI reads "1".
ValidationOutcome RunValidation(const ValidationInputs& inputs, ValidationLists lists,
                                SceneryLibrary& library, TerrainTable& terrain, platform::Desktop& desktop,
                                ValidationObserver* observer = nullptr);

// Button 1086: the warnings with the closing paragraph, in a box with a warning icon.
void ShowValidationWarnings(platform::Desktop& desktop, const std::string& warnings);

// Registers every area of the scenery-entry list that SCENERY.CFG lacks. `appended` tells
// whether anything was appended. Returns 0, or -1 when SCENERY.CFG could not be written (which is
// reported). A backup SCENERY.QV that could not be made is reported and fails nothing. An entry
// whose folder leads out of the simulator's folder, or whose values hold a line break, is never
// registered; `skipped` gets a warning line for it.
int EnsureSceneryAreas(const std::string& sceneryCfgPath, const SceneryEntryList& entries,
                       SceneryLibrary& library, platform::Desktop& desktop, bool& appended,
                       std::string& skipped);

// Appends every entry of the terrain list that TERRAIN.CFG lacks and, when it appended, writes
// the new DefaultTextureCount. `appended` tells whether anything was appended. Returns 0, or -1
// when an entry could not be read. An entry whose section would hold a line break is never
// appended; `skipped` gets a warning line for it.
int EnsureProductTextures(const std::string& simulatorRoot, const std::string& terrainCfgFolder,
                          const TerrainList& entries, const TextureList& textures, TerrainTable& terrain,
                          platform::Desktop& desktop, bool& appended, std::string& skipped);

// The part of EnsureProductTextures that works on a batch of writes to TERRAIN.CFG: appends the
// entries it lacks, numbered above every texture section, and their count, without committing.
// Returns how many were appended.
int AppendProductTextures(platform::ProfileBatch& file, const TerrainList& entries,
                          const TextureList& textures, platform::Desktop& desktop, std::string& skipped);

// The warning lines of records the validation leaves out.
std::string SkippedSceneryEntryWarning(const SceneryEntry& entry);
std::string SkippedTerrainEntryWarning(const TerrainEntry& entry);

// Raises RenderPriority of the simulator's default entry Texture.264 to 200000 when the section
// is that known entry (by its guid) and its priority is at most 30000. Works on
// "<folder>\TERRAIN.CFG".
void FixDefaultTexture264(const std::string& folder);
// The same on a batch of writes to TERRAIN.CFG.
void FixDefaultTexture264(platform::ProfileBatch& file);

} // namespace envlib
