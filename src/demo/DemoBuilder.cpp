/*
 * Writes a demo installation below a target folder: a prefix whose drive_c holds the simulator
 * with SCENERY.CFG, TERRAIN.CFG and FSX.CFG, generated scenery, texture and image files, the
 * product folder with its ini and XML lists, and on request the city add-on. When drives go
 * through a prefix, it also gets a dosdevices link and Wine registry files. build is the only
 * function outside the anonymous namespace. It works out every Windows and host path first, then
 * runs the text and byte generators and sends all output through one Writer. The Writer keeps the
 * first failure, which build returns in DemoPaths::error along with the paths, environment and
 * registry values callers need.
 */
#include "demo/DemoBuilder.h"

#include "demo/DemoCatalogue.h"
#include "demo/DemoPictures.h"
#include "demo/InstallationText.h"

#include "platform/WinePrefix.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <system_error>

namespace demo {

namespace fs = std::filesystem;

namespace {

// Host spelling with slashes, joined below drive_c; kSimBelowDriveC is appended to drive C's
// Windows spelling to give simWin.
const char* const kSimRel = "Program Files (x86)/Microsoft Games/Microsoft Flight Simulator X";
// The same below drive C, as Windows names it.
const char* const kSimBelowDriveC = "\\Program Files (x86)\\Microsoft Games\\Microsoft Flight Simulator X";
const char* const kProductDir = "Quenvale";
const char* const kRegistryKey = "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0";
const char* const kGuid264 = "{6C0C6528-5CF1-483A-A586-2C905CF2757E}";
// The default part of TERRAIN.CFG is filled up to this many sections before any product entries
// are appended.
constexpr int kDefaultTextureCount = 383;

// Files the Windows tools write in text mode end their lines with CR LF.
std::string crlf(std::string_view text)
{
    // Inserts a CR before every LF, so "a\nb" becomes "a\r\nb". A CR already in the input stays,
    // so callers pass bare-LF text. The reserve guesses about one line break per twenty
    // characters.
    std::string out;
    out.reserve(text.size() + text.size() / 20);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// Turns backslashes into slashes, so "Scenery\World" becomes "Scenery/World" and a fs::path built
// from it nests folders on the host.
std::string hostName(std::string_view windowsRelative)
{
    std::string out(windowsRelative);
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return out;
}

// Upper-cases ASCII letters only; build uses it to match folder names without regard to case.
std::string upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Keeps the first failure. Once error is set, every later file and folder call returns at once, so
// build can issue all its writes one after another and check a single string at the end.
class Writer
{
public:
    std::string error;

    void file(const fs::path& path, std::string_view bytes)
    {
        if (!error.empty())
            return;
        std::error_code ec;
        // A failure here is not recorded directly; it shows up as the stream failing to open,
        // which is reported below.
        fs::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closed before the check so that a failure while flushing also sets the stream state.
        out.close();
        if (!out)
            error = "cannot write " + path.string();
    }

    // Converts LF to CRLF before writing; binary content goes through file instead.
    void text(const fs::path& path, std::string_view lfText) { file(path, crlf(lfText)); }

    void folder(const fs::path& path)
    {
        if (!error.empty())
            return;
        std::error_code ec;
        fs::create_directories(path, ec);
        if (ec)
            error = "cannot create " + path.string() + ": " + ec.message();
    }
};

// A scenery file the simulator would load: the compiled-scenery magic, a section count and
// enough payload to make every file differ.
std::string bglBytes(const std::string& name)
{
    // Eight header bytes and eight zero bytes come first, then a readable tag that carries the
    // name.
    std::string bytes("\x01\x02\x92\x19\x38\x00\x00\x00", 8);
    bytes += std::string(8, '\0');
    bytes += "QVBGL:" + name;
    // An FNV-1a hash of the name seeds a linear congruential generator whose top byte supplies 240
    // payload bytes. Equal names therefore give equal files, and different names give different
    // payloads in practice.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    for (int i = 0; i < 240; ++i) {
        h = h * 1664525u + 1013904223u;
        bytes += static_cast<char>(h >> 24);
    }
    return bytes;
}

// A small uncompressed 24-bit BMP in one colour with a diagonal stripe, so the three
// resolutions of a texture differ in size and content.
std::string bmpBytes(int size, std::uint32_t seed)
{
    // Rows are padded to a multiple of four bytes: size 5 needs 15 bytes, rounded up to 16. The
    // sizes used here (8, 16 and 32) need no padding.
    const int rowBytes = (size * 3 + 3) & ~3;
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * size);
    std::string b;
    auto u16 = [&](std::uint32_t v) {
        b += static_cast<char>(v & 0xFF);
        b += static_cast<char>((v >> 8) & 0xFF);
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    // A 14-byte file header and a 40-byte info header come before the pixels, hence the offset 54.
    // The total size for size 32 is 54 + 96 * 32 = 3126.
    b += "BM";
    u32(54 + pixelBytes);
    u32(0);
    u32(54);
    u32(40);
    u32(static_cast<std::uint32_t>(size));
    // Width and height both equal size. The positive height makes the rows bottom-up, so the row
    // written for y = 0 is the bottom line.
    u32(static_cast<std::uint32_t>(size));
    u16(1);
    // One plane, 24 bits per pixel, then compression 0 and the pixel byte count; the two 2835
    // values fill the resolution fields, given in pixels per metre.
    u16(24);
    u32(0);
    u32(pixelBytes);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    // The seed's three low bytes give red, green and blue, and each pixel is stored blue first, as
    // 24-bit BMP expects.
    const char r = static_cast<char>(seed & 0xFF), g = static_cast<char>((seed >> 8) & 0xFF),
               bl = static_cast<char>((seed >> 16) & 0xFF);
    for (int y = 0; y < size; ++y) {
        std::string row;
        for (int x = 0; x < size; ++x) {
            // Every pixel where x + y is a multiple of 8 is light grey, which gives diagonal
            // stripes 8 pixels apart.
            const bool stripe = (x + y) % 8 == 0;
            row += stripe ? '\xF0' : bl;
            row += stripe ? '\xF0' : g;
            row += stripe ? '\xF0' : r;
        }
        row.resize(static_cast<std::size_t>(rowBytes), '\0');
        b += row;
    }
    return b;
}

std::string ddsBytes(const std::string& label)
{
    // The magic and the fixed header part take 4 + 8 + 116 = 128 bytes. The label follows, then
    // 256 bytes that each hold the label's length cut to a char, for example 3 for "abc".
    std::string b("DDS ", 4);
    b += std::string("\x7C\x00\x00\x00\x07\x10\x08\x00", 8);
    b += std::string(116, '\0');
    b += label;
    b += std::string(256, static_cast<char>(label.size()));
    return b;
}

std::string exeBytes()
{
    // Starts with the DOS "MZ" signature and the usual stub message, followed by zero padding.
    std::string b("MZ\x90\x00\x03\x00\x00\x00\x04\x00\x00\x00\xFF\xFF\x00\x00", 16);
    b += std::string(48, '\0');
    b += "This program cannot be run in DOS mode.\r\r\n$";
    b += std::string(512, '\0');
    return b;
}

// ---------------------------------------------------------------------------------------------
// SCENERY.CFG

struct Area
{
    // title and local become an area's Title and Local; local is a Windows-style path relative to
    // the simulator folder.
    std::string title, local;
    bool active = true, required = false;
};

// Sixteen named areas come first, then 24 base tiles named by row and column ("0000" to "0503"),
// and Addon Scenery last. That makes 41 areas, in the order they are written to SCENERY.CFG.
std::vector<Area> defaultAreas()
{
    std::vector<Area> areas = {
        {"Default Terrain", "Scenery\\World", true, true},
        {"Default Scenery", "Scenery\\BASE", true, true},
        {"Propeller Objects", "Scenery\\Props", true, false},
        {"Global", "Scenery\\Global", true, true},
        {"Cities", "Scenery\\Cities", true, false},
        {"Generic", "Scenery\\Generic", true, false},
        {"Africa", "Scenery\\AFRI", true, false},
        {"Asia", "Scenery\\ASIA", true, false},
        {"Australia", "Scenery\\AUST", true, false},
        {"Europe East", "Scenery\\EURE", true, false},
        {"Europe West", "Scenery\\EURW", true, false},
        {"North America Central", "Scenery\\NAMC", true, false},
        {"North America East", "Scenery\\NAME", true, false},
        {"North America West", "Scenery\\NAMW", true, false},
        {"Oceania", "Scenery\\OCEN", true, false},
        {"South America", "Scenery\\SAME", true, false},
    };
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 4; ++col) {
            char tile[8];
            // Row 5, column 3 gives "0503"; the buffer holds those four digits and the terminator.
            std::snprintf(tile, sizeof tile, "%02d%02d", row, col);
            areas.push_back({std::string(tile) + " Base", "Scenery\\" + std::string(tile), true, false});
        }
    areas.push_back({"Addon Scenery", "Addon Scenery", true, false});
    return areas;
}

std::string sceneryCfg(const std::vector<Area>& areas)
{
    std::string t = "[General]\nTitle=FS9 World Scenery\nDescription=FS9 Scenery Data\nClean_on_Exit=TRUE\n";
    // n counts from 1 and is passed both as the section number and as the later numeric argument,
    // so both follow the order of the list.
    int n = 0;
    for (const auto& a : areas) {
        ++n;
        t += "\n" + text::areaSection(n, a.title, a.local, n, a.active ? "TRUE" : "FALSE",
                                      a.required ? "TRUE" : "FALSE", "\n");
    }
    return t;
}

// ---------------------------------------------------------------------------------------------
// TERRAIN.CFG

struct Section
{
    // Keys keep their insertion order. add drops empty values, so an optional setting left empty
    // writes no line at all.
    std::vector<std::pair<std::string, std::string>> keys;
    void add(const char* key, const std::string& value)
    {
        if (!value.empty())
            keys.emplace_back(key, value);
    }
};

// Keeps the low 24 bits of the seed behind an FF prefix, so 0x12345678 gives "FF345678".
std::string hexColour(std::uint32_t seed)
{
    char buf[12];
    std::snprintf(buf, sizeof buf, "FF%06X", seed & 0xFFFFFF);
    return buf;
}

// line marks strip features that have a width; water sets the water and flatten keys; a water kind
// that is not a line uses INLAND_WATER instead of seasonal bitmaps.
struct VectorKind
{
    const char* name;
    bool line;
    const char* width;
    bool water;
};

// Twenty-six kinds, which defaultTerrainSections pairs with the regions below to name generated
// entries.
const VectorKind kVectorKinds[] = {
    {"Freeway", true, "30", false},
    {"Highway", true, "20", false},
    {"Road_Major", true, "12", false},
    {"Road_Minor", true, "8", false},
    {"Road_Ramp", true, "7", false},
    {"Trail", true, "3", false},
    {"Railway", true, "6", false},
    {"Railway_Abandoned", true, "4", false},
    {"Powerline", true, "2", false},
    {"Stream_Perennial", true, "8", true},
    {"Stream_Intermittent", true, "5", true},
    {"River_Small", true, "15", true},
    {"Shoreline_Ocean", true, "20", false},
    {"Shoreline_Lake", true, "10", false},
    {"Shoreline_River", true, "8", false},
    {"Lake_Perennial", false, "", true},
    {"Lake_Intermittent", false, "", true},
    {"Reservoir", false, "", true},
    {"River_Polygon", false, "", true},
    {"Park", false, "", false},
    {"Golf_Course", false, "", false},
    {"Cemetery", false, "", false},
    {"Airport_Boundary", false, "", false},
    {"Exclusion_Road", false, "", false},
    {"Flatten", false, "", false},
    {"Swamp", false, "", true},
};
const char* const kWorldRegions[] = {"NorthAmerica", "Europe",  "Asia",       "Africa", "SouthAmerica",
                                     "Australia",    "Oceania", "MiddleEast", "Russia", "Polar"};

// Fills sections up to kDefaultTextureCount: first one per landclass name, then generated vector
// entries, and finally the entry at index 264 is replaced with the simulator's water polygon.
std::vector<Section> defaultTerrainSections()
{
    std::vector<Section> sections;
    const auto& lc = landclassEntryNames();
    for (std::size_t i = 0; i < lc.size(); ++i) {
        Section s;
        char stem[24];
        // A three-digit index: i = 7 gives "007", so the textures run from "007b2wi1.bmp" through
        // six seasons.
        std::snprintf(stem, sizeof stem, "%03zu", i);
        const std::string name(lc[i]);
        s.add("Name", name);
        s.add("Color", hexColour(seedOf(name)));
        s.add("guid", guidFor("FSX-LC:" + name));
        const std::string st(stem);
        s.add("Textures", st + "b2wi1.bmp," + st + "b2hw1.bmp," + st + "b2sp1.bmp," + st + "b2su1.bmp," + st +
                              "b2fa1.bmp," + st + "b2lm1.bmp");
        s.add("LandClassRemapType", "0");
        s.add("RenderToTexture", "TRUE");
        // Landclass priorities step by 10 from 100000, which keeps them below the 200000 range of
        // the vector entries.
        s.add("RenderPriority", std::to_string(100000 + i * 10));
        sections.push_back(s);
    }
    std::size_t k = 0;
    // Runs until the count is reached, so the vector part gets shorter as the landclass list gets
    // longer.
    while (sections.size() < kDefaultTextureCount) {
        const VectorKind& kind = kVectorKinds[k % std::size(kVectorKinds)];
        // The kind changes with every entry and the region every 26 entries. k = 27 gives kind 1
        // and region 1, which is "Highway_Europe".
        const std::string name = std::string(kind.name) + "_" + kWorldRegions[k / std::size(kVectorKinds)];
        ++k;
        Section s;
        s.add("Name", name);
        s.add("Color", hexColour(seedOf(name)));
        s.add("guid", guidFor("FSX-VEC:" + name));
        // Water polygons get the INLAND_WATER texture and no Layout key.
        if (kind.water && !kind.line) {
            s.add("Textures", "INLAND_WATER");
        } else {
            std::string lower = name;
            for (char& c : lower)
                if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c - 'A' + 'a');
            const char* seasons[6] = {"wi", "hw", "sp", "su", "fa", "lm"};
            std::string tex;
            for (int i = 0; i < 6; ++i)
                tex += (i ? "," : "") + lower.substr(0, 12) + "_" + seasons[i] + ".bmp";
            s.add("Textures", tex);
            s.add("Layout", kind.line ? "1_PLUS_4" : "FULL");
        }
        s.add("StripWidthMeters", kind.width);
        s.add("FlattenMode", kind.water ? "flat" : "none");
        s.add("FlattenPriority", kind.water ? "1" : "0");
        s.add("ExcludeAutogen", kind.line || kind.water ? "TRUE" : "FALSE");
        s.add("RenderToTexture", "TRUE");
        // k has already been incremented, so "Highway_Europe" gets 200000 + 28 * 100 = 202800.
        s.add("RenderPriority", std::to_string(200000 + k * 100));
        // The value is empty for dry kinds, so add leaves the key out.
        s.add("Water", kind.water ? "TRUE" : "");
        sections.push_back(s);
    }
    // The simulator's own perennial water polygon: shipped with a render priority so low that
    // vector water of add-ons draws beneath it until the validation raises it.
    Section water;
    water.add("Name", "Water_Polygon_Perennial");
    water.add("Color", "FF1E3C78");
    water.add("guid", kGuid264);
    water.add("Textures", "OCEAN_SEA_LARGE_LAKE_0");
    water.add("FlattenMode", "flat");
    water.add("FlattenPriority", "1");
    water.add("ExcludeAutogen", "TRUE");
    water.add("RenderToTexture", "TRUE");
    water.add("RenderPriority", "12000");
    water.add("Water", "TRUE");
    // Overwrites whatever generated entry was at index 264. The loop above makes the vector at
    // least 383 long, so the index exists.
    sections[264] = water;
    return sections;
}

