#include "support/KillHarness.h"

#include "support/FileBytes.h"

#include <set>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

std::string show(const Tree& tree, const std::string& path)
{
    const auto it = tree.find(path);
    return it == tree.end() ? "(none)" : std::to_string(it->second.size()) + " bytes";
}

} // namespace

Tree snapshotTree(const fs::path& root)
{
    Tree tree;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string rel = fs::relative(it->path(), root).generic_string();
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
    return name.size() > 1 && name.front() == '.' && mark != std::string::npos && mark > 1 &&
           name.size() == mark + 7 + 6;
}

std::string killedStateFaults(const Tree& before, const Tree& after, const Tree& killed)
{
    std::set<std::string> paths;
    for (const Tree* tree : {&before, &after, &killed})
        for (const auto& [path, bytes] : *tree)
            paths.insert(path);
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
        auto same = [&](Tree::const_iterator other, const Tree& tree) {
            return now == killed.end() ? other == tree.end()
                                       : other != tree.end() && other->second == now->second;
        };
        if (!same(was, before) && !same(will, after))
            faults += path + ": " + show(killed, path) + ", neither as before (" + show(before, path) +
                      ") nor as after (" + show(after, path) + ")\n";
        if (now == killed.end() && was != before.end() && contents.count(was->second) == 0)
            faults += path + ": gone, and its bytes are nowhere\n";
    }
    return faults;
}

} // namespace testsupport
