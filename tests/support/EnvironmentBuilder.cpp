/*
 * Builds a fake simulator installation under a root folder for tests. The chained setters only
 * gather data: product INI sections, scenery areas, terrain textures, XML list records, scenery
 * cells, texture files and extra files. write() then renders each file with the chosen line ending
 * and writes it below the root, leaving out every file named through without(). Paths handed to
 * the tested code are built in Windows style by win(), and listPath and write() work from them.
 * Setters must come before write(), which reads their state as it then stands.
 */
#include "EnvironmentBuilder.h"

#include "demo/InstallationText.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

// SceneryEntryList, and any other File value, falls to the default tag.
const char* rootTag(EnvironmentBuilder::File list)
{
    switch (list) {
    case EnvironmentBuilder::File::FeatureList:
        return "FeatureList";
    case EnvironmentBuilder::File::TerrainList:
        return "TerrainList";
    case EnvironmentBuilder::File::TextureList:
        return "TextureList";
    default:
        return "SceneryList";
    }
}

const char* recordTag(EnvironmentBuilder::File list)
{
    switch (list) {
    case EnvironmentBuilder::File::FeatureList:
        return "Feature";
    case EnvironmentBuilder::File::TerrainList:
        return "TEXTURE";
    case EnvironmentBuilder::File::TextureList:
        return "Texture";
    default:
        return "SceneryEntry";
    }
}

} // namespace

EnvironmentBuilder::EnvironmentBuilder(fs::path root) : m_root(std::move(root))
{
    // The Region "QVR" names the scenery entry list: sceneryEntryListPath makes it QVR.xml in the
    // app folder.
    m_productIni = {
        {"Product", {{"Platform", "FSX"}, {"Product", "Quenvale"}, {"Region", "QVR"}, {"Version", "1.0"}}},
        {"Settings",
         {{"Path", simulatorFolder()},
          {"Registry", "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0"},
          {"SceneryCfg", "Microsoft\\FSX\\SCENERY.CFG"},
          {"FsxCfg", "Microsoft\\FSX\\FSX.CFG"},
          {"TerrainCfg", simulatorFolder()},
          {"Exe", "fsx.exe"}}},
    };
}

std::string EnvironmentBuilder::win(std::string_view rel) const
{
    // The path is joined with forward slashes, then turned to backslashes with trailing ones
    // stripped. With root "/tmp/r", "ProgramData" gives "\tmp\r\ProgramData", and an empty path
    // gives the root itself.
    std::string r(rel);
    std::replace(r.begin(), r.end(), '\\', '/');
    std::string s = (r.empty() ? m_root : m_root / r).string();
    std::replace(s.begin(), s.end(), '/', '\\');
    while (s.size() > 1 && s.back() == '\\')
        s.pop_back();
    return s;
}

std::string EnvironmentBuilder::sceneryEntryListPath() const
{
    std::string region;
    // The last Region key of the Product section wins, and productSetting can change it; with no
    // Region the file is named ".xml".
    for (const auto& [section, keys] : m_productIni)
        if (section == "Product")
            for (const auto& [key, value] : keys)
                if (key == "Region")
                    region = value;
    return appFolder() + "\\" + region + ".xml";
}

std::string EnvironmentBuilder::listPath(File list) const
{
    switch (list) {
    case File::FeatureList:
        return appFolder() + "\\FeatureList.xml";
    case File::TerrainList:
        return appFolder() + "\\TerrainList.xml";
    case File::TextureList:
        return appFolder() + "\\TextureList.xml";
    case File::SceneryEntryList:
        return sceneryEntryListPath();
    default:
        // Files that are not XML lists, such as SceneryCfg, have no list path and throw.
        throw std::invalid_argument("not a list");
    }
}

std::vector<std::pair<std::string, std::string>> EnvironmentBuilder::environment() const
{
    // The folders these point at sit under the root, matching where write() puts SCENERY.CFG and
    // FSX.CFG.
    return {{"ProgramData", win("ProgramData")},
            {"ALLUSERSPROFILE", win("AllUsers")},
            {"APPDATA", win("AppData")}};
}

EnvironmentBuilder& EnvironmentBuilder::lineEnding(std::string ending)
{
    m_ending = std::move(ending);
    return *this;
}

EnvironmentBuilder& EnvironmentBuilder::without(File file)
{
    m_without.insert(file);
    return *this;
}

EnvironmentBuilder& EnvironmentBuilder::productSetting(const std::string& section, const std::string& key,
                                                       const std::string& value)
{
    // A new section goes to the end; an existing key is replaced in place and a new key appended,
    // so the INI order stays stable.
    auto sec = std::find_if(m_productIni.begin(), m_productIni.end(),
                            [&](const auto& s) { return s.first == section; });
    if (sec == m_productIni.end()) {
        m_productIni.push_back({section, {}});
        sec = std::prev(m_productIni.end());
    }
    auto k =
        std::find_if(sec->second.begin(), sec->second.end(), [&](const auto& kv) { return kv.first == key; });
    if (k == sec->second.end())
        sec->second.emplace_back(key, value);
    else
        k->second = value;
    return *this;
}

