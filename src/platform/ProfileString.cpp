#include "ProfileString.h"

#include "CacheStore.h"
#include "FileSystem.h"
#include "ProfileParse.h"
#include "TextCodec.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Callers' names lose surrounding spaces only; a tab stays and then matches nothing.
std::string_view trimSpaces(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

std::string truncated(std::string_view s, std::size_t bufferSize)
{
    if (bufferSize == 0)
        return {};
    return std::string(s.substr(0, std::min(s.size(), bufferSize - 1)));
}

// Whether s holds a line break, a NUL or `also`. A plain loop: find_first_of would search the
// bytes for every byte of s.
bool holdsBreakOrNulOr(std::string_view s, char also)
{
    for (char c : s)
        if (c == '\r' || c == '\n' || c == '\0' || c == also)
            return true;
    return false;
}

std::optional<std::string> lookUp(const ProfileIndex* parsed, std::string_view section, std::string_view key,
                                  std::size_t bufferSize)
{
    if (!parsed)
        return std::nullopt;
    const int sec = parsed->findSection(trimSpaces(section));
    if (sec < 0)
        return std::nullopt;
    const int entry = parsed->findEntry(sec, trimSpaces(key));
    if (entry < 0)
        return std::nullopt;
    return truncated(unquote(parsed->rawValue(parsed->entries()[static_cast<std::size_t>(entry)])),
                     bufferSize);
}

std::string defaultResult(std::string_view defaultValue, std::size_t bufferSize)
{
    while (!defaultValue.empty() && defaultValue.back() == ' ')
        defaultValue.remove_suffix(1);
    return truncated(defaultValue, bufferSize);
}

} // namespace

std::string readProfileString(std::string_view path, std::string_view section, std::string_view key,
                              std::string_view defaultValue, std::size_t bufferSize)
{
    std::optional<std::string> found = withStore([&](CacheStore& store) -> std::optional<std::string> {
        return lookUp(store.profile(path), section, key, bufferSize);
    });
    return found ? std::move(*found) : defaultResult(defaultValue, bufferSize);
}

namespace {

// Section, key and value (section and key trimmed) of a write that is refused: one that would
// read back as something else. Judged on the names as the reader will see them, blanks cut: a key
// that reads as beginning with '[' would be a section header, with ';' a comment.
bool refusedWrite(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string_view keyAsRead = trimBlanks(key);
    return trimBlanks(section).empty() || keyAsRead.empty() || keyAsRead.front() == ';' ||
           keyAsRead.front() == '[' || holdsBreakOrNulOr(section, ']') || holdsBreakOrNulOr(key, '=') ||
           holdsBreakOrNulOr(value, '\0');
}

} // namespace

// One write is a batch of one: where a key goes is decided by the batch alone.
std::optional<std::string> editProfileString(std::string_view old, std::string_view section,
                                             std::string_view key, std::string_view value)
{
    ProfileBatch batch(std::string(), old);
    if (!batch.readable() || !batch.set(section, key, value))
        return std::nullopt;
    return batch.bytes();
}

bool writeProfileString(std::string_view path, std::string_view section, std::string_view key,
                        std::string_view value)
{
    ProfileBatch batch{std::string(path)};
    return batch.set(section, key, value) && batch.commit();
}

std::string valueAsRead(std::string_view written)
{
    return std::string(unquote(trimBlanks(written)));
}

ProfileBatch::ProfileBatch(std::string path) : m_path(std::move(path))
{
    // The file as the reads see it: a copy the cache holds is shared, not read again.
    std::shared_ptr<const ProfileIndex> index =
        withStore([this](CacheStore& store) { return store.sharedProfile(m_path); });
    if (!index) {
        m_readable = !fileExists(m_path);
        index = std::make_shared<const ProfileIndex>();
    }
    m_readable = m_readable && index->indexed();
    m_eol = std::string(lineEndingOf(index->bytes()));
    m_base = std::move(index);
}

ProfileBatch::ProfileBatch(std::string path, std::string_view bytes)
    : m_path(std::move(path)), m_changed(true)
{
    auto index = std::make_shared<ProfileIndex>(std::string(bytes));
    m_readable = index->indexed();
    m_own = index.get();
    m_eol = std::string(lineEndingOf(index->bytes()));
    m_base = std::move(index);
}

std::string ProfileBatch::bytes() const
{
    return pending() ? layOut(nullptr) : m_base->bytes();
}

