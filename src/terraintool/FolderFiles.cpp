/*
 * Works on one folder through a single sorted listing, so many lookups, renames and deletes need
 * only one listing. The constructor takes the listing once. matching uses a binary search on the
 * pattern's literal start over the folded names, then checks each candidate with the wildcard
 * test. exists, rename and remove go to the platform, so they see the folder as it is now, while
 * matching and all return names from the snapshot. The returned pointers point into the shared
 * snapshot and stay valid as long as this object holds it.
 */
#include "terraintool/FolderFiles.h"

#include "platform/FileSystem.h"
#include "platform/PathCheck.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace terraintool {

bool IsPlainNameComponent(std::string_view name)
{
    return platform::IsContainedName(name);
}

std::string FeatureSceneryFolder(std::string_view simulatorRoot, std::string_view folder)
{
    std::string path(simulatorRoot);
    path += "\\SCENERY\\";
    path += folder;
    path += "\\SCENERY";
    return path;
}

FolderFiles::FolderFiles(std::string folder)
    : m_folder(std::move(folder)), m_sorted(platform::listFolder(m_folder + "\\"))
{
    // A missing folder gives a null listing, which is replaced by an empty vector so that no later
    // member has to check for null.
    if (!m_sorted)
        m_sorted = std::make_shared<const std::vector<platform::FolderEntry>>();
}

std::string FolderFiles::pathOf(std::string_view name) const
{
    std::string path = m_folder;
    path += '\\';
    path += name;
    return path;
}

std::vector<const std::string*> FolderFiles::matching(std::string_view pattern) const
{
    // The stem is the pattern up to its first '*' or '?', folded like the snapshot's keys. For
    // "RD12*.BGL", lower_bound finds the first name not below "RD12", and the loop ends at the
    // first name without that prefix, because sorted names that share a prefix sit next to each
    // other. A pattern that starts with a wildcard has an empty stem and scans every name.
    const std::string stem = platform::foldName(pattern.substr(0, pattern.find_first_of("*?")));
    auto it = std::lower_bound(
        m_sorted->begin(), m_sorted->end(), stem,
        [](const platform::FolderEntry& e, const std::string& key) { return e.folded < key; });
    std::vector<const std::string*> names;
    for (; it != m_sorted->end() && it->folded.compare(0, stem.size(), stem) == 0; ++it)
        if (platform::matchesWildcard(it->name, pattern))
            names.push_back(&it->name);
    return names;
}

std::vector<const std::string*> FolderFiles::all() const
{
    std::vector<const std::string*> names;
    names.reserve(m_sorted->size());
    for (const platform::FolderEntry& e : *m_sorted)
        names.push_back(&e.name);
    return names;
}

bool FolderFiles::exists(std::string_view name) const
{
    return platform::folderHolds(m_folder, name);
}

bool FolderFiles::rename(std::string_view from, std::string_view to)
{
    // A change of letter case alone counts as an existing target here; the platform checks the rest.
    return platform::foldName(from) != platform::foldName(to) &&
           platform::renameFile(pathOf(from), pathOf(to));
}

bool FolderFiles::remove(std::string_view name)
{
    return platform::deleteFile(pathOf(name));
}

} // namespace terraintool
