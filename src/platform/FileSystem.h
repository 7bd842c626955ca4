#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Windows-style paths on the host file system.
//
// Paths are 8-bit (Windows-1252) text. Both '\' and '/' separate; doubled and trailing
// separators are harmless. A drive letter "X:" maps to $WINEPREFIX/dosdevices/x: (WINEPREFIX
// unset: ~/.wine). Each component is matched exactly when such a name exists, otherwise
// without regard to case, as Windows and Wine do. A path that begins with a separator is
// absolute on the host; any other path is relative to the working folder.

// The host path a Windows-style path names. Components that do not exist are appended as given
// (converted to UTF-8), so the result also names files about to be created.
std::filesystem::path toHostPath(std::string_view path);

// True when a file or folder exists at the path.
bool pathExists(std::string_view path);
bool fileExists(std::string_view path);
bool folderExists(std::string_view path);

// The names in a folder matching a wildcard pattern such as "C:\FSX\Scenery\*.BGL":
// '*' and '?' as on Windows, case-insensitive, "*.*" matches every name. "." and ".." are
// listed first when the pattern matches them, so callers skip them as on Windows. Names are
// in case-insensitive order, as 8-bit text without the folder.
std::vector<std::string> findFiles(std::string_view pattern);
// One name of a folder: as 8-bit text, and folded to upper case as names compare.
struct FolderEntry
{
    std::string folded;
    std::string name;
};
// The names in a folder (never "." or ".."), in the order of findFiles, from the cached listing.
// A snapshot: later changes leave it as it is. Nothing when the folder cannot be listed.
std::shared_ptr<const std::vector<FolderEntry>> listFolder(std::string_view folder);
// Whether the folder holds an entry of this name (one component) in any letter case. Within an
// operation (see FileCache) thousands of such questions about one folder cost one listing.
bool folderHolds(std::string_view folder, std::string_view name);
// The wildcard match alone, on one name.
bool matchesWildcard(std::string_view name, std::string_view pattern);

// Renames a file or folder. Fails when the source is missing or the target exists in any
// letter case (a change of letter case alone of the same file is allowed).
bool renameFile(std::string_view from, std::string_view to);
// Deletes a file. False when it did not exist or could not be deleted.
bool deleteFile(std::string_view path);
// Creates a folder and its missing parents.
bool createFolders(std::string_view path);

// The whole file as bytes; nothing when it cannot be read.
std::optional<std::string> readFile(std::string_view path);

// Replaces the whole file atomically: the bytes go to a temporary file in the same folder,
// are flushed, and are renamed over the target. A symbolic link is followed and its target
// replaced; the permissions of an existing file are kept. A read-only file, a missing folder
// or a full disk make the call fail with the old file untouched.
bool replaceFile(std::string_view path, std::string_view bytes);

// Appends text as a text-mode write on Windows does: each '\n' of the text becomes the file's
// own line ending (CR LF for a new file or one without a line break). Creates a missing file.
// Done through replaceFile, so it is atomic too.
bool appendText(std::string_view path, std::string_view text);

// The line ending of the first line that has one; CR LF when there is none.
std::string_view lineEndingOf(std::string_view bytes);
// What a Windows text-mode write of `text` puts into a file whose line ending is `eol`: each '\n'
// becomes `eol`.
std::string textModeBytes(std::string_view text, std::string_view eol);

// Copies a file byte for byte. The copy is written to a temporary file in the target's folder and
// renamed over the target, so the target is at every moment either the old file or the whole new
// one. The target is refused as an open for writing refuses it: a missing folder, a folder of that
// name, a read-only file.
enum class CopyResult
{
    Copied,
    SourceUnreadable, // missing, a folder, or not readable
    TargetUnwritable, // refused, or the write failed (a full disk); the old target is untouched
};
CopyResult copyFileReporting(std::string_view from, std::string_view to);
bool copyFile(std::string_view from, std::string_view to);

// The folder part of a Windows-style path, cut at the last separator (empty when none).
std::string parentFolder(std::string_view path);
// The last component of a Windows-style path.
std::string fileName(std::string_view path);

} // namespace platform
