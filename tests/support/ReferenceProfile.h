#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace testsupport {

// The one-key profile write of WritePrivateProfileStringA on bytes in memory, written as plainly as
// the rules read, line by line and without offsets, to check the program's writer against: the new
// bytes, or nothing when the program refuses the write. Shares no code with the program's writer.
std::optional<std::string> referenceProfileWrite(std::string_view bytes, std::string_view section,
                                                 std::string_view key, std::string_view value);

} // namespace testsupport
