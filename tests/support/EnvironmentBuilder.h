#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

// Lays out a simulator installation and the product's folder below a root folder:
//
//   <root>/FSX/fsx.exe, TERRAIN.CFG, SCENERY/WORLD/TEXTURE/...   simulator root folder
//   <root>/ProgramData/Microsoft/FSX/SCENERY.CFG                  ProgramData
//   <root>/AppData/Microsoft/FSX/FSX.CFG                          APPDATA
//   <root>/AllUsers                                               ALLUSERSPROFILE
//   <root>/Quenvale/PRODUCT.INI and the XML lists                 application folder
//
// Describe the contents, then write(); the files are written exactly as described (CR LF by
// default) and the builder keeps their bytes for comparisons. The environment variables the
// layout needs are given by environment(); the caller sets them for the test's lifetime.
// Does not depend on GoogleTest, so benchmarks can use it too.
class EnvironmentBuilder
{
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    enum class File
    {
        SimulatorProgram,
        SceneryCfg,
        TerrainCfg,
        FsxCfg,
        ProductIni,
        FeatureList,
        TerrainList,
        TextureList,
        SceneryEntryList,
    };

    struct Area
    {
        std::string title;
        std::string local;
        int layer = 0;
        std::string active = "TRUE";
        int number = 0; // 0: the next number after the last area given
    };

    explicit EnvironmentBuilder(std::filesystem::path root);

    // Windows-style paths of the layout.
    std::string win(std::string_view rel = {}) const;
    std::string simulatorFolder() const { return win("FSX"); }
    std::string appFolder() const { return win("Quenvale"); }
    std::string textureFolder() const { return win("FSX/SCENERY/WORLD/TEXTURE"); }
    std::string sceneryCfgPath() const { return win("ProgramData/Microsoft/FSX/SCENERY.CFG"); }
    std::string terrainCfgPath() const { return win("FSX/TERRAIN.CFG"); }
    std::string fsxCfgPath() const { return win("AppData/Microsoft/FSX/FSX.CFG"); }
    std::string productIniPath() const { return win("Quenvale/PRODUCT.INI"); }
    std::string sceneryEntryListPath() const;
    std::string listPath(File list) const;
    // ProgramData, ALLUSERSPROFILE and APPDATA as the layout needs them.
    std::vector<std::pair<std::string, std::string>> environment() const;

    // The line ending of every file written (default "\r\n").
    EnvironmentBuilder& lineEnding(std::string ending);
    // Leaves a file out.
    EnvironmentBuilder& without(File file);
    // Sets a key of PRODUCT.INI (the ten required keys are there by default).
    EnvironmentBuilder& productSetting(const std::string& section, const std::string& key,
                                       const std::string& value);

    // SCENERY.CFG: an area section.
    EnvironmentBuilder& area(Area area);
    // TERRAIN.CFG: the next texture section with these keys in this order.
    EnvironmentBuilder& texture(Fields keys);
    // `count` simulator sections named "Default_<i>".
    EnvironmentBuilder& defaultTextures(int count);
    // DefaultTextureCount: by default the number of sections; nullopt leaves the key out.
    EnvironmentBuilder& defaultTextureCount(std::optional<int> count);
    // A file in the simulator's texture folder.
    EnvironmentBuilder& textureFile(const std::string& name);
    // Any other file, e.g. "FSX/SCENERY/QvRoads/SCENERY/QVR_01.BGL", relative to the root ('/' or '\\').
    EnvironmentBuilder& file(const std::string& rel, std::string bytes = {});

    // Records of the XML lists: element name and text per field, in order.
    EnvironmentBuilder& feature(Fields fields);
    EnvironmentBuilder& terrainEntry(Fields fields);
    EnvironmentBuilder& textureSet(Fields fields);
    EnvironmentBuilder& sceneryEntry(Fields fields);
    EnvironmentBuilder& cell(const std::string& text);

    // A product area listed in the scenery-entry list and, when `registered`, in SCENERY.CFG.
    EnvironmentBuilder& productArea(const std::string& title, const std::string& local, int layer,
                                    bool registered = true);
    // A product entry of TerrainList.xml with its texture set "<name>_SET" of six bitmaps
    // "<name>_<season>.bmp" (all in the texture folder), and, when `registered`, its section in
    // TERRAIN.CFG as the tool appends it.
    EnvironmentBuilder& productTexture(const std::string& name, bool registered = true);

    // Writes every file that was not left out.
    void write();

    // The bytes of each file as write() lays them out.
    std::string sceneryCfgText() const;
    std::string terrainCfgText() const;
    std::string productIniText() const;
    std::string listText(File list) const;

private:
    void writeFile(const std::string& rel, const std::string& bytes) const;
    std::string lines(std::initializer_list<std::string> lines) const;

    std::filesystem::path m_root;
    std::string m_ending = "\r\n";
    std::set<File> m_without;
    std::vector<std::pair<std::string, Fields>> m_productIni;
    std::vector<Area> m_areas;
    std::vector<Fields> m_textures;
    std::optional<int> m_textureCount;
    bool m_textureCountSet = false;
    std::vector<std::string> m_textureFiles;
    std::vector<std::pair<std::string, std::string>> m_files;
    std::map<File, std::vector<Fields>> m_records;
    std::vector<std::string> m_cells;
};

} // namespace testsupport
