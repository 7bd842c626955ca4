#pragma once

#include <string>

namespace platform {
class Desktop;
}

namespace envlib {

// Copies a file byte for byte. Returns 0, or -1 when the source cannot be read or the target
// cannot be written. The copy goes to a temporary file renamed over the target rather than into
// the emptied target, so the target is never left half-copied.
int CopyFileChunked(const std::string& source, const std::string& target);
// The same, but a failure is also reported as "Error opening file " and the path of the file
// that could not be opened.
int CopyFileChunked(const std::string& source, const std::string& target, platform::Desktop& desktop);

// The texture copy of the terrain tool: as the reporting CopyFileChunked, under the title "Warning".
int CopyTextureFile(const std::string& source, const std::string& target, platform::Desktop& desktop);

} // namespace envlib
