#include "platform/system/FileReplacement.h"
#include "support/MemoryStreams.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

// What this program syncs while a log lives, by the path of what was synced; syncs of
// folders can be made to fail.
struct SyncLog {
    std::vector<std::string> paths;
    int folderError = 0;
};
SyncLog* syncLog = nullptr;

} // namespace

// Stands in for the C library's fsync in this test program.
extern "C" int fsync(int fd)
{
    if (syncLog) {
        char link[PATH_MAX] = {};
        const std::string proc = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t length = ::readlink(proc.c_str(), link, sizeof link - 1);
        syncLog->paths.push_back(length > 0 ? std::string(link, std::size_t(length)) : std::string());
        struct stat info;
        if (syncLog->folderError != 0 && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
            errno = syncLog->folderError;
            return -1;
        }
    }
    return int(::syscall(SYS_fsync, fd));
}

namespace {

TEST(FileReplacement, TheFolderIsSyncedAfterTheRename)
{
    const struct {
        int folderError;
        bool committed;
    } cases[] = {
        {0, true},
        {EINVAL, true}, // a file system that cannot sync folders
        {EIO, false},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string target = dir.file("page.htm");
        writeFileBytes(target, bytesOf({'o'}));
        SyncLog log;
        log.folderError = c.folderError;
        syncLog = &log;
        std::string temporary;
        bool committed = false;
        {
            FileReplacement replacement(target);
            temporary = std::filesystem::canonical(replacement.temporaryPath()).string();
            writeFileBytes(replacement.temporaryPath(), bytesOf({'n'}));
            committed = replacement.commit();
        }
        syncLog = nullptr;
        EXPECT_EQ(committed, c.committed) << c.folderError;
        EXPECT_EQ(log.paths, (std::vector<std::string>{temporary, std::filesystem::canonical(dir.path()).string()}));
        EXPECT_EQ(readFileBytes(target), bytesOf({'n'}));
    }
}

} // namespace
