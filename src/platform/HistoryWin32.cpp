/*
 * Provides the history's host needs through Win32 calls: keeping a file's bytes under a new name
 * by hard link or by a copy flushed to disk, a name test through file attributes, a local
 * timestamp built from SYSTEMTIME, and the journal file mapped for writing. JournalMap keeps the
 * file handle from create until close. grow drops the current view and mapping and makes a larger
 * pair, so data() must be read again after every grow.
 */
#include "HistoryHost.h"

#include "HostFiles.h"

#include <cstdio>

#include <windows.h>

namespace platform::historyhost {

namespace fs = std::filesystem;

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE handleOf(void* handle)
{
    return static_cast<HANDLE>(handle);
}

} // namespace

bool keepFile(const fs::path& file, const fs::path& kept)
{
    if (::CreateHardLinkW(kept.c_str(), file.c_str(), nullptr))
        return true;
    // TRUE makes the copy fail when kept already exists; the copy is then reopened only to flush
    // its bytes to disk.
    if (!::CopyFileW(file.c_str(), kept.c_str(), TRUE))
        return false;
    const HANDLE out = ::CreateFileW(kept.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE)
        return false;
    // The flush result is held apart so that the handle is closed even when flushing fails.
    const bool flushed = ::FlushFileBuffers(out) != 0;
    return ::CloseHandle(out) != 0 && flushed;
}

bool existsNoFollow(const std::string& hostText)
{
    return ::GetFileAttributesW(host::pathOf(hostText).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string localTime()
{
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", now.wYear, now.wMonth, now.wDay,
                  now.wHour, now.wMinute, now.wSecond);
    return text;
}

JournalMap::~JournalMap()
{
    close();
}

bool JournalMap::create(const fs::path& file, std::size_t capacity)
{
    const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    m_file = handle;
    return grow(capacity);
}

namespace {

// Lets go of a view and its mapping; the file stays open.
void unmap(char*& data, void*& mapping)
{
    if (data)
        ::UnmapViewOfFile(data);
    data = nullptr;
    if (mapping)
        ::CloseHandle(handleOf(mapping));
    mapping = nullptr;
}

} // namespace

bool JournalMap::grow(std::size_t capacity)
{
    unmap(m_data, m_mapping);
    // A mapping larger than its file extends the file, with zeros.
    const auto size = static_cast<unsigned long long>(capacity);
    const HANDLE mapping =
        ::CreateFileMappingW(handleOf(m_file), nullptr, PAGE_READWRITE, static_cast<DWORD>(size >> 32),
                             static_cast<DWORD>(size), nullptr);
    if (!mapping)
        return false;
    void* view = ::MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, capacity);
    if (!view) {
        ::CloseHandle(mapping);
        return false;
    }
    m_mapping = mapping;
    m_data = static_cast<char*>(view);
    m_capacity = capacity;
    return true;
}

void JournalMap::close()
{
    unmap(m_data, m_mapping);
    if (m_file)
        ::CloseHandle(handleOf(m_file));
    m_file = nullptr;
}

} // namespace platform::historyhost
