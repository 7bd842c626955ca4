#pragma once

#include <functional>

namespace envlib {

// The progress bar a long operation drives, as two callbacks so the operation never sees a
// widget. Either may be left empty.
struct Progress
{
    std::function<void(int low, int high)> setRange;
    std::function<void(int position)> setPosition;

    void range(int low, int high) const
    {
        if (setRange)
            setRange(low, high);
    }
    void position(int value) const
    {
        if (setPosition)
            setPosition(value);
    }
};

} // namespace envlib
