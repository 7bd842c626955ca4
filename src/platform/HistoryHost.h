#pragma once

// The few things the history asks of the host system; the journal's format and logic are the
// same everywhere (History.cpp).

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform::historyhost {

// Keeps the file's bytes under `kept` (a new name) without copying them where the file system
// allows it: a hard link (the layer replaces files by renaming over them, so the old file stays as it
// was), else a clone, else a copy, flushed to the disk.
bool keepFile(const std::filesystem::path& file, const std::filesystem::path& kept);

// Whether anything has the name, a link itself counting (it is not followed).
bool existsNoFollow(const std::string& host);

// The local time now, "2026-12-17 14:05:09".
std::string localTime();

// A new file mapped into memory for writing: what is copied there lands in the system's cache at
// once, so a kill right after loses nothing. Grown by mapping it anew; bytes past those written
// read as NULs.
class JournalMap final
{
public:
    JournalMap() = default;
    ~JournalMap();
    JournalMap(const JournalMap&) = delete;
    JournalMap& operator=(const JournalMap&) = delete;

    // Makes the file (which must not exist) and maps `capacity` bytes of it.
    bool create(const std::filesystem::path& file, std::size_t capacity);
    // Maps the file anew with more room; on failure nothing stays mapped.
    bool grow(std::size_t capacity);
    void close();

    char* data() const { return m_data; }
    std::size_t capacity() const { return m_capacity; }

private:
    char* m_data = nullptr;
    std::size_t m_capacity = 0;
#ifdef _WIN32
    void* m_file = nullptr; // HANDLE
    void* m_mapping = nullptr;
#else
    int m_fd = -1;
#endif
};

} // namespace platform::historyhost
