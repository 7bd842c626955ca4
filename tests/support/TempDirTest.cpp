#include "TempDirTest.h"

#include "FileBytes.h"
#include "KillHarness.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

const fs::path* g_current = nullptr;

// A folder of its own for the test now starting.
fs::path freshFolder()
{
    // A child the kill harness started works in its parent's folder, under the same name.
    if (fs::path handedDown = testFolderHandedDown(); !handedDown.empty())
        return handedDown;
    std::random_device rd;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/' || c == '\\')
            c = '_';
    // Windows paths stop at 260 characters, and the demo's deepest files lie some 180 below the
    // folder; the random number keeps the folders apart.
    if (name.size() > 40)
        name.resize(40);
    return fs::temp_directory_path() / ("qvtest-" + name + "-" + std::to_string(rd()));
}

} // namespace

const fs::path& currentTestFolder()
{
    static const fs::path none;
    return g_current ? *g_current : none;
}

void TempDirTest::SetUp()
{
    m_root = freshFolder();
    g_current = &m_root;
    fs::create_directories(m_root);
    m_fileCache.emplace();
}

void TempDirTest::TearDown()
{
    std::error_code ec;
    // Read-only files made by a test must not keep the folder alive.
    for (const auto& entry : fs::recursive_directory_iterator(m_root, ec))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_root, ec);
    m_fileCache.reset();
    g_current = nullptr;
}

fs::path TempDirTest::host(std::string_view rel) const
{
    std::string r(rel);
    for (char& c : r)
        if (c == '\\')
            c = '/';
    while (!r.empty() && r.front() == '/')
        r.erase(r.begin());
    // Spelled with the system's own separator, as the platform layer spells the paths it names.
    return r.empty() ? m_root : (m_root / r).make_preferred();
}

std::string TempDirTest::win(std::string_view rel) const
{
    std::string s = host(rel).string();
    for (char& c : s)
        if (c == '/')
            c = '\\';
    while (s.size() > 1 && s.back() == '\\')
        s.pop_back();
    return s;
}

void TempDirTest::writeFile(std::string_view rel, std::string_view bytes) const
{
    fs::path p = host(rel);
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << p;
}

std::string TempDirTest::readFile(std::string_view rel) const
{
    return bytesOf(host(rel));
}

bool TempDirTest::exists(std::string_view rel) const
{
    return fs::exists(host(rel));
}

void ScopedEnvironment::set(const std::vector<std::pair<std::string, std::string>>& variables)
{
    // Restored in the reverse order of setting, so a name given twice gets its first old value.
    while (!m_variables.empty())
        m_variables.pop_back();
    for (const auto& [name, value] : variables)
        m_variables.push_back(std::make_unique<ScopedEnv>(name.c_str(), value.c_str()));
}

void ScopedEnvironment::setRegistry(const std::vector<CurrentUserValue>& values)
{
    m_registry.reset();
    m_registry = std::make_unique<ScopedCurrentUser>(values);
}

} // namespace testsupport
