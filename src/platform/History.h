#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What each command changed, so that it can be taken back to the exact bytes and names.
//
// While a HistoryRecording lives, every file this layer replaces, copies over or deletes and every
// rename it makes is recorded in one entry of a history folder, before the change: the old file
// is kept as a hard link (a copy where the history lies on another file system), a rename as its
// two names. Nothing is recorded by a command that changes nothing. The entry's journal is mapped
// into memory, so a record costs a memory write and a kill at any point leaves every change made
// so far recorded. The folder keeps the newest 100 entries.

struct HistoryEntry
{
    std::string id;                 // orders the entries: a larger one is newer
    std::string time;               // local time the command started, "2026-12-17 14:05:09"
    std::string command;            // the command's name as the menu or button shows it
    std::vector<std::string> files; // every file replaced or renamed, host paths, in order
    bool complete = false;          // the command ran to its end
};

class HistoryRecording final
{
public:
    // Records into `folder` (a host path; made at the first change) under the command's name.
    // One at a time: a recording started while another lives records nothing of its own.
    HistoryRecording(std::filesystem::path folder, std::string command);
    ~HistoryRecording();
    HistoryRecording(const HistoryRecording&) = delete;
    HistoryRecording& operator=(const HistoryRecording&) = delete;

    // The entry's id once a change was recorded; empty while nothing changed.
    std::string entryId() const;

    class Journal;

private:
    HistoryRecording(std::filesystem::path folder, std::string command, std::string undoOf);
    friend bool undoHistoryEntry(const std::filesystem::path& folder, const std::string& id,
                                 const std::set<std::string>& keep);

    Journal* m_journal;
    bool m_active;
};

// The entries of a history folder, newest first.
std::vector<HistoryEntry> historyEntries(const std::filesystem::path& folder);

// The files an undo of the entry would put back that changed since its command ended (written by
// the simulator or another tool): host paths.
std::vector<std::string> changedSinceEntry(const std::filesystem::path& folder, const std::string& id);

// Puts back the bytes and names from before the entry's command, in one atomic replace per file
// and in the reverse order of its changes, leaving the files in `keep` as they are. The undo is
// recorded as an entry of its own, named "Undo " + the command. False when a file could not be
// put back (the others are).
bool undoHistoryEntry(const std::filesystem::path& folder, const std::string& id,
                      const std::set<std::string>& keep);

// After a kill during an undo: the undo's own changes are taken back and its entry removed, so
// that the entry it was undoing can be undone whole. Nothing when the newest entry is no
// interrupted undo. Called once at start.
void finishInterruptedUndo(const std::filesystem::path& folder);

namespace history {
// The hooks of the layer's own changes (host paths). Each does nothing without a recording; a
// caller that has to build the paths first asks recording() before.
extern HistoryRecording::Journal* active;
inline bool recording()
{
    return active != nullptr;
}
void willReplace(const std::filesystem::path& file);
void replaced(const std::filesystem::path& file);
void willRename(const std::filesystem::path& from, const std::filesystem::path& to);
// A rename within one folder, the names as they are on disk: a sweep makes thousands of them.
void willRenameWithin(const std::filesystem::path& folder, std::string_view from, std::string_view to);
} // namespace history

} // namespace platform
