/*
 * Carries the host file layer on Win32: UTF-8 text becomes the wide strings the W calls take, and
 * back; status and listings come from handles and find calls; renames go through MoveFileExW.
 * NewFile keeps its temporary file open with read-only sharing until close. removeIfLeftover
 * depends on that sharing, since an open for deletion succeeds only once no writer holds the file.
 * FolderRenamer keeps no state here and passes each rename to renameNoReplace.
 */
#include "HostFiles.h"

#include "StepHook.h"

#include <random>
#include <windows.h>

namespace platform::host {

namespace fs = std::filesystem;

namespace {

HANDLE handleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

std::intptr_t valueOf(HANDLE handle)
{
    return reinterpret_cast<std::intptr_t>(handle);
}

std::wstring wide(std::string_view utf8)
{
    // Empty text returns at once, as the conversion call rejects a length of 0.
    if (utf8.empty())
        return {};
    // A first call with no buffer returns how many wide characters are needed, and the second
    // fills a string of exactly that size; narrow below works the same way in the other direction.
    const int size =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), size);
    return out;
}

std::string narrow(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr,
                          nullptr);
    return out;
}

// Nanoseconds since 1970 of a FILETIME, which counts 100 ns since 1601.
std::int64_t nanosecondsOf(const FILETIME& time)
{
    // Traced: ticks equal to kEpochDifference give 0, and kEpochDifference plus 10'000'000 ticks
    // give 1'000'000'000 ns, one second.
    constexpr std::int64_t kEpochDifference = 116444736000000000LL;
    const std::int64_t ticks = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    return (ticks - kEpochDifference) * 100;
}

