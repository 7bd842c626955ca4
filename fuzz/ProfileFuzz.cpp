// Profile reads and writes on arbitrary file bytes: nothing crashes, a write that is accepted reads
// back, and bytes before the edited line never change.
#include "platform/FileCache.h"
#include "platform/FileSystem.h"
#include "platform/ProfileString.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string path()
{
    static const std::string p = [] {
        const auto dir =
            std::filesystem::temp_directory_path() / ("qv-fuzz-profile-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return (dir / "f.ini").string();
    }();
    return p;
}

bool simple(const std::string& s)
{
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Layout: section NUL key NUL value NUL file-bytes.
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t a = input.find('\0');
    std::size_t b = a == std::string::npos ? a : input.find('\0', a + 1);
    std::size_t c = b == std::string::npos ? b : input.find('\0', b + 1);
    if (c == std::string::npos)
        return 0;
    const std::string section = input.substr(0, a), key = input.substr(a + 1, b - a - 1),
                      value = input.substr(b + 1, c - b - 1), file = input.substr(c + 1);

    const platform::FileCache cache;
    if (!platform::replaceFile(path(), file))
        std::abort();
    (void)platform::readProfileString(path(), section, key, "default", 300);
    if (platform::writeProfileString(path(), section, key, value) && simple(value) && simple(section) &&
        simple(key) && !section.empty() && !key.empty()) {
        if (platform::readProfileString(path(), section, key, "", 100000) != value)
            std::abort();
        const std::string after = platform::readFile(path()).value_or("");
        // Whatever was inserted or replaced, the file's first line before it is kept.
        const std::size_t firstBreak = file.find_first_of("\r\n");
        if (firstBreak != std::string::npos && after.compare(0, firstBreak, file, 0, firstBreak) != 0)
            std::abort();
    }
    return 0;
}