EnvironmentBuilder& EnvironmentBuilder::area(Area area)
{
    // Number 0 means pick one: one past the last area's number, so areas numbered 1 and 5 are
    // followed by 6, and the first area gets 1.
    if (area.number == 0)
        area.number = m_areas.empty() ? 1 : m_areas.back().number + 1;
    m_areas.push_back(std::move(area));
    return *this;
}

EnvironmentBuilder& EnvironmentBuilder::texture(Fields keys)
{
    m_textures.push_back(std::move(keys));
    return *this;
}

EnvironmentBuilder& EnvironmentBuilder::defaultTextures(int count)
{
    for (int i = 0; i < count; ++i) {
        // n is the index the new texture will get, counting earlier custom textures. The guid pads
        // it to 12 digits: "3" gives "{00000000-0000-0000-0000-000000000003}".
        const std::string n = std::to_string(m_textures.size());
        texture({{"Name", "Default_" + n},
                 {"Color", "FF808080"},
                 {"guid", "{00000000-0000-0000-0000-" +
                              std::string(12 - std::min<std::size_t>(12, n.size()), '0') + n + "}"},
                 {"Textures", "def_" + n + ".bmp"},
                 {"Layout", "Landclass"}});
    }
    return *this;
}

EnvironmentBuilder& EnvironmentBuilder::defaultTextureCount(std::optional<int> count)
{
    // The flag tells an explicit nullopt, which leaves the DefaultTextureCount line out, from no
    // setting, which writes the real number of textures.
    m_textureCount = count;
    m_textureCountSet = true;
    return *this;
}

EnvironmentBuilder& EnvironmentBuilder::textureFile(const std::string& name)
{
    m_textureFiles.push_back(name);
    return *this;
}

EnvironmentBuilder& EnvironmentBuilder::file(const std::string& rel, std::string bytes)
{
    std::string r = rel;
    // Stored with forward slashes so writeFile can join it with the root on any platform.
    std::replace(r.begin(), r.end(), '\\', '/');
    m_files.emplace_back(std::move(r), std::move(bytes));
    return *this;
}

EnvironmentBuilder& EnvironmentBuilder::feature(Fields fields)
{
    m_records[File::FeatureList].push_back(std::move(fields));
    return *this;
}

EnvironmentBuilder& EnvironmentBuilder::terrainEntry(Fields fields)
{
    m_records[File::TerrainList].push_back(std::move(fields));
    return *this;
}

EnvironmentBuilder& EnvironmentBuilder::textureSet(Fields fields)
{
    m_records[File::TextureList].push_back(std::move(fields));
    return *this;
}

EnvironmentBuilder& EnvironmentBuilder::sceneryEntry(Fields fields)
{
    m_records[File::SceneryEntryList].push_back(std::move(fields));
    return *this;
}

EnvironmentBuilder& EnvironmentBuilder::cell(const std::string& text)
{
    m_cells.push_back(text);
    return *this;
}

EnvironmentBuilder& EnvironmentBuilder::productArea(const std::string& title, const std::string& local,
                                                    int layer, bool registered)
{
    // Every product area is listed as a scenery entry; only a registered one also becomes a
    // SCENERY.CFG area, numbered automatically.
    sceneryEntry({{"Title", title},
                  {"Local", local},
                  {"Remote", ""},
                  {"Active", "TRUE"},
                  {"Required", "FALSE"},
                  {"Prefix", ""},
                  {"Regional", "No"}});
    if (registered)
        area({title, local, layer});
    return *this;
}

EnvironmentBuilder& EnvironmentBuilder::productTexture(const std::string& name, bool registered)
{
    const std::string set = name + "_SET";
    const std::string guid = "{" + name + "}";
    // Each of the six seasons gets a bitmap file, a key in the texture set and a place in the
    // comma list: "Road" gives "Road_Winter.bmp,Road_HardWinter.bmp,...".
    static const char* const seasons[] = {"Winter", "HardWinter", "Spring", "Summer", "Fall", "Night"};
    Fields setFields = {{"ReferenceName", set}, {"FeatureClass", "Roads"}};
    std::string textures;
    for (const char* season : seasons) {
        const std::string file = name + "_" + season + ".bmp";
        setFields.emplace_back(season, file);
        textures += (textures.empty() ? "" : ",") + file;
        textureFile(file);
    }
    setFields.emplace_back("Layout", "Linear");
    textureSet(std::move(setFields));
    terrainEntry({{"ReferenceName", set},
                  {"FeatureClass", "Roads"},
                  {"ShapeType", "LINE"},
                  {"TextType", "CUSTOM"},
                  {"Desc", name},
                  {"Name", name},
                  {"Color", "FF404040"},
                  {"Guid", guid},
                  {"FlattenMode", "1"},
                  {"RenderPriority", "5"},
                  {"StripWidthMeters", "12"},
                  {"LineWidth", "1"}});
    if (registered)
        texture({{"Name", name},
                 {"Color", "FF404040"},
                 {"guid", guid},
                 {"Textures", textures},
                 {"Layout", "Linear"},
                 {"StripWidthMeters", "12"},
                 {"FlattenMode", "1"},
                 {"RenderPriority", "5"}});
    return *this;
}

