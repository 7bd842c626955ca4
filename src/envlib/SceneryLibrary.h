#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {
class Desktop;
class ProfileBatch;
} // namespace platform

namespace envlib {

// One area section ("Area.%03d") of SCENERY.CFG. Number 0 marks an empty slot.
struct SceneryArea
{
    int number = 0;
    int layer = 0;
    bool active = false;
    std::string local;
    std::string title;
};

// The table of the simulator's scenery library: one slot per area number 1..998. One instance is
// shared by everything that works on SCENERY.CFG during a run; whoever owns it passes it by
// reference. Areas numbered 999 and above are not represented.
class SceneryLibrary final
{
public:
    static constexpr int kSlots = 998;

    // What FindArea reports about the area it found.
    struct Found
    {
        int number = 0;
        int layer = 0;
        bool active = false;
    };

    SceneryLibrary();

    // Fills all 998 slots from the file at `path`; a file that cannot be read gives an empty
    // table. Returns 0.
    int LoadSceneryLibrary(const std::string& path);

    // The first area, in number order, whose Local equals `folder` with both upper-cased.
    std::optional<Found> FindArea(std::string_view folder) const;

    // Writes Active as "TRUE" or "FALSE" into the section of the area with that folder, when
    // there is one. The table is not changed. Returns 0.
    int SetAreaActive(const std::string& path, std::string_view folder, bool active) const;
    // The same write into a batch of writes to SCENERY.CFG, for a command that switches many areas.
    void SetAreaActive(platform::ProfileBatch& batch, std::string_view folder, bool active) const;

    // Appends an area for `folder` when none has it. True when it tried to append (whatever the
    // outcome of the append), false when the area exists. `remote` is not written.
    bool EnsureArea(const std::string& path, const std::string& title, const std::string& folder,
                    const std::string& remote, const std::string& active, const std::string& required,
                    platform::Desktop& desktop);

    // Appends the section of a new area to the file (after a one-time backup SCENERY.QV) and
    // records it in its slot. Returns 0, or -1 when the backup or the append failed; a failed
    // append is reported to the user and leaves the table unchanged.
    int AppendArea(const std::string& path, int number, int layer, const std::string& title,
                   const std::string& folder, const std::string& active, const std::string& required,
                   platform::Desktop& desktop);

    // The pieces of AppendArea, for callers that append several areas in one replace: the
    // one-time backup SCENERY.QV (0, or -1 when it could not be made), the section's text with
    // "\n" line breaks, and the slot of an area that was written.
    static int BackUpOnce(const std::string& path);
    // Where BackUpOnce keeps the backup: the path with "QV" in place of its last three characters.
    static std::string BackupPath(const std::string& path);
    static std::string AreaSectionText(int number, int layer, const std::string& title,
                                       const std::string& folder, const std::string& active,
                                       const std::string& required);
    void recordArea(int number, int layer, const std::string& title, const std::string& folder);

    // The smallest area number whose slot is empty and whose section the file does not hold
    // (a section without Layer is an empty slot, but an area appended under its number would
    // never be read); 0 when there is none.
    int FirstFreeAreaNumber() const;
    // The smallest layer 1..998 that no area uses; 999 when all are used.
    int NextFreeLayer() const;

    // Appends the warning lines about product road, water and polygon layers that lie below the
    // product's exclusion layer.
    void CheckLayerOrder(std::string& warnings) const;

    // Slot of area `number` (1..998).
    const SceneryArea& area(int number) const { return m_slots.at(static_cast<std::size_t>(number - 1)); }

private:
    void rebuildIndex();
    void indexSlot(int number);

    std::array<SceneryArea, kSlots> m_slots;
    // Numbers whose "Area.%03d" section the file holds, with or without a Layer.
    std::array<bool, kSlots> m_sectionHeld{};
    // Upper-cased Local -> lowest area number with it; FindArea runs once per product area.
    std::unordered_map<std::string, int> m_byLocal;
};

// "Error opening SCENERY.CFG file." with the application's title: a write to the library failed.
void ReportSceneryCfgWriteFailure(platform::Desktop& desktop);
// The backup at `backupPath` could not be made; the library was changed without it.
void ReportSceneryBackupFailure(platform::Desktop& desktop, const std::string& backupPath);

} // namespace envlib
