#pragma once

namespace platform {

// Every change this layer makes on disk (a temporary file made, written, flushed or renamed into
// place, a rename, a delete, a new folder) is one step. A test can watch the steps to stop a
// process at any one of them and look at what a kill there would leave behind.
namespace testing {

using StepHook = void (*)(const char* step);
// Installs the hook (nullptr removes it); it runs before each step, on the caller's thread.
void setStepHook(StepHook hook);

} // namespace testing

namespace detail {

extern testing::StepHook stepHook;

inline void fileStep(const char* step)
{
    if (stepHook)
        stepHook(step);
}

} // namespace detail

} // namespace platform
