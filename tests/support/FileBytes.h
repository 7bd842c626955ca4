#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

// A host file's bytes exactly as stored; empty when it cannot be read.
inline std::string bytesOf(const std::filesystem::path& file)
{
    // Read in blocks, not a character at a time: the kill tests read megabytes at every step, and
    // under the sanitizers a character costs a call.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    if (in)
        bytes << in.rdbuf();
    return std::move(bytes).str();
}

} // namespace testsupport