HANDLE openForReading(const fs::path& path)
{
    return ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

bool writeAll(HANDLE file, const char* data, std::size_t size)
{
    while (size > 0) {
        // WriteFile takes a DWORD count, so at most 0x40000000 bytes go per call, and 3 GiB takes
        // three rounds. A write of zero bytes counts as failure, so the loop cannot spin.
        const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!::WriteFile(file, data, chunk, &written, nullptr) || written == 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

} // namespace

fs::path pathOf(std::string_view utf8)
{
    return fs::path(wide(utf8));
}

std::string textOf(const fs::path& path)
{
    return narrow(path.native());
}

// The system matches names without regard to case, and takes '/' for '\'.
std::string keyOf(const fs::path& path)
{
    if (path.empty())
        return ".";
    // Traced: c:/Dir/a.txt becomes C:\DIR\A.TXT, so spellings that differ only in case or slash
    // kind share one key.
    std::wstring folded = path.native();
    for (wchar_t& c : folded)
        if (c == L'/')
            c = L'\\';
    ::CharUpperBuffW(folded.data(), static_cast<DWORD>(folded.size()));
    return narrow(folded);
}

std::optional<Status> status(const fs::path& path)
{
    // Backup semantics opens folders too; no access is asked for beyond the attributes.
    const HANDLE file = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = ::GetFileInformationByHandle(file, &info) != 0;
    ::CloseHandle(file);
    if (!ok)
        return std::nullopt;
    Status s;
    // The volume serial and the 64-bit file index, joined from their halves, tell one file from
    // another even when it is reached by two paths.
    s.volume = info.dwVolumeSerialNumber;
    s.id = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    s.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    s.modifiedNs = nanosecondsOf(info.ftLastWriteTime);
    s.folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // On a folder the attribute means nothing to writes into it.
    s.readOnly = !s.folder && (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    return s;
}

std::optional<std::vector<std::pair<std::string, bool>>> listNames(const fs::path& folder)
{
    std::wstring pattern = folder.native();
    // A separator is added unless one already ends the path; an empty folder gives the pattern *
    // alone, searched in the current directory.
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/')
        pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                             nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        // An empty folder still lists "." and "..": failing here means there is no such folder.
        return std::nullopt;
    }
    std::vector<std::pair<std::string, bool>> names;
    do {
        const std::wstring_view name = found.cFileName;
        // continue in a do-while goes to the condition, so FindNextFileW still advances past . and
        // ..
        if (name == L"." || name == L"..")
            continue;
        names.emplace_back(narrow(name), (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
    } while (::FindNextFileW(search, &found));
    // Only ERROR_NO_MORE_FILES means every entry was read; any other failure gives nothing rather
    // than a partial list.
    const bool complete = ::GetLastError() == ERROR_NO_MORE_FILES;
    ::FindClose(search);
    if (!complete)
        return std::nullopt;
    return names;
}

std::optional<std::string> readAll(const fs::path& path)
{
    const HANDLE file = openForReading(path);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::string bytes;
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(file, &size))
        bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char buffer[65536];
    for (;;) {
        DWORD read = 0;
        if (!::ReadFile(file, buffer, sizeof buffer, &read, nullptr)) {
            ::CloseHandle(file);
            return std::nullopt;
        }
        if (read == 0)
            break;
        bytes.append(buffer, read);
    }
    ::CloseHandle(file);
    return bytes;
}

Renamed renameNoReplace(const fs::path& from, const fs::path& to)
{
    // Without MOVEFILE_REPLACE_EXISTING the system refuses an existing target, except the source
    // itself under another letter case.
    if (!::MoveFileExW(from.c_str(), to.c_str(), 0))
        return Renamed::Refused;
    // Wine reports a change of letter case alone as done and leaves the name as it was: the name
    // goes through a temporary one there.
    WIN32_FIND_DATAW found{};
    // FindFirstFileW on the exact path reports the name as stored on disk, and that name is
    // compared with the wanted one case by case, so a rename from a.txt to A.txt that left a.txt
    // in place is caught.
    const HANDLE search = ::FindFirstFileW(to.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return Renamed::Done;
    ::FindClose(search);
    const std::wstring wanted = to.filename().native();
    if (wanted == found.cFileName)
        return Renamed::Done;
    fs::path between = to;
    between += L".qvcase";
    // If the first step fails, the file keeps its old spelling; if the second fails, it stays
    // under the in-between name and Refused is returned.
    if (!::MoveFileExW(to.c_str(), between.c_str(), 0))
        return Renamed::Refused;
    return ::MoveFileExW(between.c_str(), to.c_str(), 0) ? Renamed::Done : Renamed::Refused;
}

bool renameOver(const fs::path& from, const fs::path& to)
{
    return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool removeFile(const fs::path& path)
{
    return ::DeleteFileW(path.c_str()) != 0;
}

bool createFolders(const fs::path& path)
{
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

// The system has no rename relative to a folder handle: each rename names the whole path.
struct FolderRenamer::Handle
{
};

FolderRenamer::FolderRenamer() = default;
FolderRenamer::~FolderRenamer() = default;

Renamed FolderRenamer::rename(const fs::path& folder, const Status& seen, const std::string& from,
                              const std::string& to, std::optional<Status>& after)
{
    (void)seen;
    // seen goes unused, since no handle is kept; both names are converted from UTF-8 and joined to
    // the folder.
    const Renamed renamed = renameNoReplace(folder / pathOf(from), folder / pathOf(to));
    // after is set only on success, and then holds nothing when the folder's status cannot be
    // read.
    if (renamed == Renamed::Done)
        after = host::status(folder);
    return renamed;
}

// openForReading asks for no backup semantics, so a folder fails to open and readable() is false;
// the size stays 0 when the handle or the size query fails.
SourceFile::SourceFile(const fs::path& path) : m_handle(valueOf(openForReading(path)))
{
    LARGE_INTEGER size{};
    if (readable() && ::GetFileSizeEx(handleOf(m_handle), &size))
        m_size = static_cast<std::uint64_t>(size.QuadPart);
}

SourceFile::~SourceFile()
{
    if (readable())
        ::CloseHandle(handleOf(m_handle));
}

bool SourceFile::readable() const
{
    return handleOf(m_handle) != INVALID_HANDLE_VALUE;
}

std::unique_ptr<NewFile> NewFile::create(const fs::path& folder, const std::string& stem)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    // sizeof kLetters is 63 with the terminating NUL, so the range 0 to 61 picks only the 62
    // letters and digits.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    // Up to 100 names are tried: a taken name (ERROR_FILE_EXISTS) leads to another draw, and any
    // other error ends the search at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = stem;
        for (int i = 0; i < 6; ++i)
            name += kLetters[pick(random)];
        fs::path path = folder / pathOf(name);
        // Shared for reading only while it is open: nobody can delete it, which is how
        // removeIfLeftover tells a living writer's file from a leftover.
        const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            return std::unique_ptr<NewFile>(new NewFile(std::move(path), valueOf(file)));
        if (::GetLastError() != ERROR_FILE_EXISTS)
            return nullptr;
    }
    return nullptr;
}

NewFile::NewFile(fs::path path, std::intptr_t handle) : m_path(std::move(path)), m_handle(handle) {}

NewFile::~NewFile()
{
    close();
}

bool NewFile::write(std::string_view bytes)
{
    return writeAll(handleOf(m_handle), bytes.data(), bytes.size());
}

bool NewFile::copyFrom(SourceFile& source)
{
    // Reads from the source's current position in 64 KiB pieces until ReadFile reports 0 bytes at
    // end of file.
    char buffer[65536];
    for (;;) {
        DWORD read = 0;
        if (!::ReadFile(handleOf(source.m_handle), buffer, sizeof buffer, &read, nullptr))
            return false;
        if (read == 0)
            return true;
        if (!writeAll(handleOf(m_handle), buffer, read))
            return false;
    }
}

// The attributes a user may have set on the file it replaces; the access rights come from the
// folder, as for any file saved there.
bool NewFile::keepAccessOf(const fs::path& replaced)
{
    const DWORD old = ::GetFileAttributesW(replaced.c_str());
    // When there is no file to replace, there are no attributes to carry, and that counts as
    // success.
    if (old == INVALID_FILE_ATTRIBUTES)
        return true;
    // Only these four attributes are carried; read-only is not carried over.
    const DWORD kept = old & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                              FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    if (kept == 0)
        return true;
    // Zero times in FILE_BASIC_INFO leave the file's timestamps as they are, so only the
    // attributes change.
    FILE_BASIC_INFO info{};
    info.FileAttributes = kept;
    return ::SetFileInformationByHandle(handleOf(m_handle), FileBasicInfo, &info, sizeof info) != 0;
}

bool NewFile::flush()
{
    return ::FlushFileBuffers(handleOf(m_handle)) != 0;
}

bool NewFile::close()
{
    if (handleOf(m_handle) == INVALID_HANDLE_VALUE)
        return true;
    const bool ok = ::CloseHandle(handleOf(m_handle)) != 0;
    m_handle = valueOf(INVALID_HANDLE_VALUE);
    return ok;
}

// A living writer lets nobody delete its temporary file, so it can be opened for deletion only
// when its writer is gone.
bool removeIfLeftover(const fs::path& path)
{
    // The writer's handle shares reading only, so asking for DELETE access fails while it is open;
    // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, not what it points to.
    const HANDLE probe =
        ::CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (probe == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(probe);
    detail::fileStep("remove leftover");
    return ::DeleteFileW(path.c_str()) != 0;
}

} // namespace platform::host
