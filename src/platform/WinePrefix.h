#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// On Windows there is no prefix: winePrefix() is the empty path, no folder lies in a prefix, the
// scopes change nothing and lookupDetails names only where the path led.

// Whether Windows-style paths reach the host's files through a Wine prefix's drive letters, and
// the registry is read from the prefix's files; otherwise the system maps them itself.
bool drivesGoThroughAPrefix();

// The Windows-style path, without a separator at the end, by which the programs on this host name
// `driveC`, a folder laid out as a prefix's drive_c: "C:" where drives go through a prefix (the
// one that holds it being in use), otherwise the folder's own path.
std::string driveCPath(const std::filesystem::path& driveC);

// The Wine prefix that drive letters map through and whose registry files are read:
// WINEPREFIX when it is set and not empty; otherwise the prefix that holds the product folder
// (see ProductFolderScope); otherwise ~/.wine. Proton's "pfx" folders are prefixes like any other.
std::filesystem::path winePrefix();

// Whether a host folder is a Wine prefix: it holds "drive_c" and "dosdevices".
bool isWinePrefix(const std::filesystem::path& folder);

// The prefix a host folder belongs to. A prefix is a folder that holds both "drive_c" and
// "dosdevices", which is where Wine puts its drive C: and its drive letters. The nearest prefix at
// or above the folder as written wins, so a folder named through a prefix's own drive link
// ("pfx/dosdevices/d:/FSX") stays in that prefix; then the nearest above the folder with its links
// followed (a product reached through a link of the user's); then a known prefix (one that
// findWinePrefixes finds: ~/.wine, Steam's, Lutris' and Bottles' prefixes) with a drive letter linked to
// a folder above it, other than the whole file system, the nearest such drive winning.
std::optional<std::filesystem::path> prefixContaining(const std::filesystem::path& hostFolder);

// For a message about a file that was not found: where its Windows path led on the host, the Wine
// prefix in use and how it was chosen (or that none was found, and ~/.wine was tried), and how to
// name the right one. Lines of Windows-1252 text, each ending in a line break.
std::string lookupDetails(std::string_view windowsPath);

// While it lives, the prefix that holds `productFolder` (a Windows-style path; one starting with
// a separator is a host path) stands in for an unset WINEPREFIX: a product a Windows installer put
// in place under Wine lies inside the prefix its simulator runs in. One at a time: the program
// makes it once it knows its product folder.
class ProductFolderScope final
{
public:
    explicit ProductFolderScope(std::string_view productFolder);
    ~ProductFolderScope();
    ProductFolderScope(const ProductFolderScope&) = delete;
    ProductFolderScope& operator=(const ProductFolderScope&) = delete;
};

// While it lives, drive letters and registry reads go through `prefix`, whatever WINEPREFIX or
// the product folder say: the search for installations looks into one prefix after another.
class PrefixOverride final
{
public:
    explicit PrefixOverride(std::filesystem::path prefix);
    ~PrefixOverride();
    PrefixOverride(const PrefixOverride&) = delete;
    PrefixOverride& operator=(const PrefixOverride&) = delete;

private:
    std::optional<std::filesystem::path> m_previous;
};

} // namespace platform
