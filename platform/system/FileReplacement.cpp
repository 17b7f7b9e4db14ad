#include "platform/system/FileReplacement.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileReplacement::FileReplacement(const std::string& nativeTarget)
{
    char resolved[PATH_MAX];
    target_ = ::realpath(nativeTarget.c_str(), resolved) ? std::string(resolved) : nativeTarget;
    const std::size_t slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
    // A name of its own length, so that a target whose name is as long as the system
    // allows still gets one.
    std::string temporary = folder + ".tavu-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return;
    struct stat existing {};
    mode_t mode;
    if (::stat(target_.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    const bool ready = ::fchmod(fd, mode) == 0;
    if (::close(fd) != 0 || !ready) {
        ::unlink(temporary.c_str());
        return;
    }
    temporary_ = temporary;
}

FileReplacement::~FileReplacement()
{
    if (!committed_ && !temporary_.empty())
        ::unlink(temporary_.c_str());
}

bool FileReplacement::commit()
{
    if (temporary_.empty() || committed_)
        return committed_;
    const int fd = ::open(temporary_.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    if (::close(fd) != 0 || !synced)
        return false;
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0)
        return false;
    committed_ = true;
    return syncFolder();
}

// The rename lasts through a power loss only once the folder reached the disk too.
// A file system that cannot sync folders answers EINVAL: nothing more can be done there.
bool FileReplacement::syncFolder() const
{
    const std::size_t slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target_.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true; // a folder that may be written but not read: the rename stands as it is
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

namespace {

bool writeAll(int fd, const std::string& data)
{
    const char* next = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        next += written;
        left -= std::size_t(written);
    }
    return true;
}

} // namespace

bool replaceFileContent(const std::string& nativeTarget, const std::string& content)
{
    FileReplacement replacement(nativeTarget);
    if (!replacement.isOpen())
        return false;
    const int fd = ::open(replacement.temporaryPath().c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, content);
    return ::close(fd) == 0 && written && replacement.commit();
}
