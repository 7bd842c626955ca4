#include "envlib/ProductLists.h"

#include "platform/FileSystem.h"
#include "platform/TextCodec.h"

#include <tinyxml2.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace envlib {

template <class Record> int RecordList<Record>::Add(const Record& record)
{
    m_records.push_back(record);
    m_cursor = Count() - 1;
    m_clean = false;
    return Count();
}

template <class Record> int RecordList<Record>::Seek(int n)
{
    if (n < 1 || n > Count())
        return -1;
    m_cursor = n - 1;
    return 0;
}

template <class Record> int RecordList<Record>::Next()
{
    if (m_cursor < 0 || m_cursor + 1 >= Count())
        return -1;
    ++m_cursor;
    return 0;
}

template <class Record> int RecordList<Record>::Previous()
{
    if (m_cursor <= 0)
        return -1;
    --m_cursor;
    return 0;
}

template <class Record> int RecordList<Record>::Get(Record& out) const
{
    if (m_cursor < 0) {
        out = Record();
        return -1;
    }
    out = m_records[static_cast<std::size_t>(m_cursor)];
    return 0;
}

template <class Record> void RecordList<Record>::Empty()
{
    m_records.clear();
    m_cursor = -1;
}

template <class Record> int RecordList<Record>::Update(const Record& record)
{
    if (m_cursor < 0)
        return -1;
    m_records[static_cast<std::size_t>(m_cursor)] = record;
    m_clean = false;
    return 0;
}

template <class Record> int RecordList<Record>::Delete(int* newPosition, int* newCount)
{
    if (m_cursor < 0)
        return -1;
    m_records.erase(m_records.begin() + m_cursor);
    if (m_cursor >= Count())
        m_cursor = Count() - 1; // the last was removed: its predecessor, or none
    m_clean = false;
    if (newPosition)
        *newPosition = CurrentPosition();
    if (newCount)
        *newCount = Count();
    return 0;
}

template <class Record> int RecordList<Record>::SeekFirst(std::string Record::*field, std::string_view value)
{
    const auto it = std::find_if(m_records.begin(), m_records.end(),
                                 [&](const Record& record) { return record.*field == value; });
    if (it == m_records.end())
        return -1;
    m_cursor = static_cast<int>(it - m_records.begin());
    return 0;
}

template <class Record> void RecordList<Record>::Replace(std::vector<Record> records)
{
    m_records = std::move(records);
    m_cursor = Count() - 1;
    m_clean = true;
}

template class RecordList<FeatureRecord>;
template class RecordList<TerrainEntry>;
template class RecordList<TextureSet>;
template class RecordList<SceneryEntry>;

