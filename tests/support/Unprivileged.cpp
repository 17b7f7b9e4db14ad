/*
 * Runs a test body where file permissions are enforced: in place for an ordinary user, in a forked
 * child with its rights dropped for root. The parent makes the folder and hands it over before
 * forking, waits, then removes it. Only the child's exit status carries its result back.
 */
#include "support/Unprivileged.h"

#include "support/MemoryStreams.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr uid_t nobody = 65534;

// Whether other users may pass through every folder down to path.
bool reachableByOthers(const fs::path& path)
{
    for (fs::path folder = path;; folder = folder.parent_path()) {
        struct stat info;
        if (::stat(folder.c_str(), &info) != 0 || !(info.st_mode & S_IXOTH))
            return false;
        // The root folder is its own parent, which ends the climb.
        if (folder == folder.parent_path())
            return true;
    }
}

} // namespace

void asUnprivilegedUser(const std::function<void(const std::string& folder)>& body)
{
    if (::geteuid() != 0) {
        TempDir dir;
        body(dir.path());
        return;
    }
    const fs::path temporary = fs::temp_directory_path();
    std::string folder = ((reachableByOthers(temporary) ? temporary : fs::path("/tmp")) / "tavu-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    ASSERT_EQ(::chown(folder.c_str(), nobody, nobody), 0);
    // Text still buffered at the fork would be printed by both processes.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The user id goes last, because without root the process could no longer change its
        // groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
            std::fprintf(stderr, "cannot become the unprivileged user\n");
            std::_Exit(2);
        }
        body(folder);
        std::fflush(stdout);
        std::fflush(stderr);
        // Leaves without running exit handlers or static destructors copied from the parent.
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the run as the unprivileged user failed (its report is above), status " << status;
}
