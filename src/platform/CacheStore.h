#pragma once

#include "HostFiles.h"
#include "ListingCache.h"
#include "ProfileCache.h"

#include <memory>
#include <mutex>
#include <string_view>

// The state behind FileCache, internal to platform: the parsed profile files and the folder
// listings, both kept under one freshness rule (CacheClock.h) and one lock.

namespace platform {

class CacheStore final
{
public:
    CacheStore() : m_profiles(m_mutex, m_clock), m_listings(m_mutex, m_clock, m_profiles) {}
    CacheStore(const CacheStore&) = delete;
    CacheStore& operator=(const CacheStore&) = delete;

    // The store of the living FileCache, if any.
    static CacheStore* installed();
    static void install(CacheStore* store);

    void beginOperation();
    void endOperation();

    ProfileCache& profiles() { return m_profiles; }
    ListingCache& listings() { return m_listings; }

    // The indexed file at a Windows-style path, or nothing when it cannot be read.
    const ProfileIndex* profile(std::string_view path) { return m_profiles.profile(path); }
    // The same, to keep beyond the next call.
    std::shared_ptr<const ProfileIndex> sharedProfile(std::string_view path)
    {
        return m_profiles.sharedProfile(path);
    }
    // After our own write of the file: the copy becomes the new contents, stamped with its new state.
    void wroteProfile(std::string_view path, std::shared_ptr<const ProfileIndex> parsed)
    {
        m_profiles.wroteProfile(path, std::move(parsed));
    }

private:
    std::recursive_mutex m_mutex;
    CacheClock m_clock;
    ProfileCache m_profiles;
    ListingCache m_listings;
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
