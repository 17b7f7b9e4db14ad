#pragma once
// The temporary folder: a folder private to the user, "tavu-<uid>" in $TMPDIR (or /tmp),
// made with mode 0700 on first use. A folder of that name that is not the user's own
// real folder (another owner, a symbolic link, a file) is never used.

#include "platform/win32/Types.h"

#include <string>

// The folder's native path with a trailing "/"; empty when it cannot be had.
std::string privateTempFolder();

// The same into buffer (at most size bytes with the terminating zero): answers the
// path's length, the size it needs (terminator included) when the buffer is too small,
// and 0 when there is no folder.
DWORD GetTempPathA(DWORD size, char* buffer);
