#include "envlib/ProductLists.h"

#include "platform/FileSystem.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstring>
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
    Record initial; // the record being built before the first one
    // Turns `following`, a default record, into the one being built after `previous` was added.
    void (*next)(const Record& previous, Record& following);
};

void nextFeature(const FeatureRecord& previous, FeatureRecord& following)
{
    following.EditAppearance = "No";
    following.Active = "Yes";
    // EditFlatten is not reset: a feature without the element keeps the value of the one
    // before it.
    following.EditFlatten = previous.EditFlatten;
}

void nextTerrain(const TerrainEntry&, TerrainEntry&) {}

void nextTexture(const TextureSet&, TextureSet&) {}

// A scenery entry that lacks a field takes it from the entry before it.
void nextScenery(const SceneryEntry& previous, SceneryEntry& following)
{
    following = previous;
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
                                  [] {
                                      R first;
                                      nextFeature(R(), first);
                                      return first;
                                  }(),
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
// grandparent elements, compared without regard to ASCII case. An element's name is looked at
// only when text below it needs it, and then once: most elements are fields holding one text.
template <class Record> class ListReader
{
public:
    ListReader(const Schema<Record>& schema, std::vector<std::string>* cells)
        : m_schema(schema), m_cells(cells), m_levels(8)
    {
        // Fields by the length of their name, so that an element is compared with few of them.
        for (std::size_t i = 0; i < schema.fields.size(); ++i) {
            const std::size_t length = schema.fields[i].element.size();
            if (m_fieldsByLength.size() <= length)
                m_fieldsByLength.resize(length + 1);
            m_fieldsByLength[length].push_back(static_cast<int>(i));
        }
    }

    void read(const tinyxml2::XMLDocument& document)
    {
        // Room for one record per record element below the root, so that the records are not
        // moved while the list grows; anything else that closes a record is rare.
        std::size_t expected = 0;
        for (const tinyxml2::XMLNode* top = document.FirstChild(); top; top = top->NextSibling()) {
            for (const tinyxml2::XMLNode* node = top->FirstChild(); node; node = node->NextSibling()) {
                const tinyxml2::XMLElement* element = node->ToElement();
                expected += element && sameName(element->Name(), m_schema.recordTag);
            }
        }
        m_records.reserve(expected + 1);
        // The record being built is the last one, until the document ends without closing it.
        m_records.push_back(m_schema.initial);
        walk(document);
        m_records.pop_back();
    }

    std::vector<Record> takeRecords() { return std::move(m_records); }

private:
    static constexpr int kUnknown = -2;

    struct Level
    {
        const char* name = nullptr; // none for the document
        int record = 0;             // 1 for the record element, kUnknown until looked at
        int field = -1;             // the field it names, -1 for none, kUnknown until looked at
        bool cellList = false;
        bool cell = false;
    };

    // Depth first without recursion: the walk goes down to a node's first child, else on to
    // its next sibling, else back up through the parents that are finished.
    void walk(const tinyxml2::XMLDocument& document)
    {
        level(0) = Level();
        const tinyxml2::XMLNode* node = document.FirstChild();
        std::size_t depth = 1;
        while (node) {
            if (const tinyxml2::XMLElement* element = node->ToElement()) {
                enter(element->Name(), depth);
                if (const tinyxml2::XMLNode* child = node->FirstChild()) {
                    node = child;
                    ++depth;
                    continue;
                }
            } else if (const tinyxml2::XMLText* text = node->ToText()) {
                placeText(*text, depth);
            }
            for (;;) {
                finished(depth);
                if (const tinyxml2::XMLNode* sibling = node->NextSibling()) {
                    node = sibling;
                    break;
                }
                node = node->Parent();
                if (--depth == 0) {
                    node = nullptr;
                    break;
                }
            }
        }
    }

    // Every node below the root closes the record being built, once any record field has been
    // seen; so a comment between two records adds an empty one. The scenery entries end where
    // the cell list begins.
    void finished(std::size_t depth)
    {
        if (depth == 2 && m_seenField && !m_cellListSeen) {
            m_records.emplace_back();
            const std::size_t count = m_records.size();
            m_schema.next(m_records[count - 2], m_records[count - 1]);
        }
    }

    Level& level(std::size_t depth)
    {
        if (m_levels.size() <= depth)
            m_levels.resize(depth + 1);
        return m_levels[depth];
    }

    bool isRecord(Level& level)
    {
        if (level.record == kUnknown)
            level.record = sameName(level.name, m_schema.recordTag) ? 1 : 0;
        return level.record == 1;
    }

    int fieldOf(Level& level)
    {
        if (level.field == kUnknown)
            level.field = findField(level.name);
        return level.field;
    }

    static char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }

    // Compared without measuring the name first: most names differ in their first letter.
    static bool sameName(const char* name, std::string_view wanted)
    {
        for (const char c : wanted) {
            if (upper(*name) != upper(c)) // also stops at the name's end
                return false;
            ++name;
        }
        return *name == '\0';
    }

    // The field an element names, or -1. Fields mostly follow each other in the schema's order
    // and letter case, so they are first matched exactly, starting after the last one found;
    // no two fields of a schema differ in letter case only, so an exact match is the field the
    // search without regard to case would find.
    int findField(const char* name)
    {
        const std::size_t count = m_schema.fields.size();
        for (std::size_t k = 0, i = m_nextField; k < count; ++k, i = i + 1 < count ? i + 1 : 0) {
            const std::string_view element = m_schema.fields[i].element;
            if (name[0] == element[0] && std::strncmp(name, element.data(), element.size()) == 0 &&
                name[element.size()] == '\0')
                return foundField(i);
        }
        const std::size_t length = std::strlen(name);
        if (length < m_fieldsByLength.size()) {
            for (const int i : m_fieldsByLength[length]) {
                if (sameName(name, m_schema.fields[static_cast<std::size_t>(i)].element))
                    return foundField(static_cast<std::size_t>(i));
            }
        }
        return -1;
    }

    int foundField(std::size_t i)
    {
        m_nextField = i + 1 < m_schema.fields.size() ? i + 1 : 0;
        return static_cast<int>(i);
    }

    void enter(const char* name, std::size_t depth)
    {
        Level& entered = level(depth);
        entered.name = name;
        entered.record = kUnknown;
        entered.field = kUnknown;
        // The cell list ends the records wherever it is, so it cannot wait for text.
        entered.cellList = m_cells && sameName(name, "CellList");
        entered.cell = m_cells && sameName(name, "Cell");
        m_cellListSeen = m_cellListSeen || entered.cellList;
    }

    void placeText(const tinyxml2::XMLText& text, std::size_t depth)
    {
        if (depth < 2)
            return;
        Level& parent = m_levels[depth - 1];
        Level& grandparent = m_levels[depth - 2];
        if (isRecord(grandparent)) {
            if (const int index = fieldOf(parent); index >= 0) {
                const Field<Record>& field = m_schema.fields[static_cast<std::size_t>(index)];
                if (field.text)
                    m_records.back().*field.text = text.Value();
                else
                    m_records.back().*field.flag = parseFlag(text.Value());
            }
            m_seenField = true;
        }
        if (m_cells && grandparent.cellList && parent.cell)
            m_cells->emplace_back(text.Value());
    }

    const Schema<Record>& m_schema;
    std::vector<std::string>* m_cells;
    std::vector<std::vector<int>> m_fieldsByLength;
    std::vector<Level> m_levels;
    std::vector<Record> m_records;
    std::size_t m_nextField = 0;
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
    reader.read(document);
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
        carried = Record();
        schema.next(record, carried);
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
