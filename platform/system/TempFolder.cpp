/*
 * Provides a per-user temporary folder, made on demand and checked on every call, and a
 * GetTempPathA built on it.
 */
#include "platform/system/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether the folder at path is the user's own, reachable by nobody else; a folder of
// the user's with wider permissions is narrowed.
bool ownPrivateFolder(const std::string& path)
{
    // O_NOFOLLOW refuses a symbolic link in the folder's place, and the checks below use the
    // descriptor, so they all concern the same folder.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    bool ok = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
    if (ok && (info.st_mode & 077) != 0)
        ok = ::fchmod(fd, 0700) == 0;
    ::close(fd);
    return ok;
}

} // namespace

std::string privateTempFolder()
{
    const char* base = std::getenv("TMPDIR");
    std::string folder = base && *base == '/' ? base : "/tmp";
    // TMPDIR "/var/tmp//" and user id 1000 give "/var/tmp/tavu-1000/".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder != "/")
        folder += '/';
    folder += "tavu-" + std::to_string(::geteuid());
    // A folder that already exists is accepted here; ownPrivateFolder then decides whether it is
    // used.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string();
    if (!ownPrivateFolder(folder))
        return std::string();
    return folder + '/';
}

DWORD GetTempPathA(DWORD size, char* buffer)
{
    const std::string folder = privateTempFolder();
    if (folder.empty())
        return 0;
    // A missing or short buffer gets the size needed with the terminator; success answers the
    // length without it. A folder of 19 characters needs a size of 20.
    if (!buffer || folder.size() + 1 > size)
        return DWORD(folder.size() + 1);
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
    return DWORD(folder.size());
}