// The keys the tool itself appends for one of the product's entries.
Section productSection(const TerrainEntryDef& e, const std::vector<TextureSetDef>& sets)
{
    // Textures stays "ERROR" when a non-landclass entry names no known texture set. Layout stays
    // empty for landclass entries, so add drops that key.
    std::string textures = "ERROR", layout;
    if (e.textType == "LANDCLASS") {
        // Landclass entries name their texture directly by their reference name.
        textures = e.referenceName;
    } else {
        for (const auto& set : sets)
            if (set.referenceName == e.referenceName) {
                textures.clear();
                for (int i = 0; i < 6; ++i)
                    textures += (i ? "," : "") + set.seasons[i];
                layout = set.layout;
                break;
            }
    }
    Section s;
    s.add("Name", e.name);
    s.add("Color", e.color);
    s.add("guid", e.guid);
    s.add("Textures", textures);
    s.add("Layout", layout);
    s.add("StripWidthMeters", e.stripWidthMeters);
    s.add("FlattenMode", e.flattenMode);
    s.add("FlattenPriority", e.flattenPriority);
    s.add("FlattenOffsetMeters", e.flattenOffsetMeters);
    s.add("LandClassRemapType", e.landclassRemapType);
    s.add("ExcludeAutogen", e.excludeAutogen);
    s.add("RenderToTexture", e.renderToTexture);
    s.add("RenderPriority", e.renderPriority);
    s.add("Water", e.water);
    s.add("VectorAutogen", e.vectorAutogen);
    s.add("Effect", e.effect);
    return s;
}

