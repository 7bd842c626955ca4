/*
 * Supports the kill tests. snapshotTree records a folder's files as a Tree, and killedStateFaults
 * compares the tree a killed run left with the trees from before and after an uninterrupted run.
 * KillHarness keeps a start copy of its root and puts it back before each run. killBeforeEachStep
 * runs rounds killed before step 1, 2 and so on, passes each outcome to the caller's check, and
 * stops at the first round that is not killed. undoAfterKillFaults builds on it: it records the
 * operation in a history folder and, after each kill, undoes the newest entry. The rounds
 * themselves come from roundsRunHere and runRound.
 */
#include "support/KillHarness.h"

#include "support/FileBytes.h"

#include "platform/History.h"

#include <gtest/gtest.h>

#include <set>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

std::string show(const Tree& tree, const std::string& path)
{
    const auto it = tree.find(path);
    // Only the size is shown, so a fault line stays short even for large files.
    return it == tree.end() ? "(none)" : std::to_string(it->second.size()) + " bytes";
}

} // namespace

Tree snapshotTree(const fs::path& root)
{
    Tree tree;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string rel = fs::relative(it->path(), root).generic_string();
        // Links are tested first and stored by their target text, so a link whose target changes
        // counts as a changed file. Folders add no entry.
        if (it->is_symlink())
            tree[rel] = "-> " + fs::read_symlink(it->path()).string();
        else if (it->is_regular_file())
            tree[rel] = bytesOf(it->path());
    }
    return tree;
}

bool isPlatformTemporary(const std::string& relativePath)
{
    const std::string name = fs::path(relativePath).filename().string();
    const std::size_t mark = name.rfind(".qvtmp-");
    // The name must start with '.', have at least one character before ".qvtmp-" and exactly six
    // after it. For example, ".a.qvtmp-123456" has size 15 and the mark at 2, and 2 + 7 + 6 = 15.
    // The six characters themselves are not checked.
    return name.size() > 1 && name.front() == '.' && mark != std::string::npos && mark > 1 &&
           name.size() == mark + 7 + 6;
}

std::string killedStateFaults(const Tree& before, const Tree& after, const Tree& killed)
{
    // Every path in any of the three trees is checked, so files that appear only after the kill,
    // or only after the full run, are judged too.
    std::set<std::string> paths;
    for (const Tree* tree : {&before, &after, &killed})
        for (const auto& [path, bytes] : *tree)
            paths.insert(path);
    // Every content left after the kill, so a file that vanished still counts as kept when its
    // bytes survive under another name.
    std::multiset<std::string> contents;
    for (const auto& [path, bytes] : killed)
        contents.insert(bytes);

    std::string faults;
    for (const std::string& path : paths) {
        if (isPlatformTemporary(path))
            continue;
        const auto now = killed.find(path);
        const auto was = before.find(path);
        const auto will = after.find(path);
        // Absence matches absence; a present file matches only when the other tree holds it with
        // equal bytes.
        auto same = [&](Tree::const_iterator other, const Tree& tree) {
            return now == killed.end() ? other == tree.end()
                                       : other != tree.end() && other->second == now->second;
        };
        // Each file is judged on its own, so a mix of before-files and after-files across paths is
        // accepted.
        if (!same(was, before) && !same(will, after))
            faults += path + ": " + show(killed, path) + ", neither as before (" + show(before, path) +
                      ") nor as after (" + show(after, path) + ")\n";
        if (now == killed.end() && was != before.end() && contents.count(was->second) == 0)
            faults += path + ": gone, and its bytes are nowhere\n";
    }
    return faults;
}

void copyFolderContents(const fs::path& from, const fs::path& to)
{
    // Each entry is copied into the existing `to` separately; links are copied as links.
    for (const fs::directory_entry& entry : fs::directory_iterator(from))
        fs::copy(entry.path(), to / entry.path().filename(),
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

KillHarness::KillHarness(fs::path root) : m_root(std::move(root))
{
    // Any leftover start folder is removed first so that old files do not mix in. The copy is
    // taken now, so later changes to the root are not part of the start.
    m_start = harnessStartFolder(m_root);
    fs::remove_all(m_start);
    fs::copy(m_root, m_start, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

KillHarness::~KillHarness()
{
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ec;
    fs::remove_all(m_start, ec);
}

void KillHarness::reset() const
{
    // Only the root's contents are removed; the root folder itself stays.
    for (const fs::directory_entry& entry : fs::directory_iterator(m_root))
        fs::remove_all(entry.path());
    copyFolderContents(m_start, m_root);
}

int KillHarness::s_nested = 0;

int KillHarness::killBeforeEachStep(const std::function<void()>& operation, const Check& check,
                                    const std::function<void()>& prepare) const
{
    // Raises s_nested for the duration of this call and lowers it again even when check throws.
    struct Nested
    {
        Nested() { ++s_nested; }
        ~Nested() { --s_nested; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;
    } const nested;
    int lastKilled = 0;
    // roundsRunHere fills `call`. When it returns false, no round runs here, but the start is
    // still put back and 0 is returned.
    if (int call = 0; roundsRunHere(operation, prepare, call)) {
        // Each round starts from a reset. For example, when rounds 1 to 4 are killed and round 5
        // completes, 4 is returned.
        for (int step = 1;; ++step) {
            reset();
            const Outcome outcome = runRound(call, operation, prepare, step);
            check(step, outcome);
            if (outcome != Outcome::Killed)
                break;
            lastKilled = step;
        }
    }
    reset();
    return lastKilled;
}

std::string KillHarness::undoAfterKillFaults(const fs::path& history, const std::string& command,
                                             const std::function<void()>& operation) const
{
    // files() leaves out everything below the history folder and the platform's temporary files,
    // so the history's own bookkeeping is never compared.
    const fs::path relative = fs::relative(history, m_root);
    auto files = [&] {
        Tree tree = snapshotTree(m_root);
        // rfind at position 0 tests whether the path starts with the history folder plus '/'.
        std::erase_if(tree, [&](const auto& file) {
            return file.first.rfind(relative.generic_string() + "/", 0) == 0 ||
                   isPlatformTemporary(file.first);
        });
        return tree;
    };
    auto recorded = [&] {
        // The operation runs while a HistoryRecording for `command` on `history` exists.
        const platform::HistoryRecording recording(history, command);
        operation();
    };
    auto undoNewest = [&] {
        // An interrupted undo is finished first, as the next start would do; the front entry is
        // taken as the newest.
        platform::finishInterruptedUndo(history);
        const std::vector<platform::HistoryEntry> entries = platform::historyEntries(history);
        if (!entries.empty()) {
            EXPECT_TRUE(platform::undoHistoryEntry(history, entries.front().id, {}));
        }
    };
    reset();
    const Tree before = files();
    std::string faults;
    // When the first round completes, nothing was killed, so the command made no change. Every
    // other unfailed round, including the final completed one, is undone in a run of its own and
    // must give back exactly the files from before, which is why `before` is passed as both trees.
    killBeforeEachStep(recorded, [&](int step, Outcome outcome) {
        const std::string where = "before step " + std::to_string(step);
        if (outcome == Outcome::Failed)
            faults += "the command failed when killed " + where + "\n";
        else if (outcome == Outcome::Completed && step == 1)
            faults += "the command made no change\n";
        else if (run(undoNewest, 0) != Outcome::Completed)
            faults += "the undo failed after a kill " + where + "\n";
        else if (const std::string found = killedStateFaults(before, before, files()); !found.empty())
            faults += "after a kill " + where + " and an undo: " + found;
    });
    return faults;
}

} // namespace testsupport
