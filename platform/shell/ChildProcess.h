#pragma once
// Running a program: an argument vector started without a shell, reaped aside as the
// opener is, its end told on the GUI thread (as posted work). The caller can wait for it
// with the event loop running, kill it, or leave it running and be told when it ends.

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct ProcessEnd {
    enum Kind {
        Running,   // not ended yet
        Exited,    // a normal exit: code is its exit code
        Crashed,   // ended by a fault signal (segmentation, bus, floating point, illegal
                   // instruction, abort): code is the signal
        Signalled, // ended by any other signal (killed, terminated...): code is the signal
    };
    Kind kind = Running;
    int code = 0;

    bool succeeded() const { return kind == Exited && code == 0; }
};

class ChildProcess {
public:
    using Ended = std::function<void(const ProcessEnd&)>;

    // Starts argv (argv[0] is a path, or a name looked up on PATH) with the studio's
    // environment and current folder. None when it could not be started; then error
    // holds the errno.
    static std::shared_ptr<ChildProcess> start(const std::vector<std::string>& argv, int& error);

    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // How it ended as far as the GUI thread was told; Running until then.
    const ProcessEnd& end() const { return end_; }
    bool running() const { return end_.kind == ProcessEnd::Running; }
    // Called once on the GUI thread when the end is told (at once when it was told
    // already). One watcher; a new one replaces the old.
    void whenEnded(Ended ended);
    // Sends SIGKILL while the process has not been reaped; its end is told as usual.
    void kill();
    // Runs posted work (and the event loop when there is one) until the end is told.
    void waitForEnd();

private:
    struct Shared;
    ChildProcess() = default;
    void told(const ProcessEnd& end);

    std::shared_ptr<Shared> shared_;
    ProcessEnd end_;
    Ended ended_;
};
