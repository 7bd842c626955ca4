/*
 * Gathers the Wine prefixes of a Linux session from the environment and from the fixed folders of
 * each launcher. findWinePrefixes hands every candidate to a PrefixList in search order.
 * PrefixList keeps only folders that isWinePrefix accepts and drops any later path that resolves
 * to a real folder already kept, so the first spelling found wins. Each Steam folder contributes
 * itself and the libraries its libraryfolders.vdf lists, and these are deduplicated before their
 * compatdata is read.
 */
#include "InstallSearch.h"

#include "WinePrefix.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

namespace platform {

namespace fs = std::filesystem;

namespace {

bool isFolder(const fs::path& p)
{
    std::error_code ec;
    return fs::is_directory(p, ec);
}

std::string textOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives empty text, which steamLibrariesOf turns into no
    // libraries.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sub-folders of a folder, in name order so that a search gives the same list every time.
std::vector<fs::path> subFolders(const fs::path& folder)
{
    std::vector<fs::path> folders;
    std::error_code ec;
    // A missing or unreadable folder gives an empty list, and an error part-way stops the walk
    // with what was read so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (isFolder(it->path()))
            folders.push_back(it->path());
    std::sort(folders.begin(), folders.end());
    return folders;
}

class PrefixList
{
public:
    void add(const fs::path& candidate)
    {
        if (!isWinePrefix(candidate))
            return;
        std::error_code ec;
        // A path that cannot be made canonical, such as one through a broken link, is keyed by its
        // lexical form instead.
        fs::path key = fs::canonical(candidate, ec);
        if (ec)
            key = candidate.lexically_normal();
        if (m_seen.insert(key).second)
            m_prefixes.push_back(candidate.lexically_normal());
    }
    std::vector<fs::path> take() { return std::move(m_prefixes); }

private:
    std::set<fs::path> m_seen;
    std::vector<fs::path> m_prefixes;
};

} // namespace

SearchPlaces searchPlacesOfSession()
{
    SearchPlaces places;
    const char* home = std::getenv("HOME");
    places.home = home ? fs::path(home) : fs::path();
    const char* prefix = std::getenv("WINEPREFIX");
    places.winePrefix = prefix ? prefix : "";
    const char* data = std::getenv("XDG_DATA_HOME");
    // An empty XDG_DATA_HOME counts as unset. When HOME is unset too, home is empty and the
    // fallback becomes the relative path .local/share.
    places.xdgData = data && *data ? fs::path(data) : places.home / ".local" / "share";
    return places;
}

std::vector<fs::path> findWinePrefixes(const SearchPlaces& places)
{
    PrefixList prefixes;
    if (!places.winePrefix.empty())
        prefixes.add(places.winePrefix);
    if (!places.home.empty())
        prefixes.add(places.home / ".wine");

    const fs::path flatpak = places.home / ".var" / "app";
    const fs::path steamFolders[] = {
        places.xdgData / "Steam",
        places.home / ".steam" / "steam",
        places.home / ".steam" / "root",
        flatpak / "com.valvesoftware.Steam" / ".local" / "share" / "Steam",
        flatpak / "com.valvesoftware.Steam" / "data" / "Steam",
    };
    std::vector<fs::path> libraries;
    for (const fs::path& steam : steamFolders) {
        // A folder without steamapps is not a Steam install. A library reachable through several
        // of these folders is read only once, by the deduplication below.
        if (!isFolder(steam / "steamapps"))
            continue;
        libraries.push_back(steam);
        const std::vector<fs::path> listed =
            steamLibrariesOf(textOf(steam / "steamapps" / "libraryfolders.vdf"));
        libraries.insert(libraries.end(), listed.begin(), listed.end());
    }
    std::set<fs::path> librariesSeen;
    for (const fs::path& library : libraries) {
        std::error_code ec;
        // weakly_canonical resolves links, so a library listed by two Steam folders is scanned
        // once. On error, the path as given is used as the key.
        const fs::path key = fs::weakly_canonical(library, ec);
        if (!librariesSeen.insert(ec ? library : key).second)
            continue;
        for (const fs::path& game : subFolders(library / "steamapps" / "compatdata"))
            prefixes.add(game / "pfx");
    }

    if (!places.home.empty())
        for (const fs::path& game : subFolders(places.home / "Games"))
            prefixes.add(game);
    for (const fs::path& bottles : {places.xdgData / "bottles" / "bottles",
                                    flatpak / "com.usebottles.bottles" / "data" / "bottles" / "bottles"})
        for (const fs::path& bottle : subFolders(bottles))
            prefixes.add(bottle);
    return prefixes.take();
}

} // namespace platform
