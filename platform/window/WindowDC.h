#pragma once
// The drawing layer's side of window painting: device contexts that draw into a
// window's backing image (windowSurface). The window layer calls these; the drawing
// layer implements them.

#include "platform/gdi/Gdi.h"
#include "platform/window/WindowMessages.h"

// A device context on the window's client area, origin at its top left. clip: the part
// a paint is limited to (null: the whole client area). Null when the window has no
// backing image.
HDC createWindowDC(HWND window, const RECT* clip);
// Ends what createWindowDC began: what was drawn is in the backing image afterwards.
void releaseWindowDC(HWND window, HDC dc);
// The viewport origin of a device context (TScroller sets it to the scroll offset).
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
