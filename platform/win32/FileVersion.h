#pragma once
// Module file names and the version information of files. The program's own file
// carries the version resource the program registered (Resources.h); no other file
// has version information here.
//
// The block GetFileVersionInfoA fills is self-contained: VerQueryValueA answers
// "\VarFileInfo\Translation" (the (language, code page) WORD pairs, length in bytes)
// and "\StringFileInfo\llllcccc\Name" (eight hexadecimal digits, a NUL-terminated
// value, length in characters with the NUL), names compared without regard to case.

#include "platform/win32/Cursor.h"
#include "platform/win32/Types.h"

using HMODULE = HINSTANCE;

// Null or the program's instance: the program's file (native, UTF-8). Copies at most
// size - 1 bytes and a NUL; answers the bytes copied, size when the path was cut, 0 for
// another module.
DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size);

// The size of the file's version block; 0 when it has none. handle is set to 0.
DWORD GetFileVersionInfoSizeA(const char* path, DWORD* handle);
BOOL GetFileVersionInfoA(const char* path, DWORD handle, DWORD size, void* data);
BOOL VerQueryValueA(const void* block, const char* subBlock, void** buffer, UINT* length);
