#include "envlib/Validation.h"

#include "envlib/ProductInfo.h"
#include "envlib/SceneryLibrary.h"
#include "envlib/TerrainCfg.h"
#include "envlib/TerrainTable.h"
#include "envlib/TextHelpers.h"

#include "platform/Desktop.h"
#include "platform/FileCache.h"
#include "platform/PathCheck.h"
#include "platform/ProfileString.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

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
                       std::string(kSupportForumAddress) + "\n\n" + MissingSimulatorFileDetails(out.paths),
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
                result = EnsureProductTextures(inputs.simulatorRoot, inputs.terrainCfgFolder, lists.terrain,
                                               lists.textures, terrain, ui, appended, skippedAgain);
            out.warnings += skipped;
            // A table that could not be written has been reported; the step does not pass.
            if (result != 0) {
                show(ValidationStep::Textures, StepState::Failed);
                return;
            }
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
    // Several entries can miss the same texture: the reader needs each missing file once.
    std::string distinct;
    std::unordered_set<std::string_view> seen;
    for (std::size_t start = 0; start < warnings.size();) {
        const std::size_t end = std::min(warnings.find('\n', start), warnings.size() - 1) + 1;
        const std::string_view line(warnings.data() + start, end - start);
        if (seen.insert(line).second)
            distinct.append(line);
        start = end;
    }
    desktop.message(
        distinct +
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
    // Every area this run registers lands in one replace of the library.
    platform::ProfileBatch file(sceneryCfgPath);
    std::vector<std::pair<int, const SceneryEntry*>> added;
    for (const SceneryEntry& entry : entries.Records()) {
        const bool writable =
            platform::IsContainedPath(entry.Local) &&
            !HoldsLineBreak(entry.Title + entry.Local + entry.Remote + entry.Active + entry.Required);
        if (!writable) {
            skipped += SkippedSceneryEntryWarning(entry);
            continue;
        }
        // Compared as the library reads it back, blanks at the ends cut.
        if (library.FindArea(platform::valueAsRead(entry.Local)))
            continue;
        const int number = library.FirstFreeAreaNumber();
        if (number == 0) {
            skipped += "-Scenery entry \"" + oneLine(entry.Title) +
                       "\" could not be registered: every area number of the scenery library is taken.\n";
            continue;
        }
        const int layer = library.NextFreeLayer();
        file.append(SceneryLibrary::AreaSectionText(number, layer, entry.Title, entry.Local, entry.Active,
                                                    entry.Required));
        library.recordArea(number, layer, entry.Title, entry.Local);
        added.emplace_back(number, &entry);
    }
    if (added.empty())
        return 0;
    appended = true;
    const bool backedUp = SceneryLibrary::BackUpOnce(sceneryCfgPath) == 0;
    if (!file.commit()) {
        ReportSceneryCfgWriteFailure(desktop);
        library.LoadSceneryLibrary(sceneryCfgPath);
        return -1;
    }
    // The areas are registered all the same: the user is told that no backup holds the library as
    // it was, and the step is judged by the areas.
    if (!backedUp)
        ReportSceneryBackupFailure(desktop, SceneryLibrary::BackupPath(sceneryCfgPath));
    return 0;
}

