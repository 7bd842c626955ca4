#pragma once

#include <string>

namespace platform {

// The value of an environment variable as 8-bit text; an unset variable is the empty text.
//
// On Linux, ProgramData, ALLUSERSPROFILE and APPDATA, when not set, are taken from the Wine prefix's
// registry as Wine sets them for the programs it runs: a tool started from a Linux desktop then
// finds the simulator's files where a Windows session would. The values are Windows paths
// ("C:\ProgramData"), which the drive mapping resolves through the same prefix.
std::string environmentVariable(const char* name);

// Sets a variable of this process (and of the programs it starts) to a host text; an empty value
// unsets it. False when the system refused.
bool setEnvironmentVariable(const char* name, const std::string& value);

} // namespace platform
