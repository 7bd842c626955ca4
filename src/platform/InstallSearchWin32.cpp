#include "InstallSearch.h"

#include <iterator>

#include <windows.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

fs::path folderVariable(const wchar_t* name)
{
    wchar_t value[MAX_PATH * 2];
    const DWORD length = ::GetEnvironmentVariableW(name, value, static_cast<DWORD>(std::size(value)));
    return length == 0 || length >= std::size(value) ? fs::path() : fs::path(std::wstring(value, length));
}

} // namespace

SearchPlaces searchPlacesOfSession()
{
    SearchPlaces places;
    places.home = folderVariable(L"USERPROFILE");
    places.xdgData = folderVariable(L"LOCALAPPDATA");
    return places;
}

// The system itself is the one place: its registry names the simulators (the Steam edition
// included, which records its folder as the others do). The empty path stands for it, and a
// PrefixOverride of it changes nothing.
std::vector<fs::path> findWinePrefixes(const SearchPlaces& /*places*/)
{
    return {fs::path()};
}

} // namespace platform