// Every section follows an empty line, the way the tool appends the product's entries too.
std::string terrainCfg(const std::vector<Section>& sections)
{
    // DefaultTextureCount counts every section passed in, product entries included, and each
    // section gets its zero-based index.
    std::string t = "[General]\nDefaultTextureCount=" + std::to_string(sections.size()) + "\n";
    for (std::size_t i = 0; i < sections.size(); ++i)
        t += text::textureSection(i, sections[i].keys, "\n");
    return t;
}

// ---------------------------------------------------------------------------------------------
// The product's lists, in the form the tool saves them.

std::string featureListXml(const std::vector<FeatureDef>& features)
{
    // Booleans are written as Yes or No, and the order of the field calls fixes the element order
    // in each record.
    std::string t = text::xmlListStart("FeatureList", "\n");
    for (const auto& f : features) {
        text::Fields r;
        auto field = [&r](const char* tag, std::string value) { r.emplace_back(tag, std::move(value)); };
        field("FeatureName", f.name);
        field("FeatureClass", f.featureClass);
        field("Prefix", f.prefix);
        field("Desc1", f.desc[0]);
        field("Desc2", f.desc[1]);
        field("Desc3", f.desc[2]);
        field("Desc4", f.desc[3]);
        field("ImagePath", f.image);
        field("EditAppearance", f.editAppearance ? "Yes" : "No");
        field("EditFlatten", f.editFlatten ? "Yes" : "No");
        field("Visible", f.visible ? "Yes" : "No");
        field("Folder", f.folder);
        field("Performance", f.performance);
        field("Active", f.initiallyActive ? "Yes" : "No");
        t += text::xmlRecord("Feature", r, "\n");
    }
    return t + text::xmlListEnd("FeatureList", "\n");
}

std::string terrainListXml(const std::vector<TerrainEntryDef>& entries)
{
    std::string t = text::xmlListStart("TerrainList", "\n");
    for (const auto& e : entries) {
        text::Fields r;
        auto field = [&r](const char* tag, std::string value) { r.emplace_back(tag, std::move(value)); };
        field("ReferenceName", e.referenceName);
        field("FeatureClass", e.featureClass);
        field("ShapeType", e.shapeType);
        field("TextType", e.textType);
        field("Desc", e.desc);
        field("Name", e.name);
        field("Color", e.color);
        field("Guid", e.guid);
        field("FlattenMode", e.flattenMode);
        field("FlattenOffsetMeters", e.flattenOffsetMeters);
        field("FlattenPriority", e.flattenPriority);
        field("LandclassRemapType", e.landclassRemapType);
        field("RenderToTexture", e.renderToTexture);
        field("RenderPriority", e.renderPriority);
        field("ExcludeAutogen", e.excludeAutogen);
        field("Water", e.water);
        field("StripWidthMeters", e.stripWidthMeters);
        field("VectorAutogen", e.vectorAutogen);
        field("Effect", e.effect);
        field("PrefixList", e.prefixList);
        // Numeric fields are written in decimal with std::to_string.
        field("AutogenExclusion", std::to_string(e.autogenExclusion));
        field("TextureChange", std::to_string(e.textureChange));
        field("LineWidth", std::to_string(e.lineWidth));
        field("FlattenState", std::to_string(e.flattenState));
        t += text::xmlRecord("TEXTURE", r, "\n");
    }
    return t + text::xmlListEnd("TerrainList", "\n");
}

