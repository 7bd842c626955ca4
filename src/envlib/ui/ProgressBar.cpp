/*
 * Builds a bar's progress callbacks; both hold the raw pointer, so the bar must outlive them.
 */
#include "envlib/ui/ProgressBar.h"

#include <QProgressBar>

#include <algorithm>

namespace envlib {

Progress progressOf(QProgressBar* bar)
{
    return {[bar](int low, int high) { bar->setRange(low, high); },
            [bar](int position) { bar->setValue(std::clamp(position, bar->minimum(), bar->maximum())); }};
}

} // namespace envlib
