#pragma once
// Qt's font code and the font library keep caches for the life of the process (parsed
// configuration, fallback patterns). Their frames cannot be unwound cheaply, so leak
// suppressions by library name do not see them. In sanitizer builds, allocations made
// inside this scope are not counted as leaks; keep it tight around calls into Qt's font
// code so that our own allocations stay checked. Elsewhere it is nothing.

#if defined(__SANITIZE_ADDRESS__)
#define TAVU_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVU_LEAK_CHECKED 1
#endif
#endif
#if defined(TAVU_LEAK_CHECKED)
#include <sanitizer/lsan_interface.h>
#endif

class LibraryAllocations {
public:
    LibraryAllocations()
    {
#if defined(TAVU_LEAK_CHECKED)
        __lsan_disable();
#endif
    }
    ~LibraryAllocations()
    {
#if defined(TAVU_LEAK_CHECKED)
        __lsan_enable();
#endif
    }
    LibraryAllocations(const LibraryAllocations&) = delete;
    LibraryAllocations& operator=(const LibraryAllocations&) = delete;
};
