#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace testsupport {

// The files below a folder, by path relative to it ('/'-separated): the bytes of each regular
// file, "-> target" for a symbolic link. Folders alone are not listed.
using Tree = std::map<std::string, std::string>;
Tree snapshotTree(const std::filesystem::path& root);

// Whether a file name is one of the platform layer's temporary files ("." name ".qvtmp-" six).
bool isPlatformTemporary(const std::string& relativePath);

// Copies what the folder `from` holds into the folder `to`, which exists, entry by entry: MinGW's
// library will not copy a folder onto one that exists.
void copyFolderContents(const std::filesystem::path& from, const std::filesystem::path& to);

// What a kill at some point of an operation left behind, against the files before and after an
// uninterrupted run: every file is as before or as after (a temporary file of the platform may
// be left over), and nothing that was there has vanished without its bytes being somewhere.
// Empty when all holds; otherwise one line per fault.
std::string killedStateFaults(const Tree& before, const Tree& after, const Tree& killed);

// Where a harness keeps the start of its runs: beside its root.
std::filesystem::path harnessStartFolder(const std::filesystem::path& root);

// The test folder a parent process handed down to the test this process runs for it (Windows,
// where the kill harness's child is the test program run again); empty otherwise.
std::filesystem::path testFolderHandedDown();

// Runs an operation in a child process that the test can stop at any file-system step, as a kill
// would stop the program there, on a folder reset to the same start before each run.
//
// The child is a fork on Linux. On Windows it is the test program started again for this one test,
// which ends itself with TerminateProcess at the step. That child replays the test up to the call
// it was started for, so on Windows:
// - the harness's root lies in the folder of the TempDirTest, which the child lays out anew;
// - the test is the same each time it runs, up to its last kill;
// - the runs before a kill's run() are replayed in the child, in its process: a test that kills
//   again and again does so with killBeforeEachStep, whose earlier rounds the child passes over;
// - what a test learns in killBeforeEachStep's check does not decide the path to a later kill.
class KillHarness final
{
public:
    // Keeps a copy of everything below `root` as the start of every run.
    explicit KillHarness(std::filesystem::path root);
    ~KillHarness();
    KillHarness(const KillHarness&) = delete;
    KillHarness& operator=(const KillHarness&) = delete;

    // Puts the start back below the root.
    void reset() const;

    enum class Outcome
    {
        Completed, // the operation returned (and no test assertion failed in the child)
        Killed,    // the child ended just before step `killAt`
        Failed,    // the operation failed an assertion, threw, or ended otherwise
    };
    // Runs `operation` in a child with a file cache of its own, as a newly started program would;
    // killAt 0 runs it to its end. The files are left as the child left them.
    Outcome run(const std::function<void()>& operation, int killAt) const;

    using Check = std::function<void(int step, Outcome outcome)>;
    // Runs `operation` from the start killed before step 1, then before step 2, and so on, until a
    // run is not killed (it completed, or failed). `prepare`, when given, runs after each reset and
    // before the operation, and is not killed; it changes files only. `check` sees each run's step
    // and outcome, with the files as the run left them; it may run operations to their end (killAt
    // 0), and kills nothing. The start is put back at the end. Returns the last step a run was
    // killed before.
    int killBeforeEachStep(const std::function<void()>& operation, const Check& check,
                           const std::function<void()>& prepare = {}) const;

    // The command recorded in the history folder `history` (below the root) and killed before
    // each of its steps in turn; after each kill the next start's clean-up and one Undo of the
    // newest entry must give the files from before the command. The command must change files.
    // Empty when all holds; otherwise one line per fault. The start is put back at the end.
    std::string undoAfterKillFaults(const std::filesystem::path& history, const std::string& command,
                                    const std::function<void()>& operation) const;

private:
    // What each system does in killBeforeEachStep (KillHarnessPosix.cpp, KillHarnessWin32.cpp):
    // whether its rounds run in this process, giving the call they belong to (a child on Windows
    // passes over them, or ends in them), and one round.
    bool roundsRunHere(const std::function<void()>& operation, const std::function<void()>& prepare,
                       int& call) const;
    Outcome runRound(int call, const std::function<void()>& operation, const std::function<void()>& prepare,
                     int killAt) const;
    // Inside killBeforeEachStep: the runs of its check and prepare are nested in its rounds.
    static int s_nested;

    Outcome runInChild(int call, int killAt) const;                            // Windows
    Outcome runHere(const std::function<void()>& operation, int killAt) const; // Windows

    std::filesystem::path m_root;
    std::filesystem::path m_start;
};

} // namespace testsupport
