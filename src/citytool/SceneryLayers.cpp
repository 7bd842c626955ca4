#include "citytool/SceneryLayers.h"

#include "citytool/Catalogue.h"
#include "citytool/RegionSettings.h"
#include "platform/Desktop.h"
#include "platform/FileCache.h"
#include "platform/FileSystem.h"
#include "platform/PathCheck.h"
#include "platform/ProfileString.h"

#include <array>
#include <optional>
#include <utility>

namespace citytool {

namespace {

constexpr std::string_view kActive = ".BGL";
constexpr std::string_view kInactive = ".XXX";

std::string joined(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    path += '\\';
    path += name;
    return path;
}

// Renames `from` to `to` in `folder`, replacing a file of that name. The old target goes first, so
// a kill in between leaves only the source, which the same command then renames. False when the
// source is there and could not be renamed.
bool renameReplacing(std::string_view folder, const std::string& from, const std::string& to)
{
    if (!platform::folderHolds(folder, from))
        return true;
    if (platform::folderHolds(folder, to))
        platform::deleteFile(joined(folder, to));
    return platform::renameFile(joined(folder, from), joined(folder, to));
}

bool hasProduct(const CKRDoc& doc)
{
    return platform::IsContainedName(doc.region) && platform::IsContainedName(doc.product);
}

// Records a layer's state in the product file; the path when that failed, for the report once the
// wait cursor is gone.
std::optional<std::string> writeStatus(const CKRDoc& doc, std::string_view key, bool active)
{
    std::string path = ProductFilePath(doc.simulatorRoot(), doc.region, doc.product);
    if (platform::writeProfileString(path, "Status", key, active ? "Y" : "N"))
        return std::nullopt;
    return path;
}

int reported(const std::optional<std::string>& failedPath, platform::Desktop& desktop)
{
    if (!failedPath)
        return 0;
    ReportWriteFailure(*failedPath, desktop);
    return -1;
}

// The switch of one scenery file; the file when it stayed as it was because it could not be renamed.
std::optional<std::string> switchFile(std::string_view folder, std::string_view name, std::string_view suffix,
                                      bool active)
{
    if (SetSceneryFileActive(folder, name, suffix, active))
        return std::nullopt;
    return joined(folder,
                  std::string(name) + std::string(suffix) + std::string(active ? kInactive : kActive));
}

} // namespace

std::string RegionSceneryFolder(std::string_view simulatorRoot, std::string_view region)
{
    return std::string(simulatorRoot) + "\\Scenery\\Tamberlin" + std::string(region) + "\\Scenery";
}

std::string WorldSceneryFolder(std::string_view simulatorRoot)
{
    return std::string(simulatorRoot) + "\\Scenery\\World\\Scenery";
}

bool SetSceneryFileActive(std::string_view folder, std::string_view name, std::string_view suffix,
                          bool active)
{
    std::string base(name);
    base += suffix;
    if (!platform::IsContainedName(base))
        return false;
    const std::string source = base + std::string(active ? kInactive : kActive);
    const std::string target = base + std::string(active ? kActive : kInactive);
    // Nothing to switch: a file the product does not have is no failure.
    if (!platform::folderHolds(folder, source))
        return true;
    // Both forms present: the target's state stands and the stale copy goes.
    if (platform::folderHolds(folder, target))
        return platform::deleteFile(joined(folder, source));
    return platform::renameFile(joined(folder, source), joined(folder, target));
}

std::vector<SceneryFile> BaseLayerFiles(const CKRDoc& doc)
{
    std::vector<SceneryFile> files;
    if (!hasProduct(doc))
        return files;
    const std::string& product = doc.product;
    const std::string regionFolder = RegionSceneryFolder(doc.simulatorRoot(), doc.region);
    for (std::string_view suffix : {"Base", "House", "Tree", "ObjExcl", "Flatten"})
        files.push_back({regionFolder, product + std::string(suffix)});
    if (doc.productFile.Airport == "Y") {
        files.push_back({WorldSceneryFolder(doc.simulatorRoot()), "TB_" + product});
        for (std::string_view suffix : {"_AP", "_EX", "_BG"})
            files.push_back({regionFolder, product + std::string(suffix)});
    }

    // Photo tiles are named by the product and an 11-character tile code; the name is rebuilt
    // from that code, as the installer names them.
    const auto listing = platform::listFolder(regionFolder);
    if (!listing)
        return files;
    const std::string pattern = product + "Photo*.*";
    std::string previous;
    for (const platform::FolderEntry& entry : *listing) {
        if (!platform::matchesWildcard(entry.name, pattern))
            continue;
        std::string_view stem(entry.name);
        stem.remove_suffix(std::min<std::size_t>(4, stem.size()));
        if (stem.size() > 11)
            stem.remove_prefix(stem.size() - 11);
        std::string name = product + std::string(stem);
        // The active and inactive forms of a tile sort side by side and name one file.
        if (name == previous || !platform::IsContainedName(name))
            continue;
        previous = name;
        files.push_back({regionFolder, std::move(name)});
    }
    return files;
}

int ApplyBaseLayer(CKRDoc& doc, bool active, platform::Desktop& desktop)
{
    doc.options.layers[static_cast<std::size_t>(Layer::Base)] = active;
    if (!hasProduct(doc))
        return 0;
    std::optional<std::string> failed;
    std::optional<std::string> notRenamed;
    {
        const auto busy = desktop.busy();
        const platform::FileCache::Operation operation;
        for (const SceneryFile& file : BaseLayerFiles(doc)) {
            std::optional<std::string> stayed = switchFile(file.folder, file.name, {}, active);
            if (stayed && !notRenamed)
                notRenamed = std::move(stayed);
        }
        // The status goes last: after a kill the box still shows the old state, and pressing it
        // again runs the whole switch once more. A file that would not go keeps the old status
        // for the same reason.
        if (!notRenamed)
            failed = writeStatus(doc, LayerStatusKey(Layer::Base), active);
    }
    if (notRenamed) {
        doc.options.layers[static_cast<std::size_t>(Layer::Base)] = !active;
        ReportRenameFailure(*notRenamed, desktop);
        return -1;
    }
    return reported(failed, desktop);
}

int ApplyLibraryLayer(CKRDoc& doc, Layer layer, bool active, platform::Desktop& desktop)
{
    doc.options.layers[static_cast<std::size_t>(layer)] = active;
    if (!hasProduct(doc) || layer == Layer::Base)
        return 0;
    std::optional<std::string> failed;
    std::optional<std::string> notRenamed;
    {
        const auto busy = desktop.busy();
        notRenamed = switchFile(RegionSceneryFolder(doc.simulatorRoot(), doc.region), doc.product,
                                LayerSuffix(layer), active);
        if (!notRenamed)
            failed = writeStatus(doc, LayerStatusKey(layer), active);
    }
    if (notRenamed) {
        // The file stayed as it was, and so does the box.
        doc.options.layers[static_cast<std::size_t>(layer)] = !active;
        ReportRenameFailure(*notRenamed, desktop);
        return -1;
    }
    return reported(failed, desktop);
}

std::string_view LayerSuffix(Layer layer)
{
    switch (layer) {
    case Layer::Base:
        return {};
    case Layer::Large:
        return "LibLarge";
    case Layer::Med:
        return "LibMedium";
    case Layer::Small:
        return "LibSmall";
    }
    return {};
}

std::string_view LayerStatusKey(Layer layer)
{
    switch (layer) {
    case Layer::Base:
        return "Base";
    case Layer::Large:
        return "Large";
    case Layer::Med:
        return "Med";
    case Layer::Small:
        return "Small";
    }
    return {};
}

AirportVersionState ReadAirportVersion(const CKRDoc& doc)
{
    AirportVersionState state;
    if (!hasProduct(doc))
        return state;
    const platform::FileCache::Operation operation;
    const std::string folder = RegionSceneryFolder(doc.simulatorRoot(), doc.region);
    const std::string vector = doc.product + "_AP";
    const std::string photo = doc.product + "_PHOTO_AP";
    const bool vectorActive = platform::folderHolds(folder, vector + std::string(kActive));
    const bool photoActive = platform::folderHolds(folder, photo + std::string(kActive));
    state.vectorEnabled = vectorActive || platform::folderHolds(folder, vector + std::string(kInactive));
    state.photoEnabled = photoActive || platform::folderHolds(folder, photo + std::string(kInactive));
    if (vectorActive)
        state.chosen = AirportVersion::Vector;
    else if (photoActive)
        state.chosen = AirportVersion::Photo;
    return state;
}

int ApplyAirportVersion(CKRDoc& doc, AirportVersion version, platform::Desktop& desktop)
{
    if (!hasProduct(doc) || version == AirportVersion::None)
        return 0;
    std::optional<std::string> notRenamed;
    {
        const auto busy = desktop.busy();
        const platform::FileCache::Operation operation;
        const std::string folder = RegionSceneryFolder(doc.simulatorRoot(), doc.region);
        const std::string vector = doc.product + "_AP";
        const std::string photo = doc.product + "_PHOTO_AP";
        const std::string& off = version == AirportVersion::Vector ? photo : vector;
        const std::string& on = version == AirportVersion::Vector ? vector : photo;
        // When the other version's file will not go, the chosen one is not added to it.
        for (const auto& [from, to] : {std::pair{off + std::string(kActive), off + std::string(kInactive)},
                                       std::pair{on + std::string(kInactive), on + std::string(kActive)}}) {
            if (!renameReplacing(folder, from, to)) {
                notRenamed = joined(folder, from);
                break;
            }
        }
    }
    if (!notRenamed)
        return 0;
    // The buttons show which version the files now give.
    doc.options.airportVersion = ReadAirportVersion(doc).chosen;
    ReportRenameFailure(*notRenamed, desktop);
    return -1;
}

void ReportRenameFailure(const std::string& path, platform::Desktop& desktop)
{
    desktop.message("Error renaming file " + path, std::string(platform::kApplicationTitle),
                    platform::Icon::Error);
}

} // namespace citytool