namespace {

// One field of a record: its element name as written, and where it is held (text or flag).
template <class Record> struct Field
{
    std::string_view element;
    std::string Record::*text = nullptr;
    int Record::*flag = nullptr;
};

template <class Record> struct Schema
{
    std::string_view rootTag;   // as written
    std::string_view recordTag; // as written; read in any letter case
    std::vector<Field<Record>> fields;
    Record initial;                         // the record being built before the first one
    Record (*next)(const Record& previous); // the record being built after `previous` was added
};

FeatureRecord nextFeature(const FeatureRecord& previous)
{
    FeatureRecord record;
    record.EditAppearance = "No";
    record.Active = "Yes";
    // EditFlatten is not reset: a feature without the element keeps the value of the one
    // before it.
    record.EditFlatten = previous.EditFlatten;
    return record;
}

TerrainEntry nextTerrain(const TerrainEntry&)
{
    return TerrainEntry();
}

TextureSet nextTexture(const TextureSet&)
{
    return TextureSet();
}

// A scenery entry that lacks a field takes it from the entry before it.
SceneryEntry nextScenery(const SceneryEntry& previous)
{
    return previous;
}

const Schema<FeatureRecord>& featureSchema()
{
    using R = FeatureRecord;
    static const Schema<R> schema{"FeatureList",
                                  "Feature",
                                  {
                                      {"FeatureName", &R::FeatureName},
                                      {"FeatureClass", &R::FeatureClass},
                                      {"Prefix", &R::Prefix},
                                      {"Desc1", &R::Desc1},
                                      {"Desc2", &R::Desc2},
                                      {"Desc3", &R::Desc3},
                                      {"Desc4", &R::Desc4},
                                      {"ImagePath", &R::ImagePath},
                                      {"EditAppearance", &R::EditAppearance},
                                      {"EditFlatten", &R::EditFlatten},
                                      {"Visible", &R::Visible},
                                      {"Folder", &R::Folder},
                                      {"Performance", &R::Performance},
                                      {"Active", &R::Active},
                                  },
                                  nextFeature(FeatureRecord()),
                                  nextFeature};
    return schema;
}

const Schema<TerrainEntry>& terrainSchema()
{
    using R = TerrainEntry;
    static const Schema<R> schema{"TerrainList",
                                  "TEXTURE",
                                  {
                                      {"ReferenceName", &R::ReferenceName},
                                      {"FeatureClass", &R::FeatureClass},
                                      {"ShapeType", &R::ShapeType},
                                      {"TextType", &R::TextType},
                                      {"Desc", &R::Desc},
                                      {"Name", &R::Name},
                                      {"Color", &R::Color},
                                      {"Guid", &R::Guid},
                                      {"FlattenMode", &R::FlattenMode},
                                      {"FlattenOffsetMeters", &R::FlattenOffsetMeters},
                                      {"FlattenPriority", &R::FlattenPriority},
                                      {"LandclassRemapType", &R::LandclassRemapType},
                                      {"RenderToTexture", &R::RenderToTexture},
                                      {"RenderPriority", &R::RenderPriority},
                                      {"ExcludeAutogen", &R::ExcludeAutogen},
                                      {"Water", &R::Water},
                                      {"StripWidthMeters", &R::StripWidthMeters},
                                      {"VectorAutogen", &R::VectorAutogen},
                                      {"Effect", &R::Effect},
                                      {"PrefixList", &R::PrefixList},
                                      {"AutogenExclusion", nullptr, &R::AutogenExclusion},
                                      {"TextureChange", nullptr, &R::TextureChange},
                                      {"LineWidth", nullptr, &R::LineWidth},
                                      {"FlattenState", nullptr, &R::FlattenState},
                                  },
                                  TerrainEntry(),
                                  nextTerrain};
    return schema;
}

const Schema<TextureSet>& textureSchema()
{
    using R = TextureSet;
    static const Schema<R> schema{"TextureList",
                                  "Texture",
                                  {
                                      {"ReferenceName", &R::ReferenceName},
                                      {"FeatureClass", &R::FeatureClass},
                                      {"Desc1", &R::Desc1},
                                      {"Desc2", &R::Desc2},
                                      {"Desc3", &R::Desc3},
                                      {"Winter", &R::Winter},
                                      {"HardWinter", &R::HardWinter},
                                      {"Spring", &R::Spring},
                                      {"Summer", &R::Summer},
                                      {"Fall", &R::Fall},
                                      {"Night", &R::Night},
                                      {"Layout", &R::Layout},
                                  },
                                  TextureSet(),
                                  nextTexture};
    return schema;
}

const Schema<SceneryEntry>& scenerySchema()
{
    using R = SceneryEntry;
    static const Schema<R> schema{{},
                                  "SceneryEntry",
                                  {
                                      {"Title", &R::Title},
                                      {"Local", &R::Local},
                                      {"Remote", &R::Remote},
                                      {"Active", &R::Active},
                                      {"Required", &R::Required},
                                      {"Prefix", &R::Prefix},
                                      {"Regional", &R::Regional},
                                  },
                                  SceneryEntry(),
                                  nextScenery};
    return schema;
}

// atoi's reading of a flag: blanks, a sign, then digits; anything else ends the number. Only
// whether it is zero matters, so overflow cannot change the answer.
int parseFlag(const char* text)
{
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    if (*text == '+' || *text == '-')
        ++text;
    for (; *text >= '0' && *text <= '9'; ++text) {
        if (*text != '0')
            return 1;
    }
    return 0;
}

// The document is walked depth first: depth 0 is the document, 1 the root element, 2 the
// records, 3 their fields, 4 the fields' text. Text is placed by the names of its parent and
// grandparent elements, compared without regard to ASCII case.
template <class Record> class ListReader
{
public:
    ListReader(const Schema<Record>& schema, std::vector<std::string>* cells)
        : m_schema(schema), m_cells(cells), m_current(schema.initial)
    {
        // Fields by the length of their name, so that an element is compared with few of them.
        for (std::size_t i = 0; i < schema.fields.size(); ++i) {
            const std::size_t length = schema.fields[i].element.size();
            if (m_fieldsByLength.size() <= length)
                m_fieldsByLength.resize(length + 1);
            m_fieldsByLength[length].push_back(static_cast<int>(i));
        }
    }

    void walk(const tinyxml2::XMLNode* node, std::size_t depth)
    {
        if (m_levels.size() <= depth)
            m_levels.resize(depth + 1);
        if (const tinyxml2::XMLElement* element = node->ToElement()) {
            enter(element->Name(), depth);
            walkChildren(node, depth);
        } else if (const tinyxml2::XMLText* text = node->ToText()) {
            placeText(text->Value(), depth);
        } else if (node->ToDocument()) {
            m_levels[depth] = Level();
            walkChildren(node, depth);
        }

        // Every node below the root closes the record being built, once any record field has
        // been seen; so a comment between two records adds an empty one. The scenery entries
        // end where the cell list begins.
        if (depth == 2 && m_seenField && !m_cellListSeen) {
            m_records.push_back(std::move(m_current));
            m_current = m_schema.next(m_records.back());
        }
    }

    std::vector<Record> takeRecords() { return std::move(m_records); }

private:
    struct Level
    {
        bool record = false;
        bool cellList = false;
        bool cell = false;
        int field = -1;
    };

    void walkChildren(const tinyxml2::XMLNode* node, std::size_t depth)
    {
        for (const tinyxml2::XMLNode* child = node->FirstChild(); child; child = child->NextSibling())
            walk(child, depth + 1);
    }

    static bool sameName(std::string_view name, std::string_view wanted)
    {
        // Most names differ in length or first letter; only those that do not are compared whole.
        return name.size() == wanted.size() && !name.empty() && (name[0] | 0x20) == (wanted[0] | 0x20) &&
               platform::equalsNoCaseAscii(name, wanted);
    }

    void enter(std::string_view name, std::size_t depth)
    {
        Level& level = m_levels[depth];
        level = Level();
        level.record = sameName(name, m_schema.recordTag);
        if (name.size() < m_fieldsByLength.size()) {
            for (const int i : m_fieldsByLength[name.size()]) {
                if (sameName(name, m_schema.fields[static_cast<std::size_t>(i)].element)) {
                    level.field = i;
                    break;
                }
            }
        }
        if (m_cells) {
            level.cellList = sameName(name, "CellList");
            level.cell = sameName(name, "Cell");
            if (level.cellList)
                m_cellListSeen = true;
        }
    }

    void placeText(const char* text, std::size_t depth)
    {
        if (depth < 2)
            return;
        const Level& parent = m_levels[depth - 1];
        const Level& grandparent = m_levels[depth - 2];
        if (grandparent.record) {
            if (parent.field >= 0) {
                const Field<Record>& field = m_schema.fields[static_cast<std::size_t>(parent.field)];
                if (field.text)
                    m_current.*field.text = text;
                else
                    m_current.*field.flag = parseFlag(text);
            }
            m_seenField = true;
        }
        if (m_cells && grandparent.cellList && parent.cell)
            m_cells->emplace_back(text);
    }

    const Schema<Record>& m_schema;
    std::vector<std::string>* m_cells;
    std::vector<std::vector<int>> m_fieldsByLength;
    std::vector<Level> m_levels;
    std::vector<Record> m_records;
    Record m_current;
    bool m_seenField = false;
    bool m_cellListSeen = false;
};

// Reads the file into `records` (and `cells`); leaves them alone unless the result is 0.
template <class Record>
int readList(std::string_view path, const Schema<Record>& schema, std::vector<Record>& records,
             std::vector<std::string>* cells)
{
    if (!platform::fileExists(path))
        return kListMissing;
    const std::optional<std::string> bytes = platform::readFile(path);
    if (!bytes)
        return kListMalformed;
    tinyxml2::XMLDocument document;
    if (document.Parse(bytes->data(), bytes->size()) != tinyxml2::XML_SUCCESS)
        return kListMalformed;

    std::vector<std::string> newCells;
    ListReader<Record> reader(schema, cells ? &newCells : nullptr);
    reader.walk(&document, 0);
    records = reader.takeRecords();
    if (cells)
        *cells = std::move(newCells);
    return kListLoaded;
}

bool isXmlBlank(char c)
{
    // The parser skips these before deciding whether text or markup follows.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

void appendCharacterReference(std::string& out, char c)
{
    out += "&#";
    out += std::to_string(static_cast<unsigned char>(c));
    out += ';';
}

// A value as element text, so that reading the file gives back exactly the value: markup
// characters as entity references, a line break as the CR LF of a text-mode write (which the
// reader turns back into LF), and a CR or an all-blank value (which the reader would fold or
// drop) as character references.
void appendValue(std::string& out, std::string_view value)
{
    const bool allBlank = std::all_of(value.begin(), value.end(), isXmlBlank);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (allBlank && i == 0) {
            appendCharacterReference(out, c);
            continue;
        }
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\r':
            appendCharacterReference(out, c);
            break;
        case '\n':
            out += "\r\n";
            break;
        default:
            out += c;
        }
    }
}

