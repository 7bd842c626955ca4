#include "envlib/ProductLists.h"

#include <algorithm>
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

int FeatureList::LoadList(std::string_view)
{
    return kListMissing;
}

int FeatureList::SaveList(std::string_view)
{
    return -1;
}

int TerrainList::LoadList(std::string_view)
{
    return kListMissing;
}

int TerrainList::SaveList(std::string_view)
{
    return -1;
}

int TextureList::LoadList(std::string_view)
{
    return kListMissing;
}

int TextureList::SaveList(std::string_view)
{
    return -1;
}

int SceneryEntryList::LoadList(std::string_view)
{
    return kListMissing;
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
