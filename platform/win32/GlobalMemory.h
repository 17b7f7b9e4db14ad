#pragma once
// Movable global memory blocks, as the clipboard passes them. Handles are checked.

#include "platform/win32/Types.h"

#include <cstddef>

struct HGLOBAL__;
using HGLOBAL = HGLOBAL__*;
using HANDLE = void*;

enum : UINT {
    GMEM_FIXED = 0x0000,
    GMEM_MOVEABLE = 0x0002,
    GMEM_ZEROINIT = 0x0040,
    GMEM_DDESHARE = 0x2000,
    GMEM_SHARE = GMEM_DDESHARE,
};

// Null when the size cannot be had (blocks are limited to 1 GiB). New blocks are zeroed.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
// Null once the block has been freed (the block itself when it was no live block).
HGLOBAL GlobalFree(HGLOBAL block);
void* GlobalLock(HGLOBAL block);
// FALSE once the lock count is back to 0.
BOOL GlobalUnlock(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);
