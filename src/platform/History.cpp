#include "History.h"

#include "FileSystem.h"
#include "HistoryHost.h"
#include "HostFiles.h"
#include "TextCodec.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

using historyhost::existsNoFollow;
using historyhost::keepFile;

namespace {

// Files and their identity as the file functions of the layer see them. Host paths are kept as
// UTF-8 text, which only the host side turns into paths.
std::optional<std::string> fileText(const fs::path& file)
{
    return host::readAll(file);
}

std::optional<host::Status> identityOf(const fs::path& file)
{
    return host::status(file);
}

fs::path pathOf(const std::string& hostText)
{
    return host::pathOf(hostText);
}

std::string textOf(const fs::path& file)
{
    return host::textOf(file);
}

// As the journal writes them: the system's numbers are unsigned, read back as signed.
std::string numberText(std::uint64_t value)
{
    return std::to_string(static_cast<long long>(value));
}

} // namespace

namespace {

constexpr std::size_t kEntriesKept = 100;
constexpr std::size_t kJournalChunk = std::size_t{64} * 1024;
constexpr int kIdDigits = 8;

// An entry is a folder named by its id: the journal, and the files kept, named by number.
// Journal records, one a line, fields separated by tabs:
//   C command     the command's name; T time, when it started; U id, the entry an undo undoes
//   K n path      the file existed; its old bytes are kept as n
//   M n path      the file did not exist
//   N from to     a rename
//   F folder      the folder of the n records after it; n from to, a rename of two names in it
//   A n dev ino size mtime   the file as the command left it, its bytes kept as n.after
//   Z n           the command left no file there
//   D             the command ended
// The journal is mapped and grows in chunks; what follows the last record reads as NULs.

bool needsEscape(std::string_view text)
{
    return text.find_first_of(std::string_view("%\t\n\r\0", 5)) != std::string_view::npos;
}

std::string escaped(std::string_view text)
{
    if (!needsEscape(text))
        return std::string(text);
    std::string out;
    for (const char c : text) {
        if (c == '%' || c == '\t' || c == '\n' || c == '\r' || c == '\0') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += '%';
            out += kHex[static_cast<unsigned char>(c) >> 4];
            out += kHex[static_cast<unsigned char>(c) & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::string unescaped(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            unsigned value = 0;
            std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
            out += static_cast<char>(value);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<std::string_view> fields(std::string_view line)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        out.push_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return out;
        start = tab + 1;
    }
}

long long number(std::string_view text)
{
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool sameAsRecorded(const host::Status& file, long long dev, long long ino, long long size, long long mtime)
{
    return static_cast<long long>(file.volume) == dev && static_cast<long long>(file.id) == ino &&
           static_cast<long long>(file.size) == size && file.modifiedNs == mtime;
}

std::vector<std::string> entryIds(const fs::path& folder)
{
    std::vector<std::string> ids;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() == kIdDigits &&
            std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            ids.push_back(name);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// One entry as read back.
struct Record
{
    char kind;
    long long n = 0;
    std::string a, b; // path, or from and to
};
struct After
{
    bool present = false;
    long long dev = 0, ino = 0, size = 0, mtime = 0;
};
struct ReadEntry
{
    std::map<std::string, std::string> info;
    std::vector<Record> records;
    std::map<long long, After> after;
    bool complete = false;
};

ReadEntry readEntry(const fs::path& entry)
{
    ReadEntry read;
    const std::optional<std::string> journal = fileText(entry / "journal");
    if (!journal)
        return read;
    std::string_view text(journal->data(), std::min(journal->size(), journal->find('\0')));
    std::string folderOfRenames;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos)
            break; // a record cut by a kill
        const std::vector<std::string_view> f = fields(text.substr(0, end));
        text = text.substr(end + 1);
        const char kind = f[0].size() == 1 ? f[0][0] : '?';
        if ((kind == 'C' || kind == 'T' || kind == 'U') && f.size() == 2)
            read.info[std::string(1, kind)] = unescaped(f[1]);
        else if ((kind == 'K' || kind == 'M') && f.size() == 3)
            read.records.push_back({kind, number(f[1]), unescaped(f[2]), {}});
        else if (kind == 'N' && f.size() == 3)
            read.records.push_back({kind, 0, unescaped(f[1]), unescaped(f[2])});
        else if (kind == 'F' && f.size() == 2)
            folderOfRenames = unescaped(f[1]) + "/";
        else if (kind == 'n' && f.size() == 3)
            read.records.push_back(
                {'N', 0, folderOfRenames + std::string(f[1]), folderOfRenames + std::string(f[2])});
        else if (kind == 'A' && f.size() == 6)
            read.after[number(f[1])] = {true, number(f[2]), number(f[3]), number(f[4]), number(f[5])};
        else if (kind == 'Z' && f.size() == 2)
            read.after[number(f[1])] = {};
        else if (kind == 'D')
            read.complete = true;
    }
    return read;
}

// A host path as the layer's functions take it: 8-bit text, absolute.
std::string layerPath(const std::string& host)
{
    return fromHostText(host);
}

// Takes back the entry's changes, newest first. Recorded by whatever recording is alive.
bool takeBack(const fs::path& entry, const ReadEntry& read, const std::set<std::string>& keep)
{
    bool ok = true;
    for (auto it = read.records.rbegin(); it != read.records.rend(); ++it) {
        const Record& r = *it;
        if (r.kind == 'N') {
            // Already back where it was (an undo interrupted and started again) is no failure.
            if (!existsNoFollow(r.b) && existsNoFollow(r.a))
                continue;
            ok = renameFile(layerPath(r.b), layerPath(r.a)) && ok;
        } else if (keep.count(r.a) != 0) {
            continue;
        } else if (r.kind == 'K') {
            const std::optional<std::string> bytes = fileText(entry / std::to_string(r.n));
            ok = bytes && replaceFile(layerPath(r.a), *bytes) && ok;
        } else if (existsNoFollow(r.a)) {
            ok = deleteFile(layerPath(r.a)) && ok;
        }
    }
    return ok;
}

} // namespace

class HistoryRecording::Journal
{
public:
    Journal(fs::path folder, std::string command, std::string undoOf)
        : m_folder(std::move(folder)), m_command(std::move(command)), m_undoOf(std::move(undoOf)),
          m_time(historyhost::localTime())
    {}
    ~Journal() { finish(); }
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    const std::string& id() const { return m_id; }

    void willReplace(const fs::path& file)
    {
        const std::string path = textOf(file);
        if (m_numbers.count(path) != 0 || !open())
            return;
        const long long n = static_cast<long long>(m_numbers.size()) + 1;
        m_numbers.emplace(path, n);
        if (existsNoFollow(path)) {
            if (!keepFile(file, m_entry / std::to_string(n)))
                m_broken = true;
            append("K\t" + std::to_string(n) + "\t" + escaped(path) + "\n");
        } else {
            append("M\t" + std::to_string(n) + "\t" + escaped(path) + "\n");
        }
    }

    void replaced(const fs::path& file)
    {
        const auto it = m_numbers.find(textOf(file));
        if (it != m_numbers.end())
            m_changed.insert(it->first);
    }

    void willRename(const fs::path& from, const fs::path& to)
    {
        if (open())
            append("N\t" + escaped(textOf(from)) + "\t" + escaped(textOf(to)) + "\n");
    }

    // Written piece by piece: no string is built for a name that needs no escape.
    void willRenameWithin(const std::string& folder, std::string_view from, std::string_view to)
    {
        if (!open())
            return;
        if (needsEscape(folder) || needsEscape(from) || needsEscape(to)) {
            willRename(pathOf(folder) / pathOf(std::string(from)), pathOf(folder) / pathOf(std::string(to)));
            return;
        }
        for (std::string_view piece :
             {std::string_view("N\t"), std::string_view(folder), std::string_view("/"), from,
              std::string_view("\t"), std::string_view(folder), std::string_view("/"), to,
              std::string_view("\n")})
            append(piece);
    }

private:
    // The entry is made at the first change: its folder, the command's name, the journal.
    bool open()
    {
        if (m_map.data())
            return true;
        if (m_broken)
            return false;
        std::error_code ec;
        fs::create_directories(m_folder, ec);
        m_ids = entryIds(m_folder);
        const long long next = m_ids.empty() ? 1 : number(m_ids.back()) + 1;
        std::string id = std::to_string(next);
        m_id = std::string(kIdDigits - std::min<std::size_t>(kIdDigits, id.size()), '0') + id;
        m_entry = m_folder / m_id;
        m_ids.push_back(m_id);
        if (!fs::create_directory(m_entry, ec)) {
            m_broken = true;
            return false;
        }
        if (!m_map.create(m_entry / "journal", kJournalChunk)) {
            m_broken = true;
            return false;
        }
        append("C\t" + escaped(m_command) + "\nT\t" + m_time + "\n");
        if (!m_undoOf.empty())
            append("U\t" + m_undoOf + "\n");
        return true;
    }

    // A record lands in the page cache at once: a kill of the process right after loses nothing.
    void append(std::string_view record)
    {
        if (!m_map.data())
            return;
        if (m_size + record.size() > m_map.capacity() &&
            !m_map.grow(std::max(m_map.capacity() * 2, m_size + record.size() + kJournalChunk))) {
            m_broken = true;
            return;
        }
        std::memcpy(m_map.data() + m_size, record.data(), record.size());
        m_size += record.size();
    }

    void finish()
    {
        if (!m_map.data())
            return;
        for (const std::string& path : m_changed) {
            const long long n = m_numbers.at(path);
            // The file as left, by identity and, kept beside it, by its bytes: an undo that puts
            // the same bytes back makes another file of them.
            const std::optional<host::Status> left = identityOf(pathOf(path));
            if (left && keepFile(pathOf(path), m_entry / (std::to_string(n) + ".after")))
                append("A\t" + std::to_string(n) + "\t" + numberText(left->volume) + "\t" +
                       numberText(left->id) + "\t" + numberText(left->size) + "\t" +
                       std::to_string(left->modifiedNs) + "\n");
            else
                append("Z\t" + std::to_string(n) + "\n");
        }
        if (!m_broken)
            append("D\n");
        m_map.close();
        // The oldest entries go once there are more than the history keeps.
        std::error_code ec;
        for (std::size_t i = 0; i + kEntriesKept < m_ids.size(); ++i)
            fs::remove_all(m_folder / m_ids[i], ec);
    }

    fs::path m_folder;
    std::string m_command;
    std::string m_undoOf;
    std::string m_time;
    std::string m_id;
    fs::path m_entry;
    historyhost::JournalMap m_map;
    std::size_t m_size = 0;
    bool m_broken = false;
    std::vector<std::string> m_ids; // the entries there are, this one last
    std::string m_folderOfRenames;  // of the n records written last
    std::map<std::string, long long> m_numbers;
    std::set<std::string> m_changed;
};

namespace {} // namespace

namespace history {
HistoryRecording::Journal* active = nullptr;
} // namespace history

HistoryRecording::HistoryRecording(fs::path folder, std::string command)
    : HistoryRecording(std::move(folder), std::move(command), {})
{}

HistoryRecording::HistoryRecording(fs::path folder, std::string command, std::string undoOf)
    : m_journal(new Journal(std::move(folder), std::move(command), std::move(undoOf))),
      m_active(history::active == nullptr)
{
    if (m_active)
        history::active = m_journal;
}

HistoryRecording::~HistoryRecording()
{
    if (m_active)
        history::active = nullptr;
    delete m_journal;
}

std::string HistoryRecording::entryId() const
{
    return m_journal->id();
}

namespace {

// Entries name files by absolute paths: an undo may run from another working folder.
fs::path absolutePath(const fs::path& file)
{
    if (file.is_absolute())
        return file;
    std::error_code ec;
    return fs::absolute(file, ec).lexically_normal();
}

} // namespace

namespace history {

void willReplace(const fs::path& file)
{
    if (history::active)
        history::active->willReplace(absolutePath(file));
}

void replaced(const fs::path& file)
{
    if (history::active)
        history::active->replaced(absolutePath(file));
}

void willRename(const fs::path& from, const fs::path& to)
{
    if (history::active)
        history::active->willRename(absolutePath(from), absolutePath(to));
}

void willRenameWithin(const fs::path& folder, std::string_view from, std::string_view to)
{
    if (history::active)
        history::active->willRenameWithin(textOf(folder.is_absolute() ? folder : absolutePath(folder)), from,
                                          to);
}

} // namespace history

std::vector<HistoryEntry> historyEntries(const fs::path& folder)
{
    std::vector<HistoryEntry> entries;
    std::vector<std::string> ids = entryIds(folder);
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        const ReadEntry read = readEntry(folder / *it);
        HistoryEntry entry{*it,
                           read.info.count("T") ? read.info.at("T") : std::string(),
                           read.info.count("C") ? read.info.at("C") : std::string(),
                           {},
                           read.complete};
        for (const Record& r : read.records) {
            const std::string& file = r.kind == 'N' ? r.b : r.a;
            if (std::find(entry.files.begin(), entry.files.end(), file) == entry.files.end())
                entry.files.push_back(file);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<std::string> changedSinceEntry(const fs::path& folder, const std::string& id)
{
    std::vector<std::string> changed;
    const ReadEntry read = readEntry(folder / id);
    for (const Record& r : read.records) {
        if (r.kind == 'N')
            continue;
        const auto after = read.after.find(r.n);
        if (after == read.after.end())
            continue; // the command did not end: nothing to compare with
        const std::optional<host::Status> now = identityOf(pathOf(r.a));
        const bool present = now.has_value();
        const After& a = after->second;
        bool same = present == a.present && (!present || sameAsRecorded(*now, a.dev, a.ino, a.size, a.mtime));
        if (!same && present && a.present) {
            // Another file now, maybe of the same bytes: an undo of a later command put them back.
            // The kept file still holds the bytes left unless it is the file itself, changed in place.
            const fs::path kept = folder / id / (std::to_string(r.n) + ".after");
            const std::optional<host::Status> keptNow = identityOf(kept);
            const bool keptIntact = keptNow && (static_cast<long long>(keptNow->id) != a.ino ||
                                                sameAsRecorded(*keptNow, a.dev, a.ino, a.size, a.mtime));
            same = keptIntact && fileText(kept) == fileText(pathOf(r.a));
        }
        if (!same)
            changed.push_back(r.a);
    }
    return changed;
}

bool undoHistoryEntry(const fs::path& folder, const std::string& id, const std::set<std::string>& keep)
{
    const ReadEntry read = readEntry(folder / id);
    const std::string command = read.info.count("C") ? read.info.at("C") : std::string();
    // The undo's own entry names what it undoes, so that a kill during it can be taken back.
    const HistoryRecording recording(folder, "Undo " + command, id);
    return recording.m_active && takeBack(folder / id, read, keep);
}

void finishInterruptedUndo(const fs::path& folder)
{
    const std::vector<std::string> ids = entryIds(folder);
    if (ids.empty())
        return;
    const ReadEntry read = readEntry(folder / ids.back());
    if (read.complete || read.info.count("U") == 0)
        return;
    if (takeBack(folder / ids.back(), read, {})) {
        std::error_code ec;
        fs::remove_all(folder / ids.back(), ec);
    }
}

} // namespace platform
