/*
 * Copies files through the platform layer and maps its outcome to 0 or -1. The reporting forms
 * also tell the user which file could not be opened, under the application's title or "Warning".
 */
#include "envlib/FileCopy.h"

#include "platform/Desktop.h"
#include "platform/FileSystem.h"

namespace envlib {

int CopyFileChunked(const std::string& source, const std::string& target)
{
    return platform::copyFile(source, target) ? 0 : -1;
}

namespace {

int copyReporting(const std::string& source, const std::string& target, platform::Desktop& desktop,
                  const std::string& title)
{
    // Only SourceUnreadable names the source; TargetUnwritable, and any result not listed here,
    // leave the switch and name the target.
    switch (platform::copyFileReporting(source, target)) {
    case platform::CopyResult::Copied:
        return 0;
    case platform::CopyResult::SourceUnreadable:
        desktop.message("Error opening file " + source, title, platform::Icon::Error);
        return -1;
    case platform::CopyResult::TargetUnwritable:
        break;
    }
    desktop.message("Error opening file " + target, title, platform::Icon::Error);
    return -1;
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
