#include "HostFiles.h"

#include "StepHook.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#endif

namespace platform::host {

namespace fs = std::filesystem;

namespace {

Status statusOf(const struct stat& st)
{
    Status s;
    s.volume = static_cast<std::uint64_t>(st.st_dev);
    s.id = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::uint64_t>(st.st_size);
    s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    s.folder = S_ISDIR(st.st_mode);
    s.readOnly = (st.st_mode & 0222) == 0;
    return s;
}

int fdOf(std::intptr_t handle)
{
    return static_cast<int>(handle);
}

bool writeAll(int fd, std::string_view bytes)
{
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

#ifdef __linux__
// The errors with which a file system says it does not offer a kernel copy between these two files.
bool kernelCopyRefused(int error)
{
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EBADF;
}
#endif

} // namespace

fs::path pathOf(std::string_view utf8)
{
    return fs::path(std::string(utf8));
}

std::string textOf(const fs::path& path)
{
    return path.native();
}

std::string keyOf(const fs::path& path)
{
    return path.empty() ? std::string(".") : path.native();
}

std::optional<Status> status(const fs::path& path)
{
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return statusOf(st);
}

std::optional<std::vector<std::pair<std::string, bool>>> listNames(const fs::path& folder)
{
    std::vector<std::pair<std::string, bool>> names;
    std::error_code ec;
    for (fs::directory_iterator dir(folder, ec), end; !ec && dir != end; dir.increment(ec)) {
        std::error_code typeError;
        names.emplace_back(dir->path().filename().native(), dir->is_directory(typeError));
    }
    if (ec)
        return std::nullopt;
    return names;
}

std::optional<std::string> readAll(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

Renamed renameNoReplace(const fs::path& from, const fs::path& to)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return Renamed::Done;
    return errno == EINVAL || errno == ENOSYS ? Renamed::Unsupported : Renamed::Refused;
#else
    (void)from;
    (void)to;
    return Renamed::Unsupported;
#endif
}

bool renameOver(const fs::path& from, const fs::path& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool removeFile(const fs::path& path)
{
    return ::unlink(path.c_str()) == 0;
}

bool createFolders(const fs::path& path)
{
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

struct FolderRenamer::Handle
{
    int fd = -1;
    std::string key;
    std::uint64_t volume = 0;
    std::uint64_t id = 0;
};

FolderRenamer::FolderRenamer() : m_handle(std::make_unique<Handle>()) {}

FolderRenamer::~FolderRenamer()
{
    if (m_handle->fd >= 0)
        ::close(m_handle->fd);
}

Renamed FolderRenamer::rename(const fs::path& folder, const Status& seen, const std::string& from,
                              const std::string& to, std::optional<Status>& after)
{
#ifdef RENAME_NOREPLACE
    Handle& h = *m_handle;
    const std::string k = keyOf(folder);
    if (h.fd < 0 || h.key != k || h.volume != seen.volume || h.id != seen.id) {
        if (h.fd >= 0)
            ::close(h.fd);
        h.fd = ::open(k.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        struct stat st = {};
        if (h.fd >= 0 && (::fstat(h.fd, &st) != 0 || static_cast<std::uint64_t>(st.st_dev) != seen.volume ||
                          static_cast<std::uint64_t>(st.st_ino) != seen.id)) {
            ::close(h.fd);
            h.fd = -1;
        }
        h.key = k;
        h.volume = seen.volume;
        h.id = seen.id;
    }
    // Names relative to the folder's own handle: the folder's path is not walked again.
    const fs::path source = h.fd >= 0 ? fs::path(from) : folder / from;
    const fs::path target = h.fd >= 0 ? fs::path(to) : folder / to;
    const int at = h.fd >= 0 ? h.fd : AT_FDCWD;
    if (::renameat2(at, source.c_str(), at, target.c_str(), RENAME_NOREPLACE) != 0)
        return errno == EINVAL || errno == ENOSYS ? Renamed::Unsupported : Renamed::Refused;
    struct stat st
    {
    };
    if (h.fd >= 0 ? ::fstat(h.fd, &st) == 0 : ::stat(k.c_str(), &st) == 0)
        after = statusOf(st);
    return Renamed::Done;
#else
    // Without a rename that refuses to replace, the general way checks the target itself.
    (void)folder;
    (void)seen;
    (void)from;
    (void)to;
    (void)after;
    return Renamed::Unsupported;
#endif
}

SourceFile::SourceFile(const fs::path& path) : m_handle(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
{
    struct stat st
    {
    };
    if (m_handle >= 0 && (::fstat(fdOf(m_handle), &st) != 0 || S_ISDIR(st.st_mode))) {
        ::close(fdOf(m_handle));
        m_handle = -1;
    }
    m_size = m_handle >= 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

SourceFile::~SourceFile()
{
    if (m_handle >= 0)
        ::close(fdOf(m_handle));
}

bool SourceFile::readable() const
{
    return m_handle >= 0;
}

std::unique_ptr<NewFile> NewFile::create(const fs::path& folder, const std::string& stem)
{
    std::string tmpl = (folder / (stem + "XXXXXX")).native();
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return nullptr;
    // Held until the file is renamed or the process ends; see removeIfLeftover.
    ::flock(fd, LOCK_EX | LOCK_NB);
    return std::unique_ptr<NewFile>(new NewFile(fs::path(tmpl), fd));
}

NewFile::NewFile(fs::path path, std::intptr_t handle) : m_path(std::move(path)), m_handle(handle) {}

NewFile::~NewFile()
{
    close();
}

bool NewFile::write(std::string_view bytes)
{
    return writeAll(fdOf(m_handle), bytes);
}

// In the kernel where it can: a reflink shares the blocks outright, copy_file_range and sendfile
// copy without a pass through our memory; the plain loop is what is left where neither is offered.
bool NewFile::copyFrom(SourceFile& source)
{
    const int in = fdOf(source.m_handle);
    const int out = fdOf(m_handle);
#ifdef __linux__
    const auto size = static_cast<off_t>(source.size());
#ifdef FICLONE
    if (::ioctl(out, FICLONE, in) == 0)
        return true;
#endif
    // Both calls move the two files' offsets on, so the loop below goes on where they stopped.
    off_t done = 0;
    bool refused = false;
    while (done < size && !refused) {
        const ssize_t n =
            ::copy_file_range(in, nullptr, out, nullptr, static_cast<std::size_t>(size - done), 0);
        if (n > 0)
            done += n;
        else if (n == 0)
            break; // the source got shorter meanwhile
        else if (errno == EINTR)
            continue;
        else if (done == 0 && kernelCopyRefused(errno))
            refused = true;
        else
            return false;
    }
    while (refused && done < size) {
        const ssize_t n = ::sendfile(out, in, nullptr, static_cast<std::size_t>(size - done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else if (n == 0 || (done == 0 && kernelCopyRefused(errno)))
            break; // the source got shorter, or the kernel copies nothing: the plain loop goes on
        else
            return false;
    }
#endif
    // Whatever the kernel did not copy: everything where it offers no copy of its own, and the
    // bytes of a source that grew while it was copied.
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        if (!writeAll(out, std::string_view(buffer, static_cast<std::size_t>(n))))
            return false;
    }
}

bool NewFile::keepAccessOf(const fs::path& replaced)
{
    const int fd = fdOf(m_handle);
    struct stat old
    {
    };
    mode_t mode;
    if (::stat(replaced.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            // Not the owner: the file becomes ours, as any editor's save would make it.
        }
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    return ::fchmod(fd, mode) == 0;
}

bool NewFile::flush()
{
    return ::fsync(fdOf(m_handle)) == 0;
}

bool NewFile::close()
{
    if (m_handle < 0)
        return true;
    const bool ok = ::close(fdOf(m_handle)) == 0;
    m_handle = -1;
    return ok;
}

// A writer holds a lock on its temporary file until it is renamed; a file whose lock can be taken
// has no writer any more.
bool removeIfLeftover(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool removed = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        detail::fileStep("remove leftover");
        removed = ::unlink(path.c_str()) == 0;
    }
    ::close(fd);
    return removed;
}

} // namespace platform::host
