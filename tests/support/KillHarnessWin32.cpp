#include "support/KillHarness.h"

#include "support/FileBytes.h"
#include "support/TempDirTest.h"

#include "platform/Environment.h"
#include "platform/FileCache.h"
#include "platform/StepHook.h"
#include "platform/TextWin32.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <iostream>
#include <string>
#include <windows.h>

namespace fs = std::filesystem;

namespace testsupport {

// Windows forks no child, and the operation, a function of the test's, cannot be handed to a
// program started anew. So the child is this test program again, running this one test in the
// parent's own test folder (the parent moves its files aside meanwhile): it replays the test up to
// the call of the harness the parent is in, and there runs the operation and ends itself with
// TerminateProcess at the step chosen, as a kill would end it. What the child left below the root
// then takes the place of the parent's.
//
// On its way the child passes over the rounds of killBeforeEachStep before its own, putting the
// start back as they do, and replays the plain runs in its own process. A run replayed there that is
// to stop at a step copies the files aside at that step (every write of the platform layer is on
// disk when its call returns, and a killed program's open files are closed by the system), is
// stopped by an exception, and the copy goes back in place of what the unwinding did afterwards.
// The runs inside killBeforeEachStep's check and prepare are made in-process the same way.

namespace {

constexpr UINT kKilledStatus = 77;
constexpr UINT kFailedStatus = 78;
constexpr UINT kCompletedStatus = 79;

// The variables that tell a child which call of the harness in its test it is to end in, at which
// step, and in which folder.
constexpr const char* kChildCallVariable = "QVTEST_KILL_CALL";     // "<call> <step>"
constexpr const char* kChildFolderVariable = "QVTEST_KILL_FOLDER"; // the test's folder

struct Killed
{
};

int g_steps = 0;
int g_killAt = 0;
const fs::path* g_root = nullptr;
const fs::path* g_aside = nullptr;

void copyTree(const fs::path& from, const fs::path& to)
{
    fs::remove_all(to);
    fs::create_directories(to);
    copyFolderContents(from, to);
}

void copyAsideAndStop(const char*)
{
    if (++g_steps != g_killAt)
        return;
    copyTree(*g_root, *g_aside);
    throw Killed{};
}

void terminateAtStep(const char*)
{
    if (++g_steps == g_killAt)
        ::TerminateProcess(::GetCurrentProcess(), kKilledStatus);
}

std::wstring variable(const char* name)
{
    const wchar_t* value = ::_wgetenv(platform::wideFromHost(name).c_str());
    return value ? value : L"";
}

// Which call of the harness's in the test this is, counted from 1; a new test starts again at 1.
int nextCallOfTest()
{
    static const ::testing::TestInfo* test = nullptr;
    static int calls = 0;
    const ::testing::TestInfo* now = ::testing::UnitTest::GetInstance()->current_test_info();
    if (now != test) {
        test = now;
        calls = 0;
    }
    return ++calls;
}

// The call and step a child is to end in, when this process is such a child.
struct ChildCall
{
    int call = 0;
    int killAt = 0;
};
ChildCall childCall()
{
    ChildCall child;
    if (std::swscanf(variable(kChildCallVariable).c_str(), L"%d %d", &child.call, &child.killAt) != 2)
        return {};
    return child;
}

// The failed assertions of the test so far: a run completes when it adds none (in a child, the
// replay on its way may have failed some of its own).
int failuresSoFar()
{
    const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int failures = 0;
    for (int i = 0; i < result->total_part_count(); ++i)
        failures += result->GetTestPartResult(i).failed() ? 1 : 0;
    return failures;
}

// Where a harness keeps the start of its runs: beside the root. A child's copy of the start must
// not take the place of its parent's.
fs::path startBeside(const fs::path& root, bool ofChild)
{
    return root.parent_path() / (root.filename().wstring() + (ofChild ? L".child-start" : L".start"));
}

// The end of a child: runs the operation it was started for and ends the process, which tells the
// parent how the run ended.
[[noreturn]] void endChildWith(const std::function<void()>& operation, int killAt)
{
    g_steps = 0;
    g_killAt = killAt;
    platform::testing::setStepHook(killAt > 0 ? terminateAtStep : nullptr);
    const int failuresBefore = failuresSoFar();
    UINT status = kFailedStatus;
    try {
        const platform::FileCache freshStart;
        operation();
        if (failuresSoFar() == failuresBefore)
            status = kCompletedStatus;
    } catch (...) {
    }
    std::fflush(nullptr);
    ::TerminateProcess(::GetCurrentProcess(), status);
    std::abort();
}

// Runs this test again in a child process as described above; the child's exit status.
UINT runTestInChild(int call, int killAt, const fs::path& folder, const fs::path& log)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    wchar_t program[MAX_PATH];
    if (::GetModuleFileNameW(nullptr, program, MAX_PATH) == 0)
        return kFailedStatus;
    std::wstring commandLine = L"\"" + std::wstring(program) + L"\" --gtest_brief=1 --gtest_filter=" +
                               fs::path(std::string(test->test_suite_name()) + "." + test->name()).wstring();

    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE output = ::CreateFileW(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE)
        return kFailedStatus;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION child{};
    platform::setEnvironmentVariable(kChildCallVariable, std::to_string(call) + " " + std::to_string(killAt));
    platform::setEnvironmentVariable(kChildFolderVariable, platform::hostFromWide(folder.wstring()));
    std::fflush(nullptr);
    const bool started = ::CreateProcessW(program, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                          nullptr, &startup, &child) != 0;
    platform::setEnvironmentVariable(kChildCallVariable, "");
    platform::setEnvironmentVariable(kChildFolderVariable, "");
    ::CloseHandle(output);
    if (!started)
        return kFailedStatus;
    ::CloseHandle(child.hThread);
    constexpr DWORD kPatience = 300 * 1000;
    DWORD status = kFailedStatus;
    if (::WaitForSingleObject(child.hProcess, kPatience) != WAIT_OBJECT_0) {
        ::TerminateProcess(child.hProcess, kFailedStatus);
        ::WaitForSingleObject(child.hProcess, INFINITE);
    } else if (!::GetExitCodeProcess(child.hProcess, &status)) {
        status = kFailedStatus;
    }
    ::CloseHandle(child.hProcess);
    return status;
}

} // namespace

