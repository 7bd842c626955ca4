#pragma once

#include "demo/DemoBuilder.h"

#include "platform/FileSystem.h"
#include "platform/ProfileString.h"
#include "support/DemoInstallation.h"
#include "support/TempDirTest.h"

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Builds demo installations in the test's temporary folder, with the environment pointing at
// them as the run command sets it.
namespace demotest {

inline std::string readKey(const std::string& path, const std::string& section, const std::string& key)
{
    return platform::readProfileString(path, section, key, "undefined", 999);
}

inline bool decodes(const std::string& windowsPath)
{
    const std::optional<std::string> bytes = platform::readFile(windowsPath);
    if (!bytes)
        return false;
    QImage image;
    return image.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()),
                              "JPG") &&
           !image.isNull();
}

// Every Local of SCENERY.CFG, in area order.
inline std::vector<std::string> areaLocals(const std::string& sceneryCfg)
{
    std::vector<std::string> locals;
    for (int n = 1; n < 999; ++n) {
        char section[16];
        std::snprintf(section, sizeof section, "Area.%03d", n);
        const std::string local = readKey(sceneryCfg, section, "Local");
        if (local != "undefined")
            locals.push_back(local);
    }
    return locals;
}

inline bool contains(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

class DemoTest : public testsupport::TempDirTest
{
protected:
    // Builds into a sub-folder and points the environment at it, as run.sh does.
    // Most cases never look at a picture; drawing them only costs time.
    static demo::DemoOptions withoutPictures()
    {
        demo::DemoOptions options;
        options.pictures = false;
        return options;
    }

    demo::DemoPaths buildDemo(demo::DemoOptions options, const std::string& sub = "demo")
    {
        demo::DemoPaths paths = testsupport::buildDemoInstallation(std::move(options), root() / sub, m_env);
        return paths;
    }

private:
    testsupport::ScopedEnvironment m_env;
};

} // namespace demotest
