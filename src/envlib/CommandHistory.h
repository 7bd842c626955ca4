#pragma once

#include "platform/Desktop.h"
#include "platform/History.h"

#include <optional>
#include <string>
#include <vector>

namespace envlib {

// The history of an installation's changes lies in the folder "History" of the product (QvSetup)
// or tool folder (TbConfig), on the file system of what it protects.
std::string HistoryFolderOf(const std::string& appFolder);

// Records the changes of one command into the installation's history while it lives.
class CommandRecording final
{
public:
    CommandRecording(const std::string& appFolder, const std::string& command);

private:
    platform::HistoryRecording m_recording;
};

// The entries, newest first; empty without a history.
std::vector<platform::HistoryEntry> HistoryEntries(const std::string& appFolder);

// The menu's text for undoing the newest entry: "Undo <command>", or "Undo" when there is none.
std::string UndoMenuText(const std::string& appFolder);

// Undoes the newest entry (`backTo` empty) or every entry newer than `backTo`, newest first. Files
// changed since an entry's command are named and the user is asked before they are put back; on
// No they stay as they are. A file that cannot be put back is said. True when anything was undone.
bool UndoEntries(platform::Desktop& desktop, const std::string& appFolder, const std::string& backTo = {});

// At start: takes back what an undo that was killed had changed, so that it can be run again.
void FinishInterruptedUndo(const std::string& appFolder);

} // namespace envlib
