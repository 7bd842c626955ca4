/*
 * Holds the pointer to the installed store and the freshness rule, and brackets operations.
 * Listings are forgotten as the outermost operation begins and again as it ends, so they are kept
 * only within one operation; nested begin and end calls only change the clock's depth.
 */
#include "CacheStore.h"

#include <chrono>

namespace platform {

namespace {

// Not state of its own: which owner's store the file functions use. The owner sets and clears it.
CacheStore* s_installed = nullptr;

} // namespace

bool sameState(const Stamp& kept, const host::Status& now)
{
    const host::Status& was = kept.status;
    return was.volume == now.volume && was.id == now.id && was.size == now.size &&
           was.modifiedNs == now.modifiedNs;
}

bool stillCurrent(const Stamp& kept, const host::Status& now)
{
    if (!sameState(kept, now))
        return false;
    if (kept.own)
        return true;
    using Clock = std::chrono::system_clock;
    // Integer division drops the fraction: 10.9 s becomes 10 s, so the age check counts the file
    // up to a second older than it is.
    const auto modified = Clock::from_time_t(static_cast<std::time_t>(now.modifiedNs / 1'000'000'000));
    return Clock::now() - modified >= std::chrono::seconds(2);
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
    // Only the outermost begin forgets; a nested one keeps what the running operation has listed.
    if (!m_clock.inOperation())
        m_listings.forgetFolders();
    m_clock.begin();
}

void CacheStore::endOperation()
{
    std::lock_guard lock(m_mutex);
    if (m_clock.end())
        m_listings.forgetFolders();
}

} // namespace platform
