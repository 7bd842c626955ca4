#include "FileSystem.h"

#include "CacheStore.h"
#include "History.h"
#include "PathResolution.h"
#include "StepHook.h"

// Reading whole files, and replacing them whole: every write of this layer lands by one rename of
// a temporary file made beside its target, so the target is at every moment the old file or the
// whole new one.

namespace platform {

namespace fs = std::filesystem;

namespace {

// The temporary files replaceFile makes: "." + the target's name + ".qvtmp-" + six characters.
constexpr std::string_view kTemporaryMark = ".qvtmp-";

bool isOurTemporary(std::string_view name)
{
    const std::size_t mark = name.rfind(kTemporaryMark);
    return name.size() > 1 && name.front() == '.' && mark != std::string_view::npos && mark > 1 &&
           name.size() == mark + kTemporaryMark.size() + 6;
}

// Removes what a killed replaceFile left in the folder.
void removeLeftoverTemporaries(const fs::path& folder, ListingCache::Change& change)
{
    const auto names = host::listNames(folder);
    if (!names)
        return;
    for (const auto& [name, isFolder] : *names)
        if (!isFolder && isOurTemporary(name) && host::removeIfLeftover(folder / host::pathOf(name)))
            change.removed(name);
}

// The target a symbolic link chain ends at, so that replacing a linked file replaces its target.
fs::path followLinks(const fs::path& p)
{
    fs::path current = p;
    for (int depth = 0; depth < 40; ++depth) {
        std::error_code ec;
        if (!fs::is_symlink(current, ec))
            return current;
        fs::path target = fs::read_symlink(current, ec);
        if (ec)
            return current;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current;
}

// Replaces the file at `path` with what `write` puts into a temporary file made beside it, by one
// rename: a kill at any point leaves the old file or the new one, and the temporary's leftover goes
// at the next write into the folder. `sync` waits for the disk before the rename.
template <class Write>
bool replaceThroughTemporary(CacheStore& store, std::string_view path, bool sync, Write&& write)
{
    ListingCache& listings = store.listings();
    listings.beginChange();
    const fs::path hostPath = toHostPath(path);
    const fs::path target = followLinks(hostPath);
    const fs::path folder = folderOf(target);
    // A copy kept under the link's own name would outlive the target's new contents.
    store.profiles().forget(host::keyOf(hostPath));

    // Refused where opening the target for writing would be, as Windows refuses it: a missing
    // folder, a folder in its place, a read-only file. The rename below would replace even those.
    const std::optional<host::Status> dir = host::status(folder);
    if (!dir || !dir->folder || dir->readOnly)
        return false;
    const std::optional<host::Status> old = host::status(target);
    if (old && (old->folder || old->readOnly))
        return false;

    ListingCache::Change change(listings, folder);
    removeLeftoverTemporaries(folder, change);
    const std::string targetName = host::textOf(target.filename());
    change.added(targetName);
    detail::fileStep("create temporary");
    std::unique_ptr<host::NewFile> temporary =
        host::NewFile::create(folder, "." + targetName + std::string(kTemporaryMark));
    if (!temporary)
        return false;
    detail::fileStep("write temporary");
    bool ok = write(*temporary) && temporary->keepAccessOf(target);
    if (sync) {
        detail::fileStep("flush temporary");
        ok = ok && temporary->flush();
    }
    ok = temporary->close() && ok;
    if (ok) {
        history::willReplace(target);
        detail::fileStep("rename temporary");
    }
    if (!ok || !host::renameOver(temporary->path(), target)) {
        host::removeFile(temporary->path());
        return false;
    }
    history::replaced(target);
    return change.done(true);
}

} // namespace

std::optional<std::string> readFile(std::string_view path)
{
    return host::readAll(toHostPath(path));
}

bool replaceFile(std::string_view path, std::string_view bytes)
{
    return withStore([&](CacheStore& store) {
        return replaceThroughTemporary(store, path, true,
                                       [&](host::NewFile& file) { return file.write(bytes); });
    });
}

std::string_view lineEndingOf(std::string_view bytes)
{
    const std::size_t pos = bytes.find_first_of("\r\n");
    if (pos == std::string_view::npos)
        return "\r\n";
    if (bytes[pos] == '\n')
        return "\n";
    return (pos + 1 < bytes.size() && bytes[pos + 1] == '\n') ? "\r\n" : "\r";
}

std::string textModeBytes(std::string_view text, std::string_view eol)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += eol;
        else
            out += c;
    }
    return out;
}

bool appendText(std::string_view path, std::string_view text)
{
    std::optional<std::string> existing = readFile(path);
    if (!existing && fileExists(path))
        return false; // there, but unreadable: appending to nothing would wipe it
    std::string bytes = existing ? std::move(*existing) : std::string();
    bytes += textModeBytes(text, lineEndingOf(bytes));
    return replaceFile(path, bytes);
}

CopyResult copyFileReporting(std::string_view from, std::string_view to)
{
    host::SourceFile source(toHostPath(from));
    if (!source.readable())
        return CopyResult::SourceUnreadable;
    // No flush here, unlike replaceFile: the rename follows the last write, so a kill leaves the
    // target old or new without it, and a full disk fails the write itself. Waiting for the disk on
    // every texture of a sweep would make it several times slower than a plain copy; the profile
    // files, whose loss a power cut must not cause, go through replaceFile.
    const bool copied = withStore([&](CacheStore& store) {
        return replaceThroughTemporary(store, to, false,
                                       [&](host::NewFile& file) { return file.copyFrom(source); });
    });
    return copied ? CopyResult::Copied : CopyResult::TargetUnwritable;
}

bool copyFile(std::string_view from, std::string_view to)
{
    return copyFileReporting(from, to) == CopyResult::Copied;
}

} // namespace platform
