/*
 * Tests, opens and creates files and folders by path, and hands documents to the desktop's opener.
 * Most path functions turn backslashes into slashes through nativePath before the system call,
 * while openRegularFile and the two shell functions take the path as it is. The readable and
 * writable tests share openRegularFile, which turns away folders, pipes and devices. Shell
 * failures, whether immediate or late, end in one message box routine.
 */
#include "framework/helpers/FileHelpers.h"

#include "platform/shell/Shell.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

bool isFolder(const std::string& native)
{
    struct stat info;
    // stat follows symbolic links, so a link to a folder counts as a folder.
    return ::stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Codes without a text, such as 1 or 4, give null, which makes reportShellError stay silent.
const char8_t* shellErrorReason(int code)
{
    switch (code) {
    case 0: return u8"操作系统内存或资源不足。";
    case 2: return u8"指定的文件未找到。";
    case 3: return u8"指定的路径未找到。";
    case 5: return u8"操作系统拒绝访问指定的文件。";
    case 8: return u8"没有足够的内存以完成操作。";
    case 11: return u8"可执行文件无效（非 Win32 .EXE 或 .EXE 映像错误）。";
    case 26: return u8"发生了一个共享违例。";
    case 27: return u8"文件名关联不完整或无效。";
    case 28: return u8"动态数据交换处理不能被完成因为请求超时。";
    case 29: return u8"动态数据交换失败。";
    case 30: return u8"动态数据交换处理不能被完成因为其他的动态数据交换处理正在进行中。";
    case 31: return u8"没有程序关联到给出的文件扩展名。";
    case 32: return u8"指定的动态链接库未找到。";
    default: return nullptr;
    }
}

} // namespace

int openRegularFile(const std::string& native, int flags)
{
    // O_NONBLOCK keeps the open from hanging on a pipe that has no writer. The type is checked
    // afterwards on the descriptor itself, so the file tested is the very file opened.
    const int fd = ::open(native.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void normalizePathSeparators(char* text, bool forward)
{
    if (!text)
        return;
    for (char* c = text; *c; ++c)
        if (isSeparator(*c))
            *c = forward ? '/' : '\\';
}

void normalizePathSeparators(std::string& text, bool forward)
{
    for (char& c : text)
        if (isSeparator(c))
            c = forward ? '/' : '\\';
}

bool isRelativePath(std::string_view path)
{
    if (!path.empty() && isSeparator(path[0]))
        return false;
    // A drive letter counts as not relative even without a separator after it: both "C:\a" and
    // "C:a" answer false.
    return !(path.size() >= 2 && path[1] == ':');
}

std::string nativePath(std::string_view path)
{
    std::string native(path);
    normalizePathSeparators(native, true);
    return native;
}

std::string nativeFromStored(std::string_view stored)
{
    return nativePath(utf8FromGb2312(stored));
}

bool directoryExists(std::string_view path)
{
    if (path.empty())
        return true;
    // The length test keeps a lone "/" intact; stripping it would leave an empty path instead of
    // the root.
    if (path.size() > 1 && isSeparator(path.back()))
        path.remove_suffix(1);
    return isFolder(nativePath(path));
}

bool createDirectoryPath(std::string_view path)
{
    // An empty path also ends here with true, as directoryExists accepts it.
    if (directoryExists(path))
        return true;
    const std::string native = nativePath(path);
    // Only an absolute path names a place to create; "//server/share" is a network path.
    const bool absolute = !native.empty() && native[0] == '/' && !(native.size() > 1 && native[1] == '/');
    if (!absolute)
        return false;
    // The search starts at 1 to step over the root slash. For "/a/b" the prefixes are "/a" and
    // then, with end at npos, the whole "/a/b"; the loop leaves only after that last one is
    // handled.
    for (std::size_t end = native.find('/', 1);; end = native.find('/', end + 1)) {
        const std::string prefix = native.substr(0, end);
        // A prefix ending in a slash comes from a doubled separator: "/a//b" yields "/a", "/a/"
        // and "/a//b", and the middle one names nothing new.
        if (!prefix.empty() && prefix.back() != '/' && !isFolder(prefix)) {
            // EEXIST is accepted when a folder is there now, since another process may have made
            // it between the test and mkdir.
            if (::mkdir(prefix.c_str(), 0777) != 0 && !(errno == EEXIST && isFolder(prefix)))
                return false;
        }
        if (end == std::string::npos)
            break;
    }
    return isFolder(native);
}

bool fileExists(std::string_view path)
{
    if (path.empty())
        return false;
    struct stat info;
    // Devices and pipes count as existing here, although fileReadable refuses them.
    return ::stat(nativePath(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool fileReadable(std::string_view path)
{
    const int fd = openRegularFile(nativePath(path), O_RDONLY);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

int CheckFileWritable(std::string_view path)
{
    const std::string native = nativePath(path);
    // Opening for reading alone comes first, so that a missing or unreadable file (-1) can be told
    // from one that merely refuses writing (-2).
    const int reader = openRegularFile(native, O_RDONLY);
    if (reader < 0)
        return -1;
    ::close(reader);
    const int fd = openRegularFile(native, O_RDWR);
    if (fd < 0)
        return -2;
    // Another program's exclusive lock is what "in use without sharing" means here.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    // A lock obtained by the test is gone once the descriptor is closed, so 0 describes only that
    // moment and reserves nothing for the caller.
    return locked ? -2 : 0;
}

void reportShellError(int code, const std::string& path)
{
    // By the shell's convention values above 32 mean success, so callers can pass every result
    // through here unchecked.
    if (code < 0 || code > 32)
        return;
    const char8_t* reason = shellErrorReason(code);
    if (!reason)
        return;
    // The box shows GB2312 texts; a character the path has beyond them shows as "?".
    const std::string text = gbText(u8"打开“") + gb2312FromUtf8(path) + gbText(u8"”失败。\n\n原因：“") + gbText(reason)
                             + gbText(u8"”。");
    MessageBox(nullptr, text, gbText(u8"调用程序失败"), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

// Both open the native path with the desktop's opener (the platform's shell calls take
// GB2312 texts, which cannot carry every path). They answer once the opener started; a
// failure it meets later is told when the GUI thread comes to it.
void shellExecutePath(const std::string& path)
{
    // The lambda holds its own copy of the path because it may run after this function has
    // returned. The immediate result goes to the same report.
    reportShellError(int(shellOpenNative(path, [path](int code) { reportShellError(code, path); })), path);
}

void shellOpenPath(HWND, const std::string& path)
{
    shellExecutePath(path);
}
