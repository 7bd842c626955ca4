#include "platform/WinePrefix.h"
#include "platform/Environment.h"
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

// A simulator on a host folder that the prefix maps as drive D:, as Steam does for a second library.
TEST_F(WinePrefixTest, AFolderNamedThroughAPrefixsDriveLinkStaysInThatPrefix)
{
    const std::string pfxRel = "steam/steamapps/compatdata/1250/pfx";
    writeFile("library/FSX/Quenvale/PRODUCT.INI", "[Settings]\r\nPath=on drive D\r\n");
    fs::create_directory_symlink(host("library"), host(pfxRel + "/dosdevices/d:"));
    // Wine's Z: is the whole file system, in every prefix: it names none of them.
    fs::create_directory_symlink("/", host(pfxRel + "/dosdevices/z:"));
    fs::create_directory_symlink("/", host("other/dosdevices/z:"));

    const struct
    {
        const char* folder;
        fs::path prefix;
    } cases[] = {
        {"steam/steamapps/compatdata/1250/pfx/dosdevices/d:/FSX/Quenvale", pfx()},
        // Given by its host path: the prefix whose drive leads there, once Steam's folder is the
        // user's; before that, none is known.
        {"library/FSX/Quenvale", host("home/.wine")},
        {"home", host("home/.wine")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const ProductFolderScope scope(win(c.folder));
        EXPECT_EQ(winePrefix(), c.prefix);
    }
    fs::create_directories(host("home/.steam"));
    fs::create_directory_symlink(host("steam"), host("home/.steam/steam"));
    {
        const ProductFolderScope scope(win("library/FSX/Quenvale"));
        EXPECT_EQ(winePrefix(), pfx());
        EXPECT_EQ(readProfileString("D:\\FSX\\Quenvale\\PRODUCT.INI", "Settings", "Path", "none", 99),
                  "on drive D");
    }
    {
        const ProductFolderScope scope(win("home"));
        EXPECT_EQ(winePrefix(), host("home/.wine"));
    }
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
        "\"Padded\"=\"C:\\\\Games\\\\X\\\\\\0\\0\\0\"\n"
        "\"PaddedExpand\"=str(2):\"%SystemDrive%\\0junk\"\n"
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
        {"Software\\Values", "Padded", RegistryString{"C:\\Games\\X\\", false}},
        {"Software\\Values", "PaddedExpand", RegistryString{"%SystemDrive%", true}},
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

TEST_F(WinePrefixTest, SessionFoldersComeFromThePrefixRegistryWhenUnset)
{
    const std::string reg = "steam/steamapps/compatdata/1250/pfx/";
    // As a current Wine keeps them: the machine's variables below a control set that
    // CurrentControlSet links to, ProgramData as a profile folder, the user's folders in Shell
    // Folders; the user name is one Windows-1252 holds. The two spellings of the data folder
    // tell which source gave it.
    const std::string system =
        "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n"
        "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion\\\\ProfileList] 1765880000\n"
        "\"ProgramData\"=str(2):\"%SystemDrive%\\\\ProgramData\"\n\n"
        "[System\\\\ControlSet001\\\\Control\\\\Session Manager\\\\Environment] 1765880000\n"
        "#time=1dc6e8c2b4a5f00\n"
        "\"ALLUSERSPROFILE\"=\"C:\\\\programdata\"\n\n"
        "[System\\\\CurrentControlSet] 1765880000\n"
        "#link\n"
        "\"SymbolicLinkValue\"=hex(6):5c,00,52,00,45,00,47,00,49,00,53,00,54,00,52,00,59,00,5c,00,4d,00,61,"
        "\\\n"
        "  "
        "00,63,00,68,00,69,00,6e,00,65,00,5c,00,53,00,79,00,73,00,74,00,65,00,6d,00,5c,00,43,00,6f,00,6e,00,"
        "\\\n"
        "  74,00,72,00,6f,00,6c,00,53,00,65,00,74,00,30,00,30,00,31,00\n";
    const std::string user =
        "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n#arch=win64\n\n"
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] 1765880000\n"
        "\"AppData\"=\"C:\\\\users\\\\J\\xfcrgen\\\\AppData\\\\Roaming\"\n";
    writeFile(reg + "system.reg", system);
    writeFile(reg + "user.reg", user);
    writeFile(reg + "drive_c/users/J\xc3\xbcrgen/AppData/Roaming/Microsoft/FSX/FSX.CFG", "[Display]\r\n");

    // Without a product folder the prefix is ~/.wine, which has no registry.
    EXPECT_EQ(environmentVariable("APPDATA"), "");
    const ProductFolderScope scope(win(kProduct));
    EXPECT_EQ(environmentVariable("ProgramData"), "C:\\ProgramData");
    EXPECT_EQ(environmentVariable("ALLUSERSPROFILE"), "C:\\programdata");
    EXPECT_EQ(environmentVariable("APPDATA"), "C:\\users\\J\xfcrgen\\AppData\\Roaming");
    EXPECT_TRUE(fileExists(environmentVariable("APPDATA") + "\\Microsoft\\FSX\\FSX.CFG"));
    // Only the session's folders come from the registry.
    EXPECT_EQ(environmentVariable("SystemDrive"), "");
    {
        // A variable that is set wins, even when empty.
        const testsupport::ScopedEnv appData("APPDATA", "D:\\Roaming");
        const testsupport::ScopedEnv programData("ProgramData", "");
        EXPECT_EQ(environmentVariable("APPDATA"), "D:\\Roaming");
        EXPECT_EQ(environmentVariable("ProgramData"), "");
    }
    // The user's own variables come before the machine's. A name no Windows-1252 holds, or a
    // variable the session does not know, counts as absent: the folder is unknown rather than wrong.
    writeFile(reg + "user.reg",
              "WINE REGISTRY Version 2\n\n"
              "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] 1765880000\n"
              "\"AppData\"=\"C:\\\\users\\\\\\x4e2d\\\\AppData\\\\Roaming\"\n\n"
              "[Environment] 1765880000\n"
              "\"ALLUSERSPROFILE\"=\"C:\\\\users\\\\Public\"\n"
              "\"ProgramData\"=str(2):\"%Nowhere%\\\\ProgramData\"\n\n"
              "[Volatile Environment] 1765880000\n"
              "\"APPDATA\"=\"C:\\\\users\\\\\\x4e2d\\\\AppData\\\\Roaming\"\n");
    EXPECT_EQ(environmentVariable("ALLUSERSPROFILE"), "C:\\users\\Public");
    EXPECT_EQ(environmentVariable("ProgramData"), "C:\\ProgramData");
    EXPECT_EQ(environmentVariable("APPDATA"), "");

    // Read, never written.
    EXPECT_EQ(readFile(reg + "system.reg"), system);
}

} // namespace
