#pragma once

#include "ProfileParse.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// GetPrivateProfileStringA: the value of `key` in `section` of the INI-style file at `path`
// (Windows-style), or `defaultValue` when the file, section or key is absent; cut to
// bufferSize - 1 bytes. Section and key match without regard to ASCII case; the first
// matching section and within it the first matching key win.
std::string readProfileString(std::string_view path, std::string_view section, std::string_view key,
                              std::string_view defaultValue, std::size_t bufferSize);

// WritePrivateProfileStringA: sets one key, keeping every other byte of the file. Creates the
// file, the section or the key as needed. Atomic. False when the write was refused or failed.
// A ProfileBatch of this one write.
bool writeProfileString(std::string_view path, std::string_view section, std::string_view key,
                        std::string_view value);

// The edit writeProfileString makes, on bytes in memory: the new bytes, or nothing when the write
// is refused. A ProfileBatch of this one write, too.
std::optional<std::string> editProfileString(std::string_view bytes, std::string_view section,
                                             std::string_view key, std::string_view value);

// The value a read returns for a line written as "key=<written>": blanks at both ends cut and one
// pair of outer quotes removed. Two values that read back alike are one value to the simulator.
std::string valueAsRead(std::string_view written);

// The writes one command makes to one INI-style file, collected on a copy in memory and made as
// one atomic replace: a kill leaves the file as before or as after all of them, never between
// two, and many key writes cost one rewrite of the file. set() is where every key write of the
// program is decided (writeProfileString is a batch of one), append() follows the rules of
// appendText; reads through the batch see its own writes.
class ProfileBatch final
{
public:
    // Reads the file; a missing file is empty.
    explicit ProfileBatch(std::string path);
    // A batch that replaces the file with `bytes` and the writes made on them, for a command that
    // computes the file's new contents first and then edits them.
    ProfileBatch(std::string path, std::string_view bytes);

    const std::string& path() const { return m_path; }
    // False when the file exists but could not be read: nothing may be written to it then.
    bool readable() const { return m_readable; }
    // The file's bytes with every write made so far.
    std::string bytes() const;
    bool changed() const { return m_changed; }

    // readProfileString on the bytes as they now stand.
    std::string read(std::string_view section, std::string_view key, std::string_view defaultValue,
                     std::size_t bufferSize) const;
    // The names of the section headers, in file order, as the reader sees them.
    std::vector<std::string> sectionNames() const;

    // writeProfileString on the copy; false when refused.
    bool set(std::string_view section, std::string_view key, std::string_view value);
    // appendText on the copy.
    void append(std::string_view text);

    // Replaces the file with the copy, atomically. True when nothing changed or the replace
    // landed; false when the file could not be read or written (it is then as it was).
    bool commit();

    ProfileBatch(const ProfileBatch&) = delete;
    ProfileBatch& operator=(const ProfileBatch&) = delete;

private:
    // The file as last read, appended to or committed, indexed; the writes made since then wait in
    // the lists below and are laid into the bytes when these are asked for. A key found is a new
    // value for one entry, a key not found a line after its section's last entry, a section not
    // found one at the end, so no write moves any bytes until the one rewrite.
    struct AddedKey
    {
        std::string key;
        std::string value;
    };
    struct AddedSection
    {
        std::string name;
        std::vector<AddedKey> keys;
    };

    bool pending() const { return !m_values.empty() || !m_added.empty() || !m_newSections.empty(); }
    // The bytes with the writes waiting laid in; with `laid`, also those bytes' sections and
    // entries, moved along from the base's as indexing the new bytes would find them.
    std::string layOut(ProfileIndex* laid) const;
    // The base with the writes waiting laid in, indexed.
    std::shared_ptr<ProfileIndex> laidOutIndex() const;
    // Makes `index` the base, with no writes waiting.
    void settle(std::shared_ptr<ProfileIndex> index);
    // A copy of the index that this batch alone may change.
    ProfileIndex& ownIndex();
    // A new value for a line the batch wrote; false when the line stays as it is.
    static bool rewriteValue(std::string& current, std::string_view value);
    static bool setKey(std::vector<AddedKey>& keys, std::string_view key, std::string_view value);
    static const AddedKey* findKey(const std::vector<AddedKey>& keys, std::string_view key);

    std::string m_path;
    std::shared_ptr<const ProfileIndex> m_base;
    ProfileIndex* m_own = nullptr; // m_base when this batch alone holds it, to append to
    std::string m_eol;
    std::vector<int> m_replaced; // per entry of m_base: its new value in m_values, or -1
    std::vector<std::string> m_values;
    std::vector<int> m_addedTo; // per section of m_base: its new keys in m_added, or -1
    std::vector<std::vector<AddedKey>> m_added;
    std::vector<AddedSection> m_newSections;
    std::unordered_map<std::string, std::size_t, NoCaseHash, NoCaseEqual> m_newSectionIndex;
    std::string m_lastSectionName; // the section the last write looked up, and what it found
    int m_lastSection = -1;
    bool m_readable = true;
    bool m_changed = false;
};

} // namespace platform
