/*
 * Checks whether reading the startup state asks the platform notice question, for each platform
 * value and ShowMessage setting in a descriptor written under a temporary tree. Each case writes a
 * CRLF descriptor and scripts a Yes answer only when a question is expected. It then calls
 * ReadStartupState on the tool's folder and checks the number of prompts, the platform display
 * string and that the descriptor's bytes are unchanged.
 */
#include "citytool/Startup.h"
#include "envlib/ProductInfo.h"
#include "envlib/SimPaths.h"
#include "support/ScriptedDesktop.h"
#include "support/TempDirTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct NoticeCase
{
    const char* name;
    const char* platform;
    const char* showMessage; // none when empty
    bool shown;

    // Makes gtest print only the case's name in failure output and generated test names, rather
    // than a byte dump of the struct.
    friend void PrintTo(const NoticeCase& c, std::ostream* out) { *out << c.name; }
};

// The tool's folder inside the simulator's, as installed: its Product.ini is also the platform's
// descriptor that a declined notice is written to.
class StartupNoticeTest : public testsupport::TempDirTest, public ::testing::WithParamInterface<NoticeCase>
{
protected:
    static constexpr const char* kDescriptor = "FSX/Pellucid Software/Tamberlin/Product.ini";
};

TEST_P(StartupNoticeTest, TheNoticeFollowsThePlatformInAnyCaseAndOnlyAnUpperCaseNSuppressesIt)
{
    const NoticeCase& c = GetParam();
    std::string text = std::string("[Product]\r\nProduct=Ostrivan\r\nPlatform=") + c.platform +
                       "\r\nVersion=2.05\r\n\r\n[Settings]\r\nPath=" + win("FSX") + "\r\n";
    // Only the first character is tested, so an empty string leaves the ShowMessage line out of
    // the descriptor altogether.
    if (*c.showMessage != '\0')
        text += std::string("ShowMessage=") + c.showMessage + "\r\n";
    writeFile(kDescriptor, text);
    testsupport::ScriptedDesktop desktop;
    if (c.shown)
        desktop.expectQuestion(
            "By default, this application is configured for optimal results in FSX\n"
            "As you are a Prepar3D user, you may want to consult the Tamberlin\n"
            "User's Guide for hints on how to tweak the system to achieve optimal results for the Prepar3D "
            "platform.\n\n\nPress 'Yes' to continue showing this message on program startup",
            true, std::string(platform::kApplicationTitle), platform::Icon::None);

    envlib::ProductInfo info;
    envlib::SimPaths paths;
    citytool::ReadStartupState(win("FSX/Pellucid Software/Tamberlin"), info, paths, desktop);

    // ASSERT ends the test here on a wrong count, so shown()[0] below is never read when nothing
    // was shown.
    ASSERT_EQ(desktop.shown().size(), c.shown ? 1u : 0u);
    if (c.shown) {
        EXPECT_TRUE(desktop.shown()[0].question);
    }
    // The raw value gets one leading space whether or not a notice shows, e.g. FSX becomes " FSX".
    EXPECT_EQ(info.platformDisplay, std::string(" ") + c.platform);
    EXPECT_EQ(readFile(kDescriptor), text) << "Yes (or no notice) writes nothing";
}

// A lower-case "n" still shows the notice, and only "N" with an upper-case platform suppresses it.
// A platform value with a suffix such as " v2" is not matched and shows nothing. The last argument
// names each generated test after its case.
INSTANTIATE_TEST_SUITE_P(Platforms, StartupNoticeTest,
                         ::testing::Values(NoticeCase{"UpperCase", "PREPAR3D", "", true},
                                           NoticeCase{"MixedCaseAndYes", "Prepar3D", "Y", true},
                                           NoticeCase{"LowerCaseN", "prepar3d", "n", true},
                                           NoticeCase{"UpperCaseN", "PREPAR3D", "N", false},
                                           NoticeCase{"Fsx", "FSX", "", false},
                                           NoticeCase{"AnotherSpelling", "PREPAR3D v2", "", false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
