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

FolderFiles::FolderFiles(std::string folder) : m_folder(std::move(folder))
{
    std::vector<std::string> names = platform::findFiles(m_folder + "\\*.*");
    m_sorted.reserve(names.size());
    m_present.reserve(names.size());
    for (std::string& name : names) {
        if (name == "." || name == "..")
            continue;
        std::string folded = platform::foldName(name);
        m_present.emplace(folded, name);
        m_sorted.push_back({std::move(folded), std::move(name)});
    }
    std::sort(m_sorted.begin(), m_sorted.end(), [](const Entry& a, const Entry& b) {
        return a.folded != b.folded ? a.folded < b.folded : a.name < b.name;
    });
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
    const std::string stem = platform::foldName(pattern.substr(0, pattern.find_first_of("*?")));
    auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), stem,
                               [](const Entry& e, const std::string& key) { return e.folded < key; });
    std::vector<const std::string*> names;
    for (; it != m_sorted.end() && it->folded.compare(0, stem.size(), stem) == 0; ++it)
        if (platform::matchesWildcard(it->name, pattern))
            names.push_back(&it->name);
    return names;
}

std::vector<const std::string*> FolderFiles::all() const
{
    std::vector<const std::string*> names;
    names.reserve(m_sorted.size());
    for (const Entry& e : m_sorted)
        names.push_back(&e.name);
    return names;
}

bool FolderFiles::exists(std::string_view name) const
{
    return m_present.contains(platform::foldName(name));
}

bool FolderFiles::rename(std::string_view from, std::string_view to)
{
    const auto source = m_present.find(platform::foldName(from));
    std::string toFolded = platform::foldName(to);
    if (source == m_present.end() || m_present.contains(toFolded))
        return false;
    if (!platform::renameFile(pathOf(source->second), pathOf(to)))
        return false;
    m_present.erase(source);
    m_present.emplace(std::move(toFolded), std::string(to));
    return true;
}

bool FolderFiles::remove(std::string_view name)
{
    const auto it = m_present.find(platform::foldName(name));
    if (it == m_present.end() || !platform::deleteFile(pathOf(it->second)))
        return false;
    m_present.erase(it);
    return true;
}

} // namespace terraintool