fs::path testFolderHandedDown()
{
    return fs::path(variable(kChildFolderVariable));
}

fs::path harnessStartFolder(const fs::path& root)
{
    return startBeside(root, childCall().call > 0);
}

KillHarness::Outcome KillHarness::run(const std::function<void()>& operation, int killAt) const
{
    if (s_nested > 0) {
        EXPECT_EQ(killAt, 0) << "a check or preparation of killBeforeEachStep kills nothing";
        return runHere(operation, killAt);
    }
    const int call = nextCallOfTest();
    const ChildCall child = childCall();
    if (child.call == call)
        endChildWith(operation, child.killAt);
    if (killAt > 0 && child.call == 0)
        return runInChild(call, killAt);
    return runHere(operation, killAt);
}

bool KillHarness::roundsRunHere(const std::function<void()>& operation, const std::function<void()>& prepare,
                                int& call) const
{
    call = nextCallOfTest();
    const ChildCall child = childCall();
    if (child.call == call) {
        reset();
        if (prepare)
            prepare();
        endChildWith(operation, child.killAt);
    }
    // A child passes over the rounds before its own.
    return child.call == 0;
}

KillHarness::Outcome KillHarness::runRound(int call, const std::function<void()>&,
                                           const std::function<void()>&, int killAt) const
{
    return runInChild(call, killAt);
}

KillHarness::Outcome KillHarness::runHere(const std::function<void()>& operation, int killAt) const
{
    const fs::path aside = m_start.wstring() + L".killed";
    g_steps = 0;
    g_killAt = killAt;
    g_root = &m_root;
    g_aside = &aside;
    const int failuresBefore = failuresSoFar();
    platform::testing::setStepHook(killAt > 0 ? copyAsideAndStop : nullptr);
    Outcome outcome = Outcome::Failed;
    try {
        const platform::FileCache freshStart;
        operation();
        if (failuresSoFar() == failuresBefore)
            outcome = Outcome::Completed;
    } catch (const Killed&) {
        outcome = Outcome::Killed;
    } catch (...) {
    }
    platform::testing::setStepHook(nullptr);
    g_root = nullptr;
    g_aside = nullptr;
    if (outcome == Outcome::Killed) {
        for (const auto& entry : fs::directory_iterator(m_root))
            fs::remove_all(entry.path());
        copyFolderContents(aside, m_root);
        fs::remove_all(aside);
    }
    return outcome;
}

KillHarness::Outcome KillHarness::runInChild(int call, int killAt) const
{
    // The child lays out the test's folder anew under the same name, so that the paths written into
    // files are the parent's; the parent's files wait beside it.
    const fs::path folder = currentTestFolder();
    const fs::path below = fs::relative(m_root, folder);
    if (folder.empty() || below.empty() || *below.begin() == "..") {
        ADD_FAILURE() << "the kill harness's root " << m_root << " must lie in the test's folder";
        return Outcome::Failed;
    }
    const fs::path held = folder.wstring() + L".held";
    const fs::path log = folder.wstring() + L".child-log";
    fs::remove_all(held);
    fs::rename(folder, held);
    const UINT status = runTestInChild(call, killAt, folder, log);

    // The child's root takes the place of the parent's; the rest of the folder is the parent's.
    if (below == ".") {
        if (fs::exists(folder))
            fs::remove_all(held);
        else
            fs::rename(held, folder);
    } else {
        if (fs::exists(folder / below)) {
            fs::remove_all(held / below);
            fs::rename(folder / below, held / below);
        }
        fs::remove_all(folder);
        fs::rename(held, folder);
    }
    const fs::path childStart = startBeside(m_root, true);
    fs::remove_all(childStart);
    fs::remove_all(childStart.wstring() + L".killed");

    switch (status) {
    case kKilledStatus:
        fs::remove(log);
        return Outcome::Killed;
    case kCompletedStatus:
        fs::remove(log);
        return Outcome::Completed;
    default:
        std::cout << "The child for call " << call << " of the kill harness, to be killed before step "
                  << killAt << ", ended with status " << status << ":\n"
                  << bytesOf(log) << std::endl;
        fs::remove(log);
        return Outcome::Failed;
    }
}

} // namespace testsupport