namespace {

// How many blanks `text` begins with: where a reader's key or value begins in it.
std::uint32_t leadingBlanks(std::string_view text)
{
    return static_cast<std::uint32_t>(trimBlanks(text).data() - text.data());
}

} // namespace

std::string ProfileBatch::layOut(ProfileIndex* laid) const
{
    const std::string& base = m_base->bytes();
    std::string out;
    out.reserve(base.size() + base.size() / 8 + 64);
    std::size_t copied = 0;
    const auto copyTo = [&](std::size_t offset) {
        out.append(base, copied, offset - copied);
        copied = offset;
    };
    // Where an offset of the base not yet copied lands in the output (the offset just copied to
    // lands after the break the file's last line may have gained there). Offsets fit the index's
    // 32 bits while the output does; a larger output is indexed afresh by the caller.
    const auto moved = [&](std::size_t offset) {
        return static_cast<std::uint32_t>(offset - copied + out.size());
    };
    const auto here = [&] { return static_cast<std::uint32_t>(out.size()); };
    // Only the file's last line can lack a line break; it gains one, once, when anything changes
    // it or follows it.
    bool closed = base.empty() || base.back() == '\n' || base.back() == '\r';
    const auto close = [&] {
        if (closed)
            return;
        closed = true;
        const std::uint32_t before = here();
        out += m_eol;
        // The line closed ends after its new break: the last entry laid in, or the last line of
        // the last section laid in, whichever it is.
        if (!laid)
            return;
        if (!laid->m_entries.empty() && laid->m_entries.back().end == before)
            laid->m_entries.back().end = here();
        if (!laid->m_sections.empty() && laid->m_sections.back().lastEnd == before)
            laid->m_sections.back().lastEnd = here();
    };
    // Lines "key=value" after the last line of `section`, which they become; indexed as the
    // reader will find them.
    const auto addLines = [&](const std::vector<AddedKey>& keys, std::string_view ending,
                              ProfileIndex::Section& section) {
        for (const AddedKey& added : keys) {
            ProfileIndex::Entry entry{};
            entry.keyBegin = here() + leadingBlanks(added.key);
            entry.keyLength = static_cast<std::uint32_t>(trimBlanks(added.key).size());
            out += added.key;
            out += '=';
            entry.valueBegin = here() + leadingBlanks(added.value);
            out += added.value;
            entry.textEnd = here();
            out += ending;
            entry.end = here();
            if (laid)
                laid->m_entries.push_back(entry);
            section.lastTextEnd = entry.textEnd;
            section.lastEnd = entry.end;
        }
    };

    const std::vector<ProfileIndex::Section>& sections = m_base->sections();
    const std::vector<ProfileIndex::Entry>& entries = m_base->entries();
    if (laid) {
        laid->m_sections.reserve(sections.size() + m_newSections.size());
        laid->m_entries.reserve(entries.size() + m_added.size() * 4);
    }
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const ProfileIndex::Section& section = sections[s];
        ProfileIndex::Section moves{moved(section.nameBegin), section.nameLength, 0, 0, 0, 0};
        // Whether the section's last line is an entry given a new value, whose break may be new:
        // then its ends are known only from the entry laid in.
        bool lastMoved = false;
        if (laid)
            moves.firstEntry = static_cast<std::uint32_t>(laid->m_entries.size());
        for (std::uint32_t i = section.firstEntry; i < section.endEntry; ++i) {
            const ProfileIndex::Entry& entry = entries[i];
            if (m_replaced.empty() || m_replaced[i] < 0) {
                if (laid)
                    laid->m_entries.push_back({moved(entry.keyBegin), entry.keyLength,
                                               moved(entry.valueBegin), moved(entry.textEnd),
                                               moved(entry.end)});
                continue;
            }
            const std::uint32_t keyBegin = moved(entry.keyBegin);
            copyTo(entry.valueBegin);
            const std::string& value = m_values[static_cast<std::size_t>(m_replaced[i])];
            const std::uint32_t valueBegin = here() + leadingBlanks(value);
            out += value;
            const std::uint32_t textEnd = here();
            copied = entry.textEnd;
            if (entry.end == entry.textEnd)
                close();
            if (!laid)
                continue;
            laid->m_entries.push_back({keyBegin, entry.keyLength, valueBegin, textEnd, moved(entry.end)});
            if (entry.textEnd == section.lastTextEnd) {
                moves.lastTextEnd = textEnd;
                moves.lastEnd = laid->m_entries.back().end;
                lastMoved = true;
            }
        }
        if (!lastMoved) {
            moves.lastTextEnd = moved(section.lastTextEnd);
            moves.lastEnd = moved(section.lastEnd);
        }
        if (!m_addedTo.empty() && m_addedTo[s] >= 0) {
            // After the section's last entry line, ending as that line ends.
            copyTo(section.lastEnd);
            std::string_view ending(base.data() + section.lastTextEnd, section.lastEnd - section.lastTextEnd);
            if (ending.empty()) {
                close();
                ending = m_eol;
                moves.lastEnd = moved(section.lastEnd); // the section's last line, closed now
            }
            addLines(m_added[static_cast<std::size_t>(m_addedTo[s])], ending, moves);
        }
        if (laid) {
            moves.endEntry = static_cast<std::uint32_t>(laid->m_entries.size());
            laid->m_sections.push_back(moves);
        }
    }
    copyTo(base.size());
    // New sections at the end, no blank line before them.
    for (const AddedSection& section : m_newSections) {
        close();
        const std::string_view name = trimBlanks(section.name);
        ProfileIndex::Section header{
            here() + 1 + leadingBlanks(section.name), static_cast<std::uint32_t>(name.size()), 0, 0, 0, 0};
        out += '[';
        out += section.name;
        out += ']';
        header.lastTextEnd = here();
        out += m_eol;
        header.lastEnd = here();
        if (laid)
            header.firstEntry = static_cast<std::uint32_t>(laid->m_entries.size());
        addLines(section.keys, m_eol, header);
        if (laid) {
            header.endEntry = static_cast<std::uint32_t>(laid->m_entries.size());
            laid->m_first.try_emplace(std::string(name), static_cast<int>(laid->m_sections.size()));
            laid->m_sections.push_back(header);
        }
    }
    return out;
}

