// The host services on Windows, against the system's own registry, environment and windows.

#include "platform/Environment.h"
#include "platform/InstallSearch.h"
#include "platform/Registry.h"
#include "platform/SimulatorWindow.h"
#include "platform/TextCodec.h"
#include "platform/TextWin32.h"
#include "platform/WinePrefix.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <windows.h>

using namespace platform;

namespace {

constexpr const wchar_t* kTestKey = L"Software\\QuenvaleTests\\Registry";

// A key of the test's own below HKEY_CURRENT_USER, gone afterwards.
class RegistryOnWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                    &m_key, nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override
    {
        ::RegCloseKey(m_key);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\QuenvaleTests");
    }
    // `data` as stored, its terminating NUL and any padding included.
    void set(const wchar_t* name, DWORD type, std::wstring_view data) const
    {
        ASSERT_EQ(::RegSetValueExW(m_key, name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                                   static_cast<DWORD>(data.size() * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }

private:
    HKEY m_key = nullptr;
};

TEST_F(RegistryOnWindows, StringsReadAsStoredInWindows1252)
{
    using namespace std::string_view_literals;
    set(L"AppPath", REG_SZ, L"C:\\Games\\J\u00fcrgen \u20ac\\\0"sv);
    set(L"Expand", REG_EXPAND_SZ, L"%SystemDrive%\\ProgramData\0"sv);
    set(L"Padded", REG_SZ, L"C:\\X\\\0\0\0"sv);
    set(L"Wide", REG_SZ, L"C:\\\u4e2d\0"sv);
    set(L"Number", REG_DWORD, L"\x0001\x0000"sv);
    set(L"", REG_SZ, L"default\0"sv);

    struct Case
    {
        const char* key;
        const char* value;
        std::optional<RegistryString> expected;
    };
    const Case cases[] = {
        {"Software\\QuenvaleTests\\Registry", "AppPath",
         RegistryString{"C:\\Games\\J\xfcrgen \x80\\", false}},
        // Key and value names are matched without regard to case; separators around the key are harmless.
        {"\\software\\quenvaletests\\REGISTRY\\", "apppath",
         RegistryString{"C:\\Games\\J\xfcrgen \x80\\", false}},
        // %NAME% stays for the caller to expand.
        {"Software\\QuenvaleTests\\Registry", "Expand", RegistryString{"%SystemDrive%\\ProgramData", true}},
        {"Software\\QuenvaleTests\\Registry", "Padded", RegistryString{"C:\\X\\", false}},
        {"Software\\QuenvaleTests\\Registry", "", RegistryString{"default", false}},
        // A character no Windows-1252 holds would name another file.
        {"Software\\QuenvaleTests\\Registry", "Wide", std::nullopt},
        {"Software\\QuenvaleTests\\Registry", "Number", std::nullopt},
        {"Software\\QuenvaleTests\\Registry", "Missing", std::nullopt},
        {"Software\\QuenvaleTests\\Nothing", "AppPath", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.value);
        const std::optional<RegistryString> read =
            readRegistryString(RegistryHive::CurrentUser, c.key, c.value);
        ASSERT_EQ(read.has_value(), c.expected.has_value());
        if (read) {
            EXPECT_EQ(read->text, c.expected->text);
            EXPECT_EQ(read->expandable, c.expected->expandable);
        }
    }
    EXPECT_EQ(readCurrentUserValue("Software\\QuenvaleTests\\Registry", "AppPath"),
              "C:\\Games\\J\xfcrgen \x80\\");
    EXPECT_EQ(readCurrentUserValue("Software\\QuenvaleTests\\Registry", "Wide"), "");
    // The user's key is no machine key.
    EXPECT_FALSE(
        readRegistryString(RegistryHive::LocalMachine, "Software\\QuenvaleTests\\Registry", "AppPath")
            .has_value());
}

// No key of its own: ctest runs it beside the test above, whose key it must not race for.
TEST(MachineRegistryOnWindows, ValuesComeFromTheMachineHive)
{
    // Every Windows (and Wine) keeps the command interpreter's path here, as an expandable string.
    const std::optional<RegistryString> comSpec =
        readRegistryString(RegistryHive::LocalMachine,
                           "System\\CurrentControlSet\\Control\\Session Manager\\Environment", "ComSpec");
    ASSERT_TRUE(comSpec.has_value());
    EXPECT_TRUE(comSpec->expandable);
    EXPECT_NE(comSpec->text.find("%SystemRoot%"), std::string::npos) << comSpec->text;
}

TEST(EnvironmentOnWindows, RoundTripsAndReachesTheCRuntime)
{
    // Set as host text, read back as the layer's Windows-1252.
    const std::string value = "C:\\Users\\J\xfcrgen \x80";
    ASSERT_TRUE(setEnvironmentVariable("QV_TEST_ENV", toHostText(value)));
    EXPECT_EQ(environmentVariable("QV_TEST_ENV"), value);
    EXPECT_EQ(environmentVariable("qv_test_env"), value); // names without regard to case, as Windows has them
    const wchar_t* seen = ::_wgetenv(L"QV_TEST_ENV");
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(std::wstring(seen), L"C:\\Users\\J\u00fcrgen \u20ac");

    // A value longer than a first guess of its size.
    const std::string longValue(5000, 'x');
    ASSERT_TRUE(setEnvironmentVariable("QV_TEST_ENV", longValue));
    EXPECT_EQ(environmentVariable("QV_TEST_ENV"), longValue);

    // A character outside the code page comes as an escape that leads back to it.
    ASSERT_TRUE(::SetEnvironmentVariableW(L"QV_TEST_ENV", L"C:\\\u4e2d"));
    const std::string escaped = environmentVariable("QV_TEST_ENV");
    EXPECT_EQ(toWideText(escaped), L"C:\\\u4e2d");

    ASSERT_TRUE(setEnvironmentVariable("QV_TEST_ENV", ""));
    EXPECT_EQ(environmentVariable("QV_TEST_ENV"), "");
    EXPECT_EQ(::_wgetenv(L"QV_TEST_ENV"), nullptr);
}

TEST(TextOnWindows, WideTextRoundTrips)
{
    struct Case
    {
        std::string text; // Windows-1252
        std::wstring wide;
    };
    const Case cases[] = {
        {"", L""},
        {"C:\\Flight Simulator X\\Scenery", L"C:\\Flight Simulator X\\Scenery"},
        {"J\xfcrgen \x80 \x9f \xff", L"J\u00fcrgen \u20ac \u0178 \u00ff"},
        // The five bytes the code page leaves undefined stand for the C1 controls, as Windows has it.
        {"\x81\x8d\x8f\x90\x9d", L"\u0081\u008d\u008f\u0090\u009d"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toWideText(c.text), c.wide);
        EXPECT_EQ(fromWideText(c.wide), c.text);
        EXPECT_EQ(fromWideText1252(c.wide), c.text);
    }
    // Outside the code page: escapes both ways, nothing from the strict reading. A character beyond
    // the basic plane and a lone surrogate survive as well.
    for (const std::wstring& wide : {std::wstring(L"\u4e2d\u6587"), std::wstring(L"a\U0001F600b"),
                                     std::wstring(1, static_cast<wchar_t>(0xD800)) + L"x"}) {
        EXPECT_EQ(toWideText(fromWideText(wide)), wide);
        EXPECT_FALSE(fromWideText1252(wide).has_value());
        EXPECT_EQ(wideFromHost(hostFromWide(wide)), wide);
    }
}

TEST(SimulatorWindowOnWindows, FoundByItsTitleWhileItExists)
{
    const std::string title = "Quenvale Test Window \xe9";
    EXPECT_FALSE(topLevelWindowExists(title));
    const HWND window = ::CreateWindowExW(0, L"STATIC", toWideText(title).c_str(), WS_OVERLAPPEDWINDOW, 0, 0,
                                          100, 100, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (!window)
        GTEST_SKIP() << "no window system to make a window in";
    EXPECT_TRUE(topLevelWindowExists(title));
    EXPECT_FALSE(topLevelWindowExists("Quenvale Test Window"));
    ::DestroyWindow(window);
    EXPECT_FALSE(topLevelWindowExists(title));
}

TEST(InstallSearchOnWindows, TheSystemIsTheOnePlaceAndNoPrefixIsInForce)
{
    const SearchPlaces places = searchPlacesOfSession();
    EXPECT_TRUE(places.winePrefix.empty());
    EXPECT_FALSE(places.home.empty());
    ASSERT_EQ(findWinePrefixes(places).size(), 1u);
    EXPECT_TRUE(findWinePrefixes(places).front().empty());
    EXPECT_TRUE(winePrefix().empty());
    const PrefixOverride inPrefix(places.home);
    EXPECT_TRUE(winePrefix().empty());
    EXPECT_FALSE(prefixContaining(places.home).has_value());
}

} // namespace
