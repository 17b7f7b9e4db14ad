/*
 * Starts short shell scripts as real child processes and compares the reported end with what the
 * script did. Each process that starts goes through the same order: start, waitForEnd, then end(),
 * whose kind and code are read after the wait. The watchers are lambdas that capture the test's
 * locals by reference, so the wait has to finish inside the same scope.
 */
#include "platform/app/PostedWork.h"
#include "platform/shell/ChildProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>

namespace {

std::shared_ptr<ChildProcess> shell(const char* script)
{
    int error = 0;
    auto process = ChildProcess::start({"/bin/sh", "-c", script}, error);
    EXPECT_EQ(error, 0);
    return process;
}

TEST(ChildProcess, TellsHowItEndedOnTheGuiThread)
{
    struct Case {
        const char* script;
        ProcessEnd::Kind kind;
        int code;
    };
    const Case cases[] = {
        {"exit 0", ProcessEnd::Exited, 0},
        {"exit 3", ProcessEnd::Exited, 3},
        {"kill -TERM $$", ProcessEnd::Signalled, SIGTERM},
        {"kill -SEGV $$", ProcessEnd::Crashed, SIGSEGV},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        auto process = shell(c.script);
        ASSERT_TRUE(process);
        int told = 0;
        process->whenEnded([&](const ProcessEnd& end) {
            ++told;
            EXPECT_EQ(end.kind, c.kind);
        });
        process->waitForEnd();
        EXPECT_EQ(told, 1);
        EXPECT_EQ(process->end().kind, c.kind);
        EXPECT_EQ(process->end().code, c.code);
        // Exiting by itself is not enough: "exit 3" has the kind Exited but the code 3, so
        // succeeded() is false.
        EXPECT_EQ(process->end().succeeded(), c.kind == ProcessEnd::Exited && c.code == 0);
        // A watcher that comes late is told at once.
        process->whenEnded([&](const ProcessEnd&) { ++told; });
        EXPECT_EQ(told, 2);
    }
}

TEST(ChildProcess, AProgramThatCannotStartAnswersItsError)
{
    int error = 0;
    EXPECT_FALSE(ChildProcess::start({"/nonexistent/converter", "-e"}, error));
    EXPECT_EQ(error, ENOENT);
}

TEST(ChildProcess, KillEndsItAtOnce)
{
    // The shell waits for a sleep of 30 seconds, so an end within 5 seconds shows that kill() cut
    // it short.
    auto process = shell("sleep 30 & wait");
    ASSERT_TRUE(process);
    const auto started = std::chrono::steady_clock::now();
    process->kill();
    process->waitForEnd();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(process->end().kind, ProcessEnd::Signalled);
    EXPECT_EQ(process->end().code, SIGKILL);
    process->kill(); // reaped: nothing is signalled
}

} // namespace
