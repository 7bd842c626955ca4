/*
 * Keeps an in-memory table of SCENERY.CFG's area sections, one slot per number from 1 to kSlots.
 * LoadSceneryLibrary fills the slots and notes which section numbers the file holds. recordArea
 * keeps the table in step after each append. A map from upper-cased Local to the lowest area
 * number answers FindArea, which EnsureArea and both SetAreaActive overloads depend on, so the map
 * is rebuilt after every load and every recorded area. New areas go through EnsureArea and then
 * AppendArea: a one-time backup, the appended section text, then the slot. CheckLayerOrder
 * compares the layers of product overlay titles with the exclusion folder's layer.
 */
#include "envlib/SceneryLibrary.h"

#include "envlib/FileCopy.h"
#include "envlib/TextHelpers.h"
#include "platform/Desktop.h"
#include "platform/FileCache.h"
#include "platform/FileSystem.h"
#include "platform/ProfileString.h"
#include "platform/TextCodec.h"

#include <climits>
#include <cstdio>
#include <vector>

namespace envlib {

namespace {

// Buffer size passed with every key read in this file.
constexpr std::size_t kValueBuffer = 998;
// Compared with Local exactly, case included, by CheckLayerOrder.
constexpr std::string_view kExclusionFolder = "Scenery\\QvExcl";

// Section name of an area number, padded to three digits: 7 gives "Area.007", 998 gives
// "Area.998".
std::string areaSection(int number)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "Area.%03d", number);
    return buf;
}

// Returns `absent` (kUndefined unless given) when the key is missing.
std::string readKey(const std::string& path, const std::string& section, std::string_view key,
                    std::string_view absent = kUndefined)
{
    return platform::readProfileString(path, section, key, absent, kValueBuffer);
}

// Upper-cased first n characters, or the whole text when it is shorter.
std::string firstChars(std::string_view text, std::size_t n)
{
    return platform::asciiUpper(text.substr(0, std::min(n, text.size())));
}

// Upper-cased last n characters, or the whole text when it is shorter.
std::string lastChars(std::string_view text, std::size_t n)
{
    return platform::asciiUpper(text.size() <= n ? text : text.substr(text.size() - n));
}

// Case-insensitive on both ends: "qv Polygons" starts with "QV" and ends in "LYGONS", so it
// counts. A title shorter than six characters can never match a six-character tail.
bool isProductOverlayLayer(std::string_view title)
{
    if (firstChars(title, 2) != "QV")
        return false;
    const std::string tail = lastChars(title, 6);
    return tail == " ROADS" || tail == "LROADS" || tail == " WATER" || tail == "LYGONS";
}

} // namespace

SceneryLibrary::SceneryLibrary() = default;

// Each slot is reset before its section is read, so a section gone from the file leaves an empty
// slot. A slot is filled only when its section has a Layer.
int SceneryLibrary::LoadSceneryLibrary(const std::string& path)
{
    // One reading of the file for every slot: it is checked against the disk once, and a program
    // that rewrites it meanwhile cannot give the slots from two versions.
    const platform::FileCache::Operation operation;
    for (int n = 1; n <= kSlots; ++n) {
        SceneryArea& slot = m_slots[static_cast<std::size_t>(n - 1)];
        slot = SceneryArea{};
        const std::string section = areaSection(n);
        const std::string layer = readKey(path, section, "Layer");
        // A section without Layer leaves the slot empty; the section-name pass below still marks
        // the number as taken.
        if (layer == kUndefined)
            continue;
        slot.number = n;
        slot.layer = leadingInteger(layer);
        // A folder or title named "undefined" reads back as itself, so the next start finds it.
        std::string local = readKey(path, section, "Local", kAbsentKey);
        if (local != kAbsentKey)
            slot.local = std::move(local);
        std::string title = readKey(path, section, "Title", kAbsentKey);
        if (title != kAbsentKey)
            slot.title = std::move(title);
        const std::string active = readKey(path, section, "Active");
        // "True" or "true" counts as active; a missing key or any other value gives false.
        slot.active = active != kUndefined && platform::asciiUpper(active) == "TRUE";
    }
    // The reader takes the first of two sections of one name, so a number whose section is there
    // without a Layer cannot take a new area.
    m_sectionHeld.fill(false);
    // Only names of exactly eight characters, "Area." in any case plus three digits, count:
    // "area.012" marks 12, while "Area.12" and "Area.000" mark nothing.
    for (const std::string& name : platform::ProfileBatch(path).sectionNames()) {
        const std::string upper = platform::asciiUpper(name);
        if (upper.size() == 8 && upper.starts_with("AREA.") &&
            upper.find_first_not_of("0123456789", 5) == std::string::npos) {
            // Three digits, so stoi cannot fail or overflow here.
            const int n = std::stoi(upper.substr(5));
            if (n >= 1 && n <= kSlots)
                m_sectionHeld[static_cast<std::size_t>(n - 1)] = true;
        }
    }
    rebuildIndex();
    // Always 0, even when the file could not be read.
    return 0;
}