template <class Record>
std::string formatList(const Schema<Record>& schema, const std::vector<Record>& records)
{
    std::string out;
    out.reserve(64 + records.size() * schema.fields.size() * 48);
    out += "<?xml version=\"1.0\" encoding=\"UTF-ASCII\"?>\r\n";
    out += '<';
    out += schema.rootTag;
    out += ">\r\n";

    // What the reader would hold for a field whose element has no text: an empty value there
    // must be written so that it still reads as empty.
    Record carried = schema.initial;
    bool anyText = false;
    for (const Record& record : records) {
        bool recordHasText = false;
        for (const Field<Record>& field : schema.fields)
            recordHasText = recordHasText || field.flag || !(record.*field.text).empty();

        out += '<';
        out += schema.recordTag;
        out += ">\r\n";
        for (std::size_t i = 0; i < schema.fields.size(); ++i) {
            const Field<Record>& field = schema.fields[i];
            out += '<';
            out += field.element;
            out += '>';
            if (field.flag) {
                out += std::to_string(record.*field.flag);
            } else {
                const std::string& value = record.*field.text;
                // A leading record with no text at all would not be read as a record.
                const bool keepRecord = i == 0 && !anyText && !recordHasText;
                if (value.empty() && (!(carried.*field.text).empty() || keepRecord))
                    out += "<![CDATA[]]>";
                else
                    appendValue(out, value);
            }
            out += "</";
            out += field.element;
            out += ">\r\n";
        }
        out += "</";
        out += schema.recordTag;
        out += ">\r\n";
        anyText = true;
        carried = schema.next(record);
    }
    out += "</";
    out += schema.rootTag;
    out += ">\r\n";
    return out;
}

