#include "terraintool/Airports.h"

#include "envlib/ProductLists.h"
#include "platform/FileSystem.h"
#include "platform/PathCheck.h"

namespace terraintool {

namespace {

std::string upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string airportSceneryFolder(const AirportPlace& place)
{
    return place.simulatorRoot + "\\" + place.airportFolder + "\\SCENERY";
}

} // namespace

std::optional<std::string> AirportFolder(const envlib::SceneryEntryList& entries)
{
    for (const envlib::SceneryEntry& entry : entries.Records())
        if (entry.Prefix == "AP" && platform::IsContainedPath(entry.Local))
            return entry.Local;
    return std::nullopt;
}

std::vector<std::string> AirportItems(const AirportPlace& place)
{
    std::vector<std::string> items;
    for (const std::string& name : platform::findFiles(airportSceneryFolder(place) + "\\*_AP.*")) {
        // The name less "_AP" and its three-letter extension.
        const std::string identifier =
            upper(name.size() > 7 ? name.substr(0, name.size() - 7) : std::string());
        if (!platform::IsContainedName(identifier))
            continue;
        const std::string extension = upper(name.size() >= 3 ? name.substr(name.size() - 3) : name);
        items.push_back(identifier + (extension == "BGL" ? " " : " (Disabled)"));
    }
    return items;
}

std::array<std::string, 5> AirportFileBases(const AirportPlace& place, const std::string& identifier)
{
    const std::string folder = airportSceneryFolder(place) + "\\" + identifier;
    return {folder + "_AP", folder + "_BG", folder + "_FL", folder + "_EX",
            place.simulatorRoot + "\\SCENERY\\WORLD\\SCENERY\\ZAV_" + identifier + "_" + place.region};
}

std::optional<std::string> ToggleAirport(const AirportPlace& place, std::string_view itemText,
                                         std::string* failedFile)
{
    const std::size_t blank = itemText.find(' ');
    if (blank == std::string_view::npos)
        return std::nullopt;
    const std::string identifier(itemText.substr(0, blank));
    // The item came from a listing; the region from the descriptor. Both become file names.
    if (!platform::IsContainedName(identifier) ||
        !platform::IsContainedName("ZAV_" + identifier + "_" + place.region))
        return std::nullopt;

    const std::array<std::string, 5> bases = AirportFileBases(place, identifier);
    const std::string& apFile = bases[0];
    const bool switchOn = !platform::fileExists(apFile + ".BGL");
    const char* from = switchOn ? ".XXX" : ".BGL";
    const char* to = switchOn ? ".BGL" : ".XXX";
    // The _AP file tells the list the airport's state, so it is switched last, and only once all
    // the others are: until then the list shows the state the user started from, and pressing the
    // button again goes the same way and finishes the switch.
    std::string failed;
    const auto rename = [&](const std::string& base) {
        if (!platform::fileExists(base + from))
            return;
        // Unlike a feature switch, a file already bearing the new name gives way.
        if (platform::fileExists(base + to))
            platform::deleteFile(base + to);
        if (!platform::renameFile(base + from, base + to) && failed.empty())
            failed = base + from;
    };
    for (std::size_t i = 1; i < bases.size(); ++i)
        rename(bases[i]);
    if (failed.empty())
        rename(apFile);
    if (failedFile)
        *failedFile = failed;
    return identifier + (platform::fileExists(apFile + ".BGL") ? " " : " (Disabled)");
}

std::string AirportSwitchFailedMessage(const std::string& file)
{
    return "Error renaming file " + file +
           "\n\nThe airport was not switched completely. The list shows it as its files are now; "
           "press \"Enable/Disable\" again to finish the switch.";
}

} // namespace terraintool
