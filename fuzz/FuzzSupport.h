#pragma once
// What every fuzz target shares: a desktop that answers nothing and counts what it was shown, a
// fresh folder per input, and the splitting of one input into parts.

#include "platform/Desktop.h"
#include "platform/FileSystem.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fuzzsupport {

// Operations on hostile files may show messages; nothing here waits for a user.
class QuietDesktop final : public platform::Desktop
{
public:
    void message(const std::string& text, const std::string& /*title*/, platform::Icon /*icon*/) override
    {
        ++messages;
        lastMessage = text;
    }
    bool askYesNo(const std::string& text, const std::string& title, platform::Icon icon) override
    {
        message(text, title, icon);
        return false;
    }
    bool pause(int /*ms*/) override { return false; }
    std::unique_ptr<BusyScope> busy() override { return std::make_unique<BusyScope>(); }
    std::string browseFolder(const std::string& /*title*/) override { return {}; }
    std::string chooseOpenFile(const std::string& /*title*/, const std::string& /*folder*/,
                               const std::string& /*filter*/) override
    {
        return {};
    }
    void exitProgram(int code) override
    {
        ++exits;
        exitCode = code;
    }
    bool simulatorRunning() override { return false; }

    int messages = 0;
    int exits = 0;
    int exitCode = -1;
    std::string lastMessage;
};

// A property of the code under test does not hold: say which and stop, so libFuzzer keeps the input.
[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

inline void require(bool holds, const char* what)
{
    if (!holds)
        fail(what);
}

// A folder below TMPDIR of this process's own (one target a process), made at the first call and
// removed when the fuzzer ends: TMPDIR is often /dev/shm, which is memory. Host path with '/'
// separators, which the platform layer takes as an absolute Windows-style path.
inline const std::string& processFolder(const char* target)
{
    static const std::string dir = [target] {
        const std::filesystem::path d = std::filesystem::temp_directory_path() /
                                        (std::string("qv-fuzz-") + target + "-" + std::to_string(::getpid()));
        std::error_code ec;
        std::filesystem::create_directories(d, ec);
        if (ec)
            fail("cannot create the temporary folder");
        return d.string();
    }();
    // Registered once `dir` is made, so that this runs before its destructor.
    static const int removedAtExit = std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    });
    (void)removedAtExit;
    return dir;
}

// The process's folder emptied, so that no input sees the files of the one before.
inline std::string freshFolder(const char* target)
{
    const std::string& dir = processFolder(target);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    if (ec)
        fail("cannot create the temporary folder");
    return dir;
}

// The input cut at every `separator`; always at least one part.
inline std::vector<std::string> splitInput(std::string_view input, char separator)
{
    std::vector<std::string> parts;
    std::size_t pos = 0;
    while (true) {
        const std::size_t end = input.find(separator, pos);
        parts.emplace_back(
            input.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
        if (end == std::string_view::npos)
            return parts;
        pos = end + 1;
    }
}

inline std::string_view asText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// Every file of the folder with its bytes: "writes nothing" means this does not change.
inline std::map<std::string, std::string> snapshot(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        files[e.path().filename().string()] =
            platform::readFile(e.path().string()).value_or("\x01unreadable");
    return files;
}

} // namespace fuzzsupport
