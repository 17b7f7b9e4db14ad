/*
 * Finds the executable through the /proc/self/exe link and derives its folder from that path.
 */
#include "platform/system/ProgramFolder.h"

#include <unistd.h>
#include <vector>

std::string getProgramPath()
{
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return std::string();
        // readlink cuts a long path without saying so; a full buffer may hold only part, so 256
        // bytes read into 256 means another try with 512.
        if (std::size_t(n) < buffer.size())
            return std::string(buffer.data(), std::size_t(n));
        buffer.resize(buffer.size() * 2);
    }
}

std::string getProgramFolder()
{
    const std::string path = getProgramPath();
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}