std::string textureListXml(const std::vector<TextureSetDef>& sets)
{
    // The six season bitmaps map to these tags in the order of the seasons array, with the sixth
    // written as Night.
    static const char* const kSeasonTags[6] = {"Winter", "HardWinter", "Spring", "Summer", "Fall", "Night"};
    std::string t = text::xmlListStart("TextureList", "\n");
    for (const auto& s : sets) {
        text::Fields r;
        auto field = [&r](const char* tag, std::string value) { r.emplace_back(tag, std::move(value)); };
        field("ReferenceName", s.referenceName);
        field("FeatureClass", s.featureClass);
        field("Desc1", s.desc[0]);
        field("Desc2", s.desc[1]);
        field("Desc3", s.desc[2]);
        for (int i = 0; i < 6; ++i)
            field(kSeasonTags[i], s.seasons[i]);
        field("Layout", s.layout);
        t += text::xmlRecord("Texture", r, "\n");
    }
    return t + text::xmlListEnd("TextureList", "\n");
}

// The region's list: its scenery areas first, then its cells (the reader takes no area after
// the cell list).
std::string regionListXml(const std::vector<AreaDef>& areas, const std::vector<std::string>& cells)
{
    // Remote repeats Local, and every area is written active and not required. Regional is No only
    // for special areas.
    std::string t = text::xmlListStart("SceneryList", "\n");
    for (const auto& a : areas)
        t += text::xmlRecord("SceneryEntry",
                             {{"Title", a.title},
                              {"Local", a.local},
                              {"Remote", a.local},
                              {"Active", "TRUE"},
                              {"Required", "FALSE"},
                              {"Prefix", a.prefix},
                              {"Regional", a.special ? "No" : "Yes"}},
                             "\n");
    return t + text::xmlCellList(cells, "\n") + text::xmlListEnd("SceneryList", "\n");
}

// ---------------------------------------------------------------------------------------------

std::string productIni(const DemoOptions& o, const std::string& simWin)
{
    // Path and TerrainCfg both hold the simulator's Windows folder, and Developer is written as 1
    // or 0.
    std::string t =
        "[Product]\nProduct=" + o.product + "\nPlatform=FSX\nRegion=" + o.region + "\nVersion=" + o.version +
        "\n\n[Settings]\nPath=" + simWin + "\nRegistry=" + kRegistryKey +
        "\nSceneryCfg=Microsoft\\FSX\\SCENERY.CFG\nFsxCfg=Microsoft\\FSX\\FSX.CFG\nTerrainCfg=" + simWin +
        "\nExe=fsx.exe\nDeveloper=" + (o.developer ? "1" : "0") +
        "\nNoWarningCheck=0\nDefaultTextureRes=1024\nDefaultWaterTextures=0\n";
    struct Weight
    {
        const char* name;
        double dayMin, dayMax, nightMin, nightMax;
    };
    static const Weight kWeights[] = {
        {"GlobalTextureRes", 2, 14, 2, 12},
        {"TextureRes", 1, 8, 1, 6},
        {"LODRadius", 3, 18, 3, 15},
        {"MeshComplexity", 1, 6, 1, 5},
        {"MeshResolution", 1, 5, 1, 4},
        {"WaterEffects", 1, 9, 1, 8},
        {"SceneryComplexity", 2, 12, 2, 10},
        {"AutogenDensity", 3, 20, 2, 14},
        {"SpecialEffects", 1, 4, 1, 6},
        {"TrafficAirline", 0, 6, 0, 6},
        {"TrafficGenAv", 0, 5, 0, 5},
        {"TrafficAirportVehicle", 0, 4, 0, 4},
        {"TrafficFreeways", 0, 8, 0, 10},
        {"TrafficShipsFerries", 0, 4, 0, 3},
        {"TrafficLeisureBoats", 0, 4, 0, 2},
        {"LandDetail", 0, 3, 0, 2},
        {"Shadows", 0, 10, 0, 4},
        {"QVVector", 1, 12, 1, 8},
        {"QVObjects", 0, 2, 0, 14},
    };
    // Prints one decimal place, so 14 becomes "14.0".
    auto num = [](double v) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", v);
        return std::string(buf);
    };
    t += "\n[Day]\n";
    // Each weight gives two lines per section; under Day, for example, "GlobalTextureResMin=2.0"
    // and "GlobalTextureResMax=14.0".
    for (const auto& w : kWeights)
        t += std::string(w.name) + "Min=" + num(w.dayMin) + "\n" + w.name + "Max=" + num(w.dayMax) + "\n";
    t += "\n[Night]\n";
    for (const auto& w : kWeights)
        t += std::string(w.name) + "Min=" + num(w.nightMin) + "\n" + w.name + "Max=" + num(w.nightMax) + "\n";
    return t;
}