// Walks slots in ascending number order, so the first insert for each folder is already its lowest
// number.
void SceneryLibrary::rebuildIndex()
{
    m_byLocal.clear();
    for (int n = 1; n <= kSlots; ++n)
        indexSlot(n);
}

void SceneryLibrary::indexSlot(int number)
{
    const SceneryArea& slot = m_slots[static_cast<std::size_t>(number - 1)];
    if (slot.number == 0)
        return;
    // try_emplace keeps an existing entry; the comparison below still keeps the lowest number
    // whatever order slots are indexed in.
    auto [it, inserted] = m_byLocal.try_emplace(platform::asciiUpper(slot.local), number);
    if (!inserted && number < it->second)
        it->second = number;
}

std::optional<SceneryLibrary::Found> SceneryLibrary::FindArea(std::string_view folder) const
{
    // The lookup is case-insensitive because both the key and the folder are upper-cased.
    const auto it = m_byLocal.find(platform::asciiUpper(folder));
    if (it == m_byLocal.end())
        return std::nullopt;
    const SceneryArea& slot = area(it->second);
    return Found{slot.number, slot.layer, slot.active};
}

// The slot's active flag is not updated, so FindArea reports the loaded value until the next load.
// Writes nothing when no area has the folder, and returns 0 either way.
int SceneryLibrary::SetAreaActive(const std::string& path, std::string_view folder, bool active) const
{
    if (const auto found = FindArea(folder))
        platform::writeProfileString(path, areaSection(found->number), "Active", active ? "TRUE" : "FALSE");
    return 0;
}

// Same lookup as the path overload; the value goes into `batch` rather than straight to the file.
void SceneryLibrary::SetAreaActive(platform::ProfileBatch& batch, std::string_view folder, bool active) const
{
    if (const auto found = FindArea(folder))
        batch.set(areaSection(found->number), "Active", active ? "TRUE" : "FALSE");
}

bool SceneryLibrary::EnsureArea(const std::string& path, const std::string& title, const std::string& folder,
                                const std::string& /*remote*/, const std::string& active,
                                const std::string& required, platform::Desktop& desktop)
{
    // Compared as the library will read it back, blanks at the ends cut.
    if (FindArea(platform::valueAsRead(folder)))
        return false;
    // Numbers whose section exists without Layer are skipped, because the reader would take that
    // older section first.
    const int number = FirstFreeAreaNumber();
    // With all 998 numbers taken there is no section the simulator would read; appending one
    // anyway would add a duplicate on every run.
    if (number == 0)
        return false;
    // AppendArea's result is not looked at, so true is returned even when the append failed.
    AppendArea(path, number, NextFreeLayer(), title, folder, active, required, desktop);
    return true;
}

int SceneryLibrary::AppendArea(const std::string& path, int number, int layer, const std::string& title,
                               const std::string& folder, const std::string& active,
                               const std::string& required, platform::Desktop& desktop)
{
    // The append still goes ahead when the backup failed; the backup's -1 is then returned after
    // the area is recorded.
    const int result = BackUpOnce(path);
    if (!platform::appendText(path, AreaSectionText(number, layer, title, folder, active, required))) {
        // The slot is not recorded, so a later EnsureArea for this folder tries again.
        ReportSceneryCfgWriteFailure(desktop);
        return -1;
    }
    recordArea(number, layer, title, folder);
    return result;
}

int SceneryLibrary::BackUpOnce(const std::string& path)
{
    // The backup keeps the library as it was before our first change, so it is made only once.
    const std::string backup = BackupPath(path);
    // An existing backup gives 0 without copying; otherwise the copy's result is returned.
    return platform::fileExists(backup) ? 0 : CopyFileChunked(path, backup);
}

