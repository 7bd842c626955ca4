#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace envlib {

// The records of the product's four XML lists. Fields are named after their XML elements and
// declared in the order the files list them; flags hold 0 or 1.

struct FeatureRecord
{
    std::string FeatureName;
    std::string FeatureClass;
    std::string Prefix;
    std::string Desc1;
    std::string Desc2;
    std::string Desc3;
    std::string Desc4;
    std::string ImagePath;
    std::string EditAppearance; // "Yes"/"No"
    std::string EditFlatten;    // "Yes"/"No"
    std::string Visible;        // "Yes" when shown in the feature tree
    std::string Folder;
    std::string Performance;
    std::string Active; // "Yes"/"No": state in the product's initial settings

    bool operator==(const FeatureRecord&) const = default;
};

struct TerrainEntry
{
    std::string ReferenceName;
    std::string FeatureClass;
    std::string ShapeType; // "POLY" / "LINE"
    std::string TextType;  // "LANDCLASS" / "CUSTOM"
    std::string Desc;
    std::string Name;
    std::string Color;
    std::string Guid;
    std::string FlattenMode;
    std::string FlattenOffsetMeters;
    std::string FlattenPriority;
    std::string LandclassRemapType;
    std::string RenderToTexture;
    std::string RenderPriority;
    std::string ExcludeAutogen;
    std::string Water;
    std::string StripWidthMeters;
    std::string VectorAutogen;
    std::string Effect;
    std::string PrefixList;
    int AutogenExclusion = 0;
    int TextureChange = 0; // offered by the flattening dialog
    int LineWidth = 0;     // offered by the line width dialog
    int FlattenState = 0;  // offered by the texture mapping dialog

    bool operator==(const TerrainEntry&) const = default;
};

struct TextureSet
{
    std::string ReferenceName;
    std::string FeatureClass;
    std::string Desc1;
    std::string Desc2;
    std::string Desc3;
    std::string Winter;
    std::string HardWinter;
    std::string Spring;
    std::string Summer;
    std::string Fall;
    std::string Night;
    std::string Layout;

    bool operator==(const TextureSet&) const = default;
};

struct SceneryEntry
{
    std::string Title;
    std::string Local;
    std::string Remote;
    std::string Active;
    std::string Required;
    std::string Prefix;
    std::string Regional;

    bool operator==(const SceneryEntry&) const = default;
};

// A list of records in file order with a cursor. Positions run from 1 to Count() without gaps.
// The clean flag is set by loading and saving and cleared by any Add, Update or Delete.
template <class Record> class RecordList
{
public:
    using RecordType = Record;

    // Appends a record and makes it the cursor; returns the new count.
    int Add(const Record& record);
    // Selects the record at position n (1 = first). -1 with the cursor unchanged when there is
    // no such record (n < 1 or n > count), else 0.
    int Seek(int n);
    // -1 when there is no cursor or it is on the last (first) record.
    int Next();
    int Previous();
    // Copies the cursor record into `out`; an empty list yields an empty record and -1.
    int Get(Record& out) const;
    // The cursor's position, 0 when there is none.
    int CurrentPosition() const { return m_cursor + 1; }
    int Count() const { return static_cast<int>(m_records.size()); }
    // Removes every record; count 0, no cursor.
    void Empty();
    bool IsClean() const { return m_clean; }

    // Every record in order (for callers that only read the whole list).
    const std::vector<Record>& Records() const { return m_records; }

protected:
    RecordList() = default;
    ~RecordList() = default;
    RecordList(const RecordList&) = default;
    RecordList& operator=(const RecordList&) = default;

    // Overwrites the cursor record; 0, or -1 when there is no cursor.
    int Update(const Record& record);
    // Removes the cursor record; the cursor moves to the following record, or to the preceding
    // one when the last was removed. `newPosition` gets the cursor's new position (0 when the
    // list became empty), `newCount` the new count. -1 when there was no cursor.
    int Delete(int* newPosition = nullptr, int* newCount = nullptr);

    // Selects the first record whose field equals `value` exactly; -1 with the cursor unchanged.
    int SeekFirst(std::string Record::*field, std::string_view value);

    // For loading: replaces the records (the cursor goes to the last one) and marks the list clean.
    void Replace(std::vector<Record> records);
    void setClean(bool clean) { m_clean = clean; }

private:
    std::vector<Record> m_records;
    int m_cursor = -1; // index into m_records, -1 for none
    bool m_clean = false;
};

// Results of LoadList.
inline constexpr int kListLoaded = 0;
inline constexpr int kListMalformed = -1;
inline constexpr int kListMissing = -2;

// FeatureList.xml
class FeatureList final : public RecordList<FeatureRecord>
{
public:
    using RecordList::Delete;
    using RecordList::Update;

    // 0, -1 (unreadable XML) or -2 (no such file); on failure the list keeps its records.
    int LoadList(std::string_view path);
    // Replaces the file (atomically); 0, or -1 when it cannot be written.
    int SaveList(std::string_view path);

    int FindFeatureName(std::string_view name) { return SeekFirst(&FeatureRecord::FeatureName, name); }

    static constexpr std::string_view kSaveError =
        "There was an error writing to the local FeatureList.XML File.\nThe information was not saved.\n";
};

// TerrainList.xml
class TerrainList final : public RecordList<TerrainEntry>
{
public:
    using RecordList::Delete;
    using RecordList::Update;

    int LoadList(std::string_view path);
    int SaveList(std::string_view path);

    int FindName(std::string_view name) { return SeekFirst(&TerrainEntry::Name, name); }
    int FindDesc(std::string_view desc) { return SeekFirst(&TerrainEntry::Desc, desc); }

    static constexpr std::string_view kSaveError =
        "There was an error writing to the local TerrainList.XML File.\nThe information was not saved.\n";
};

// TextureList.xml
class TextureList final : public RecordList<TextureSet>
{
public:
    using RecordList::Delete;
    using RecordList::Update;

    int LoadList(std::string_view path);
    int SaveList(std::string_view path);

    int FindReferenceName(std::string_view name) { return SeekFirst(&TextureSet::ReferenceName, name); }

    static constexpr std::string_view kSaveError =
        "There was an error writing to the local TextureList.XML File.\nThe information was not saved.\n";
};

// The region's scenery-entry list ("<appFolder>\<Region>.xml") and its cell list. Read only.
class SceneryEntryList final : public RecordList<SceneryEntry>
{
public:
    // On 0 the records and the cells are replaced.
    int LoadList(std::string_view path);

    // The cell cursor: first cell / next cell (-1 after the last or when there are none).
    int FirstCell();
    int NextCell();
    // The current cell's text; empty and -1 when there are no cells.
    int CurrentCell(std::string& out) const;
    const std::vector<std::string>& Cells() const { return m_cells; }

private:
    std::vector<std::string> m_cells;
    int m_cell = -1;
};

// Paths of the lists in the application folder.
std::string FeatureListPath(std::string_view appFolder);
std::string TerrainListPath(std::string_view appFolder);
std::string TextureListPath(std::string_view appFolder);
// "<appFolder>\<region>.xml"
std::string SceneryEntryListPath(std::string_view appFolder, std::string_view region);

extern template class RecordList<FeatureRecord>;
extern template class RecordList<TerrainEntry>;
extern template class RecordList<TextureSet>;
extern template class RecordList<SceneryEntry>;

} // namespace envlib
