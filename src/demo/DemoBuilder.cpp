#include "demo/DemoBuilder.h"

namespace demo {

DemoPaths build(const DemoOptions& options)
{
    (void)options;
    DemoPaths paths;
    paths.error = "not implemented yet";
    return paths;
}

} // namespace demo
