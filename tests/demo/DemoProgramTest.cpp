/*
 * Runs the built qv-demo program as a child process on folders in the test's temporary root and
 * checks what it leaves on disk. It refuses a folder holding files it did not make. It writes a
 * demo.env whose variables depend on whether drives go through a Wine prefix. It keeps a user's
 * changes on a plain rerun and rebuilds only when given --fresh.
 */
#include "platform/WinePrefix.h"
#include "support/TempDirTest.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

namespace {

class DemoProgramTest : public testsupport::TempDirTest
{
protected:
    int runDemo(const QStringList& arguments)
    {
        QProcess process;
        process.start(QStringLiteral(QV_DEMO_PROGRAM), arguments);
        // Waits at most 50 seconds; a child that hangs is killed and counted as -1, so the test
        // fails rather than blocking.
        if (!process.waitForFinished(50000)) {
            ADD_FAILURE() << "qv-demo did not finish";
            process.kill();
            return -1;
        }
        // A crash or kill also gives -1, so only a normal exit's code reaches the expectations: 0
        // on success, 1 when the program refuses a folder.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // Turns a path relative to the temporary root into the host path string the program takes as
    // its folder argument.
    QString folder(const char* rel) const { return QString::fromStdString(host(rel).string()); }
};

TEST_F(DemoProgramTest, NeverReplacesAFolderItDidNotMake)
{
    writeFile("mine/notes.txt", "keep me");

    EXPECT_EQ(runDemo({folder("mine"), QStringLiteral("--fresh")}), 1);

    EXPECT_EQ(readFile("mine/notes.txt"), "keep me");
    EXPECT_FALSE(exists("mine/drive_c"));
}

TEST_F(DemoProgramTest, KeepsItsDemoUnlessAskedForAFreshOne)
{
    const QStringList args = {folder("demo"), QStringLiteral("--no-pictures")};
    ASSERT_EQ(runDemo(args), 0);
    std::string env = readFile("demo/demo.env");
    std::erase(env, '\r'); // a text file, CR LF on Windows
    // With a prefix, WINEPREFIX names the demo folder and APPDATA stays a C: path inside it.
    // Without one, there is no WINEPREFIX and APPDATA is the full Windows path below the demo's
    // drive_c.
    if (platform::drivesGoThroughAPrefix()) {
        EXPECT_NE(env.find("WINEPREFIX=" + host("demo").string() + "\n"), std::string::npos) << env;
        EXPECT_NE(env.find("APPDATA=C:\\users\\demo\\AppData\\Roaming\n"), std::string::npos) << env;
    } else {
        EXPECT_EQ(env.find("WINEPREFIX="), std::string::npos) << env;
        EXPECT_NE(env.find("APPDATA=" + win("demo\\drive_c\\users\\demo\\AppData\\Roaming") + "\n"),
                  std::string::npos)
            << env;
    }

    // A user's changes survive a plain run ...
    writeFile("demo/changed.txt", "a change");
    EXPECT_EQ(runDemo(args), 0);
    EXPECT_TRUE(exists("demo/changed.txt"));

    // ... and --fresh starts over.
    EXPECT_EQ(runDemo(args + QStringList{QStringLiteral("--fresh")}), 0);
    EXPECT_FALSE(exists("demo/changed.txt"));
    EXPECT_TRUE(exists("demo/demo.env"));
    EXPECT_TRUE(exists("demo/drive_c/ProgramData/Microsoft/FSX/SCENERY.CFG"));
    if (platform::drivesGoThroughAPrefix()) {
        EXPECT_TRUE(exists("demo/dosdevices/c:/ProgramData/Microsoft/FSX/SCENERY.CFG"));
    }
}

} // namespace
