#include "envlib/Validation.h"

#include "envlib/ProductInfo.h"
#include "envlib/SceneryLibrary.h"
#include "envlib/TerrainTable.h"
#include "envlib/TextHelpers.h"

#include "platform/Desktop.h"
#include "platform/FileCache.h"
#include "platform/PathCheck.h"
#include "platform/ProfileString.h"
#include "platform/TextCodec.h"

#include <memory>

namespace envlib {

namespace {

constexpr int kPauseMs = 100;

// Forwards to the real desktop while holding the wait cursor and the mouse capture, and lets go
// of them before the first box is shown, so the user can answer it.
class CapturingDesktop final : public platform::Desktop
{
public:
    explicit CapturingDesktop(platform::Desktop& inner) : m_inner(inner) {}

    void capture() { m_busy = m_inner.busy(); }
    void release() { m_busy.reset(); }

    void message(const std::string& text, const std::string& title, platform::Icon icon) override
    {
        release();
        m_inner.message(text, title, icon);
    }
    bool askYesNo(const std::string& text, const std::string& title, platform::Icon icon) override
    {
        release();
        return m_inner.askYesNo(text, title, icon);
    }
    bool pause(int ms) override { return m_inner.pause(ms); }
    std::unique_ptr<BusyScope> busy() override { return m_inner.busy(); }
    std::string browseFolder(const std::string& title) override
    {
        release();
        return m_inner.browseFolder(title);
    }
    std::string chooseOpenFile(const std::string& title, const std::string& folder,
                               const std::string& filter) override
    {
        release();
        return m_inner.chooseOpenFile(title, folder, filter);
    }
    void exitProgram(int code) override
    {
        release();
        m_inner.exitProgram(code);
    }
    bool simulatorRunning() override { return m_inner.simulatorRunning(); }

private:
    platform::Desktop& m_inner;
    std::unique_ptr<BusyScope> m_busy;
};

bool settingIsOne(const std::string& productIni, std::string_view key)
{
    return platform::readProfileString(productIni, "Settings", key, kUndefined, 79) == "1";
}

std::string listFailureText(const std::string& path, std::string_view problem)
{
    return "The local " + path + " file appears " + std::string(problem) +
           ". This is a unrecoverable critical error.\n\nYou will need to reinstall the product or visit the "
           "tech "
           "support forums at " +
           std::string(kSupportForumAddress) + ".";
}

} // namespace

ValidationInputs ValidationInputs::from(const ProductInfo& info)
{
    return ValidationInputs{info.appFolder, info.Path,       info.TerrainCfg,
                            info.Region,    info.SceneryCfg, info.FsxCfg};
}

ValidationOutcome RunValidation(const ValidationInputs& inputs, ValidationLists lists,
                                SceneryLibrary& library, TerrainTable& terrain, platform::Desktop& desktop,
                                ValidationObserver* observer)
{
    // Thousands of key reads in a few files: each file is checked once per run, not at every read.
    const platform::FileCache::Operation operation;
    ValidationOutcome out;
    const std::string productIni = inputs.appFolder + "\\PRODUCT.INI";
    const bool warningChecks = !settingIsOne(productIni, "NoWarningCheck");
    out.developer = settingIsOne(productIni, "Developer");

    const auto show = [&](ValidationStep step, StepState state) {
        out.steps[static_cast<std::size_t>(step)] = state;
        if (observer)
            observer->stepChanged(step, state);
    };
    for (ValidationStep step :
         {ValidationStep::Installation, ValidationStep::SceneryLayers, ValidationStep::Textures})
        show(step, StepState::Pending);

    CapturingDesktop ui(desktop);
    ui.pause(kPauseMs);
    ui.capture();

    out.paths.root = inputs.simulatorRoot;
    out.paths.terrainCfgFolder = inputs.terrainCfgFolder;
    const bool located = LocateSimulatorFiles(out.paths, inputs.sceneryCfg, inputs.fsxCfg) == 0;
    if (!located) {
        show(ValidationStep::Installation, StepState::Failed);
        ui.message("The SCENERY.CFG or other simulator file(s) could not be located at the expected location "
                   "below:\n\n" +
                       out.paths.sceneryCfgPath +
                       "\n\nThis is a critical problem.  Please visit the Quenvale support forum at:\n\n" +
                       std::string(kSupportForumAddress),
                   "Critical Error", platform::Icon::Error);
    } else {
        if (!HasTerrainTable(out.paths)) {
            show(ValidationStep::Installation, StepState::Failed);
            ui.message(
                "The acquired simulator path is not valid.  You cannot continue until you specify a valid "
                "path\nPerhaps you installed the product to the wrong location >\nPlease contact the "
                "technical support forum if you need more assistance.\n\n",
                std::string(platform::kApplicationTitle), platform::Icon::Error);
            ui.exitProgram(0);
            out.programEnded = true;
            return out;
        }
        ui.pause(kPauseMs);
        show(ValidationStep::Installation, StepState::Passed);

        // Steps that end early skip to the fix of Texture.264, which runs whatever happened here.
        [&] {
            if (lists.sceneryEntries.Count() == 0) {
                const std::string path = SceneryEntryListPath(inputs.appFolder, inputs.region);
                if (lists.sceneryEntries.LoadList(path) != kListLoaded) {
                    ui.message(listFailureText(path, "corrupted"), "Critical Error", platform::Icon::Error);
                    show(ValidationStep::SceneryLayers, StepState::Failed);
                    return;
                }
            }

            ui.pause(kPauseMs);
            bool appended = false;
            // The second pass meets the same records: their warnings are kept once.
            std::string skipped;
            int result = EnsureSceneryAreas(out.paths.sceneryCfgPath, lists.sceneryEntries, library, ui,
                                            appended, skipped);
            std::string skippedAgain;
            if (result == 0 && appended)
                result = EnsureSceneryAreas(out.paths.sceneryCfgPath, lists.sceneryEntries, library, ui,
                                            appended, skippedAgain);
            out.warnings += skipped;
            if (result != 0) {
                show(ValidationStep::Textures, StepState::Failed);
                return;
            }
            if (warningChecks)
                library.CheckLayerOrder(out.warnings);
            show(ValidationStep::SceneryLayers, StepState::Passed);

            bool listsLoaded = true;
            const auto load = [&](auto& list, const std::string& path, bool texturesToo) {
                if (list.LoadList(path) == kListLoaded)
                    return;
                listsLoaded = false;
                ui.message(listFailureText(path, "corrupted or missing"), "Critical Error",
                           platform::Icon::Error);
                show(ValidationStep::SceneryLayers, StepState::Failed);
                if (texturesToo)
                    show(ValidationStep::Textures, StepState::Failed);
            };
            load(lists.terrain, TerrainListPath(inputs.appFolder), false);
            load(lists.features, FeatureListPath(inputs.appFolder), true);
            load(lists.textures, TextureListPath(inputs.appFolder), true);
            if (!listsLoaded)
                return;

            ui.pause(kPauseMs);
            appended = false;
            skipped.clear();
            result = EnsureProductTextures(inputs.simulatorRoot, inputs.terrainCfgFolder, lists.terrain,
                                           lists.textures, terrain, ui, appended, skipped);
            if (result == 0 && appended)
                EnsureProductTextures(inputs.simulatorRoot, inputs.terrainCfgFolder, lists.terrain,
                                      lists.textures, terrain, ui, appended, skippedAgain);
            out.warnings += skipped;
            if (warningChecks)
                terrain.CheckReferencedTextures(out.warnings);
            show(ValidationStep::Textures, StepState::Passed);
            out.valid = true;
        }();

        FixDefaultTexture264(inputs.simulatorRoot);
    }

    if (!out.warnings.empty())
        out.warningButtonText = kWarningsAvailableText;
    ui.release();
    if (observer)
        observer->finished(out);
    return out;
}

void ShowValidationWarnings(platform::Desktop& desktop, const std::string& warnings)
{
    desktop.message(
        warnings +
            "\nThese issues should be resolved to get the most enjoyment out of your Quenvale "
            "environment.\nFor assistance, please visit the support forums at " +
            std::string(kSupportForumAddress),
        "The Following Inconsistencies Were Found In Your FSX Environment:", platform::Icon::Exclamation);
}

namespace {

// A value shown inside a warning line: its line breaks would split the line.
std::string oneLine(std::string text)
{
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    return text;
}

bool holdsLineBreak(const TextureSection& section)
{
    for (const std::string* value :
         {&section.name, &section.color, &section.guid, &section.textures, &section.layout,
          &section.stripWidthMeters, &section.flattenMode, &section.flattenPriority,
          &section.flattenOffsetMeters, &section.landClassRemapType, &section.excludeAutogen,
          &section.renderToTexture, &section.renderPriority, &section.water, &section.vectorAutogen,
          &section.effect})
        if (HoldsLineBreak(*value))
            return true;
    return false;
}

} // namespace

std::string SkippedSceneryEntryWarning(const SceneryEntry& entry)
{
    return "-Scenery entry \"" + oneLine(entry.Title) + "\" was skipped: its folder \"" +
           oneLine(entry.Local) + "\" or another of its values cannot be written to the scenery library.\n";
}

std::string SkippedTerrainEntryWarning(const TerrainEntry& entry)
{
    return "-Terrain entry \"" + oneLine(entry.Name) +
           "\" was skipped: one of its values cannot be written to TERRAIN.CFG.\n";
}

int EnsureSceneryAreas(const std::string& sceneryCfgPath, const SceneryEntryList& entries,
                       SceneryLibrary& library, platform::Desktop& desktop, bool& appended,
                       std::string& skipped)
{
    appended = false;
    library.LoadSceneryLibrary(sceneryCfgPath);
    for (const SceneryEntry& entry : entries.Records()) {
        const bool writable =
            platform::IsContainedPath(entry.Local) &&
            !HoldsLineBreak(entry.Title + entry.Local + entry.Remote + entry.Active + entry.Required);
        if (!writable) {
            skipped += SkippedSceneryEntryWarning(entry);
            continue;
        }
        if (library.EnsureArea(sceneryCfgPath, entry.Title, entry.Local, entry.Remote, entry.Active,
                               entry.Required, desktop))
            appended = true;
    }
    return 0;
}

int EnsureProductTextures(const std::string& simulatorRoot, const std::string& terrainCfgFolder,
                          const TerrainList& entries, const TextureList& textures, TerrainTable& terrain,
                          platform::Desktop& desktop, bool& appended, std::string& skipped)
{
    appended = false;
    terrain.setSimulatorRoot(simulatorRoot);
    terrain.LoadTerrainTable(terrainCfgFolder);
    const TextureSetIndex sets(textures);
    for (const TerrainEntry& entry : entries.Records()) {
        const TextureSection section = MakeTextureSection(entry, sets, desktop);
        if (holdsLineBreak(section)) {
            skipped += SkippedTerrainEntryWarning(entry);
            continue;
        }
        if (terrain.AddTexture(section, desktop))
            appended = true;
    }
    if (appended)
        terrain.WriteTextureCount();
    return 0;
}

void FixDefaultTexture264(const std::string& folder)
{
    const std::string path = folder + "\\TERRAIN.CFG";
    const std::string guid = platform::readProfileString(path, "Texture.264", "guid", kUndefined, 998);
    if (platform::asciiUpper(guid) != "{6C0C6528-5CF1-483A-A586-2C905CF2757E}")
        return;
    const std::string priority =
        platform::readProfileString(path, "Texture.264", "RenderPriority", kUndefined, 998);
    if (leadingInteger(priority) <= 30000)
        platform::writeProfileString(path, "Texture.264", "RenderPriority", "200000");
}

} // namespace envlib
