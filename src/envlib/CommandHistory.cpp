/*
 * Ties an application folder to its History sub-folder on the host and hands that folder to the
 * platform history layer. UndoEntries chooses the entries to take back and refuses while the
 * simulator runs. For each entry it asks about files changed since, then undoes the entries one by
 * one, newest first.
 */
#include "envlib/CommandHistory.h"

#include "platform/FileSystem.h"

#include <set>

namespace envlib {

namespace {

std::filesystem::path historyHostFolder(const std::string& appFolder)
{
    return platform::toHostPath(HistoryFolderOf(appFolder));
}

} // namespace

std::string HistoryFolderOf(const std::string& appFolder)
{
    return appFolder + "\\History";
}

CommandRecording::CommandRecording(const std::string& appFolder, const std::string& command)
    : m_recording(historyHostFolder(appFolder), command)
{}

std::vector<platform::HistoryEntry> HistoryEntries(const std::string& appFolder)
{
    return platform::historyEntries(historyHostFolder(appFolder));
}

std::string UndoMenuText(const std::string& appFolder)
{
    const std::vector<platform::HistoryEntry> entries = HistoryEntries(appFolder);
    // front() is the newest entry, since the entries come newest first.
    return entries.empty() ? std::string("Undo") : "Undo " + entries.front().command;
}

bool UndoEntries(platform::Desktop& desktop, const std::string& appFolder, const std::string& backTo)
{
    const std::filesystem::path folder = historyHostFolder(appFolder);
    std::vector<platform::HistoryEntry> entries = platform::historyEntries(folder);
    std::vector<platform::HistoryEntry> undone;
    for (const platform::HistoryEntry& entry : entries) {
        // Ids compare as text: with ids "003", "002", "001" and backTo "001", the loop chooses 003
        // and 002 and stops at 001.
        if (!backTo.empty() && entry.id <= backTo)
            break;
        undone.push_back(entry);
        // Without backTo, only the newest entry is taken.
        if (backTo.empty())
            break;
    }
    if (undone.empty())
        return false;
    // This is checked before any file is touched, so a refusal leaves every entry in place.
    if (desktop.simulatorRunning()) {
        desktop.message("The simulator is running. Close it before you undo a change: it rewrites its files "
                        "as it ends.",
                        "Warning", platform::Icon::Error);
        return false;
    }
    const auto busy = desktop.busy();
    for (const platform::HistoryEntry& entry : undone) {
        // These are the files the user chose to leave as they are now; undoHistoryEntry is told to
        // skip them.
        std::set<std::string> keep;
        const std::vector<std::string> changed = platform::changedSinceEntry(folder, entry.id);
        if (!changed.empty()) {
            std::string text =
                "These files changed since \"" + entry.command + "\" (" + entry.time + "):\n\n";
            for (const std::string& file : changed)
                text += file + "\n";
            text += "\nPut them back as they were before it anyway ?\n(No leaves them as they are now.)";
            if (!desktop.askYesNo(text, "Undo", platform::Icon::Question))
                keep.insert(changed.begin(), changed.end());
        }
        if (!platform::undoHistoryEntry(folder, entry.id, keep)) {
            desktop.message("Not every file of \"" + entry.command +
                                "\" could be put back. Is FSX Still Running, or is a file read-only ?",
                            "Warning", platform::Icon::Error);
            // The loop stops at the first entry that fails. Entries undone before it stay undone,
            // so true is still returned.
            return true;
        }
    }
    return true;
}

void FinishInterruptedUndo(const std::string& appFolder)
{
    platform::finishInterruptedUndo(historyHostFolder(appFolder));
}

} // namespace envlib
