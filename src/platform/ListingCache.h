#pragma once

#include "CacheClock.h"
#include "FileSystem.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace platform {

class ProfileCache;

// The folders listed so far, each kept with the state it was listed in, and looked up by names
// folded as the Windows file system folds them.
class ListingCache final
{
public:
    ListingCache(std::recursive_mutex& mutex, CacheClock& clock, ProfileCache& profiles)
        : m_mutex(mutex), m_clock(clock), m_profiles(profiles)
    {}
    ListingCache(const ListingCache&) = delete;
    ListingCache& operator=(const ListingCache&) = delete;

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
    // An operation began or ended: the folders it resolved are resolved afresh.
    void forgetFolders();

    // Around one change of ours in `folder`: a listing that was current before it stays current,
    // updated by the names removed and added.
    class Change final
    {
    public:
        Change(ListingCache& cache, std::filesystem::path folder);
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
        ListingCache& m_cache;
        std::filesystem::path m_folder;
        bool m_wasCurrent = false;
        bool m_done = false;
        std::vector<std::string> m_removed;
        std::vector<std::pair<std::string, bool>> m_added; // name, whether a folder
    };

private:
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

    bool justChecked(const std::string& key) const;
    bool isCurrent(const std::string& key);
    Listing* current(const std::filesystem::path& folder);
    Listing* remember(const std::string& key, Listing& listing);
    void erase(const std::string& key);
    void forgetProfileOf(const std::filesystem::path& folder, const std::string& hostName);
    void apply(const std::filesystem::path& folder, bool wasCurrent, const std::vector<std::string>& removed,
               const std::vector<std::pair<std::string, bool>>& added);

    std::recursive_mutex& m_mutex;
    CacheClock& m_clock;
    ProfileCache& m_profiles;
    std::unordered_map<std::string, Listing> m_listings;                  // by host folder's key
    std::unordered_map<std::string, std::filesystem::path> m_folderHosts; // during an operation only
    host::FolderRenamer m_renamer;

    // A sweep asks about one folder again and again, resolving it and looking names up in it:
    // the last of each is kept, valid as its comment says.
    std::string m_lastChecked;   // the folder the last look-up checked, until anything else happens
    Listing* m_recent = nullptr; // the listing the last look-up found, and its folder
    std::string m_recentKey;
    std::string m_lastFolder; // the folder remembered last, valid while m_folderHosts holds it
    std::filesystem::path m_lastFolderHost;
};

} // namespace platform
