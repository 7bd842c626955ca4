#include "WinePrefix.h"

#include "FileSystem.h"
#include "HostFiles.h"
#include "TextCodec.h"

// On Windows the drive letters and the registry are the system's own: there is no prefix to go
// through, and these keep their callers' code the same on both systems.

namespace platform {

namespace fs = std::filesystem;

bool drivesGoThroughAPrefix()
{
    return false;
}

std::string driveCPath(const fs::path& driveC)
{
    std::error_code ec;
    fs::path folder = fs::absolute(driveC, ec);
    if (ec)
        folder = driveC;
    std::string path = fromHostText(host::textOf(folder.make_preferred()));
    while (path.size() > 3 && (path.back() == '\\' || path.back() == '/'))
        path.pop_back();
    return path;
}

fs::path winePrefix()
{
    return {};
}

bool isWinePrefix(const fs::path& folder)
{
    std::error_code ec;
    return fs::is_directory(folder / "drive_c", ec) && fs::is_directory(folder / "dosdevices", ec);
}

std::optional<fs::path> prefixContaining(const fs::path& /*hostFolder*/)
{
    return std::nullopt;
}

std::string lookupDetails(std::string_view windowsPath)
{
    return "Looked for at: " + fromHostText(host::textOf(toHostPath(windowsPath))) + "\n";
}

ProductFolderScope::ProductFolderScope(std::string_view /*productFolder*/) {}

ProductFolderScope::~ProductFolderScope() = default;

PrefixOverride::PrefixOverride(fs::path /*prefix*/) {}

PrefixOverride::~PrefixOverride() = default;

} // namespace platform
