#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The few things the file functions of this layer ask of the host system, one implementation a
// system (HostFilesPosix.cpp, HostFilesWin32.cpp). Everything above them (how a Windows-style path
// is resolved, what the caches keep, how a file is replaced) is written once, in terms of these.
// Internal to platform.

namespace platform::host {

// Host names as text are UTF-8 on every system; a path is made from such text and turned back
// into it only here, so no conversion of the C++ library's own decides what a name becomes.
std::filesystem::path pathOf(std::string_view utf8);
std::string textOf(const std::filesystem::path& path);
// What a cache keeps a host path under: two spellings the system takes for one file share it.
std::string keyOf(const std::filesystem::path& path);

// What the system says of a file or folder, after links: enough to tell whether it changed since.
struct Status
{
    std::uint64_t volume = 0;
    std::uint64_t id = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0; // since 1970
    bool folder = false;
    bool readOnly = false;
};
std::optional<Status> status(const std::filesystem::path& path);

// The entries of a folder (never "." or ".."), each with whether it is a folder; nothing when the
// folder cannot be listed.
std::optional<std::vector<std::pair<std::string, bool>>> listNames(const std::filesystem::path& folder);

// The whole file; nothing when it is missing, a folder, or unreadable.
std::optional<std::string> readAll(const std::filesystem::path& path);

enum class Renamed
{
    Done,
    Refused,     // the system refused: the source is gone, the target exists, no access
    Unsupported, // the system offers no rename that refuses to replace
};
// Renames, refusing when the target exists (unless it is the source itself, in another case).
Renamed renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
// Renames, replacing a target that exists.
bool renameOver(const std::filesystem::path& from, const std::filesystem::path& to);
bool removeFile(const std::filesystem::path& path);
bool createFolders(const std::filesystem::path& path);

// Renames within one folder, relative to a handle of the folder kept open between calls where the
// system has such handles, so that a sweep does not walk the folder's path again for each rename.
class FolderRenamer final
{
public:
    FolderRenamer();
    ~FolderRenamer();
    FolderRenamer(const FolderRenamer&) = delete;
    FolderRenamer& operator=(const FolderRenamer&) = delete;

    // `seen` is the folder's state as the caller last saw it: a handle of another folder that has
    // taken its path since is never used. On success `after` holds the folder's state after the
    // rename, when it could be read.
    Renamed rename(const std::filesystem::path& folder, const Status& seen, const std::string& from,
                   const std::string& to, std::optional<Status>& after);

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
};

// A file opened for reading, to copy from.
class SourceFile final
{
public:
    explicit SourceFile(const std::filesystem::path& path);
    ~SourceFile();
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    // Open, and a file rather than a folder.
    bool readable() const;
    std::uint64_t size() const { return m_size; }

private:
    friend class NewFile;
    std::intptr_t m_handle;
    std::uint64_t m_size = 0;
};

// A temporary file made beside the file it will replace. While it is open, no other process takes
// it for a leftover (see removeIfLeftover).
class NewFile final
{
public:
    // A new file named `stem` plus six characters in `folder`; nothing when it cannot be made.
    static std::unique_ptr<NewFile> create(const std::filesystem::path& folder, const std::string& stem);
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    bool write(std::string_view bytes);
    // The source's bytes from its start, in the system where it offers a copy of its own.
    bool copyFrom(SourceFile& source);
    // The permissions (and, where allowed, the owner) of the file it replaces, or of a new file.
    bool keepAccessOf(const std::filesystem::path& replaced);
    bool flush();
    bool close();

private:
    NewFile(std::filesystem::path path, std::intptr_t handle);
    std::filesystem::path m_path;
    std::intptr_t m_handle;
};

// Removes a temporary file a killed writer left behind: one that no living writer holds open.
bool removeIfLeftover(const std::filesystem::path& path);

} // namespace platform::host
