#pragma once

#include "CacheClock.h"
#include "ProfileParse.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

// The profile files read so far, parsed, each kept with the state it was read in.
class ProfileCache final
{
public:
    ProfileCache(std::recursive_mutex& mutex, const CacheClock& clock) : m_mutex(mutex), m_clock(clock) {}
    ProfileCache(const ProfileCache&) = delete;
    ProfileCache& operator=(const ProfileCache&) = delete;

    // The indexed file at a Windows-style path, or nothing when it cannot be read.
    const ProfileIndex* profile(std::string_view path);
    // The same, to keep beyond the next call.
    std::shared_ptr<const ProfileIndex> sharedProfile(std::string_view path);
    // After our own write of the file: the copy becomes the new contents, stamped with its new state.
    void wroteProfile(std::string_view path, std::shared_ptr<const ProfileIndex> parsed);
    // After any other change of ours to the file at this host path (its cache key): the copy is dropped.
    void forget(const std::string& hostKey);
    bool empty() const { return m_profiles.empty(); }

private:
    struct Cached
    {
        Stamp stamp;
        std::uint64_t checkedIn = 0; // the operation that last checked it
        std::shared_ptr<const ProfileIndex> parsed;
    };

    Cached* find(std::string_view path);
    Cached& remember(const std::optional<std::string>& memoKey, const std::filesystem::path& host,
                     Cached& entry);

    std::recursive_mutex& m_mutex;
    const CacheClock& m_clock;
    std::unordered_map<std::string, std::filesystem::path> m_hosts; // resolution key -> host path
    std::unordered_map<std::string, Cached> m_profiles;             // by host key
    // Reads come in runs on one file: the file read last, under its resolution key and host path.
    Cached* m_last = nullptr;
    std::string m_lastKey;
    std::filesystem::path m_lastHost;
};

} // namespace platform
