#include "platform/system/FileReplacement.h"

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
    const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    std::string temporary = folder + "." + name + ".XXXXXX";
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
    return true;
}
