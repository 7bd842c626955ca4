/*
 * Caches the listing of each host folder, keyed by host::keyOf, with a two-way map between host
 * names and names folded as Windows compares them. current() is the single way in: it reuses a
 * listing checked in this clock period, otherwise it compares the listing's stamp with the
 * folder's status and lists the folder again only when they differ. renameWithin and Change patch
 * a listing in place after our own edits when it was current before them. Otherwise the listing is
 * erased or its checkedIn is reset to 0. Every public method but knownFolder locks the shared
 * recursive mutex, and the private helpers rely on it being held.
 */
#include "ListingCache.h"

#include "History.h"
#include "PathResolution.h"
#include "ProfileCache.h"
#include "StepHook.h"
#include "TextCodec.h"

#include <algorithm>

namespace platform {

namespace fs = std::filesystem;

void ListingCache::Listing::add(const std::string& hostName, bool folder)
{
    // A host name that is already listed leaves the listing unchanged.
    const auto [pos, inserted] = folded.try_emplace(hostName, foldName(fromHostText(hostName)));
    if (!inserted)
        return;
    if (folder)
        folders.insert(hostName);
    // byFolded keeps one host name per folded name. With "Readme" and "README" both present, the
    // smaller in byte order is kept ("README", since 'E' < 'e'), whatever order the folder listed
    // them in.
    const auto [twin, fresh] = byFolded.try_emplace(pos->second, hostName);
    if (!fresh) {
        caseTwins = true;
        if (hostName < twin->second)
            twin->second = hostName; // names differing only in case: a stable choice
    }
    sorted.reset();
}

bool ListingCache::Listing::remove(const std::string& hostName)
{
    const auto pos = folded.find(hostName);
    if (pos == folded.end())
        return false;
    // The folded name is moved out before the erase, because pos is invalid afterwards.
    const std::string f = std::move(pos->second);
    folded.erase(pos);
    const auto chosen = byFolded.find(f);
    if (chosen != byFolded.end() && chosen->second == hostName) {
        byFolded.erase(chosen);
        // This linear scan over the listing runs only for listings that have held names differing
        // only in case.
        if (caseTwins) {
            // Another spelling of the same name takes its place, chosen as the listing chooses.
            const std::string* next = nullptr;
            // Taking the smallest remaining name repeats the rule add uses, so the result does not
            // depend on the order of removals.
            for (const auto& [name, other] : folded)
                if (other == f && (!next || name < *next))
                    next = &name;
            if (next)
                byFolded.emplace(f, *next);
        }
    }
    sorted.reset();
    // renameWithin uses this result to add the new name with the same kind as the old entry.
    return folders.erase(hostName) > 0;
}

// A look-up in this folder has just checked its listing against the folder: a change that follows
// at once needs no second check.
bool ListingCache::justChecked(const std::string& key) const
{
    // An empty key never matches, so clearing m_lastChecked turns this shortcut off.
    return !m_lastChecked.empty() && m_lastChecked == key;
}

// Whether the listing matches the folder as it is now. A listing made a moment ago counts even with
// a recent stamp: the window for an unseen change is the time between that listing and our change,
// not the age of the stamp.
bool ListingCache::isCurrent(const std::string& key)
{
    const auto it = m_listings.find(key);
    if (it == m_listings.end())
        return false;
    // A listing checked in the current clock period counts as current without a disk access.
    if (m_clock.checkedNow(it->second.checkedIn))
        return true;
    const std::optional<host::Status> now = host::status(host::pathOf(key));
    return now && sameState(it->second.stamp, *now);
}

void ListingCache::erase(const std::string& key)
{
    m_listings.erase(key);
    // m_recent may point into the erased entry, so it is dropped as well.
    m_recent = nullptr;
}

ListingCache::Listing* ListingCache::current(const fs::path& folder)
{
    const std::string k = host::keyOf(folder);
    // This is the fast path for a sweep over one folder: the last listing found is reused, with no
    // map look-up, while its check is still within this clock period.
    if (m_recent && m_clock.checkedNow(m_recent->checkedIn) && k == m_recentKey) {
        m_lastChecked = m_recentKey;
        return m_recent;
    }
    auto it = m_listings.find(k);
    if (it != m_listings.end() && m_clock.checkedNow(it->second.checkedIn)) {
        m_lastChecked = k;
        return remember(k, it->second);
    }
    // An empty folder path stands for the working folder.
    const std::optional<host::Status> now = host::status(folder.empty() ? fs::path(".") : folder);
    // When the folder is missing or is not a folder, any old listing is dropped and the folder is
    // reported absent.
    if (!now || !now->folder) {
        if (it != m_listings.end())
            erase(k);
        return nullptr;
    }
    m_lastChecked = k;
    // When stillCurrent accepts the old stamp, the names are kept and only the check time is
    // renewed.
    if (it != m_listings.end() && stillCurrent(it->second.stamp, *now)) {
        it->second.checkedIn = m_clock.mark();
        return remember(k, it->second);
    }

    auto names = host::listNames(folder.empty() ? fs::path(".") : folder);
    if (!names) {
        // The listing failed, so no check took place and none may be recorded.
        m_lastChecked.clear();
        return nullptr;
    }
    Listing listing;
    listing.stamp = {*now, false};
    listing.checkedIn = m_clock.mark();
    for (const auto& [name, isFolder] : *names)
        listing.add(name, isFolder);
    // m_listings[k] replaces any stale listing. Nodes of an unordered_map keep their address, so
    // the pointer that remember keeps stays valid after later insertions.
    return remember(k, m_listings[k] = std::move(listing));
}

ListingCache::Listing* ListingCache::remember(const std::string& key, Listing& listing)
{
    m_recent = &listing;
    m_recentKey = key;
    return &listing;
}

std::optional<std::string> ListingCache::find(const fs::path& folder, const std::string& folded,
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

std::shared_ptr<const std::vector<FolderEntry>> ListingCache::entries(const fs::path& folder)
{
    std::lock_guard lock(m_mutex);
    Listing* listing = current(folder);
    if (!listing)
        return nullptr;
    // The snapshot is built once per listing state, and add and remove reset it. Snapshots handed
    // out earlier stay unchanged with whoever holds them.
    if (!listing->sorted) {
        auto sorted = std::make_shared<std::vector<FolderEntry>>();
        sorted->reserve(listing->folded.size());
        for (const auto& [host, folded] : listing->folded)
            sorted->push_back({folded, fromHostText(host)});
        std::sort(sorted->begin(), sorted->end(), [](const FolderEntry& a, const FolderEntry& b) {
            // Entries are ordered by folded name, then by decoded name, so names differing only in
            // case come out in a fixed order.
            return a.folded != b.folded ? a.folded < b.folded : a.name < b.name;
        });
        listing->sorted = std::move(sorted);
    }
    return listing->sorted;
}

void ListingCache::beginChange()
{
    std::lock_guard lock(m_mutex);
    m_lastChecked.clear();
}

void ListingCache::structureChanged()
{
    std::lock_guard lock(m_mutex);
    m_folderHosts.clear();
    m_lastChecked.clear();
    m_clock.moveOn();
}

void ListingCache::forgetFolders()
{
    std::lock_guard lock(m_mutex);
    m_folderHosts.clear();
}

void ListingCache::forgetProfileOf(const fs::path& folder, const std::string& hostName)
{
    m_profiles.forget(host::keyOf(folder / host::pathOf(hostName)));
}

std::optional<bool> ListingCache::renameWithin(const fs::path& folder, const std::string& fromName,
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
    // Renaming to another case of the same name is allowed, because then existing equals source
    // (for example "a.txt" to "A.TXT").
    if (existing != listing->byFolded.end() && existing != source)
        return false; // the target exists in some letter case
    const std::string fromHost = source->second;
    const std::string toHost = toHostText(toName);
    if (fromHost == toHost)
        return true;
    if (history::recording())
        history::willRenameWithin(folder, fromHost, toHost);
    detail::fileStep("rename");
    std::optional<host::Status> after;
    const host::Renamed renamed = m_renamer.rename(folder, listing->stamp.status, fromHost, toHost, after);
    m_lastChecked.clear();
    if (renamed != host::Renamed::Done) {
        listing->checkedIn = 0; // it did not foresee this failure: look at the folder again
        if (renamed == host::Renamed::Unsupported)
            return std::nullopt;
        return false;
    }
    if (!m_profiles.empty()) {
        forgetProfileOf(folder, fromHost);
        forgetProfileOf(folder, toHost);
    }
    // Without the folder's new state the listing cannot be stamped. So it is dropped, and every
    // path resolved in this operation is resolved again.
    if (!after) {
        erase(host::keyOf(folder));
        structureChanged();
        return true;
    }
    // The listing is updated in place, and the new name keeps the kind of the old entry.
    const bool movedFolder = listing->remove(fromHost);
    listing->add(toHost, movedFolder);
    listing->stamp = {*after, true};
    if (movedFolder)
        structureChanged(); // every path below it now names something else
    return true;
}

std::optional<fs::path> ListingCache::knownFolder(std::string_view folder) const
{
    // Outside an operation nothing is remembered, so nothing is returned.
    if (!m_clock.inOperation())
        return std::nullopt;
    // A repeat of the last remembered folder skips building the key. The check that m_folderHosts
    // is not empty stops this memo from outliving forgetFolders and structureChanged, which clear
    // the map.
    if (!m_folderHosts.empty() && folder == m_lastFolder)
        return m_lastFolderHost;
    // Only paths that start with a drive letter or a separator have a key, so relative paths are
    // never found here.
    const std::optional<std::string> memoKey = resolutionKey(folder);
    const auto it = memoKey ? m_folderHosts.find(*memoKey) : m_folderHosts.end();
    if (it == m_folderHosts.end())
        return std::nullopt;
    return it->second;
}

void ListingCache::rememberFolder(std::string_view folder, const fs::path& host)
{
    std::lock_guard lock(m_mutex);
    if (m_clock.inOperation())
        if (const std::optional<std::string> memoKey = resolutionKey(folder)) {
            m_folderHosts.insert_or_assign(*memoKey, host);
            m_lastFolder = folder;
            m_lastFolderHost = host;
        }
}

ListingCache::Change::Change(ListingCache& cache, fs::path folder)
    : m_cache(cache), m_folder(std::move(folder))
{
    std::lock_guard lock(m_cache.m_mutex);
    const std::string key = host::keyOf(m_folder);
    // Whether the listing was current before the change decides in apply whether it may be patched
    // rather than dropped. justChecked accepts a look-up made just before the change without
    // another disk access.
    m_wasCurrent = m_cache.justChecked(key) || m_cache.isCurrent(key);
}

ListingCache::Change::~Change()
{
    std::lock_guard lock(m_cache.m_mutex);
    // The profiles of every name touched are forgotten whether or not the change succeeded.
    for (const std::string& name : m_removed)
        m_cache.forgetProfileOf(m_folder, name);
    for (const auto& [name, folder] : m_added)
        m_cache.forgetProfileOf(m_folder, name);
    if (m_done) {
        m_cache.apply(m_folder, m_wasCurrent, m_removed, m_added);
        return;
    }
    // Whatever a failed change left behind, the folder is looked at again.
    m_cache.m_lastChecked.clear();
    const auto it = m_cache.m_listings.find(host::keyOf(m_folder));
    if (it != m_cache.m_listings.end())
        it->second.checkedIn = 0;
}

void ListingCache::apply(const fs::path& folder, bool wasCurrent, const std::vector<std::string>& removed,
                         const std::vector<std::pair<std::string, bool>>& added)
{
    const std::string k = host::keyOf(folder);
    m_lastChecked.clear();
    const auto it = m_listings.find(k);
    if (it == m_listings.end())
        return;
    // A listing that was not current before the change cannot be patched: now stays empty, and the
    // listing is dropped below.
    const std::optional<host::Status> now = wasCurrent ? host::status(host::pathOf(k)) : std::nullopt;
    if (!now) {
        erase(k);
        return;
    }
    Listing& l = it->second;
    // A name spelled otherwise than the listing spells it (a system that resolves paths without
    // regard to case hands them on as the caller wrote them): what the folder holds now is asked
    // of the folder itself.
    const auto spelledAsListed = [&](const std::string& name) {
        const auto twin = l.byFolded.find(foldName(fromHostText(name)));
        return twin == l.byFolded.end() || twin->second == name;
    };
    // A removed name that is not listed under that spelling, while another spelling of it is (for
    // example "readme" against a listed "README"), leaves the folder's contents unknown, so the
    // listing is dropped.
    for (const std::string& name : removed)
        if (!l.folded.count(name) && !spelledAsListed(name)) {
            erase(k);
            return;
        }
    // An added name whose folded form is listed under another spelling, for example "Readme"
    // beside "README", is accepted only when the change removed that same spelling. Otherwise the
    // listing is dropped.
    for (const auto& [name, isFolder] : added)
        if (!spelledAsListed(name) && std::find(removed.begin(), removed.end(), name) == removed.end()) {
            erase(k);
            return;
        }
    // Removals are applied first, so a name that the change both removed and added ends up listed.
    for (const std::string& name : removed)
        l.remove(name);
    for (const auto& [name, isFolder] : added)
        l.add(name, isFolder);
    // The stamp is renewed from the status read after the change, so the next look-up in this
    // period finds the patched listing current.
    l.stamp = {*now, true};
}

} // namespace platform
