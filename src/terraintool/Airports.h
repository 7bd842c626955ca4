#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace envlib {
class SceneryEntryList;
}

namespace terraintool {

// The product's airport folder, relative to the simulator folder: the Local folder of the first
// scenery entry whose Prefix is "AP". An entry whose folder would leave the simulator folder is
// passed over. Nothing when no entry qualifies.
std::optional<std::string> AirportFolder(const envlib::SceneryEntryList& entries);

inline constexpr std::string_view kAirportDataMissingMessage =
    "XML file for region is either corrupt or is not up-to-date.\n\nCannot access airport modification "
    "data.\n";

// Where one repositioned airport's files lie.
struct AirportPlace
{
    std::string simulatorRoot;
    std::string airportFolder;
    std::string region;
};

// The list items of the airports found in "<simulator>\<folder>\SCENERY\*_AP.*", in listing
// order: the upper-cased identifier followed by " " (its _AP file ends in .BGL) or " (Disabled)".
// A file whose identifier would not stay one component of a file name is passed over.
std::vector<std::string> AirportItems(const AirportPlace& place);

// The five files of an airport, without their extension: its _AP, _BG, _FL and _EX files in the
// airport folder and its file in the simulator's world scenery folder.
std::array<std::string, 5> AirportFileBases(const AirportPlace& place, const std::string& identifier);

// The "Enable/Disable" button on one item: switches the airport named by the item's text up to
// its first blank, on when its _AP file has no .BGL form, otherwise off. Each of its five files
// present in the other form is renamed, a file already bearing the new name deleted first; the
// _AP file goes last, and not at all when another file could not be renamed. Returns the item
// that replaces the switched one, made from the _AP file as it now is, or nothing when the text
// names no airport. `failedFile` receives the first file that could not be renamed (empty: none).
std::optional<std::string> ToggleAirport(const AirportPlace& place, std::string_view itemText,
                                         std::string* failedFile = nullptr);

// What the dialog says when a file of the airport could not be renamed.
std::string AirportSwitchFailedMessage(const std::string& file);

} // namespace terraintool
