#pragma once
// The shell's open verb. Documents and web addresses open with the desktop's opener
// (xdg-open), started with an argument vector and never through a command shell.
// Failures answer the Win32 shell error codes (0 to 32); success answers a value
// above 32. Texts (verb, file, folder) are GB2312 bytes.

#include "platform/win32/ShowCommands.h"
#include "platform/win32/Types.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

using INT_PTR = std::intptr_t;

enum : int {
    SE_ERR_RESOURCES = 0, // out of memory or resources
    SE_ERR_FNF = 2,
    SE_ERR_PNF = 3,
    SE_ERR_ACCESSDENIED = 5,
    SE_ERR_OOM = 8,
    SE_ERR_BADFORMAT = 11,
    SE_ERR_SHARE = 26,
    SE_ERR_ASSOCINCOMPLETE = 27,
    SE_ERR_DDETIMEOUT = 28,
    SE_ERR_DDEFAIL = 29,
    SE_ERR_DDEBUSY = 30,
    SE_ERR_NOASSOC = 31,
    SE_ERR_DLLNOTFOUND = 32,
    SHELL_OPEN_SUCCESS = 42,
};

constexpr DWORD SEE_MASK_NOCLOSEPROCESS = 0x00000040;

struct SHELLEXECUTEINFOA {
    DWORD cbSize = sizeof(SHELLEXECUTEINFOA);
    DWORD fMask = 0;
    HWND hwnd = nullptr;
    const char* lpVerb = nullptr;
    const char* lpFile = nullptr;
    const char* lpParameters = nullptr;
    const char* lpDirectory = nullptr;
    int nShow = 0;
    INT_PTR hInstApp = 0; // the result code, as ShellExecuteA answers it
    void* hProcess = nullptr; // always null: the opener hands the document on and is not kept
};

// verb: null or "open" (any other verb has no program and answers SE_ERR_NOASSOC).
// file: a document path (backslashes are taken as separators; relative to directory when
// one is given, else to the current folder) or an address with a scheme (http:, mailto:,
// file:...), passed on unchanged. Parameters and the show state are not used: the
// opener takes one document and shows it as the desktop decides.
INT_PTR ShellExecuteA(HWND owner, const char* verb, const char* file, const char* parameters,
                      const char* directory, int show);
inline INT_PTR ShellExecute(HWND owner, const char* verb, const char* file, const char* parameters,
                            const char* directory, int show)
{
    return ShellExecuteA(owner, verb, file, parameters, directory, show);
}
// The same through the record; TRUE on success. hInstApp holds the result code.
BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info);

// Called on the GUI thread with the shell code when an opener that was started ends in
// failure, after the open has answered.
using OpenFailureReport = std::function<void(int code)>;

// The open verb on a native target: a path (UTF-8 as the file system takes it, relative
// to the current folder; backslashes are taken as separators) or an address with a scheme.
// Answers once the opener is started, or with what kept it from starting; a failure the
// opener meets later goes to lateFailure (ShellExecuteA has nobody to tell of it).
INT_PTR shellOpenNative(const std::string& target, OpenFailureReport lateFailure = {});

// What running the opener program came to.
struct OpenerRun {
    int spawnError = 0;    // errno when the program could not be started, else 0
    bool exited = false;   // it has ended (it may have handed the document on and gone)
    int exitStatus = 0;    // its exit code when it ended (xdg-open: 0 done, 1 bad arguments,
                           // 2 no such file, 3 a tool it needs is missing, 4 it failed)
};

// Called, from any thread, with a started opener's exit status once it ends.
using OpenerEnded = std::function<void(int exitStatus)>;
// Starts an argument vector (argv[0] is the program, looked up on PATH) without waiting
// for it: answers the errno when it could not be started, else 0 and later calls ended.
using OpenerRunner = std::function<int(const std::vector<std::string>& argv, OpenerEnded ended)>;

// Replaces the runner; an empty one restores the real one. Answers the old runner.
OpenerRunner setOpenerRunner(OpenerRunner runner);

// The shell code for what the opener came to.
int shellCodeFor(const OpenerRun& run);

// Test hook: records each argument vector the shell would run while it lives and answers
// from a script (then with a clean exit). An answer that exited ends the opener at once;
// one that did not leaves it running until end.
class FakeOpener {
public:
    FakeOpener();
    ~FakeOpener();
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    void answer(OpenerRun run) { answers_.push_back(run); }
    // Ends the oldest opener that is still running with the status.
    void end(int exitStatus);
    const std::vector<std::vector<std::string>>& calls() const { return calls_; }

private:
    std::vector<std::vector<std::string>> calls_;
    std::vector<OpenerRun> answers_;
    std::size_t next_ = 0;
    std::deque<OpenerEnded> running_;
    OpenerRunner previous_;
};
