/*
 * Provides the history's host needs through POSIX and Linux calls: keeping a file's bytes under a
 * second name by hard link, reflink or copy, a name test that does not follow links, a local
 * timestamp, and a journal file mapped shared into memory. JournalMap holds one descriptor from
 * create until close. grow resizes the file with ftruncate and then maps it afresh, so the pointer
 * data() returns changes with each grow and must be read again.
 */
#include "HistoryHost.h"

#include <ctime>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::historyhost {

namespace fs = std::filesystem;

bool keepFile(const fs::path& file, const fs::path& kept)
{
    if (::link(file.c_str(), kept.c_str()) == 0)
        return true;
    const int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    const int out = ::open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    bool ok = out >= 0;
    // FICLONE fails across file systems or where reflinks are not offered; a read and write loop
    // then copies the bytes, ending when read returns 0 at end of file.
    if (ok && ::ioctl(out, FICLONE, in) != 0) {
        char buffer[65536];
        ssize_t n;
        while (ok && (n = ::read(in, buffer, sizeof buffer)) != 0)
            ok = n > 0 && ::write(out, buffer, static_cast<std::size_t>(n)) == n;
    }
    ok = ok && ::fsync(out) == 0;
    if (out >= 0)
        ok = ::close(out) == 0 && ok;
    ::close(in);
    return ok;
}

bool existsNoFollow(const std::string& host)
{
    struct stat st
    {
    };
    return ::lstat(host.c_str(), &st) == 0;
}

std::string localTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

JournalMap::~JournalMap()
{
    close();
}

bool JournalMap::create(const fs::path& file, std::size_t capacity)
{
    m_fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    return m_fd >= 0 && grow(capacity);
}

bool JournalMap::grow(std::size_t capacity)
{
    if (::ftruncate(m_fd, static_cast<off_t>(capacity)) != 0)
        return false;
    if (m_data)
        ::munmap(m_data, m_capacity);
    void* map = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
    if (map == MAP_FAILED) {
        m_data = nullptr;
        return false;
    }
    m_data = static_cast<char*>(map);
    m_capacity = capacity;
    return true;
}

void JournalMap::close()
{
    if (m_data)
        ::munmap(m_data, m_capacity);
    m_data = nullptr;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

} // namespace platform::historyhost
