#pragma once

#include "support/ScriptedUi.h"

namespace testsupport {

// Checks that the program told the user it has no application path and ended, as either tool's
// start does when neither the command line nor the program's path names a folder.
void expectNoApplicationPathEnd(const ScriptedUi& ui);

} // namespace testsupport