std::shared_ptr<ProfileIndex> ProfileBatch::laidOutIndex() const
{
    auto laid = std::make_shared<ProfileIndex>();
    laid->m_first = m_base->m_first;
    std::string out = layOut(laid.get());
    if (out.size() > UINT32_MAX)
        return std::make_shared<ProfileIndex>(std::move(out)); // too large: marked as not indexed
    laid->m_bytes = std::move(out);
    return laid;
}

const ProfileBatch::AddedKey* ProfileBatch::findKey(const std::vector<AddedKey>& keys, std::string_view key)
{
    for (const AddedKey& added : keys)
        if (equalsNoCaseAscii(trimBlanks(added.key), key))
            return &added;
    return nullptr;
}

std::string ProfileBatch::read(std::string_view sectionIn, std::string_view keyIn,
                               std::string_view defaultValue, std::size_t bufferSize) const
{
    const std::string_view section = trimSpaces(sectionIn);
    const std::string_view key = trimSpaces(keyIn);
    const AddedKey* added = nullptr;
    if (const int sec = m_base->findSection(section); sec >= 0) {
        if (const int entry = m_base->findEntry(sec, key); entry >= 0) {
            const auto e = static_cast<std::size_t>(entry);
            if (!m_replaced.empty() && m_replaced[e] >= 0)
                return truncated(valueAsRead(m_values[static_cast<std::size_t>(m_replaced[e])]), bufferSize);
            return truncated(unquote(m_base->rawValue(m_base->entries()[e])), bufferSize);
        }
        if (!m_addedTo.empty() && m_addedTo[static_cast<std::size_t>(sec)] >= 0)
            added = findKey(m_added[static_cast<std::size_t>(m_addedTo[static_cast<std::size_t>(sec)])], key);
    } else if (const auto it = m_newSectionIndex.find(section); it != m_newSectionIndex.end()) {
        added = findKey(m_newSections[it->second].keys, key);
    }
    return added ? truncated(valueAsRead(added->value), bufferSize) : defaultResult(defaultValue, bufferSize);
}

std::vector<std::string> ProfileBatch::sectionNames() const
{
    std::vector<std::string> names;
    names.reserve(m_base->sections().size() + m_newSections.size());
    for (const ProfileIndex::Section& section : m_base->sections())
        names.emplace_back(m_base->name(section));
    for (const AddedSection& section : m_newSections)
        names.emplace_back(trimBlanks(section.name));
    return names;
}

