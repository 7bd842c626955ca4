#include "CacheStore.h"

#include "History.h"
#include "StepHook.h"
#include "TextCodec.h"
#include "WinePrefix.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Not state of its own: which owner's store the file functions use. The owner sets and clears it.
CacheStore* s_installed = nullptr;

// What a Windows-style path is remembered under: a drive letter maps through the Wine prefix, so
// the prefix in force is part of the key. A relative path depends on the working folder and is
// resolved afresh each time.
std::optional<std::string> resolutionKey(std::string_view path)
{
    if (path.size() >= 2 && path[1] == ':') {
        std::string key = winePrefix().native();
        key += '\0';
        key += path;
        return key;
    }
    if (!path.empty() && (path.front() == '\\' || path.front() == '/'))
        return std::string(path);
    return std::nullopt;
}

// The host path of an entry of a folder, spelled as toHostPath spells it.
std::string joinHost(const fs::path& folder, const std::string& name)
{
    std::string path = folder.native();
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += name;
    return path;
}

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

Stamp stampOf(const struct stat& st, bool own)
{
    Stamp s;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtime = st.st_mtim;
    s.own = own;
    return s;
}

bool sameState(const Stamp& kept, const struct stat& now)
{
    return kept.dev == now.st_dev && kept.ino == now.st_ino && kept.size == now.st_size &&
           sameTime(kept.mtime, now.st_mtim);
}

bool stillCurrent(const Stamp& kept, const struct stat& now)
{
    if (!sameState(kept, now))
        return false;
    if (kept.own)
        return true;
    using Clock = std::chrono::system_clock;
    return Clock::now() - Clock::from_time_t(now.st_mtim.tv_sec) >= std::chrono::seconds(2);
}

CacheStore::~CacheStore()
{
    if (m_handle >= 0)
        ::close(m_handle);
}

CacheStore* CacheStore::installed()
{
    return s_installed;
}

void CacheStore::install(CacheStore* store)
{
    s_installed = store;
}

void CacheStore::beginOperation()
{
    std::lock_guard lock(m_mutex);
    if (m_depth++ == 0) {
        ++m_generation;
        m_folderHosts.clear();
    }
}

void CacheStore::endOperation()
{
    std::lock_guard lock(m_mutex);
    if (--m_depth == 0)
        m_folderHosts.clear();
}

// --- profile files -----------------------------------------------------------------------------

const ProfileIndex* CacheStore::profile(std::string_view path)
{
    std::lock_guard lock(m_mutex);
    const CachedProfile* found = findProfile(path);
    return found ? found->parsed.get() : nullptr;
}

std::shared_ptr<const ProfileIndex> CacheStore::sharedProfile(std::string_view path)
{
    std::lock_guard lock(m_mutex);
    const CachedProfile* found = findProfile(path);
    return found ? found->parsed : nullptr;
}

CacheStore::CachedProfile* CacheStore::findProfile(std::string_view path)
{
    const std::optional<std::string> memoKey = resolutionKey(path);
    // Reads come in runs on one file: the file read last is found without a look-up.
    if (m_lastProfile && memoKey && *memoKey == m_lastProfileKey) {
        if (checkedNow(m_lastProfile->checkedIn))
            return m_lastProfile;
        struct stat st
        {
        };
        if (::stat(m_lastProfileHost.c_str(), &st) == 0 && stillCurrent(m_lastProfile->stamp, st)) {
            m_lastProfile->checkedIn = checkMark();
            return m_lastProfile;
        }
    }
    auto resolved = memoKey ? m_profileHosts.find(*memoKey) : m_profileHosts.end();
    if (resolved != m_profileHosts.end() && inOperation()) {
        const auto it = m_profiles.find(resolved->second);
        if (it != m_profiles.end() && checkedNow(it->second.checkedIn))
            return &it->second;
    }
    struct stat st
    {
    };
    std::string resolvedNow;
    const std::string* hostPtr = nullptr;
    if (resolved != m_profileHosts.end() && ::stat(resolved->second.c_str(), &st) == 0) {
        hostPtr = &resolved->second;
    } else {
        resolvedNow = toHostPath(path).string();
        if (memoKey)
            m_profileHosts.insert_or_assign(*memoKey, resolvedNow);
        if (::stat(resolvedNow.c_str(), &st) != 0) {
            forgetProfile(resolvedNow);
            return nullptr;
        }
        hostPtr = &resolvedNow;
    }
    const std::string& host = *hostPtr;
    const auto it = m_profiles.find(host);
    if (it != m_profiles.end() && stillCurrent(it->second.stamp, st)) {
        it->second.checkedIn = checkMark();
        return &rememberProfile(memoKey, host, it->second);
    }
    std::optional<std::string> bytes = readFile(path);
    if (!bytes) {
        forgetProfile(host);
        return nullptr;
    }
    CachedProfile& entry = m_profiles[host];
    entry.stamp = stampOf(st, false);
    entry.checkedIn = checkMark();
    entry.parsed = std::make_shared<const ProfileIndex>(std::move(*bytes));
    return &rememberProfile(memoKey, host, entry);
}