std::string fsxCfg()
{
    // A fixed text; none of it depends on the options.
    return "[Main]\nUser Objects=Airplane, Helicopter\nSimObjectPaths.0=SimObjects\\Airplanes\n"
           "SimObjectPaths.1=SimObjects\\Rotorcraft\nSimObjectPaths.2=SimObjects\\GroundVehicles\n"
           "SimObjectPaths.3=SimObjects\\Boats\nSimObjectPaths.4=SimObjects\\Animals\n"
           "SimObjectPaths.5=SimObjects\\Misc\nFIBER_FRAME_TIME_FRACTION=0.33\nProcSpeed=6421\nPerfBucket=6\n"
           "\n[DISPLAY]\nTEXTURE_BANDWIDTH_MULT=40\nUPPER_FRAMERATE_LIMIT=30\nWideViewAspect=True\n"
           "ChangeTime=4.000000\nTransitionTime=4.000000\nInfoLowerRightTextColor=255,0,0\n"
           "InfoBrakesEnable=True\nInfoParkingBrakesEnable=True\n"
           "\n[GRAPHICS]\nTEXTURE_MAX_LOAD=1024\nNUM_LIGHTS=8\nAIRCRAFT_SHADOWS=1\nAIRCRAFT_REFLECTIONS=1\n"
           "COCKPIT_HIGH_LOD=1\nLANDING_LIGHTS=1\nEFFECTS_QUALITY=2\nGROUND_SHADOWS=0\nTEXTURE_QUALITY=3\n"
           "IMAGE_QUALITY=0\nSee_Self=1\nEffects_Quality=2\nText_Scroll=1\nSHADER_CACHE_PRIMED=1711276032\n"
           "D3D10=0\n"
           "\n[TERRAIN]\nLOD_RADIUS=4.500000\nMESH_COMPLEXITY=100\nMESH_RESOLUTION=21\nTEXTURE_RESOLUTION="
           "29\n"
           "AUTOGEN_DENSITY=3\nDETAIL_TEXTURE=1\nWATER_EFFECTS=5\nTERRAIN_MAX_AUTOGEN_TREES_PER_CELL=4500\n"
           "TERRAIN_MAX_AUTOGEN_BUILDINGS_PER_CELL=3000\nSWAP_WAIT_TIMEOUT=30\n"
           "\n[SCENERY]\nIMAGE_COMPLEXITY=4\nSHOW_MISSING_TEXTURES=0\nLENSFLARE=1\nDAWN_DUSK_SMOOTHING=1\n"
           "\n[TrafficManager]\nAirlineDensity=30\nGADensity=30\nFreewayDensity=16\nShipsAndFerriesDensity="
           "20\n"
           "LeisureBoatsDensity=20\nAIRPORT_SCENERY_DENSITY=3\nIFROnly=0\n"
           "\n[SOUND]\nSOUND=1\nSOUND_QUALITY=2\nSOUND_LOD=0\nSOUND_FADER1=0.800000\nSOUND_FADER2=0.800000\n"
           "SOUND_FADER3=0.800000\nSOUND_FADER4=0.800000\nSOUND_FADER5=0.800000\nAMBIENT_UI_MUSIC=1\n"
           "\n[Weather]\nWeatherServerAddress=fs2k.zone.com\nWeatherServerPort=80\nDownloadWindsAloft=1\n"
           "DynamicWeather=2\nDisableTurbulence=0\nDetailedClouds=1\nCLOUD_DRAW_DISTANCE=6\nCLOUD_COVERAGE_"
           "DENSITY=8\n"
           "THERMAL_VISUALS=0\n"
           "\n[REALISM]\nPFactor=1.000000\nTorque=1.000000\nGyroEffect=1.000000\nGyroDrift=False\n"
           "CrashTolerance=1.000000\nGEffect=True\nManualLights=True\nTrueAirspeed=False\nAutoCoord=False\n"
           "RealMixture=True\nStressDamage=True\nAutoTrim=False\nCrashWithDyn=False\nGyroDriftOn=False\n";
}

// The city add-on as its distribution platform installs it: the platform's folder below the
// simulator, which also holds the city tool (Product.ini, Lights, TEXTURE), a folder per region
// with the product files, Season.ini and building texture sets, and each region's scenery.
void writeCityProduct(Writer& w, const fs::path& sim, const std::string& simWin)
{
    // Like the main product's ini, Product.ini here names the simulator's Windows folder.
    const fs::path city = sim / "Pellucid Software" / "Tamberlin";
    w.text(city / "Product.ini",
           std::string("[Product]\nProduct=Ostrivan\nPlatform=FSX\nVersion=2.05\n\n[Settings]\nPath=") +
               simWin +
               "\nSceneryCfg=Microsoft\\FSX\\SCENERY.CFG\nFsxCfg=Microsoft\\FSX\\FSX.CFG\n"
               "ShowMessage=Y\n");
    std::string lights;
    // Light.txt gets one "folder,title" line per package, and each package folder gets a taxi
    // light texture whose content names that folder.
    for (const auto& [folder, title] : cityLightPackages()) {
        lights += folder + "," + title + "\n";
        w.file(city / "Lights" / folder / "KR_TAXILIGHT_LM.DDS", ddsBytes("taxiway lights " + folder));
    }
    w.text(city / "Lights" / "Light.txt", lights);
    // Tree textures for five seasons, each coloured from its season code.
    for (const char* season : {"Sp", "Su", "Fa", "Wi", "Hw"})
        w.file(city / "TEXTURE" / (std::string("KR_Tree") + season + ".bmp"), bmpBytes(32, seedOf(season)));

    const char* const corners[] = {"NE", "NW", "SE", "SW"};
    for (const auto& region : cityRegions()) {
        const fs::path products = city / "Products" / region.name;
        // Season.ini records the region's season and whether its high-resolution buildings are
        // installed.
        w.text(products / "Season.ini",
               "[Settings]\nSeason=" + region.season + "\nHighRes=" + (region.highRes ? "1" : "0") + "\n");
        for (int i = 1; i <= 4; ++i) {
            const std::string name = "KR_Bld0" + std::to_string(i) + ".dds";
            w.file(products / "HighRes" / name, ddsBytes(region.name + " buildings 4096 " + name));
            w.file(products / "LowRes" / name, ddsBytes(region.name + " buildings 1024 " + name));
            // The installed copy matches the HighRes or the LowRes source by label, chosen by
            // region.highRes.
            w.file(sim / "Scenery" / ("Tamberlin" + region.name) / "Texture" / name,
                   ddsBytes(region.name + (region.highRes ? " buildings 4096 " : " buildings 1024 ") + name));
        }
        const fs::path texture = sim / "Scenery" / ("Tamberlin" + region.name) / "Texture";
        // The installed tree texture is coloured from the region's season, and the installed taxi
        // lights come from the first listed package.
        w.file(texture / "KR_Tree.bmp", bmpBytes(32, seedOf(region.season)));
        w.file(texture / "KR_TAXILIGHT_LM.DDS",
               ddsBytes("taxiway lights " + cityLightPackages().front().first));

        const fs::path scenery = sim / "Scenery" / ("Tamberlin" + region.name) / "Scenery";
        for (const auto& p : region.products) {
            // Each product's .CFG records its states, and the files below follow them: "X" writes
            // no file, "Y" writes an active .BGL, and any other value writes an inactive .XXX.
            w.text(products / (p.scenery + ".CFG"),
                   "[Settings]\nScenery=" + p.scenery + "\nDescription=" + p.description +
                       "\nLocation=" + p.location + "\nType=" + p.type + "\nICAO=" + p.icao +
                       "\nAirport=" + (p.airport ? "Y" : "N") + "\n\n[Status]\nBase=" + p.base +
                       "\nLarge=" + p.large + "\nMed=" + p.med + "\nSmall=" + p.small + "\n");
            // Writes a scenery file under the given base name, ending in .BGL when active and .XXX
            // otherwise.
            auto put = [&](const fs::path& folder, const std::string& base, bool active) {
                const std::string name = base + (active ? ".BGL" : ".XXX");
                w.file(folder / name, bglBytes(name));
            };
            auto layer = [&](const std::string& state, const char* suffix) {
                if (state != "X")
                    put(scenery, p.scenery + suffix, state == "Y");
            };
            const bool baseOn = p.base == "Y";
            // A base state of "X" skips every base-layer file, airport and photo tiles included,
            // while the aprons and library layers still follow their own settings.
            if (p.base != "X") {
                for (const char* suffix : {"Base", "House", "Tree", "ObjExcl", "Flatten"})
                    put(scenery, p.scenery + suffix, baseOn);
                if (p.airport) {
                    // Airports also get a file in the world scenery folder, named with a TB_
                    // prefix.
                    put(sim / "Scenery" / "World" / "scenery", "TB_" + p.scenery, baseOn);
                    put(scenery, p.scenery + "_EX", baseOn);
                    put(scenery, p.scenery + "_BG", baseOn);
                }
                // Photo tiles are named so that the product's name and the last eleven
                // characters give the file again.
                for (int t = 0; t < p.photoTiles; ++t)
                    put(scenery,
                        p.scenery + "Photo" + demoCells()[static_cast<std::size_t>(t / 4)] + corners[t % 4],
                        baseOn);
            }
            // Vector aprons are active only when the base is on and photo aprons are not chosen,
            // and photo aprons only when they are chosen, so at most one apron file of a product
            // ends in .BGL.
            if (p.vectorAprons)
                put(scenery, p.scenery + "_AP", baseOn && !p.photoApronsChosen);
            if (p.photoAprons)
                put(scenery, p.scenery + "_PHOTO_AP", p.photoApronsChosen);
            // The library layers use the same three-way state through layer.
            layer(p.large, "LibLarge");
            layer(p.med, "LibMedium");
            layer(p.small, "LibSmall");
        }
    }
}

