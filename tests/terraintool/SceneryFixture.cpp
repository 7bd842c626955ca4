#include "SceneryFixture.h"

#include <algorithm>
#include <filesystem>

void SceneryFixture::SetUp()
{
    TempDirTest::SetUp();
    std::filesystem::create_directories(host("FSX"));
    m_simRoot = win("FSX");
    m_sceneryCfg = win("SCENERY.CFG");
}

void SceneryFixture::layOut(const std::vector<Area>& areas, const std::vector<std::string>& cells)
{
    std::string cfg = "[General]\r\nTitle=FS9 World Scenery\r\n";
    std::string xml = "<SceneryList>\r\n";
    int number = 0;
    for (const Area& a : areas) {
        ++number;
        char section[16];
        std::snprintf(section, sizeof section, "%03d", number);
        cfg += "\r\n[Area." + std::string(section) + "]\r\nTitle=" + a.title + "\r\nLocal=" + a.local +
               "\r\nLayer=" + std::to_string(number) + "\r\nActive=" + (a.active ? "TRUE" : "FALSE") +
               "\r\nRequired=FALSE\r\n";
        xml += "<SceneryEntry><Title>" + a.title + "</Title><Local>" + a.local +
               "</Local><Active>TRUE</Active>"
               "<Required>FALSE</Required></SceneryEntry>\r\n";
    }
    xml += "<CellList>";
    for (const std::string& c : cells)
        xml += "<Cell>" + c + "</Cell>";
    xml += "</CellList>\r\n</SceneryList>\r\n";
    writeFile("SCENERY.CFG", cfg);
    writeFile("Quenvale/EU.xml", xml);
    ASSERT_EQ(m_entries.LoadList(envlib::SceneryEntryListPath(win("Quenvale"), "EU")), 0);
    ASSERT_EQ(m_entries.Cells(), cells);
}

terraintool::ActivationContext SceneryFixture::context()
{
    return {m_simRoot, m_sceneryCfg, m_region, m_product, m_entries, m_library, m_desktop};
}

void SceneryFixture::touch(const std::string& rel) const
{
    writeFile("FSX/" + rel, rel);
}

std::vector<std::string> SceneryFixture::namesIn(const std::string& rel) const
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(host("FSX/" + rel), ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