CacheStore::CachedProfile& CacheStore::rememberProfile(const std::optional<std::string>& memoKey,
                                                       const std::string& host, CachedProfile& entry)
{
    if (!memoKey) {
        m_lastProfile = nullptr;
        return entry;
    }
    m_lastProfile = &entry;
    m_lastProfileKey = *memoKey;
    m_lastProfileHost = host;
    return entry;
}

void CacheStore::forgetProfile(const std::string& host)
{
    m_profiles.erase(host);
    m_lastProfile = nullptr;
}

void CacheStore::wroteProfile(std::string_view path, std::shared_ptr<const ProfileIndex> parsed)
{
    std::lock_guard lock(m_mutex);
    const std::string host = toHostPath(path).string();
    if (const std::optional<std::string> memoKey = resolutionKey(path))
        m_profileHosts.insert_or_assign(*memoKey, host);
    struct stat st
    {
    };
    if (::stat(host.c_str(), &st) != 0) {
        forgetProfile(host);
        return;
    }
    CachedProfile& entry = m_profiles[host];
    entry.stamp = stampOf(st, true);
    entry.checkedIn = checkMark();
    entry.parsed = std::move(parsed);
}

void CacheStore::forgetFile(const fs::path& host)
{
    std::lock_guard lock(m_mutex);
    forgetProfile(host.string());
}

// --- folder listings ---------------------------------------------------------------------------

void CacheStore::Listing::add(const std::string& hostName, bool folder)
{
    const auto [pos, inserted] = folded.try_emplace(hostName, foldName(fromHostText(hostName)));
    if (!inserted)
        return;
    if (folder)
        folders.insert(hostName);
    const auto [twin, fresh] = byFolded.try_emplace(pos->second, hostName);
    if (!fresh) {
        caseTwins = true;
        if (hostName < twin->second)
            twin->second = hostName; // names differing only in case: a stable choice
    }
    sorted.reset();
}

bool CacheStore::Listing::remove(const std::string& hostName)
{
    const auto pos = folded.find(hostName);
    if (pos == folded.end())
        return false;
    const std::string f = std::move(pos->second);
    folded.erase(pos);
    const auto chosen = byFolded.find(f);
    if (chosen != byFolded.end() && chosen->second == hostName) {
        byFolded.erase(chosen);
        if (caseTwins) {
            // Another spelling of the same name takes its place, chosen as the listing chooses.
            const std::string* next = nullptr;
            for (const auto& [name, other] : folded)
                if (other == f && (!next || name < *next))
                    next = &name;
            if (next)
                byFolded.emplace(f, *next);
        }
    }
    sorted.reset();
    return folders.erase(hostName) > 0;
}

std::string CacheStore::key(const fs::path& folder)
{
    return folder.empty() ? std::string(".") : folder.string();
}

// A look-up in this folder has just checked its listing against the folder: a change that follows
// at once needs no second check.
bool CacheStore::justChecked(const fs::path& folder) const
{
    return !m_lastChecked.empty() && m_lastChecked == key(folder);
}

// Whether the listing matches the folder as it is now. A listing made a moment ago counts even with
// a recent stamp: the window for an unseen change is the time between that listing and our change,
// not the age of the stamp.
bool CacheStore::isCurrent(const fs::path& folder)
{
    const auto it = m_listings.find(key(folder));
    if (it == m_listings.end())
        return false;
    if (checkedNow(it->second.checkedIn))
        return true;
    struct stat st
    {
    };
    return ::stat(key(folder).c_str(), &st) == 0 && sameState(it->second.stamp, st);
}

void CacheStore::eraseListing(const std::string& k)
{
    m_listings.erase(k);
    m_recent = nullptr;
}

