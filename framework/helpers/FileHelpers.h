#pragma once
// Paths, file and folder tests, folder creation and opening documents through the
// shell. Paths that name files on disk are native (UTF-8, as the file dialog gives
// them) all the way to the system call; backslashes count as separators here. Names
// that a design stores are GB2312 texts: they join a native path through nativeFromStored.

#include "platform/win32/Types.h"

#include <string>
#include <string_view>

// In place: every "/" and "\" becomes "/" (forward) or "\" (not forward). A null or
// empty text is left alone.
void normalizePathSeparators(char* text, bool forward);
void normalizePathSeparators(std::string& text, bool forward);

// True unless the path starts with "\" or "/" or its second character is ":".
bool isRelativePath(std::string_view path);

// True for an empty path (nothing is asked for); otherwise whether the path, less one
// trailing separator, names a folder.
bool directoryExists(std::string_view path);

// Makes every missing folder along an absolute path ("/a/b" or "\a\b"), as mkdir -p,
// and answers whether the folder is there afterwards; stops at the first folder it
// cannot make and leaves those made so far. Other paths (relative ones, drive letters,
// network paths) name no place it may create: nothing is made and the answer is whether
// the folder already exists.
bool createDirectoryPath(std::string_view path);

// False for an empty path; otherwise whether the path names something that is not a folder.
bool fileExists(std::string_view path);

// Whether the path names a regular file that opens for reading.
bool fileReadable(std::string_view path);

// Opens a regular file (open flags such as O_RDONLY) without waiting on a pipe or a
// device: the descriptor, close-on-exec, or -1 for anything else.
int openRegularFile(const std::string& native, int flags);

// -1 when the file does not open for reading; -2 when it cannot be opened for reading
// and writing together, or another program holds an exclusive lock on it; 0 otherwise.
int CheckFileWritable(std::string_view path);

// For a shell error code (0 to 32) with a reason, tells the user that the (native) path
// could not be opened and why; any other code shows nothing.
void reportShellError(int code, const std::string& path);

// Opens the path with the shell's default verb without waiting for the program that
// shows it; reports a failure, one found after the answer on the GUI thread.
void shellExecutePath(const std::string& path);

// Opens the path with the shell's "open" verb in a normally shown window; reports a
// failure as shellExecutePath does. The first argument is not used.
void shellOpenPath(HWND ignored, const std::string& path);

// A native path as the file system takes it: every "\\" becomes "/".
std::string nativePath(std::string_view path);

// A name or relative path stored in a design (GB2312, either separator) in native form,
// to be joined to a native folder.
std::string nativeFromStored(std::string_view stored);
