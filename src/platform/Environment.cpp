#include "Environment.h"

#include "Registry.h"
#include "TextCodec.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

namespace {

struct Source
{
    RegistryHive hive;
    std::string_view key;
    std::string_view value;
};

constexpr std::string_view kShellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr std::string_view kProfileList = "Software\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";

// Where a Windows session's variables come from, in the order a later one gives way to an earlier
// one: the session's volatile values, the user's variables, the machine's.
constexpr std::array<std::pair<RegistryHive, std::string_view>, 3> kEnvironmentKeys = {{
    {RegistryHive::CurrentUser, "Volatile Environment"},
    {RegistryHive::CurrentUser, "Environment"},
    {RegistryHive::LocalMachine, "System\\CurrentControlSet\\Control\\Session Manager\\Environment"},
}};

// The folders a prefix may keep outside the environment keys, from which Wine derives the variable.
constexpr Source kProgramDataSources[] = {
    {RegistryHive::LocalMachine, kProfileList, "ProgramData"},
    {RegistryHive::LocalMachine, kShellFolders, "Common AppData"},
};
constexpr Source kAppDataSources[] = {
    {RegistryHive::CurrentUser, kShellFolders, "AppData"},
};
struct FolderVariable
{
    std::string_view name;
    std::span<const Source> sources;
};
constexpr FolderVariable kFolderVariables[] = {
    {"ProgramData", kProgramDataSources},
    {"ALLUSERSPROFILE", kProgramDataSources},
    {"APPDATA", kAppDataSources},
};

std::optional<std::string> sessionVariable(std::string_view name, int depth);

// REG_EXPAND_SZ values name other variables ("%SystemDrive%\ProgramData"). A name the session
// does not know leaves the value unusable: a guess would point at another folder.
std::optional<std::string> expanded(const RegistryString& value, int depth)
{
    if (!value.expandable)
        return value.text;
    std::string out;
    std::size_t pos = 0;
    while (pos < value.text.size()) {
        const std::size_t open = value.text.find('%', pos);
        const std::size_t close = open == std::string::npos ? open : value.text.find('%', open + 1);
        if (close == std::string::npos) {
            out += value.text.substr(pos);
            break;
        }
        out += value.text.substr(pos, open - pos);
        const std::optional<std::string> inner =
            sessionVariable(std::string_view(value.text).substr(open + 1, close - open - 1), depth + 1);
        if (!inner)
            return std::nullopt;
        out += *inner;
        pos = close + 1;
    }
    return out;
}

std::optional<std::string> fromSource(RegistryHive hive, std::string_view key, std::string_view valueName,
                                      int depth)
{
    const std::optional<RegistryString> value = readRegistryString(hive, key, valueName);
    return value ? expanded(*value, depth) : std::nullopt;
}

std::optional<std::string> sessionVariable(std::string_view name, int depth)
{
    if (depth > 8)
        return std::nullopt;
    for (const auto& [hive, key] : kEnvironmentKeys)
        if (std::optional<std::string> value = fromSource(hive, key, name, depth))
            return value;
    for (const FolderVariable& variable : kFolderVariables) {
        if (!equalsNoCaseAscii(variable.name, name))
            continue;
        for (const Source& source : variable.sources)
            if (std::optional<std::string> value = fromSource(source.hive, source.key, source.value, depth))
                return value;
    }
    // Wine keeps Windows on drive C: and sets these itself rather than storing them.
    if (equalsNoCaseAscii(name, "SystemDrive"))
        return std::string("C:");
    if (equalsNoCaseAscii(name, "SystemRoot") || equalsNoCaseAscii(name, "windir"))
        return std::string("C:\\windows");
    return std::nullopt;
}

} // namespace

std::string environmentVariable(const char* name)
{
    if (const char* value = std::getenv(name))
        return fromHostText(value);
    // Only the session folders: variables of the host (HOME, WINEPREFIX) never come from a prefix.
    for (const FolderVariable& variable : kFolderVariables)
        if (variable.name == name)
            return sessionVariable(name, 0).value_or(std::string());
    return {};
}

bool setEnvironmentVariable(const char* name, const std::string& value)
{
    return value.empty() ? unsetenv(name) == 0 : setenv(name, value.c_str(), 1) == 0;
}

} // namespace platform
