#pragma once

#include "platform/FileCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

// Sets a file's or folder's modification time (the C++ library cannot set a folder's on Windows).
void setModifiedTime(const std::filesystem::path& path, std::filesystem::file_time_type when);

// Whether a host file name may hold any byte but '/' and NUL (a backslash, bytes that are no
// UTF-8): cases about names Windows cannot have only run where the host allows them.
bool hostNamesAreAnyBytes();

// The folder of the TempDirTest now running; empty when none runs.
const std::filesystem::path& currentTestFolder();

// A fresh temporary folder and a fresh file cache per test, both gone afterwards. Files are named relative to
// it with
// '/' or '\'; `win()` gives the Windows-style path the core expects (an absolute host path
// with backslashes, which the platform layer maps back).
class TempDirTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& root() const { return m_root; }
    // The host path of a file below the folder.
    std::filesystem::path host(std::string_view rel) const;
    // The same file as a Windows-style path ("/tmp/x/a/b" -> "\tmp\x\a\b").
    std::string win(std::string_view rel = {}) const;

    // Writes bytes exactly (no line-ending translation), creating folders.
    void writeFile(std::string_view rel, std::string_view bytes) const;
    std::string readFile(std::string_view rel) const;
    bool exists(std::string_view rel) const;

private:
    std::filesystem::path m_root;
    std::optional<platform::FileCache> m_fileCache;
};

// A scoped environment variable (host text); the old value comes back at the end of the scope.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value); // nullptr unsets
    // A host path as the variable's text (a path's own characters are wide on Windows).
    ScopedEnv(const char* name, const std::filesystem::path& value) : ScopedEnv(name, value.string().c_str())
    {}
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::string m_old;
    bool m_hadOld;
};

// A string value below HKEY_CURRENT_USER: key, value name, text.
struct CurrentUserValue
{
    std::string key;
    std::string name;
    std::string value;
};

// While it lives, this process reads HKEY_CURRENT_USER from a private key holding only `values`,
// so that tests running side by side never see each other's. Nothing where the registry is a
// Wine prefix's files: the installation's own user.reg holds the values there.
class ScopedCurrentUser
{
public:
    explicit ScopedCurrentUser(const std::vector<CurrentUserValue>& values);
    ~ScopedCurrentUser();
    ScopedCurrentUser(const ScopedCurrentUser&) = delete;
    ScopedCurrentUser& operator=(const ScopedCurrentUser&) = delete;

private:
    std::string m_key; // the private key's name below the real HKEY_CURRENT_USER
};

// Several scoped variables, e.g. the environment a test installation needs, and the registry
// values it needs; setting them again first restores the old ones.
class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    explicit ScopedEnvironment(const std::vector<std::pair<std::string, std::string>>& variables)
    {
        set(variables);
    }
    void set(const std::vector<std::pair<std::string, std::string>>& variables);
    void setRegistry(const std::vector<CurrentUserValue>& values);

private:
    std::vector<std::unique_ptr<ScopedEnv>> m_variables;
    std::unique_ptr<ScopedCurrentUser> m_registry;
};

} // namespace testsupport
