#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// The Wine prefix that drive letters map through and whose registry files are read:
// WINEPREFIX when it is set and not empty; otherwise the prefix that holds the product folder
// (see ProductFolderScope); otherwise ~/.wine. Proton's "pfx" folders are prefixes like any other.
std::filesystem::path winePrefix();

// The nearest folder at or above a host folder that holds both "drive_c" and "dosdevices", which
// is where Wine puts every prefix's drive C: and its drive letters; symbolic links on the way
// are followed first, so a product reached through a link finds the prefix it really lies in.
std::optional<std::filesystem::path> prefixContaining(const std::filesystem::path& hostFolder);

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