int AppendProductTextures(platform::ProfileBatch& file, const TerrainList& entries,
                          const TextureList& textures, platform::Desktop& desktop, std::string& skipped)
{
    // The entries present are the texture sections of the file, whatever its count says: a count
    // that is missing or too low would otherwise bring the same entries again at every start.
    std::unordered_set<std::string> present;
    long long highest = -1;
    for (const std::string& name : file.sectionNames()) {
        const long long n = TextureSectionNumber(name);
        if (n < 0)
            continue;
        highest = std::max(highest, n);
        present.insert(file.read(name, "Name", std::string_view(), kTerrainKeyBuffer));
    }

    const TextureSetIndex sets(textures);
    std::vector<TextureSection> missing;
    for (const TerrainEntry& entry : entries.Records()) {
        TextureSection section = MakeTextureSection(entry, sets, desktop);
        if (holdsLineBreak(section)) {
            skipped += SkippedTerrainEntryWarning(entry);
            continue;
        }
        // Compared as the simulator reads it back, blanks at the ends cut.
        if (present.insert(platform::valueAsRead(section.name)).second)
            missing.push_back(std::move(section));
    }
    if (missing.empty())
        return 0;

    // New sections go above every section there is; the count follows the last of them. What the
    // table cannot hold is not written, or it would be missed and written again at every start.
    const std::string countText = file.read("General", "DefaultTextureCount", kUndefined, kTerrainKeyBuffer);
    const long long count = countText == kUndefined ? 0 : std::max(0, leadingInteger(countText));
    const long long first = std::max(count, highest + 1);
    if (first + static_cast<long long>(missing.size()) > TerrainTable::kSlots) {
        skipped += "-TERRAIN.CFG holds more texture entries than Quenvale can manage; " +
                   std::to_string(missing.size()) + " product entries were not added.\n";
        return 0;
    }
    int number = static_cast<int>(first);
    for (const TextureSection& section : missing)
        file.append(TerrainTable::TextureEntryText(number++, section));
    file.set("General", "DefaultTextureCount", std::to_string(number));
    return static_cast<int>(missing.size());
}

int EnsureProductTextures(const std::string& simulatorRoot, const std::string& terrainCfgFolder,
                          const TerrainList& entries, const TextureList& textures, TerrainTable& terrain,
                          platform::Desktop& desktop, bool& appended, std::string& skipped)
{
    appended = false;
    terrain.setSimulatorRoot(simulatorRoot);
    terrain.LoadTerrainTable(terrainCfgFolder);
    platform::ProfileBatch file(terrain.filePath());
    if (AppendProductTextures(file, entries, textures, desktop, skipped) == 0)
        return 0;
    // The validation's last step raises the priority of Texture.264 in the simulator root's table
    // only. When that is the table written here, the fix lands with the entries, so a kill cannot
    // leave the table between the two; a table elsewhere keeps its own Texture.264.
    if (platform::equalsNoCaseAscii(terrain.filePath(), TerrainCfgPath(simulatorRoot)))
        FixDefaultTexture264(file);
    // The entries and their count land in one replace.
    if (!file.commit()) {
        ReportTerrainCfgWriteFailure(desktop);
        terrain.LoadTerrainTable(terrainCfgFolder);
        return -1;
    }
    appended = true;
    terrain.LoadTerrainTable(terrainCfgFolder);
    return 0;
}

namespace {

// The simulator's default entry whose RenderPriority the validation raises.
constexpr int kPrioritySection = 264;

// Whether Texture.264 is the simulator's known entry with a priority that needs raising.
bool needsPriorityFix(const std::string& guid, const std::string& priority)
{
    return platform::asciiUpper(guid) == "{6C0C6528-5CF1-483A-A586-2C905CF2757E}" &&
           leadingInteger(priority) <= 30000;
}

} // namespace

void FixDefaultTexture264(const std::string& folder)
{
    const std::string path = TerrainCfgPath(folder);
    const std::string section = TextureSectionName(kPrioritySection);
    if (needsPriorityFix(
            platform::readProfileString(path, section, "guid", kUndefined, kTerrainKeyBuffer),
            platform::readProfileString(path, section, "RenderPriority", kUndefined, kTerrainKeyBuffer)))
        platform::writeProfileString(path, section, "RenderPriority", "200000");
}

void FixDefaultTexture264(platform::ProfileBatch& file)
{
    const std::string section = TextureSectionName(kPrioritySection);
    if (needsPriorityFix(file.read(section, "guid", kUndefined, kTerrainKeyBuffer),
                         file.read(section, "RenderPriority", kUndefined, kTerrainKeyBuffer)))
        file.set(section, "RenderPriority", "200000");
}

} // namespace envlib
