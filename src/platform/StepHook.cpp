#include "StepHook.h"

namespace platform {

namespace detail {

testing::StepHook stepHook = nullptr;

} // namespace detail

void testing::setStepHook(StepHook hook)
{
    detail::stepHook = hook;
}

} // namespace platform
