#include "platform/shell/ChildProcess.h"

#include "platform/app/PostedWork.h"

#include <cerrno>
#include <csignal>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char** environ;

// What the reaper thread and the GUI thread share: the process id stays valid for a
// signal until the reaper has taken the process's status.
struct ChildProcess::Shared {
    std::mutex lock;
    pid_t pid = 0;
    bool reaped = false;
};

namespace {

bool isFault(int signal)
{
    return signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL || signal == SIGABRT
           || signal == SIGSYS || signal == SIGTRAP;
}

ProcessEnd endFrom(int status)
{
    ProcessEnd end;
    if (WIFEXITED(status)) {
        end.kind = ProcessEnd::Exited;
        end.code = WEXITSTATUS(status);
    } else {
        end.code = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        end.kind = isFault(end.code) ? ProcessEnd::Crashed : ProcessEnd::Signalled;
    }
    return end;
}

} // namespace

std::shared_ptr<ChildProcess> ChildProcess::start(const std::vector<std::string>& argv, int& error)
{
    error = 0;
    if (argv.empty()) {
        error = EINVAL;
        return nullptr;
    }
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A group of its own, so that a kill reaches what the program started too.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], nullptr, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) {
        error = rc;
        return nullptr;
    }

    std::shared_ptr<ChildProcess> process(new ChildProcess);
    process->shared_ = std::make_shared<Shared>();
    process->shared_->pid = pid;
    std::weak_ptr<ChildProcess> watcher = process;
    try {
        std::thread([shared = process->shared_, watcher] {
            // Waits without reaping first: until the status is taken, the id (and its
            // group) cannot go to another process, so kill stays safe.
            siginfo_t info{};
            while (::waitid(P_PID, id_t(shared->pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
            }
            int status = 0;
            {
                const std::lock_guard<std::mutex> guard(shared->lock);
                pid_t done;
                do
                    done = ::waitpid(shared->pid, &status, 0);
                while (done < 0 && errno == EINTR);
                shared->reaped = true;
            }
            const ProcessEnd end = endFrom(status);
            postToGuiThread([watcher, end] {
                if (std::shared_ptr<ChildProcess> process = watcher.lock())
                    process->told(end);
            });
        }).detach();
    } catch (const std::system_error&) {
        // Nothing could watch it: it is stopped and reaped here.
        ::kill(-pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        error = EAGAIN;
        return nullptr;
    }
    return process;
}

ChildProcess::~ChildProcess() = default;

void ChildProcess::told(const ProcessEnd& end)
{
    if (!running())
        return;
    end_ = end;
    if (Ended ended = std::move(ended_))
        ended(end_);
}

void ChildProcess::whenEnded(Ended ended)
{
    if (!running()) {
        if (ended)
            ended(end_);
        return;
    }
    ended_ = std::move(ended);
}

void ChildProcess::kill()
{
    const std::lock_guard<std::mutex> guard(shared_->lock);
    if (!shared_->reaped)
        ::kill(-shared_->pid, SIGKILL);
}

void ChildProcess::waitForEnd()
{
    while (running()) {
        if (runPostedWork() == 0)
            ::usleep(2000);
    }
}
