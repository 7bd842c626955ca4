#pragma once

#include "FileSystem.h"
#include "ProfileParse.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// The state behind FileCache, internal to platform: parsed profile files and folder listings,
// both kept under one freshness rule.

namespace platform {

// A file's or folder's state as we last saw it.
struct Stamp
{
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    bool own = false; // the state our own last change left
};

Stamp stampOf(const struct stat& st, bool own);
// Same identity, size and modification time.
bool sameState(const Stamp& kept, const struct stat& now);
// The freshness rule: the same state, and a modification time at least two seconds old unless our
// own change made it. A file changed within the clock's granularity could change again and keep
// its stamp, so a recent stamp someone else made is never trusted.
bool stillCurrent(const Stamp& kept, const struct stat& now);

class CacheStore final
{
public:
    CacheStore() = default;
    ~CacheStore();
    CacheStore(const CacheStore&) = delete;
    CacheStore& operator=(const CacheStore&) = delete;

    // The store of the living FileCache, if any.
    static CacheStore* installed();
    static void install(CacheStore* store);

    void beginOperation();
    void endOperation();

    // --- profile files -------------------------------------------------------------------------

    // The indexed file at a Windows-style path, or nothing when it cannot be read.
    const ProfileIndex* profile(std::string_view path);
    // The same, to keep beyond the next call.
    std::shared_ptr<const ProfileIndex> sharedProfile(std::string_view path);
    // After our own write of the file: the copy becomes the new contents, stamped with its new state.
    void wroteProfile(std::string_view path, std::shared_ptr<const ProfileIndex> parsed);
    // After any other change of ours to the file: the copy is dropped.
    void forgetFile(const std::filesystem::path& host);

    // --- folder listings -----------------------------------------------------------------------

    // The host name of the entry of `folder` whose folded name is `folded`. `folderExists` tells
    // whether `folder` could be listed at all.
    std::optional<std::string> find(const std::filesystem::path& folder, const std::string& folded,
                                    bool* folderExists = nullptr);
    // The folder's entries in order, as a snapshot later changes leave alone; nothing when the
    // folder cannot be listed.
    std::shared_ptr<const std::vector<FolderEntry>> entries(const std::filesystem::path& folder);

    // Called as each operation that changes a folder begins, so a look-up's check of a folder is
    // never taken for a check made just before the change.
    void beginChange();
    // A folder was renamed or created: during an operation every path is resolved and every file
    // and folder checked again.
    void structureChanged();

    // Renames within one folder whose listing can be trusted: one check of the folder, the rename,
    // and one look at the folder's new state. Nothing when the folder cannot be listed or the
    // system lacks a rename that never replaces, so the caller takes the general way.
    std::optional<bool> renameWithin(const std::filesystem::path& folder, const std::string& fromName,
                                     const std::string& toName);

    // The host path of a Windows-style folder as resolved earlier in the running operation.
    std::optional<std::filesystem::path> knownFolder(std::string_view folder) const;
    void rememberFolder(std::string_view folder, const std::filesystem::path& host);

    // Around one change of ours in `folder`: a listing that was current before it stays current,
    // updated by the names removed and added.
    class Change final
    {
    public:
        Change(CacheStore& store, std::filesystem::path folder);
        ~Change();
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

        void removed(const std::string& hostName) { m_removed.push_back(hostName); }
        void added(const std::string& hostName, bool folder = false)
        {
            m_added.push_back({hostName, folder});
        }
        // The change took place; without this the listing is left to the freshness rule.
        bool done(bool succeeded)
        {
            m_done = succeeded;
            return succeeded;
        }

    private:
        CacheStore& m_store;
        std::filesystem::path m_folder;
        bool m_wasCurrent = false;
        bool m_done = false;
        std::vector<std::string> m_removed;
        std::vector<std::pair<std::string, bool>> m_added; // name, whether a folder
    };

private:
    struct CachedProfile
    {
        Stamp stamp;
        std::uint64_t checkedIn = 0; // the operation that last checked it
        std::shared_ptr<const ProfileIndex> parsed;
    };

    CachedProfile* findProfile(std::string_view path);

    struct Listing
    {
        Stamp stamp;
        std::uint64_t checkedIn = 0;
        std::unordered_map<std::string, std::string> folded;    // host name -> folded 8-bit name
        std::unordered_map<std::string, std::string> byFolded;  // folded 8-bit name -> host name
        std::unordered_set<std::string> folders;                // host names of the entries that are folders
        bool caseTwins = false;                                 // some names differ only in letter case
        std::shared_ptr<const std::vector<FolderEntry>> sorted; // built when first asked for

        void add(const std::string& hostName, bool folder);
        // Whether the name removed was a folder's.
        bool remove(const std::string& hostName);
    };

    CachedProfile& rememberProfile(const std::optional<std::string>& memoKey, const std::string& host,
                                   CachedProfile& entry);
    void forgetProfile(const std::string& host);

    bool inOperation() const { return m_depth > 0; }
    // Whether a check made in `checkedIn` still holds: only inside the operation that made it.
    bool checkedNow(std::uint64_t checkedIn) const { return inOperation() && checkedIn == m_generation; }
    std::uint64_t checkMark() const { return inOperation() ? m_generation : 0; }

    static std::string key(const std::filesystem::path& folder);
    bool justChecked(const std::filesystem::path& folder) const;
    bool isCurrent(const std::filesystem::path& folder);
    Listing* current(const std::filesystem::path& folder);
    Listing* remember(const std::string& k, Listing& listing);
    void eraseListing(const std::string& k);
    void apply(const std::filesystem::path& folder, bool wasCurrent, const std::vector<std::string>& removed,
               const std::vector<std::pair<std::string, bool>>& added);
    int folderHandle(const std::string& k, const Listing& listing);

    std::recursive_mutex m_mutex;
    int m_depth = 0;
    std::uint64_t m_generation = 0;

    std::unordered_map<std::string, std::string> m_profileHosts; // Windows path -> host path
    CachedProfile* m_lastProfile = nullptr; // the file read last, under its key and host path
    std::string m_lastProfileKey;
    std::string m_lastProfileHost;
    std::unordered_map<std::string, CachedProfile> m_profiles;            // by host path
    std::unordered_map<std::string, Listing> m_listings;                  // by host folder
    std::unordered_map<std::string, std::filesystem::path> m_folderHosts; // during an operation only
    std::string m_lastChecked;   // the folder the last look-up checked, until anything else happens
    Listing* m_recent = nullptr; // the listing the last look-up found, and its folder
    std::string m_recentKey;
    std::string m_lastFolder; // the folder remembered last, valid while m_folderHosts holds it
    std::filesystem::path m_lastFolderHost;

    // An open handle of the folder a sweep renames in, so that its path is not walked each time.
    int m_handle = -1;
    std::string m_handleKey;
    dev_t m_handleDev = 0;
    ino_t m_handleIno = 0;
};

// Runs `f` with the installed store, or with a passing one that forgets everything afterwards.
template <class F> decltype(auto) withStore(F&& f)
{
    if (CacheStore* store = CacheStore::installed())
        return f(*store);
    CacheStore passing;
    return f(passing);
}

} // namespace platform
