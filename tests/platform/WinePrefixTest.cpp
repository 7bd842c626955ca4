#include "platform/WinePrefix.h"
#include "platform/FileSystem.h"
#include "platform/ProfileString.h"
#include "platform/Registry.h"
#include "support/TempDirTest.h"

#include <filesystem>
#include <optional>

namespace fs = std::filesystem;
using namespace platform;

namespace {

constexpr const char* kProduct =
    "steam/steamapps/compatdata/1250/pfx/drive_c/Program Files (x86)/Sim/Quenvale";

// A Proton prefix with a simulator and a product inside, and nothing in the environment that
// names it: HOME points at an empty home folder, the four variables are unset.
class WinePrefixTest : public testsupport::TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        m_home.emplace("HOME", host("home").c_str());
        for (const char* name : {"WINEPREFIX", "ProgramData", "ALLUSERSPROFILE", "APPDATA"})
            m_unset.emplace_back(std::make_unique<testsupport::ScopedEnv>(name, nullptr));
        fs::create_directories(host("home"));
        makePrefix("steam/steamapps/compatdata/1250/pfx");
        makePrefix("other");
        writeFile(std::string(kProduct) + "/PRODUCT.INI", "[Settings]\r\nPath=in the product's prefix\r\n");
        writeFile("other/drive_c/Program Files (x86)/Sim/Quenvale/PRODUCT.INI",
                  "[Settings]\r\nPath=in the other prefix\r\n");
    }
    void TearDown() override
    {
        m_unset.clear();
        m_home.reset();
        TempDirTest::TearDown();
    }

    void makePrefix(const std::string& rel)
    {
        fs::create_directories(host(rel + "/dosdevices"));
        fs::create_directories(host(rel + "/drive_c"));
        fs::create_directory_symlink("../drive_c", host(rel + "/dosdevices/c:"));
    }
    fs::path pfx() const { return fs::canonical(host("steam/steamapps/compatdata/1250/pfx")); }

    static std::string productPath()
    {
        return readProfileString("C:\\Program Files (x86)\\Sim\\Quenvale\\PRODUCT.INI", "Settings", "Path",
                                 "none", 99);
    }

private:
    std::optional<testsupport::ScopedEnv> m_home;
    std::vector<std::unique_ptr<testsupport::ScopedEnv>> m_unset;
};

TEST_F(WinePrefixTest, PrefixIsTheVariableElseTheOneHoldingTheProductElseHomeWine)
{
    EXPECT_EQ(winePrefix(), host("home/.wine"));
    {
        const ProductFolderScope scope(win(kProduct));
        EXPECT_EQ(winePrefix(), pfx());
        EXPECT_EQ(productPath(), "in the product's prefix");
        {
            // WINEPREFIX wins, and a path read before is not taken from the other prefix's file.
            const testsupport::ScopedEnv variable("WINEPREFIX", host("other").c_str());
            EXPECT_EQ(winePrefix(), host("other"));
            EXPECT_EQ(productPath(), "in the other prefix");
        }
        EXPECT_EQ(productPath(), "in the product's prefix");
    }
    EXPECT_EQ(winePrefix(), host("home/.wine"));
    EXPECT_EQ(productPath(), "none");

    // Reached through a link, or outside any prefix.
    fs::create_directory_symlink(host(kProduct), host("home/Quenvale"));
    {
        const ProductFolderScope scope(win("home/Quenvale"));
        EXPECT_EQ(winePrefix(), pfx());
    }
    {
        const ProductFolderScope scope(win("home"));
        EXPECT_EQ(winePrefix(), host("home/.wine"));
    }
    EXPECT_FALSE(prefixContaining(host("steam/steamapps")).has_value());
}

TEST_F(WinePrefixTest, RegistryValuesInWinesTextFormat)
{
    const ProductFolderScope scope(win(kProduct));
    writeFile(
        "steam/steamapps/compatdata/1250/pfx/user.reg",
        "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n#arch=win64\n\n"
        "[Software\\\\Values] 1765880000\n"
        "#time=1dc6e8c2b4a5f00\n"
        "\"Plain\"=\"C:\\\\Program Files\\\\FSX\\\\\"\n"
        "\"MiXeD\"=\"mixed\"\n"
        "\"Latin\"=\"J\\xfcrgen \\x20ac\"\n"
        "\"Raw\"=\"Andr\xc3\xa9\"\n"
        "\"Octal\"=\"a\\101\\42b\"\n"
        "\"Quoted\"=\"say \\\"hi\\\"\\tnow\"\n"
        "\"Wide\"=\"\\x4e2d\\x6587\"\n"
        "\"Surrogates\"=\"\\xd83d\\xde00\"\n"
        "\"Expand\"=str(2):\"%SystemDrive%\\\\x\"\n"
        "\"Hex\"=hex(2):43,00,3a,00,5c,00,\\\n  78,00,00,00\n"
        "\"Number\"=dword:00000001\n"
        "\"Multi\"=str(7):\"a\\0b\\0\"\n"
        "@=\"default\"\n"
        "\n"
        "[Software\\\\Caf\\xe9\\\\Sub\\]Key] 1765880000\n"
        "\"AppPath\"=\"found\"\n");

    struct Case
    {
        const char* key;
        const char* value;
        std::optional<RegistryString> expected;
    };
    const Case cases[] = {
        {"Software\\Values", "Plain", RegistryString{"C:\\Program Files\\FSX\\", false}},
        {"SOFTWARE\\values\\", "mixed", RegistryString{"mixed", false}},
        {"Software\\Values", "Latin", RegistryString{"J\xfcrgen \x80", false}},
        {"Software\\Values", "Raw", RegistryString{"Andr\xe9", false}},
        {"Software\\Values", "Octal", RegistryString{"aA\"b", false}},
        {"Software\\Values", "Quoted", RegistryString{"say \"hi\"\tnow", false}},
        {"Software\\Values", "Wide", std::nullopt},
        {"Software\\Values", "Surrogates", std::nullopt},
        {"Software\\Values", "Expand", RegistryString{"%SystemDrive%\\x", true}},
        {"Software\\Values", "Hex", RegistryString{"C:\\x", true}},
        {"Software\\Values", "Number", std::nullopt},
        {"Software\\Values", "Multi", std::nullopt},
        {"Software\\Values", "", RegistryString{"default", false}},
        {"Software\\Values", "Missing", std::nullopt},
        {"software\\CAF\xc9\\sub]key", "apppath", RegistryString{"found", false}},
        {"Software\\Caf\xe9", "AppPath", std::nullopt},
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
    EXPECT_EQ(readCurrentUserValue("Software\\Values", "Wide"), "");
    EXPECT_FALSE(readRegistryString(RegistryHive::LocalMachine, "Software\\Values", "Plain").has_value());
}

} // namespace