CacheStore::Listing* CacheStore::current(const fs::path& folder)
{
    // A sweep asks about one folder again and again: the listing it checked last comes first.
    if (m_recent && checkedNow(m_recent->checkedIn) && folder.native() == m_recentKey) {
        m_lastChecked = m_recentKey;
        return m_recent;
    }
    const std::string k = key(folder);
    auto it = m_listings.find(k);
    if (it != m_listings.end() && checkedNow(it->second.checkedIn)) {
        m_lastChecked = k;
        return remember(k, it->second);
    }
    struct stat st
    {
    };
    if (::stat(k.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (it != m_listings.end())
            eraseListing(k);
        return nullptr;
    }
    m_lastChecked = k;
    if (it != m_listings.end() && stillCurrent(it->second.stamp, st)) {
        it->second.checkedIn = checkMark();
        return remember(k, it->second);
    }

    Listing listing;
    listing.stamp = stampOf(st, false);
    listing.checkedIn = checkMark();
    std::error_code ec;
    for (fs::directory_iterator dir(k, ec), end; !ec && dir != end; dir.increment(ec)) {
        std::error_code typeError;
        listing.add(dir->path().filename().string(), dir->is_directory(typeError));
    }
    if (ec) {
        m_lastChecked.clear();
        return nullptr;
    }
    return remember(k, m_listings[k] = std::move(listing));
}

CacheStore::Listing* CacheStore::remember(const std::string& k, Listing& listing)
{
    m_recent = &listing;
    m_recentKey = k;
    return &listing;
}

std::optional<std::string> CacheStore::find(const fs::path& folder, const std::string& folded,
                                            bool* folderExists)
{
    std::lock_guard lock(m_mutex);
    const Listing* listing = current(folder);
    if (folderExists)
        *folderExists = listing != nullptr;
    if (!listing)
        return std::nullopt;
    const auto it = listing->byFolded.find(folded);
    if (it == listing->byFolded.end())
        return std::nullopt;
    return it->second;
}

std::shared_ptr<const std::vector<FolderEntry>> CacheStore::entries(const fs::path& folder)
{
    std::lock_guard lock(m_mutex);
    Listing* listing = current(folder);
    if (!listing)
        return nullptr;
    if (!listing->sorted) {
        auto sorted = std::make_shared<std::vector<FolderEntry>>();
        sorted->reserve(listing->folded.size());
        for (const auto& [host, folded] : listing->folded)
            sorted->push_back({folded, fromHostText(host)});
        std::sort(sorted->begin(), sorted->end(), [](const FolderEntry& a, const FolderEntry& b) {
            return a.folded != b.folded ? a.folded < b.folded : a.name < b.name;
        });
        listing->sorted = std::move(sorted);
    }
    return listing->sorted;
}

void CacheStore::beginChange()
{
    std::lock_guard lock(m_mutex);
    m_lastChecked.clear();
}

void CacheStore::structureChanged()
{
    std::lock_guard lock(m_mutex);
    m_folderHosts.clear();
    m_lastChecked.clear();
    if (inOperation())
        ++m_generation;
}

std::optional<bool> CacheStore::renameWithin(const fs::path& folder, const std::string& fromName,
                                             const std::string& toName)
{
    std::lock_guard lock(m_mutex);
    Listing* listing = current(folder);
    if (!listing)
        return std::nullopt;
    const auto source = listing->byFolded.find(foldName(fromName));
    if (source == listing->byFolded.end())
        return false;
    const auto existing = listing->byFolded.find(foldName(toName));
    if (existing != listing->byFolded.end() && existing != source)
        return false; // the target exists in some letter case
    const std::string fromHost = source->second;
    const std::string toHost = toHostText(toName);
    if (fromHost == toHost)
        return true;
#ifdef RENAME_NOREPLACE
    // Names relative to the folder's own handle: the folder's path is not walked again.
    const int fd = folderHandle(key(folder), *listing);
    const fs::path from = fd >= 0 ? fs::path(fromHost) : folder / fromHost;
    const fs::path to = fd >= 0 ? fs::path(toHost) : folder / toHost;
    const int at = fd >= 0 ? fd : AT_FDCWD;
    if (history::recording())
        history::willRenameWithin(folder, fromHost, toHost);
    detail::fileStep("rename");
    if (::renameat2(at, from.c_str(), at, to.c_str(), RENAME_NOREPLACE) != 0) {
        m_lastChecked.clear();
        listing->checkedIn = 0; // it did not foresee this failure: look at the folder again
        if (errno == EINVAL || errno == ENOSYS)
            return std::nullopt;
        return false;
    }
    m_lastChecked.clear();
    if (!m_profiles.empty()) {
        forgetProfile(joinHost(folder, fromHost));
        forgetProfile(joinHost(folder, toHost));
    }
    struct stat after
    {
    };
    const bool stamped = fd >= 0 ? ::fstat(fd, &after) == 0 : ::stat(key(folder).c_str(), &after) == 0;
    if (!stamped) {
        eraseListing(key(folder));
        structureChanged();
        return true;
    }
    const bool movedFolder = listing->remove(fromHost);
    listing->add(toHost, movedFolder);
    listing->stamp = stampOf(after, true);
    if (movedFolder)
        structureChanged(); // every path below it now names something else
    return true;
#else
    // Without a rename that refuses to replace, the general way checks the target itself.
    return std::nullopt;
#endif
}

std::optional<fs::path> CacheStore::knownFolder(std::string_view folder) const
{
    if (!inOperation())
        return std::nullopt;
    if (!m_folderHosts.empty() && folder == m_lastFolder)
        return m_lastFolderHost;
    const std::optional<std::string> memoKey = resolutionKey(folder);
    const auto it = memoKey ? m_folderHosts.find(*memoKey) : m_folderHosts.end();
    if (it == m_folderHosts.end())
        return std::nullopt;
    return it->second;
}

void CacheStore::rememberFolder(std::string_view folder, const fs::path& host)
{
    std::lock_guard lock(m_mutex);
    if (inOperation())
        if (const std::optional<std::string> memoKey = resolutionKey(folder)) {
            m_folderHosts.insert_or_assign(*memoKey, host);
            m_lastFolder = folder;
            m_lastFolderHost = host;
        }
}

CacheStore::Change::Change(CacheStore& store, fs::path folder) : m_store(store), m_folder(std::move(folder))
{
    std::lock_guard lock(m_store.m_mutex);
    m_wasCurrent = m_store.justChecked(m_folder) || m_store.isCurrent(m_folder);
}

CacheStore::Change::~Change()
{
    std::lock_guard lock(m_store.m_mutex);
    for (const std::string& name : m_removed)
        m_store.forgetProfile(joinHost(m_folder, name));
    for (const auto& [name, folder] : m_added)
        m_store.forgetProfile(joinHost(m_folder, name));
    if (m_done) {
        m_store.apply(m_folder, m_wasCurrent, m_removed, m_added);
        return;
    }
    // Whatever a failed change left behind, the folder is looked at again.
    m_store.m_lastChecked.clear();
    const auto it = m_store.m_listings.find(key(m_folder));
    if (it != m_store.m_listings.end())
        it->second.checkedIn = 0;
}

void CacheStore::apply(const fs::path& folder, bool wasCurrent, const std::vector<std::string>& removed,
                       const std::vector<std::pair<std::string, bool>>& added)
{
    const std::string k = key(folder);
    m_lastChecked.clear();
    const auto it = m_listings.find(k);
    if (it == m_listings.end())
        return;
    struct stat st
    {
    };
    if (!wasCurrent || ::stat(k.c_str(), &st) != 0) {
        eraseListing(k);
        return;
    }
    Listing& l = it->second;
    for (const std::string& name : removed)
        l.remove(name);
    for (const auto& [name, isFolder] : added)
        l.add(name, isFolder);
    l.stamp = stampOf(st, true);
}

int CacheStore::folderHandle(const std::string& k, const Listing& listing)
{
    if (m_handle >= 0 && m_handleKey == k && m_handleDev == listing.stamp.dev &&
        m_handleIno == listing.stamp.ino)
        return m_handle;
    if (m_handle >= 0)
        ::close(m_handle);
    m_handle = ::open(k.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat st = {};
    if (m_handle >= 0 &&
        (::fstat(m_handle, &st) != 0 || st.st_dev != listing.stamp.dev || st.st_ino != listing.stamp.ino)) {
        ::close(m_handle);
        m_handle = -1;
    }
    m_handleKey = k;
    m_handleDev = listing.stamp.dev;
    m_handleIno = listing.stamp.ino;
    return m_handle;
}

} // namespace platform
