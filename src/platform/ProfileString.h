#pragma once

#include <list>
#include <map>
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
bool writeProfileString(std::string_view path, std::string_view section, std::string_view key,
                        std::string_view value);

// The edit writeProfileString makes, on bytes in memory: the new bytes, or nothing when it refuses
// the write (the refusals of writeProfileString, and a key beginning with '[').
std::optional<std::string> editProfileString(std::string_view bytes, std::string_view section,
                                             std::string_view key, std::string_view value);

// The value a read returns for a line written as "key=<written>": blanks at both ends cut and one
// pair of outer quotes removed. Two values that read back alike are one value to the simulator.
std::string valueAsRead(std::string_view written);

// The writes one command makes to one INI-style file, collected on a copy in memory and made as
// one atomic replace: a kill leaves the file as before or as after all of them, never between
// two, and many key writes cost one rewrite of the file. Each write follows the rules of
// writeProfileString and appendText; reads through the batch see its own writes.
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
    // The file as its lines, each with its own ending, and an index of the first section of each
    // name: a write edits one line or inserts one, so many writes cost about one rewrite.
    struct TextLine
    {
        std::string text;
        std::string ending;
    };
    using LineIt = std::list<TextLine>::iterator;
    // Names compare as the profile functions fold them (ASCII letters without regard to case), so
    // a lookup needs no upper-cased copy of the name.
    struct NoCaseLess
    {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    struct NoCaseHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const;
    };
    struct NoCaseEqual
    {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    struct Section
    {
        LineIt header;
        LineIt last;                                    // its last entry line, or the header
        std::map<std::string, LineIt, NoCaseLess> keys; // key -> its first line
    };

    void addLines(std::string_view bytes);
    void indexLine(LineIt line);

    std::string m_path;
    std::list<TextLine> m_lines;
    std::string m_eol;
    // name -> the first section of it
    std::unordered_map<std::string, Section, NoCaseHash, NoCaseEqual> m_sections;
    Section* m_current = nullptr; // the section the last line belongs to, if indexed
    bool m_readable = true;
    bool m_changed = false;
};

} // namespace platform
