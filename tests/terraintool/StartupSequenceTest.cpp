/*
 * Runs RunStartupSteps once per StartupCase against a folder tree built by EnvironmentBuilder,
 * then checks its return value, the order of its steps, which config paths the document keeps and
 * what the product screen holds. LoggingDesktop and the StartupWindow callbacks push into one
 * shared log vector, so desktop boxes, pauses and exits interleave with window steps in the order
 * they happened. The cases vary whether product data and the descriptor exist, how validation
 * answers, whether the water area is registered and active, and whether an earlier run left paths
 * behind.
 */
#include "support/EnvironmentBuilder.h"
#include "support/ScriptedDesktop.h"
#include "support/TempDirTest.h"
#include "terraintool/CCDoc.h"
#include "terraintool/Startup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using File = testsupport::EnvironmentBuilder::File;

// Writes every box and pause into the same log as the window's steps, so that their order shows.
class LoggingDesktop final : public testsupport::ScriptedDesktop
{
public:
    // Keeps only a reference to the log, so the vector must outlive the desktop; the test declares
    // log before desktop for that reason.
    explicit LoggingDesktop(std::vector<std::string>& log) : m_log(log) {}

    void message(const std::string& text, const std::string& title, platform::Icon icon) override
    {
        // Only the text up to the first newline is logged, so a multi-line report is matched by
        // its heading alone, e.g. "Severe Error(s) Found Below:".
        m_log.push_back("message: " + text.substr(0, text.find('\n')));
        // Forwarding to ScriptedDesktop keeps its own recording and behaviour; the override only
        // adds the log entry.
        ScriptedDesktop::message(text, title, icon);
    }
    bool pause(int ms) override
    {
        m_log.push_back("pause " + std::to_string(ms));
        return ScriptedDesktop::pause(ms);
    }
    void exitProgram(int code) override
    {
        m_log.push_back("exit " + std::to_string(code));
        ScriptedDesktop::exitProgram(code);
    }

private:
    std::vector<std::string>& m_log;
};

// How the scripted runValidation answers, which decides where the expected steps stop.
enum class Validation
{
    Valid,
    Invalid,
    EndedInDialog,  // the dialog's desktop ended the program
    EndedByOutcome, // the validation reports the end it asked for
};

struct StartupCase
{
    const char* name;
    bool productData;
    bool descriptor;
    Validation validation;
    std::optional<bool> waterAreaActive; // nothing: the area is not registered
    bool earlierRun;                     // a valid run before left its paths
    std::vector<std::string> steps;
    // The value RunStartupSteps is expected to return: true only for cases that get past
    // validation and show the product.
    bool ranToEnd;

    // Lets gtest print a failing case by its name instead of its raw bytes.
    friend void PrintTo(const StartupCase& c, std::ostream* out) { *out << c.name; }
};

// The prefix every case that reaches validation shares; hidden controls are turned off before the
// validation runs.
const std::vector<std::string> kUpToValidation = {"hidden off", "pause 100", "validation"};

// Takes steps by value, so the shared prefix is copied and never changed.
std::vector<std::string> then(std::vector<std::string> steps, std::initializer_list<std::string> more)
{
    steps.insert(steps.end(), more);
    return steps;
}

class StartupSequenceTest : public testsupport::TempDirTest, public ::testing::WithParamInterface<StartupCase>
{
};