std::string SceneryLibrary::BackupPath(const std::string& path)
{
    // "...\SCENERY.CFG" becomes "...\SCENERY.QV"; a path shorter than three characters gives just
    // "QV".
    return path.substr(0, path.size() >= 3 ? path.size() - 3 : 0) + "QV";
}

std::string SceneryLibrary::AreaSectionText(int number, int layer, const std::string& title,
                                            const std::string& folder, const std::string& active,
                                            const std::string& required)
{
    // The leading "\n" keeps the header off the file's last line when that line has no line break.
    // Number 12 and layer 40 give "\n[Area.012]\nTitle=...\nLocal=...\nLayer=40\n...". Values are
    // written unchanged.
    std::string text = "\n[" + areaSection(number) + "]\n";
    text += "Title=" + title + "\n";
    text += "Local=" + folder + "\n";
    text += "Layer=" + std::to_string(layer) + "\n";
    text += "Active=" + active + "\n";
    text += "Required=" + required + "\n";
    return text;
}

void SceneryLibrary::recordArea(int number, int layer, const std::string& title, const std::string& folder)
{
    // Out-of-range numbers are ignored, leaving the table untouched.
    if (number < 1 || number > kSlots)
        return;
    SceneryArea& slot = m_slots[static_cast<std::size_t>(number - 1)];
    slot.number = number;
    slot.layer = layer;
    // As a read of the file will give them back.
    slot.local = platform::valueAsRead(folder);
    slot.title = platform::valueAsRead(title);
    // A full rebuild, so the new folder is findable at once and an older, lower-numbered area with
    // the same folder still wins.
    rebuildIndex();
}

void ReportSceneryCfgWriteFailure(platform::Desktop& desktop)
{
    desktop.message(
        "Error opening SCENERY.CFG file.\n\nIs FSX Still Running ?\n\nCannot complete configuration.",
        std::string(platform::kApplicationTitle), platform::Icon::Error);
}

void ReportSceneryBackupFailure(platform::Desktop& desktop, const std::string& backupPath)
{
    desktop.message(
        "The backup copy of the scenery library could not be written:\n\n" + backupPath +
            "\n\nThe missing Quenvale scenery areas have been added to SCENERY.CFG without a backup.",
        std::string(platform::kApplicationTitle), platform::Icon::Exclamation);
}

// Example: slots 1 and 2 filled and section 3 present without Layer gives 4.
int SceneryLibrary::FirstFreeAreaNumber() const
{
    for (int n = 1; n <= kSlots; ++n)
        if (m_slots[static_cast<std::size_t>(n - 1)].number == 0 &&
            !m_sectionHeld[static_cast<std::size_t>(n - 1)])
            return n;
    return 0;
}

int SceneryLibrary::NextFreeLayer() const
{
    // One extra entry so that layer values index directly; layers outside 1..kSlots are ignored.
    std::vector<bool> used(kSlots + 1, false);
    for (const SceneryArea& slot : m_slots)
        if (slot.layer >= 1 && slot.layer <= kSlots)
            used[static_cast<std::size_t>(slot.layer)] = true;
    // Layers 1, 2 and 4 in use give 3.
    for (int layer = 1; layer <= kSlots; ++layer)
        if (!used[static_cast<std::size_t>(layer)])
            return layer;
    return kSlots + 1;
}

void SceneryLibrary::CheckLayerOrder(std::string& warnings) const
{
    const SceneryArea* exclusion = nullptr;
    // The lowest-numbered filled slot whose Local is exactly the exclusion folder is taken as the
    // exclusion layer.
    for (const SceneryArea& slot : m_slots) {
        if (slot.number != 0 && slot.local == kExclusionFolder) {
            exclusion = &slot;
            break;
        }
    }
    if (!exclusion) {
        warnings += "-\"QV Exclusions For Default Scenery\" layer not found in FSX scenery library.\n";
        return;
    }
    for (const SceneryArea& slot : m_slots) {
        // Empty slots have an empty title, so only filled product overlay areas are compared.
        if (isProductOverlayLayer(slot.title) && slot.layer < exclusion->layer)
            warnings += "-\"" + slot.title + "\" layer is below \"" + exclusion->title +
                        "\" layer in FSX scenery library.\n";
    }
}

} // namespace envlib
