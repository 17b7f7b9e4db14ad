#pragma once
// Starting and shutting down GDI+. The drawing layer needs no set-up of its own; these
// keep the calls' contract (a token per start, version 1 only) so the program starts and
// ends GDI+ as it would elsewhere, and tests can see that it did.

#include "platform/gdi/GdiPlusTypes.h"

#include <cstdint>

namespace Gdiplus {

using ULONG_PTR = std::uintptr_t;

struct GdiplusStartupInput {
    UINT GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};

struct GdiplusStartupOutput {
    void* NotificationHook = nullptr;
    void* NotificationUnhook = nullptr;
};

// Ok with a new token (never 0); InvalidParameter without token or input;
// UnsupportedGdiplusVersion for a version other than 1 (the token is then 0).
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
// Ends the start of that token; an unknown token is ignored.
void GdiplusShutdown(ULONG_PTR token);

// How many starts have not been shut down yet.
int gdiplusStartCount();

} // namespace Gdiplus
