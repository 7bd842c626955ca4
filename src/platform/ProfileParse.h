#pragma once

#include "TextCodec.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The INI reading rules shared by the profile-string reads, the writes and the file cache. Used
// inside platform only; ProfileBatch keeps a ProfileIndex, which is why its header names it.

namespace platform {

std::string_view trimBlanks(std::string_view s);
// One pair of identical outer quotes removed.
std::string_view unquote(std::string_view v);

// A profile file's bytes with what the reads and the batched writes look up in them: every section
// header in file order and, for each section, its entries and where its last entry line ends. Made
// in one pass; lines and keys are offsets into the bytes, nothing is copied for them.
class ProfileIndex final
{
public:
    // A line with '=' in a section.
    struct Entry
    {
        std::uint32_t keyBegin;
        std::uint32_t keyLength;  // the key with blanks at both ends cut
        std::uint32_t valueBegin; // after the '=' and the blanks that follow it
        std::uint32_t textEnd;
        std::uint32_t end; // after the line break, if any
        bool operator==(const Entry&) const = default;
    };
    struct Section
    {
        std::uint32_t nameBegin;
        std::uint32_t nameLength;
        // The section's last entry or orphan line, or its header when it has none: where a new
        // key goes.
        std::uint32_t lastTextEnd;
        std::uint32_t lastEnd;
        // Its entries, [firstEntry, endEntry) of entries().
        std::uint32_t firstEntry;
        std::uint32_t endEntry;
        bool operator==(const Section&) const = default;
    };

    explicit ProfileIndex(std::string bytes = {});

    const std::string& bytes() const { return m_bytes; }
    // False for a file too large for the index's offsets: nothing of it is indexed then, and
    // nothing may be written to it.
    bool indexed() const { return m_indexed; }

    const std::vector<Section>& sections() const { return m_sections; }
    const std::vector<Entry>& entries() const { return m_entries; }
    std::string_view name(const Section& s) const { return {m_bytes.data() + s.nameBegin, s.nameLength}; }
    std::string_view key(const Entry& e) const { return {m_bytes.data() + e.keyBegin, e.keyLength}; }
    // The value as written, blanks at both ends cut and quotes still on.
    std::string_view rawValue(const Entry& e) const;

    // The first section of that name, or -1.
    int findSection(std::string_view name) const;
    // The first entry of section `section` with that key, or -1.
    int findEntry(int section, std::string_view key) const;

    // Adds bytes at the end of the file and indexes them.
    void append(std::string_view text);

    bool operator==(const ProfileIndex&) const = default;

private:
    // A batch lays its writes into a copy of the bytes and moves the offsets of this index along,
    // instead of indexing the new bytes from the start.
    friend class ProfileBatch;

    void index(std::size_t from);
    void indexLine(std::uint32_t begin, std::uint32_t textEnd, std::uint32_t end);

    std::string m_bytes;
    std::vector<Section> m_sections;
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, int, NoCaseHash, NoCaseEqual> m_first; // name -> its first section
    bool m_indexed = true;
};

} // namespace platform