template <class Record>
int writeList(std::string_view path, const Schema<Record>& schema, const std::vector<Record>& records)
{
    return platform::replaceFile(path, formatList(schema, records)) ? 0 : -1;
}

} // namespace

int FeatureList::LoadList(std::string_view path)
{
    std::vector<FeatureRecord> records;
    const int result = readList(path, featureSchema(), records, nullptr);
    if (result == kListLoaded)
        Replace(std::move(records));
    return result;
}

int FeatureList::SaveList(std::string_view path)
{
    const int result = writeList(path, featureSchema(), Records());
    if (result == 0)
        setClean(true);
    return result;
}

int TerrainList::LoadList(std::string_view path)
{
    std::vector<TerrainEntry> records;
    const int result = readList(path, terrainSchema(), records, nullptr);
    if (result == kListLoaded)
        Replace(std::move(records));
    return result;
}

int TerrainList::SaveList(std::string_view path)
{
    const int result = writeList(path, terrainSchema(), Records());
    if (result == 0)
        setClean(true);
    return result;
}

int TextureList::LoadList(std::string_view path)
{
    std::vector<TextureSet> records;
    const int result = readList(path, textureSchema(), records, nullptr);
    if (result == kListLoaded)
        Replace(std::move(records));
    return result;
}

int TextureList::SaveList(std::string_view path)
{
    const int result = writeList(path, textureSchema(), Records());
    if (result == 0)
        setClean(true);
    return result;
}

int SceneryEntryList::LoadList(std::string_view path)
{
    std::vector<SceneryEntry> records;
    std::vector<std::string> cells;
    const int result = readList(path, scenerySchema(), records, &cells);
    if (result == kListLoaded) {
        Replace(std::move(records));
        m_cells = std::move(cells);
        m_cell = m_cells.empty() ? -1 : 0;
    }
    return result;
}

int SceneryEntryList::FirstCell()
{
    if (m_cells.empty())
        return -1;
    m_cell = 0;
    return 0;
}

int SceneryEntryList::NextCell()
{
    if (m_cell < 0 || m_cell + 1 >= static_cast<int>(m_cells.size()))
        return -1;
    ++m_cell;
    return 0;
}

int SceneryEntryList::CurrentCell(std::string& out) const
{
    if (m_cell < 0) {
        out.clear();
        return -1;
    }
    out = m_cells[static_cast<std::size_t>(m_cell)];
    return 0;
}

std::string FeatureListPath(std::string_view appFolder)
{
    return std::string(appFolder) + "\\FeatureList.xml";
}

std::string TerrainListPath(std::string_view appFolder)
{
    return std::string(appFolder) + "\\TerrainList.xml";
}

std::string TextureListPath(std::string_view appFolder)
{
    return std::string(appFolder) + "\\TextureList.xml";
}

std::string SceneryEntryListPath(std::string_view appFolder, std::string_view region)
{
    return std::string(appFolder) + "\\" + std::string(region) + ".xml";
}

} // namespace envlib
