#pragma once

#include "envlib/Progress.h"

class QProgressBar;

namespace envlib {

// The progress callbacks of a bar. A position outside the bar's range is clamped to it, as a
// Windows progress control does; Qt would ignore it and leave the bar where it was.
Progress progressOf(QProgressBar* bar);

} // namespace envlib
