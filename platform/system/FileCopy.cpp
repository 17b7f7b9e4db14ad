/*
 * Copies a regular file through a temporary file that FileReplacement renames over the target.
 * copyFileReplacing pumps the bytes from one descriptor to the other and commits only when
 * reading, writing and closing the copy all succeeded; otherwise the replacement's destructor
 * removes the temporary file. copyFileKeepingTime adds the source's time afterwards.
 */
#include "platform/system/FileCopy.h"

#include "platform/system/FileReplacement.h"

#include <cerrno>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// write may take fewer bytes than asked, so the loop goes on from where it stopped; an interrupted
// call is repeated.
bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

bool copyContent(int from, int to)
{
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (!writeAll(to, buffer, std::size_t(n)))
            return false;
    }
}

} // namespace

bool copyFileReplacing(const std::string& nativeSource, const std::string& nativeTarget)
{
    // A pipe or device would block or never end: only regular files are copied.
    const int from = ::open(nativeSource.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (from < 0)
        return false;
    struct stat info;
    // Checked on the open descriptor, so the file examined is the one that is read.
    if (::fstat(from, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(from);
        return false;
    }
    FileReplacement replacement(nativeTarget);
    bool copied = false;
    if (replacement.isOpen()) {
        const int to = ::open(replacement.temporaryPath().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (to >= 0) {
            copied = copyContent(from, to);
            // close comes first in the expression so that it runs after a failed copy too; its own
            // failure can be a late write error and spoils the copy.
            copied = ::close(to) == 0 && copied;
        }
    }
    ::close(from);
    return copied && replacement.commit();
}

bool copyFileKeepingTime(const std::string& nativeSource, const std::string& nativeTarget)
{
    if (!copyFileReplacing(nativeSource, nativeTarget))
        return false;
    std::error_code error;
    const auto time = std::filesystem::last_write_time(nativeSource, error);
    if (!error)
        std::filesystem::last_write_time(nativeTarget, time, error);
    return true;
}