TEST_P(StartupSequenceTest, StepsRunInOrderAndStopWhereTheProgramEnds)
{
    const StartupCase& c = GetParam();
    testsupport::EnvironmentBuilder env(root());
    if (!c.productData)
        env.without(File::TerrainList);
    if (!c.descriptor)
        env.without(File::ProductIni);
    // Registers the area only when the optional holds a value; its bool becomes the "TRUE"/"FALSE"
    // active flag.
    if (c.waterAreaActive)
        env.area({"Quenvale Water", "Scenery\\QvQVRWater", 1, *c.waterAreaActive ? "TRUE" : "FALSE"});
    env.write();
    const testsupport::ScopedEnvironment variables(env.environment());

    std::vector<std::string> log;
    LoggingDesktop desktop(log);
    terraintool::CCDoc doc(env.appFolder());
    // Presets the paths a valid earlier run would have left, so the Invalid case can show that
    // they survive.
    if (c.earlierRun) {
        doc.paths.sceneryCfgPath = env.sceneryCfgPath();
        doc.paths.fsxCfgPath = env.fsxCfgPath();
    }
    std::optional<terraintool::StartupScreen> shown;

    terraintool::StartupWindow window;
    window.setHiddenControlsEnabled = [&](bool on) { log.push_back(on ? "hidden on" : "hidden off"); };
    // Also checks that the descriptor was read and the root set before validation; gives paths
    // only when Valid and returns nothing for EndedInDialog.
    window.runValidation = [&]() -> std::optional<envlib::ValidationOutcome> {
        log.push_back("validation");
        EXPECT_EQ(doc.info.Product, "Quenvale") << "the descriptor is read before";
        EXPECT_EQ(doc.paths.root, env.simulatorFolder());
        envlib::ValidationOutcome outcome;
        outcome.valid = c.validation == Validation::Valid;
        outcome.programEnded = c.validation == Validation::EndedByOutcome;
        // Developer is true in every case, so each case that passes validation expects a
        // "developer" step.
        outcome.developer = true;
        outcome.paths.sceneryCfgPath = c.validation == Validation::Valid ? env.sceneryCfgPath() : "";
        outcome.paths.fsxCfgPath = c.validation == Validation::Valid ? env.fsxCfgPath() : "";
        if (c.validation == Validation::EndedInDialog)
            return std::nullopt;
        return outcome;
    };
    window.showDeveloperCommands = [&] {
        log.push_back("developer");
        EXPECT_TRUE(doc.developer) << "taken over before the commands follow it";
    };
    window.showProduct = [&](const terraintool::StartupScreen& screen) {
        log.push_back("product");
        shown = screen;
    };
    window.showProductState = [&](bool active) { log.push_back(active ? "state on" : "state off"); };

    EXPECT_EQ(terraintool::RunStartupSteps(doc, desktop, window), c.ranToEnd);
    EXPECT_EQ(log, c.steps);

    // Paths survive when this run validated and reached the end, or when an earlier run set them;
    // e.g. InvalidAfterAValidRun keeps them and also logs "state off".
    const bool pathsKept = (c.validation == Validation::Valid && c.ranToEnd) || c.earlierRun;
    EXPECT_EQ(doc.paths.sceneryCfgPath, pathsKept ? env.sceneryCfgPath() : "");
    EXPECT_EQ(doc.paths.fsxCfgPath, pathsKept ? env.fsxCfgPath() : "");
    if (c.ranToEnd) {
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->splashPicture, env.appFolder() + "\\IMAGES\\SPLASH.JPG");
        // descriptionLines[3] is the fourth line of the product description.
        EXPECT_EQ(shown->descriptionLines[3], "advanced configuration features of this setup tool..");
        EXPECT_EQ(shown->status, "Quenvale");
        EXPECT_EQ(shown->region, "QVR");
        EXPECT_EQ(shown->version, "1.0");
        EXPECT_EQ(shown->title, "Quenvale (Version 1.0)");
    }
}

// Test names come from each case's name field through the last lambda.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupSequenceTest,
    ::testing::Values(
        // Without the product's data the descriptor is not even read.
        StartupCase{
            "NoProductData",
            false,
            false,
            Validation::Valid,
            true,
            false,
            {"message: It appears that you have not installed the data portion of this product.", "exit 0"},
            false},
        StartupCase{"DescriptorMissing",
                    true,
                    false,
                    Validation::Valid,
                    true,
                    false,
                    {"message: Severe Error(s) Found Below:", "exit 0"},
                    false},
        StartupCase{"ProgramEndsInTheValidation", true, true, Validation::EndedInDialog, true, false,
                    kUpToValidation, false},
        StartupCase{"ValidationReportsTheEnd", true, true, Validation::EndedByOutcome, true, false,
                    kUpToValidation, false},
        StartupCase{"ProductOn", true, true, Validation::Valid, true, false,
                    then(kUpToValidation, {"hidden on", "developer", "product", "state on"}), true},
        StartupCase{"ProductOff", true, true, Validation::Valid, false, false,
                    then(kUpToValidation, {"hidden on", "developer", "product", "state off"}), true},
        StartupCase{"NoWaterArea", true, true, Validation::Valid, std::nullopt, false,
                    then(kUpToValidation, {"hidden on", "developer", "product"}), true},
        // A failed validation leaves the controls off and finds no library to look in.
        StartupCase{"Invalid", true, true, Validation::Invalid, true, false,
                    then(kUpToValidation, {"developer", "product"}), true},
        // ... unless a valid run before found it: its paths stay.
        StartupCase{"InvalidAfterAValidRun", true, true, Validation::Invalid, false, true,
                    then(kUpToValidation, {"developer", "product", "state off"}), true}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