bool ProfileBatch::rewriteValue(std::string& current, std::string_view value)
{
    // As a write to the line in the file: the blanks after the '=' stay, the new value follows.
    const std::size_t blanks = std::min(current.find_first_not_of(" \t\v"), current.size());
    if (current.size() == blanks + value.size() && current.compare(blanks, value.size(), value) == 0)
        return false;
    current.replace(blanks, std::string::npos, value);
    return true;
}

bool ProfileBatch::setKey(std::vector<AddedKey>& keys, std::string_view key, std::string_view value)
{
    for (AddedKey& added : keys)
        if (equalsNoCaseAscii(trimBlanks(added.key), key))
            return rewriteValue(added.value, value);
    keys.push_back({std::string(key), std::string(value)});
    return true;
}

bool ProfileBatch::set(std::string_view sectionIn, std::string_view keyIn, std::string_view value)
{
    const std::string_view section = trimSpaces(sectionIn);
    const std::string_view key = trimSpaces(keyIn);
    if (refusedWrite(section, key, value))
        return false;

    // Writes come in runs on one section: its look-up is kept for the next.
    if (m_lastSection < 0 || section != m_lastSectionName) {
        m_lastSection = m_base->findSection(section);
        m_lastSectionName = section;
    }
    const int sec = m_lastSection;
    if (sec < 0) {
        // Found as the reader finds it: by its name with blanks cut, the first of that name.
        std::size_t added = 0;
        if (const auto it = m_newSectionIndex.find(section); it != m_newSectionIndex.end()) {
            added = it->second;
        } else {
            added = m_newSections.size();
            m_newSections.push_back({std::string(section), {}});
            m_newSectionIndex.try_emplace(std::string(trimBlanks(section)), added);
        }
        m_changed = setKey(m_newSections[added].keys, key, value) || m_changed;
        return true;
    }
    if (const int entry = m_base->findEntry(sec, key); entry >= 0) {
        const auto e = static_cast<std::size_t>(entry);
        if (m_replaced.empty())
            m_replaced.assign(m_base->entries().size(), -1);
        if (m_replaced[e] >= 0) {
            m_changed = rewriteValue(m_values[static_cast<std::size_t>(m_replaced[e])], value) || m_changed;
            return true;
        }
        const ProfileIndex::Entry& line = m_base->entries()[e];
        const std::string_view old(m_base->bytes().data() + line.valueBegin, line.textEnd - line.valueBegin);
        // A last line without a break gains one, as a single write gives it.
        if (old != value || line.end == line.textEnd) {
            m_replaced[e] = static_cast<int>(m_values.size());
            m_values.emplace_back(value);
            m_changed = true;
        }
        return true;
    }
    if (m_addedTo.empty())
        m_addedTo.assign(m_base->sections().size(), -1);
    int& added = m_addedTo[static_cast<std::size_t>(sec)];
    if (added < 0) {
        added = static_cast<int>(m_added.size());
        m_added.emplace_back();
    }
    m_changed = setKey(m_added[static_cast<std::size_t>(added)], key, value) || m_changed;
    return true;
}

ProfileIndex& ProfileBatch::ownIndex()
{
    if (!m_own) {
        auto copy = std::make_shared<ProfileIndex>(*m_base);
        m_own = copy.get();
        m_base = std::move(copy);
    }
    return *m_own;
}

void ProfileBatch::settle(std::shared_ptr<ProfileIndex> index)
{
    m_own = index.get();
    m_base = std::move(index);
    m_replaced.clear();
    m_values.clear();
    m_addedTo.clear();
    m_added.clear();
    m_newSections.clear();
    m_newSectionIndex.clear();
    m_lastSection = -1;
}

void ProfileBatch::append(std::string_view text)
{
    if (text.empty())
        return;
    if (pending())
        settle(laidOutIndex());
    ProfileIndex& index = ownIndex();
    index.append(textModeBytes(text, m_eol));
    m_lastSection = -1; // the text may continue the last header
    m_readable = m_readable && index.indexed();
    m_eol = std::string(lineEndingOf(index.bytes()));
    m_changed = true;
}

bool ProfileBatch::commit()
{
    if (!m_readable)
        return false;
    if (!m_changed)
        return true;
    if (pending())
        settle(laidOutIndex());
    if (!replaceFile(m_path, m_base->bytes()))
        return false;
    m_changed = false;
    // The cache takes the new contents as they are: the batch keeps them only to read.
    m_own = nullptr;
    if (CacheStore* store = CacheStore::installed())
        store->wroteProfile(m_path, m_base);
    return true;
}

} // namespace platform
