// qv-demo: writes a complete demo installation (a Wine-style prefix holding the simulator and the
// product) into a folder, for trying the setup tool without a simulator. On Windows the same tree
// is named by its own paths, and the registry values it needs are printed for the user to set:
// the real HKEY_CURRENT_USER is the user's, not ours to change unasked.

#include "demo/DemoBuilder.h"
#include "platform/WinePrefix.h"

#include <QGuiApplication>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

int usage()
{
    std::fprintf(
        stderr,
        "usage: qv-demo <folder> [--fresh] [--no-pictures] [--developer]\n"
        "  Writes a demo installation of the simulator and the Quenvale product into <folder>.\n"
        "  --fresh        replace a demo installation that is already there\n"
        "  --no-pictures  skip drawing the JPEG pictures\n"
        "  --developer    PRODUCT.INI offers the terrain entry and feature list editors (Alt+T, Alt+F)\n");
    return 2;
}

bool isEmptyFolder(const fs::path& p)
{
    std::error_code ec;
    return fs::is_directory(p, ec) && fs::directory_iterator(p, ec) == fs::directory_iterator();
}

} // namespace

int main(int argc, char** argv)
{
    std::string target;
    bool fresh = false;
    demo::DemoOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--fresh")
            fresh = true;
        else if (arg == "--no-pictures")
            options.pictures = false;
        else if (arg == "--developer")
            options.developer = true;
        else if (arg.starts_with('-') || !target.empty()) // -h, --help, an unknown option, a second folder
            return usage();
        else
            target = arg;
    }
    if (target.empty())
        return usage();

    const fs::path folder = fs::absolute(target);
    std::error_code ec;
    if (fs::exists(folder, ec) && !isEmptyFolder(folder)) {
        // Only ever delete what this program made.
        if (!fs::exists(folder / demo::kMarkerFile, ec)) {
            std::fprintf(stderr, "qv-demo: %s exists and is not a demo installation; leaving it alone.\n",
                         folder.string().c_str());
            return 1;
        }
        if (!fresh) {
            std::printf("A demo installation already exists in %s (use --fresh to make it anew).\n",
                        folder.string().c_str());
            return 0;
        }
        fs::remove_all(folder, ec);
        if (ec) {
            std::fprintf(stderr, "qv-demo: cannot remove %s: %s\n", folder.string().c_str(),
                         ec.message().c_str());
            return 1;
        }
    }

    // Only images are drawn, never shown: no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    options.target = folder;
    const demo::DemoPaths paths = demo::build(options);
    if (!paths.ok()) {
        std::fprintf(stderr, "qv-demo: %s\n", paths.error.c_str());
        return 1;
    }

    // The variables of a Wine session in the prefix, and the product folder, for scripts to read back.
    std::ofstream env(folder / "demo.env", std::ios::trunc);
    for (const auto& [name, value] : paths.environment)
        env << name << '=' << value << '\n';
    env << "QV_DEMO_PRODUCT=" << paths.productFolder.string() << '\n';
    env << "QV_DEMO_CITY=" << paths.cityFolder.string() << '\n';
    env.close();
    if (!env) {
        std::fprintf(stderr, "qv-demo: cannot write %s\n", (folder / "demo.env").string().c_str());
        return 1;
    }

    std::printf("Demo installation written to %s\n"
                "  simulator folder: %s\n"
                "  product folder:   %s\n"
                "  city tool folder: %s\n",
                folder.string().c_str(), paths.simFolder.c_str(), paths.productFolder.string().c_str(),
                paths.cityFolder.string().c_str());
    if (!platform::drivesGoThroughAPrefix()) {
        std::printf("The programs find the simulator through these values below HKEY_CURRENT_USER:\n");
        for (const auto& v : paths.registry)
            std::printf("  %s: %s = %s\n", v.key.c_str(), v.name.c_str(), v.value.c_str());
    }
    return 0;
}