std::string EnvironmentBuilder::lines(std::initializer_list<std::string> items) const
{
    std::string out;
    // Every item, the last too, ends with m_ending, so an empty item writes a blank line.
    for (const std::string& line : items)
        out += line + m_ending;
    return out;
}

std::string EnvironmentBuilder::sceneryCfgText() const
{
    // Each area section is followed by one more line ending, which leaves a blank line between
    // sections.
    std::string out = lines(
        {"[General]", "Title=FS9 World Scenery", "Description=FS9 World Scenery", "Clean_on_Exit=TRUE", ""});
    for (const Area& a : m_areas)
        out += demo::text::areaSection(a.number, a.title, a.local, a.layer, a.active, "FALSE", m_ending) +
               m_ending;
    return out;
}

std::string EnvironmentBuilder::terrainCfgText() const
{
    std::string out = lines({"; terrain texture table", "[General]"});
    const std::optional<int> count = m_textureCountSet ? m_textureCount : static_cast<int>(m_textures.size());
    if (count)
        out += lines({"DefaultTextureCount=" + std::to_string(*count)});
    // Sections are numbered from 0 in the order the textures were added.
    for (std::size_t i = 0; i < m_textures.size(); ++i)
        out += demo::text::textureSection(i, m_textures[i], m_ending);
    return out;
}

std::string EnvironmentBuilder::productIniText() const
{
    std::string out;
    for (const auto& [section, keys] : m_productIni) {
        out += lines({"[" + section + "]"});
        for (const auto& [key, value] : keys)
            out += lines({key + "=" + value});
    }
    return out;
}

std::string EnvironmentBuilder::listText(File list) const
{
    std::string out = demo::text::xmlListStart(rootTag(list), m_ending);
    const auto records = m_records.find(list);
    if (records != m_records.end())
        for (const Fields& fields : records->second)
            out += demo::text::xmlRecord(recordTag(list), fields, m_ending);
    // Cells go only into the scenery entry list, after its records.
    if (list == File::SceneryEntryList && !m_cells.empty())
        out += demo::text::xmlCellList(m_cells, m_ending);
    return out + demo::text::xmlListEnd(rootTag(list), m_ending);
}

void EnvironmentBuilder::writeFile(const std::string& rel, const std::string& bytes) const
{
    const fs::path path = m_root / rel;
    fs::create_directories(path.parent_path());
    // Binary mode writes m_ending exactly as given, and an existing file is overwritten.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that cannot be opened or written throws, naming the full path.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

void EnvironmentBuilder::write()
{
    const auto wanted = [this](File f) { return m_without.count(f) == 0; };
    // The texture folder and AllUsers exist even when every file is left out.
    fs::create_directories(m_root / "FSX/SCENERY/WORLD/TEXTURE");
    fs::create_directories(m_root / "AllUsers");
    if (wanted(File::SimulatorProgram))
        writeFile("FSX/fsx.exe", "MZ");
    if (wanted(File::SceneryCfg))
        writeFile("ProgramData/Microsoft/FSX/SCENERY.CFG", sceneryCfgText());
    if (wanted(File::TerrainCfg))
        writeFile("FSX/TERRAIN.CFG", terrainCfgText());
    if (wanted(File::FsxCfg))
        writeFile("AppData/Microsoft/FSX/FSX.CFG",
                  lines({"[TERRAIN]", "LOD_RADIUS=4.500000", "[DISPLAY]", "TEXTURE_MAX_LOAD=1024"}));
    if (wanted(File::ProductIni))
        writeFile("Quenvale/PRODUCT.INI", productIniText());
    for (File list : {File::FeatureList, File::TerrainList, File::TextureList, File::SceneryEntryList}) {
        if (!wanted(list))
            continue;
        // The list path is absolute in Windows style, so the root and the separator after it are
        // cut off to get the path below the root.
        std::string rel = listPath(list).substr(win().size() + 1);
        std::replace(rel.begin(), rel.end(), '\\', '/');
        writeFile(rel, listText(list));
    }
    for (const std::string& name : m_textureFiles)
        writeFile("FSX/SCENERY/WORLD/TEXTURE/" + name, "BM");
    // Extra files are written last and so replace any generated file with the same relative path.
    for (const auto& [rel, bytes] : m_files)
        writeFile(rel, bytes);
}

} // namespace testsupport
