/*
 * Opens documents and addresses by running xdg-open as a separate process. ShellExecuteA and
 * ShellExecuteExA convert GB2312 text and end up in openTarget, as shellOpenNative does directly;
 * it resolves and checks a path, then starts the opener through the installed runner or, without
 * one, startOpener. The immediate answer covers only the start. The exit status arrives through a
 * callback, and shellCodeFor translates both outcomes into shell codes. FakeOpener swaps the
 * runner for a scripted one during its lifetime.
 */
#include "platform/shell/Shell.h"

#include "platform/app/PostedWork.h"
#include "platform/text/Gb2312.h"

#include <cerrno>
#include <filesystem>
#include <spawn.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// An empty runner means the real one, startOpener.
OpenerRunner& runnerHook()
{
    static OpenerRunner runner;
    return runner;
}

bool sameAscii(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// An address such as http://... or mailto:...; a single letter before the colon is a drive.
bool hasScheme(std::string_view text)
{
    const std::size_t colon = text.find(':');
    // The colon of "C:\a.txt" is at 1, so it is a path; that of "mailto:x" is at 6, so it is an
    // address. A slash before the colon fails the loop below, which makes "dir/a:b" a path.
    if (colon == std::string_view::npos || colon < 2 || !isLetter(text[0]))
        return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = text[i];
        if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

std::string withForwardSlashes(std::string text)
{
    for (char& c : text)
        if (c == '\\')
            c = '/';
    return text;
}

// A native document path made absolute against directory, or the current folder.
std::string documentPath(const std::string& file, const std::string& directory)
{
    const std::filesystem::path path = withForwardSlashes(file);
    if (path.is_absolute())
        return path.string();
    // If the current folder cannot be read, base is empty and the path stays relative.
    std::error_code ignored;
    const std::filesystem::path base = !directory.empty() ? std::filesystem::path(withForwardSlashes(directory))
                                                          : std::filesystem::current_path(ignored);
    return (base / path).string();
}

// The shell code for a document that cannot be opened, or 0.
int checkDocument(const std::string& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) == 0)
        return ::access(path.c_str(), R_OK) == 0 ? 0 : SE_ERR_ACCESSDENIED;
    switch (errno) {
    case EACCES: return SE_ERR_ACCESSDENIED;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return SE_ERR_PNF;
    default: break;
    }
    // For a missing file the folder decides the code: with "/a/b.txt", a missing /a gives
    // SE_ERR_PNF, an existing one SE_ERR_FNF.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    struct stat folderInfo;
    if (!folder.empty() && (::stat(folder.c_str(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode)))
        return SE_ERR_PNF;
    return SE_ERR_FNF;
}

int startOpener(const std::vector<std::string>& argv, OpenerEnded ended)
{
    // posix_spawnp wants a null-terminated array of char*; the pointers lead into argv, which
    // outlives the call.
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
#ifdef POSIX_SPAWN_SETSID
    // The opened program outlives us and ignores our terminal's signals.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
#endif
    pid_t pid = 0;
    // The error comes back as the return value, not in errno.
    const int rc = posix_spawnp(&pid, args[0], nullptr, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0)
        return rc;
    // Some openers hand the document on and end at once, some wait for the program they
    // started: the opener is reaped aside, whenever it ends.
    try {
        // The thread takes its own pid and callback because it outlives this call; ended therefore
        // runs on that thread. An opener killed by signal 9 reports 128 + 9 = 137.
        std::thread([pid, ended = std::move(ended)] {
            int status = 0;
            pid_t done;
            do
                done = ::waitpid(pid, &status, 0);
            while (done < 0 && errno == EINTR);
            if (done == pid)
                ended(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        }).detach();
    } catch (const std::system_error&) {
        // No thread to wait with: the opener is left unreaped, and its end untold.
    }
    return 0;
}

} // namespace

OpenerRunner setOpenerRunner(OpenerRunner runner)
{
    OpenerRunner old = std::move(runnerHook());
    runnerHook() = std::move(runner);
    return old;
}

int shellCodeFor(const OpenerRun& run)
{
    if (run.spawnError != 0) {
        switch (run.spawnError) {
        case ENOENT: return SE_ERR_NOASSOC; // no opener: nothing is associated
        case EACCES:
        case EPERM: return SE_ERR_ACCESSDENIED;
        case ENOMEM: return SE_ERR_OOM;
        case ENOEXEC: return SE_ERR_BADFORMAT;
        default: return SE_ERR_RESOURCES;
        }
    }
    if (!run.exited)
        return SHELL_OPEN_SUCCESS;
    switch (run.exitStatus) {
    case 0: return SHELL_OPEN_SUCCESS;
    case 1: return SE_ERR_ASSOCINCOMPLETE;
    case 2: return SE_ERR_FNF;
    default: return SE_ERR_NOASSOC; // 3 no method for the kind of file, 4 the program failed
    }
}

namespace {

// The open verb on a native document path or address.
INT_PTR openTarget(const std::string& file, const std::string& directory, OpenFailureReport lateFailure)
{
    if (file.empty())
        return SE_ERR_FNF;
    std::string target = file;
    if (!hasScheme(file)) {
        target = documentPath(file, directory);
        if (const int code = checkDocument(target))
            return code;
    }
    const std::vector<std::string> argv{"xdg-open", target};
    // Runs on whichever thread the runner calls it from, so the report is posted to the GUI
    // thread. A clean exit gives 42 and stays silent; exit status 2 gives SE_ERR_FNF, which is not
    // above 32, and is reported.
    OpenerEnded ended = [lateFailure = std::move(lateFailure)](int exitStatus) {
        OpenerRun run;
        run.exited = true;
        run.exitStatus = exitStatus;
        const int code = shellCodeFor(run);
        if (code <= 32 && lateFailure)
            postToGuiThread([lateFailure, code] { lateFailure(code); });
    };
    // exited stays false here, so a start without error answers SHELL_OPEN_SUCCESS even if the
    // opener has already ended.
    OpenerRun started;
    started.spawnError = runnerHook() ? runnerHook()(argv, std::move(ended)) : startOpener(argv, std::move(ended));
    return shellCodeFor(started);
}

} // namespace

INT_PTR ShellExecuteA(HWND, const char* verb, const char* file, const char*, const char* directory, int)
{
    if (verb && *verb && !sameAscii(verb, "open"))
        return SE_ERR_NOASSOC;
    if (!file || !*file)
        return SE_ERR_FNF;
    return openTarget(utf8FromGb2312(file), directory ? utf8FromGb2312(directory) : std::string(), {});
}

INT_PTR shellOpenNative(const std::string& target, OpenFailureReport lateFailure)
{
    return openTarget(target, std::string(), std::move(lateFailure));
}

BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info)
{
    // A record whose cbSize differs from this layout's size is refused before anything in it is
    // written.
    if (!info || info->cbSize != sizeof(SHELLEXECUTEINFOA))
        return FALSE;
    info->hProcess = nullptr;
    info->hInstApp = ShellExecuteA(info->hwnd, info->lpVerb, info->lpFile, info->lpParameters, info->lpDirectory,
                                   info->nShow);
    return info->hInstApp > 32 ? TRUE : FALSE;
}

FakeOpener::FakeOpener()
{
    // The lambda holds this, so the fake must stay where it is and the destructor has to take the
    // runner out again. With nested fakes the inner one has to go first, since each puts back the
    // runner it found.
    previous_ = setOpenerRunner([this](const std::vector<std::string>& argv, OpenerEnded ended) {
        calls_.push_back(argv);
        OpenerRun run;
        run.exited = true;
        // Once the script is used up, run keeps exited with status 0, a clean exit.
        if (next_ < answers_.size())
            run = answers_[next_++];
        if (run.spawnError != 0)
            return run.spawnError;
        // ended runs before the runner returns, hence before the open has answered.
        if (run.exited)
            ended(run.exitStatus);
        else
            running_.push_back(std::move(ended));
        return 0;
    });
}

FakeOpener::~FakeOpener()
{
    setOpenerRunner(std::move(previous_));
}

void FakeOpener::end(int exitStatus)
{
    if (running_.empty())
        return;
    // Taken off the queue before the call, so a callback that opens something or calls end again
    // finds the queue in order.
    const OpenerEnded ended = std::move(running_.front());
    running_.pop_front();
    ended(exitStatus);
}
