#pragma once

#include "HostFiles.h"

#include <cstdint>

// What the two caches of FileCache share: when a file's or folder's state is still the one seen,
// and which checks an operation has already made. Internal to platform.

namespace platform {

// A file's or folder's state as we last saw it.
struct Stamp
{
    host::Status status;
    bool own = false; // the state our own last change left
};

// Same identity, size and modification time.
bool sameState(const Stamp& kept, const host::Status& now);
// The freshness rule: the same state, and a modification time at least two seconds old unless our
// own change made it. A file changed within the clock's granularity could change again and keep
// its stamp, so a recent stamp someone else made is never trusted.
bool stillCurrent(const Stamp& kept, const host::Status& now);

// Inside an operation each file and folder is checked once: a check made in the running
// generation still holds. The generation moves on when an operation begins and when a folder's
// structure changes within one.
class CacheClock final
{
public:
    void begin()
    {
        if (m_depth++ == 0)
            ++m_generation;
    }
    // True when the outermost operation ended.
    bool end() { return --m_depth == 0; }
    void moveOn()
    {
        if (inOperation())
            ++m_generation;
    }

    bool inOperation() const { return m_depth > 0; }
    // Whether a check made in `checkedIn` still holds: only inside the operation that made it.
    bool checkedNow(std::uint64_t checkedIn) const { return inOperation() && checkedIn == m_generation; }
    std::uint64_t mark() const { return inOperation() ? m_generation : 0; }

private:
    int m_depth = 0;
    std::uint64_t m_generation = 0;
};

} // namespace platform
