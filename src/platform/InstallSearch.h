#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Where a Linux user keeps the Windows programs a tool serves: the Wine prefixes of the usual
// launchers, found by looking only where each launcher puts them, never by walking a disk.
struct SearchPlaces
{
    std::filesystem::path home;    // the user's home folder
    std::string winePrefix;        // WINEPREFIX, empty when unset
    std::filesystem::path xdgData; // XDG_DATA_HOME, or home/.local/share
};

// The places of this session: HOME, WINEPREFIX and XDG_DATA_HOME. On Windows: USERPROFILE and
// LOCALAPPDATA, and no WINEPREFIX.
SearchPlaces searchPlacesOfSession();

// The prefixes, each once and in this order: WINEPREFIX; ~/.wine; every Steam library's
// steamapps/compatdata/*/pfx (the libraries that libraryfolders.vdf lists in the native and the
// Flatpak Steam folders, and each Steam folder itself); Lutris' ~/Games/*; the bottles of Bottles,
// native and Flatpak. A folder counts as a prefix when it holds drive_c and dosdevices.
// On Windows the one entry is the empty path: the system, whose own registry is read.
std::vector<std::filesystem::path> findWinePrefixes(const SearchPlaces& places);

// The library folders a Steam libraryfolders.vdf names ("path" entries), in file order.
std::vector<std::filesystem::path> steamLibrariesOf(const std::string& vdfText);

} // namespace platform
