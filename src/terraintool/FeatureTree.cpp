/*
 * Turns the product's feature records into what the feature view shows: the names of visible
 * features sorted as the tree sorts them, those names placed under the seven category roots, and a
 * list of distinct folders that only grows. SubstituteRegion gives the folder text that both this
 * list and the activation and maintenance code build paths from, so all of them look in the same
 * place. The other helpers find a record by name, turn a Performance text into a bar position and
 * choose a feature's picture, falling back to the "not available" picture.
 */
#include "terraintool/FeatureTree.h"

#include "envlib/TextHelpers.h"
#include "platform/FileSystem.h"
#include "platform/PathCheck.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace terraintool {

namespace {

// The tree control and the sorted combo box order their items without regard to case; equal
// names keep their insertion order.
void sortLikeTheTree(std::vector<std::string>& names)
{
    // Each comparison upper-cases copies of both names, and stable_sort keeps names that are equal
    // after upper-casing, such as "Road" and "ROAD", in the order they were added.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return platform::asciiUpper(a) < platform::asciiUpper(b);
    });
}

} // namespace

std::string SubstituteRegion(std::string_view folder, std::string_view region)
{
    // Only the first "xxx" is replaced, and the search is case-sensitive, so "XXX" stays. For
    // example, "Roadsxxx" with region "US" gives "RoadsUS", and with region "NEUK" it gives
    // "RoadsNEU".
    const std::size_t at = folder.find("xxx");
    if (at == std::string_view::npos)
        return std::string(folder);
    std::string result(folder.substr(0, at));
    result += region.substr(0, 3);
    result += folder.substr(at + 3);
    return result;
}

bool FolderList::add(std::string_view folder)
{
    // The set is checked against the upper-cased form, so folders that differ only in letter case
    // become one entry, and the upper-cased text is what is stored.
    std::string upper = platform::asciiUpper(folder);
    if (!m_known.insert(upper).second)
        return false;
    m_folders.push_back(std::move(upper));
    return true;
}

FeatureTreeModel BuildFeatureTree(const std::vector<envlib::FeatureRecord>& features, std::string_view region,
                                  FolderList& folders)
{
    FeatureTreeModel model;
    // The first pass takes every record's folder, hidden ones too, so work over the folder list
    // also reaches the files of features the tree does not show.
    for (const envlib::FeatureRecord& record : features) {
        if (record.Visible == "Yes")
            model.visibleNames.push_back(record.FeatureName);
        folders.add(SubstituteRegion(record.Folder, region));
    }
    // A visible feature whose class matches none of the seven stays in visibleNames but goes under
    // no root. The children index is the category's position in kFeatureCategories, which is valid
    // because children has that array's size.
    for (const envlib::FeatureRecord& record : features) {
        if (record.Visible != "Yes")
            continue;
        const auto category =
            std::find_if(kFeatureCategories.begin(), kFeatureCategories.end(),
                         [&](const FeatureCategory& c) { return c.featureClass == record.FeatureClass; });
        if (category != kFeatureCategories.end())
            model.children[static_cast<std::size_t>(category - kFeatureCategories.begin())].push_back(
                record.FeatureName);
    }
    sortLikeTheTree(model.visibleNames);
    for (std::vector<std::string>& items : model.children)
        sortLikeTheTree(items);
    return model;
}

const envlib::FeatureRecord* FindFeature(const std::vector<envlib::FeatureRecord>& features,
                                         std::string_view name)
{
    const auto it = std::find_if(features.begin(), features.end(),
                                 [&](const envlib::FeatureRecord& r) { return r.FeatureName == name; });
    return it == features.end() ? nullptr : &*it;
}

int PerformanceBarPosition(std::string_view performance)
{
    // The sum is done in long long so adding one to the largest int cannot overflow before
    // clamping. For example, "12" gives 13, "-5" gives -4 and then 0, and "80" gives 81 and then
    // 49.
    const long long value = static_cast<long long>(envlib::leadingInteger(performance)) + 1;
    return static_cast<int>(std::clamp<long long>(value, 0, kPerformanceBarMax));
}

namespace {

std::string inAppFolder(const std::string& appFolder, std::string_view name)
{
    return appFolder + "\\" + std::string(name);
}

} // namespace

std::string FeaturePicturePath(const std::string& appFolder, std::string_view imagePath)
{
    // A name that leads out of the program's folder is no picture of the product's.
    if (platform::IsContainedPath(imagePath)) {
        std::string own = inAppFolder(appFolder, imagePath);
        if (platform::fileExists(own))
            return own;
    }
    return inAppFolder(appFolder, kNotAvailablePicture);
}

} // namespace terraintool