// The folder of a Windows-style area `Local` text below the simulator folder, on the host.
fs::path areaFolder(const fs::path& sim, const std::string& local)
{
    // "Scenery\World" gives sim/Scenery/World.
    return sim / hostName(local);
}

} // namespace

// Returns the paths even on failure. error holds the first failure, and any files written before
// it stay on disk.
DemoPaths build(const DemoOptions& o)
{
    DemoPaths paths;
    Writer w;
    // An empty target writes nothing and returns with only error set.
    if (o.target.empty()) {
        paths.error = "no target folder given";
        return paths;
    }
    std::error_code ec;
    const fs::path prefix = fs::absolute(o.target, ec);
    const fs::path driveC = prefix / "drive_c";
    const fs::path sim = driveC / kSimRel;
    const fs::path product = sim / kProductDir;
    // Under Wine the tree is a prefix and its drive_c is drive C:; on Windows the programs name
    // the same folders by their own paths.
    const bool throughPrefix = platform::drivesGoThroughAPrefix();
    // The Windows spelling of drive C; the simulator, ProgramData and AppData paths below are all
    // built on it.
    const std::string driveCWin = platform::driveCPath(driveC);
    const std::string simWin = driveCWin + kSimBelowDriveC;
    const std::string appDataWin = driveCWin + "\\users\\" + o.userName + "\\AppData\\Roaming";

    paths.prefix = prefix;
    // Spelled with the host's separators alone, as the platform layer spells the paths it names.
    paths.productFolder = fs::path(product).make_preferred();
    paths.productFolderWin = simWin + "\\" + kProductDir;
    paths.cityFolder = (sim / "Pellucid Software" / "Tamberlin").make_preferred();
    paths.cityFolderWin = simWin + "\\Pellucid Software\\Tamberlin";
    paths.simFolder = simWin;
    paths.programData = driveCWin + "\\ProgramData";
    // ALLUSERSPROFILE names the same folder as ProgramData.
    paths.allUsersProfile = paths.programData;
    paths.appData = appDataWin;
    paths.sceneryCfg = paths.programData + "\\Microsoft\\FSX\\SCENERY.CFG";
    paths.terrainCfg = simWin + "\\TERRAIN.CFG";
    paths.fsxCfg = appDataWin + "\\Microsoft\\FSX\\FSX.CFG";
    // WINEPREFIX is added only when drives go through a prefix, while the three folder variables
    // are always set.
    if (throughPrefix)
        paths.environment.emplace_back("WINEPREFIX", prefix.string());
    paths.environment.insert(paths.environment.end(), {{"ProgramData", paths.programData},
                                                       {"ALLUSERSPROFILE", paths.allUsersProfile},
                                                       {"APPDATA", paths.appData}});
    // AppPath ends in a backslash and SetupPath does not.
    paths.registry = {{kRegistryKey, "AppPath", simWin + "\\"},
                      {kRegistryKey, "SetupPath", simWin},
                      {kRegistryKey, "SetupLanguage", "English"}};

    // --- The Wine prefix.
    w.file(prefix / kMarkerFile, "Demo installation of the Quenvale setup tool; safe to delete.\n");
    w.folder(driveC / "windows" / "system32");
    w.folder(driveC / "users" / o.userName / "AppData" / "Roaming");
    if (throughPrefix)
        w.folder(prefix / "dosdevices");
    // Attempted only when nothing has failed so far. Any old link is removed first so that the new
    // one can be created.
    if (throughPrefix && w.error.empty()) {
        const fs::path link = prefix / "dosdevices" / "c:";
        fs::remove(link, ec);
        // The target is relative to dosdevices, so c: resolves to prefix/drive_c wherever the
        // prefix is moved.
        fs::create_directory_symlink("../drive_c", link, ec);
        if (ec)
            w.error = "cannot link " + link.string() + ": " + ec.message();
    }
    // The registry as Wine keeps it: the simulator's AppPath, and the folders from which Wine
    // sets ProgramData, ALLUSERSPROFILE and APPDATA for the programs it runs. Elsewhere the
    // caller puts paths.registry and paths.environment in place.
    if (throughPrefix) {
        const auto esc = [](std::string_view text) {
            std::string out;
            for (char c : text)
                out += c == '\\' || c == '"' ? std::string{'\\', c} : std::string(1, c);
            return out;
        };
        // Closes the bracket of each key name and adds the line Wine's format puts after it; every
        // key below uses the same one.
        const std::string stamp = "] 1765880000\n#time=1dc6e8c2b4a5f00\n";
        const std::string userProfile = "C:\\users\\" + o.userName;
        std::string simulatorValues;
        // One quoted name=value line per value: the same three entries that paths.registry hands
        // to callers outside Wine.
        for (const auto& v : paths.registry)
            simulatorValues += "\"" + esc(v.name) + "\"=\"" + esc(v.value) + "\"\n";
        w.file(prefix / "system.reg",
               "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n"
               "[" +
                   esc("Software\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList") + stamp +
                   "\"ProfilesDirectory\"=str(2):\"%SystemDrive%\\\\users\"\n"
                   "\"ProgramData\"=str(2):\"%SystemDrive%\\\\ProgramData\"\n"
                   "\"Public\"=str(2):\"%SystemDrive%\\\\users\\\\Public\"\n\n"
                   "[" +
                   esc("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders") + stamp +
                   "\"Common AppData\"=\"C:\\\\ProgramData\"\n\n"
                   "[" +
                   esc("System\\CurrentControlSet\\Control\\Session Manager\\Environment") + stamp +
                   "\"ComSpec\"=str(2):\"%SystemRoot%\\\\system32\\\\cmd.exe\"\n"
                   "\"TEMP\"=str(2):\"%SystemRoot%\\\\temp\"\n"
                   "\"windir\"=str(2):\"%SystemRoot%\"\n");
        w.file(prefix / "user.reg",
               "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n"
               "#arch=win32\n\n[" +
                   esc(kRegistryKey) + stamp + simulatorValues + "\n[" +
                   esc("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders") + stamp +
                   "\"AppData\"=\"" + esc(appDataWin) +
                   "\"\n"
                   "\"Local AppData\"=\"" +
                   esc(userProfile + "\\AppData\\Local") +
                   "\"\n\n"
                   "[Volatile Environment" +
                   stamp + "\"APPDATA\"=\"" + esc(appDataWin) +
                   "\"\n"
                   "\"USERNAME\"=\"" +
                   esc(o.userName) +
                   "\"\n"
                   "\"USERPROFILE\"=\"" +
                   esc(userProfile) + "\"\n");
    }

    // --- The simulator.
    const auto features = demoFeatures();
    const auto& cells = demoCells();
    auto areaDefs = demoAreas(o.region);
    // The water area's Local text. With waterArea off, that area is dropped from areaDefs, so it
    // gets no SCENERY.CFG entry, no texture folder and no record in the region list.
    const std::string waterLocal = "Scenery\\Qv" + o.region + "Water";
    if (!o.waterArea)
        std::erase_if(areaDefs, [&](const AreaDef& a) { return a.local == waterLocal; });
    const auto sets = demoTextureSets();
    const auto entries = demoTerrainEntries();
    // The region's first letter, or X for an empty region; layered feature files and exclusion
    // files carry it.
    const char regionLetter = o.region.empty() ? 'X' : o.region[0];
    // A feature names its folder in its own letter case ("ZOVE"); on the host it is the one folder
    // its area names ("Scenery\ZoVe"), as it is a single folder on Windows.
    const auto allAreas = demoAreas(o.region);
    // Compares without regard to case against "Scenery\" plus the folder, and strips those 8
    // characters from the match, so "ZOVE" finds "Scenery\ZoVe" and gives "ZoVe". With no match,
    // the folder is used as given. allAreas is unfiltered, so the water area still matches when
    // waterArea is off.
    auto diskFolder = [&](const std::string& folder) {
        for (const auto& a : allAreas)
            if (upper(a.local) == upper("Scenery\\" + folder))
                return a.local.substr(8);
        return folder;
    };

    w.file(sim / "fsx.exe", exeBytes());
    std::vector<Area> areas = defaultAreas();
    // Each default area gets a texture folder and a scenery file named after its last folder, so
    // Scenery\World gives scenery/World.bgl. Addon Scenery gets its scenery folder with no file in
    // it.
    for (const auto& a : areas) {
        const fs::path folder = areaFolder(sim, a.local);
        w.folder(folder / "texture");
        if (a.local != "Addon Scenery")
            w.file(folder / "scenery" / (folder.filename().string() + ".bgl"), bglBytes(a.local));
        else
            w.folder(folder / "scenery");
    }
    // City areas enter SCENERY.CFG after the defaults and before the product's areas; their files
    // come from writeCityProduct.
    if (o.cityProduct)
        for (const auto& region : cityRegions())
            areas.push_back({"Tamberlin " + region.name, "Scenery\\Tamberlin" + region.name, true, false});
    for (const auto& a : areaDefs) {
        // The area named by missingAreaLocal is left out of SCENERY.CFG only; its texture folder
        // and its region list record are still written.
        if (a.local == o.missingAreaLocal)
            continue;
        Area area{a.title, a.local, true, false};
        if (a.local == waterLocal)
            area.active = o.waterAreaActive;
        areas.push_back(area);
    }
    w.text(driveC / "ProgramData" / "Microsoft" / "FSX" / "SCENERY.CFG", sceneryCfg(areas));

    // Product entries are appended after the default sections, so their indexes start where the
    // defaults end.
    std::vector<Section> sections = defaultTerrainSections();
    if (o.productEntries)
        for (const auto& e : entries)
            sections.push_back(productSection(e, sets));
    w.text(sim / "TERRAIN.CFG", terrainCfg(sections));
    w.text(driveC / "users" / o.userName / "AppData" / "Roaming" / "Microsoft" / "FSX" / "FSX.CFG", fsxCfg());

    // The product's feature files, cell by cell; features that ship switched off have theirs
    // renamed to .XXX.
    for (const auto& f : features) {
        // Features without a prefix have no files of their own.
        if (f.prefix.empty())
            continue;
        // The folder is the feature's folder after substituteRegion, mapped to the letter case its
        // area uses.
        const fs::path dir = sim / "Scenery" / diskFolder(substituteRegion(f.folder, o.region)) / "scenery";
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // Bit c of cellMask selects cell c, so mask 5 selects cells 0 and 2.
            if (!(f.cellMask & (1u << c)))
                continue;
            for (int k = 0; k < f.filesPerCell; ++k) {
                // File k = 0 is the bare prefix plus cell, k = 1 appends a and k = 2 appends b;
                // layered features then add the region letter.
                std::string base = f.prefix + cells[c];
                if (k > 0)
                    base += static_cast<char>('a' + k - 1);
                if (f.layerSuffix)
                    base += regionLetter;
                const std::string name = base + (f.initiallyActive ? ".BGL" : ".XXX");
                w.file(dir / name, bglBytes(name));
            }
        }
    }
    // The exclusion area's own files (it is switched as a whole, not by a prefix).
    for (std::size_t c = 0; c < cells.size(); c += 3) {
        // Only every third cell, that is 0, 3, 6 and so on, gets an exclusion file.
        const std::string name = "EXCL" + cells[c] + regionLetter + ".BGL";
        w.file(sim / "Scenery" / "QvExcl" / "scenery" / name, bglBytes(name));
    }
    // Repositioned airports: four files in the airport folder and one in the world folder each.
    struct Airport
    {
        const char* id;
        bool on;
        bool hasExclusion;
    };
    // KBFI has no exclusion file, and KPAE is switched off, so its files end in .XXX.
    const Airport airports[] = {
        {"KSEA", true, true}, {"KPDX", true, true}, {"KBFI", true, false}, {"KPAE", false, true}};
    for (const auto& ap : airports) {
        const char* ext = ap.on ? ".BGL" : ".XXX";
        for (const char* part : {"_AP", "_BG", "_FL", "_EX"}) {
            if (std::string(part) == "_EX" && !ap.hasExclusion)
                continue;
            const std::string name = std::string(ap.id) + part + ext;
            w.file(sim / "Scenery" / "QvRepos" / "scenery" / name, bglBytes(name));
        }
        // The world file is named per region, for example ZAV_KSEA_ followed by the region and the
        // extension.
        const std::string world = "ZAV_" + std::string(ap.id) + "_" + o.region + ext;
        w.file(sim / "Scenery" / "World" / "scenery" / world, bglBytes(world));
    }
    const std::string meshFix = "QVMESHFIX_" + o.region + ".BGL";
    w.file(sim / "Scenery" / "World" / "scenery" / meshFix, bglBytes(meshFix));
    // Every area in areaDefs gets a texture folder, including the one skipped through
    // missingAreaLocal.
    for (const auto& a : areaDefs)
        w.folder(areaFolder(sim, a.local) / "texture");

    // --- Textures: every bitmap the product's sets and road surfaces can name, in three
    // resolutions below the product, the highest installed in the simulator's world textures.
    std::set<std::string> bitmaps;
    // A set, so a bitmap named by several sets or road patterns is written only once.
    for (const auto& s : sets)
        for (const auto& b : s.seasons)
            bitmaps.insert(b);
    // Surfaces C and A for one to three lanes. U names come plain or with A, and D names plain,
    // with T or with F, for example QVCU2A.BMP and QVAD3F.BMP.
    for (const char* surface : {"C", "A"})
        for (int lanes = 1; lanes <= 3; ++lanes) {
            const std::string n = std::to_string(lanes);
            for (const char* mark : {"", "A"})
                bitmaps.insert(std::string("QV") + surface + "U" + n + mark + ".BMP");
            for (const char* mark : {"", "T", "F"})
                bitmaps.insert(std::string("QV") + surface + "D" + n + mark + ".BMP");
        }
    for (const char* s : {"QVCU1U.BMP", "QVCU1UA.BMP", "QVAU1U.BMP", "QVAU1UA.BMP"})
        bitmaps.insert(s);
    // Light maps exist only for surface C, for example QVCU1AL_LM.BMP and QVCD3TL_LM.BMP.
    for (int lanes = 1; lanes <= 3; ++lanes) {
        const std::string n = std::to_string(lanes);
        for (const char* mark : {"", "AL"})
            bitmaps.insert("QVCU" + n + mark + "_LM.BMP");
        for (const char* mark : {"", "TL", "FL"})
            bitmaps.insert("QVCD" + n + mark + "_LM.BMP");
    }
    // Each bitmap is written at 32, 16 and 8 pixels below the product, and the 32-pixel one again
    // into the world textures. All copies share one seed, so they share one colour.
    const std::pair<const char*, int> resolutions[] = {{"HIGH", 32}, {"MED", 16}, {"LOW", 8}};
    for (const auto& b : bitmaps) {
        for (const auto& [dir, size] : resolutions)
            w.file(product / "TEXTURE" / dir / b, bmpBytes(size, seedOf(b)));
        w.file(sim / "Scenery" / "World" / "texture" / b, bmpBytes(32, seedOf(b)));
    }
    const std::string concrete = ddsBytes("bridge roads, concrete");
    // The concrete version is the one installed in Global.
    w.file(product / "TEXTURE" / "BRIDGE" / "CONCRETE" / "BRIDGEROADS.DDS", concrete);
    w.file(product / "TEXTURE" / "BRIDGE" / "ASPHALT" / "BRIDGEROADS.DDS", ddsBytes("bridge roads, asphalt"));
    w.file(sim / "Scenery" / "Global" / "texture" / "BRIDGEROADS.DDS", concrete);
    // Water tints: the same files in four colourings; the clear one is installed.
    for (int tint = 1; tint <= 4; ++tint)
        for (int i = 1; i <= 6; ++i) {
            // Names run from ZVWATER01 to ZVWATER06. The tint is part of the hashed name, so each
            // tint's bytes differ, and tint 1's files are also copied into the ZoVe scenery.
            char name[20];
            std::snprintf(name, sizeof name, "ZVWATER%02d.BGL", i);
            const std::string bytes = bglBytes(std::string(name) + " tint " + std::to_string(tint));
            w.file(product / "BGL" / ("BGL" + std::to_string(tint)) / name, bytes);
            if (tint == 1)
                w.file(sim / "Scenery" / "ZoVe" / "scenery" / name, bytes);
        }

    if (o.cityProduct)
        writeCityProduct(w, sim, simWin);

    // --- The product folder.
    w.text(product / "PRODUCT.INI", productIni(o, simWin));
    w.text(product / "FeatureList.xml", featureListXml(features));
    w.text(product / "TerrainList.xml", terrainListXml(entries));
    w.text(product / "TextureList.xml", textureListXml(sets));
    // The region list is named after the region and leaves out an area removed through waterArea.
    w.text(product / (o.region + ".xml"), regionListXml(areaDefs, cells));
    // The image folders are created even when no pictures are written.
    w.folder(product / "IMAGES");
    w.folder(product / "LCImages");

    if (o.pictures) {
        w.file(product / "IMAGES" / "SPLASH.JPG", splashPicture(o.product, o.version));
        w.file(product / "IMAGES" / "NOTAVAIL.JPG", notAvailablePicture());
        w.file(product / "IMAGES" / "NOIMAGE.JPG", noImagePicture());
        // Each feature image goes to the feature's own relative path below the product, converted
        // to host separators.
        for (const auto& f : features)
            if (f.drawImage && !f.image.empty())
                w.file(product / hostName(f.image), featurePicture(f));
        for (const auto& row : landclassPictures())
            w.file(product / "LCImages" / (std::string(row.image) + ".jpg"), landclassPicture(row));
        // Samples of the custom texture sets' bitmaps, shown by the texture set editor.
        for (const auto& s : sets) {
            // Road sets get no sample pictures.
            if (s.featureClass == "Roads")
                continue;
            // Each sample replaces the bitmap's four-character extension, so X.BMP becomes X.JPG.
            for (const auto& b : s.seasons)
                w.file(product / "IMAGES" / (b.substr(0, b.size() - 4) + ".JPG"), texturePicture(b));
        }
    }

    // Only the first failure is reported.
    paths.error = w.error;
    return paths;
}

} // namespace demo
