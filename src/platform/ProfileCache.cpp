/*
 * Caches profile files parsed into a ProfileIndex, keyed by host path, and remembers which host
 * path each absolute Windows-style path resolved to. Every public call takes the shared recursive
 * mutex, and every lookup goes through find, which tries the most recently read file first, then
 * the resolution map, and only then resolves, stats and reads the file. Each entry records the
 * operation that last checked it, so repeated reads within one operation skip the file system.
 */
#include "ProfileCache.h"

#include "PathResolution.h"

namespace platform {

namespace fs = std::filesystem;

const ProfileIndex* ProfileCache::profile(std::string_view path)
{
    std::lock_guard lock(m_mutex);
    const Cached* found = find(path);
    return found ? found->parsed.get() : nullptr;
}

std::shared_ptr<const ProfileIndex> ProfileCache::sharedProfile(std::string_view path)
{
    std::lock_guard lock(m_mutex);
    const Cached* found = find(path);
    return found ? found->parsed : nullptr;
}

ProfileCache::Cached* ProfileCache::find(std::string_view path)
{
    const std::optional<std::string> memoKey = resolutionKey(path);
    // The most recent file is reused without a lookup; outside the operation that last checked it,
    // it is reused only if its status still matches its stamp.
    if (m_last && memoKey && *memoKey == m_lastKey) {
        if (m_clock.checkedNow(m_last->checkedIn))
            return m_last;
        const std::optional<host::Status> now = host::status(m_lastHost);
        if (now && stillCurrent(m_last->stamp, *now)) {
            m_last->checkedIn = m_clock.mark();
            return m_last;
        }
    }
    const auto resolved = memoKey ? m_hosts.find(*memoKey) : m_hosts.end();
    // Within the current operation, an entry already checked in it is returned without touching
    // the disk.
    if (resolved != m_hosts.end() && m_clock.inOperation()) {
        const auto it = m_profiles.find(host::keyOf(resolved->second));
        if (it != m_profiles.end() && m_clock.checkedNow(it->second.checkedIn))
            return &it->second;
    }
    std::optional<host::Status> now;
    fs::path hostPath;
    // A remembered host path is used only while it still exists; otherwise the path is resolved
    // again and the mapping is replaced.
    if (resolved != m_hosts.end() && (now = host::status(resolved->second))) {
        hostPath = resolved->second;
    } else {
        Resolved r = resolvePath(path);
        hostPath = std::move(r.host);
        now = r.status;
        if (memoKey)
            m_hosts.insert_or_assign(*memoKey, hostPath);
        if (!now) {
            forget(host::keyOf(hostPath));
            return nullptr;
        }
    }
    const std::string key = host::keyOf(hostPath);
    const auto it = m_profiles.find(key);
    if (it != m_profiles.end() && stillCurrent(it->second.stamp, *now)) {
        it->second.checkedIn = m_clock.mark();
        return &remember(memoKey, hostPath, it->second);
    }
    // A folder yields no bytes, so like an unreadable file it drops any cached copy and returns
    // null.
    std::optional<std::string> bytes = now->folder ? std::nullopt : host::readAll(hostPath);
    if (!bytes) {
        forget(key);
        return nullptr;
    }
    Cached& entry = m_profiles[key];
    entry.stamp = {*now, false};
    entry.checkedIn = m_clock.mark();
    entry.parsed = std::make_shared<const ProfileIndex>(std::move(*bytes));
    return &remember(memoKey, hostPath, entry);
}

ProfileCache::Cached& ProfileCache::remember(const std::optional<std::string>& memoKey, const fs::path& host,
                                             Cached& entry)
{
    // A relative path has no resolution key, so the shortcut is cleared rather than pointed at
    // this entry.
    if (!memoKey) {
        m_last = nullptr;
        return entry;
    }
    // Pointers into an unordered_map survive later insertions, and only erasure invalidates them,
    // which is why forget clears this one.
    m_last = &entry;
    m_lastKey = *memoKey;
    m_lastHost = host;
    return entry;
}

void ProfileCache::forget(const std::string& hostKey)
{
    // The mutex is recursive because find calls this while already holding it.
    std::lock_guard lock(m_mutex);
    m_profiles.erase(hostKey);
    m_last = nullptr;
}

void ProfileCache::wroteProfile(std::string_view path, std::shared_ptr<const ProfileIndex> parsed)
{
    std::lock_guard lock(m_mutex);
    Resolved r = resolvePath(path);
    if (const std::optional<std::string> memoKey = resolutionKey(path))
        m_hosts.insert_or_assign(*memoKey, r.host);
    const std::string key = host::keyOf(r.host);
    if (!r.status) {
        forget(key);
        return;
    }
    Cached& entry = m_profiles[key];
    entry.stamp = {*r.status, true};
    entry.checkedIn = m_clock.mark();
    entry.parsed = std::move(parsed);
}

} // namespace platform
