#pragma once

#include "platform/FileSystem.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace terraintool {

// True when a name read from a product file can stand as one component of a path: not empty,
// no separator, not "." or "..". A record whose folder, prefix or cell fails this owns no files,
// so a data file can never point a rename or a delete outside the product's folders.
bool IsPlainNameComponent(std::string_view name);

// "<simulator>\SCENERY\<folder>\SCENERY", the folder of a feature's scenery files.
std::string FeatureSceneryFolder(std::string_view simulatorRoot, std::string_view folder);

// The files of one folder, for an operation that looks up, renames or deletes many of them: a view
// on the platform's cached listing, so the whole operation costs one listing plus its renames.
// The names to work through are a snapshot taken at construction; whether a name exists is
// answered from the live listing, which follows every rename and delete. Names compare without
// regard to case, as the file system compares them.
class FolderFiles final
{
public:
    // Lists `folder` (Windows-style, no trailing separator). A missing folder lists nothing.
    explicit FolderFiles(std::string folder);

    const std::string& folder() const { return m_folder; }
    // folder + "\" + name
    std::string pathOf(std::string_view name) const;

    // The names of the snapshot (never "." or "..") that match the wildcard pattern, in the
    // order of the listing. The pattern's literal beginning narrows the search to a range of
    // the sorted snapshot, so a pattern such as "RD12*.BGL" costs a lookup, not a scan.
    std::vector<const std::string*> matching(std::string_view pattern) const;
    // Every name of the snapshot, in order.
    std::vector<const std::string*> all() const;

    // Whether a file of this name exists now, in any letter case.
    bool exists(std::string_view name) const;
    // Renames `from` to `to` in this folder. Never replaces: fails when `to` exists in any
    // letter case or `from` does not exist.
    bool rename(std::string_view from, std::string_view to);
    // Deletes the file of this name.
    bool remove(std::string_view name);

private:
    std::string m_folder;
    std::shared_ptr<const std::vector<platform::FolderEntry>> m_sorted; // the snapshot, by folded name
};

} // namespace terraintool
