#pragma once

#include "envlib/Validation.h"
#include "support/EnvironmentBuilder.h"

namespace testsupport {

// The validation's inputs for an installation laid out by the environment builder, as its
// default PRODUCT.INI names them.
inline envlib::ValidationInputs validationInputsOf(const EnvironmentBuilder& env)
{
    envlib::ValidationInputs inputs;
    inputs.appFolder = env.appFolder();
    inputs.simulatorRoot = env.simulatorFolder();
    inputs.terrainCfgFolder = env.simulatorFolder();
    inputs.region = "QVR";
    inputs.sceneryCfg = "Microsoft\\FSX\\SCENERY.CFG";
    inputs.fsxCfg = "Microsoft\\FSX\\FSX.CFG";
    return inputs;
}

} // namespace testsupport
