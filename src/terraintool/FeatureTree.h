#pragma once

#include "envlib/ProductLists.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace terraintool {

// A root item of the feature tree and the FeatureClass that places a feature under it.
struct FeatureCategory
{
    std::string_view rootText;
    std::string_view featureClass;
};

// The seven root items, in the order the tree shows them.
inline constexpr std::array<FeatureCategory, 7> kFeatureCategories = {{
    {"Road Surfaces", "Roads"},
    {"Railroad Tracks", "Railroads"},
    {"Water Bodies", "Water Bodies"},
    {"Water Body Coastlines", "Water Body Coastlines"},
    {"Streams And Small Rivers", "Streams And Small Rivers"},
    {"Landclass/Waterclass", "Landclass"},
    {"Other Terrain Features", "Other Terrain Features"},
}};

// The feature text (label 1113) when no feature is selected.
inline constexpr std::string_view kNoFeatureSelected = "* None Selected *";
// The picture shown for a feature whose own picture is missing.
inline constexpr std::string_view kNotAvailablePicture = "IMAGES\\NOTAVAIL.JPG";

// The picture shown for a feature: its own, named relative to the program's folder like the
// splash picture, or the "not available" picture when its own does not exist or its name leads
// out of that folder.
std::string FeaturePicturePath(const std::string& appFolder, std::string_view imagePath);

// A feature's folder with the first "xxx" replaced by the region code: a two-character code
// takes its place (the text gets one character shorter), a longer one gives its first three
// characters, a one-character code that character alone. Without "xxx" the text is unchanged.
std::string SubstituteRegion(std::string_view folder, std::string_view region);

// The distinct folders of the product's features, upper-cased, in the order first met. It lives
// for the whole run and only grows, so a re-run of the start-up adds nothing it already holds.
class FolderList final
{
public:
    // Adds the upper-cased folder unless it is already there; true when it was added.
    bool add(std::string_view folder);
    const std::vector<std::string>& folders() const { return m_folders; }

private:
    std::vector<std::string> m_folders;
    std::unordered_set<std::string> m_known;
};

// What FillFeatureTree puts into the view: the sorted names of the hidden list 1001 and the
// sorted feature items under each of the seven root items.
struct FeatureTreeModel
{
    std::vector<std::string> visibleNames;
    std::array<std::vector<std::string>, kFeatureCategories.size()> children;
};

// The tree's contents from the feature list; every feature's folder (visible or not) goes into
// `folders`. Only features whose Visible is exactly "Yes" are shown, and only under a root whose
// class matches theirs exactly. Names are sorted as the tree control sorts them, without regard
// to letter case.
FeatureTreeModel BuildFeatureTree(const std::vector<envlib::FeatureRecord>& features, std::string_view region,
                                  FolderList& folders);

// The first record named `name`, or nullptr.
const envlib::FeatureRecord* FindFeature(const std::vector<envlib::FeatureRecord>& features,
                                         std::string_view name);

// The performance bar's position for a feature's Performance text: its integer value plus one,
// kept inside the bar's range 0..49.
int PerformanceBarPosition(std::string_view performance);
inline constexpr int kPerformanceBarMax = 49;

} // namespace terraintool
