#include "envlib/FileCopy.h"

#include "platform/Desktop.h"
#include "platform/FileSystem.h"

namespace envlib {

int CopyFileChunked(const std::string& source, const std::string& target)
{
    const std::optional<std::string> bytes = platform::readFile(source);
    if (!bytes)
        return -1;
    return platform::replaceFile(target, *bytes) ? 0 : -1;
}

namespace {

int copyReporting(const std::string& source, const std::string& target, platform::Desktop& desktop,
                  const std::string& title)
{
    const std::optional<std::string> bytes = platform::readFile(source);
    if (!bytes) {
        desktop.message("Error opening file " + source, title, platform::Icon::Error);
        return -1;
    }
    if (!platform::replaceFile(target, *bytes)) {
        desktop.message("Error opening file " + target, title, platform::Icon::Error);
        return -1;
    }
    return 0;
}

} // namespace

int CopyFileChunked(const std::string& source, const std::string& target, platform::Desktop& desktop)
{
    return copyReporting(source, target, desktop, std::string(platform::kApplicationTitle));
}

int CopyTextureFile(const std::string& source, const std::string& target, platform::Desktop& desktop)
{
    return copyReporting(source, target, desktop, "Warning");
}

} // namespace envlib
