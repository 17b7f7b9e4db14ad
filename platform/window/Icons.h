#pragma once
// Icons: the program's icon resources (images of type Icon in the resource table),
// shown at the system icon size, 32 x 32.

#include "platform/gdi/Gdi.h"
#include "platform/win32/Cursor.h"

struct HICON__;
using HICON = HICON__*;

constexpr int ICON_SIDE = 32;

// With the program's instance, the icon resource of that id; null when there is none or
// its image cannot be read, and for other instances (there are no system icons). The
// same id gives the same handle every time: icons are shared and never destroyed.
HICON LoadIconA(HINSTANCE instance, UINT id);
inline HICON LoadIcon(HINSTANCE instance, UINT id) { return LoadIconA(instance, id); }
// A new bitmap of the program's bitmap resource at its own size (the caller deletes it);
// null when there is none or its image cannot be read.
HBITMAP LoadBitmapA(HINSTANCE instance, UINT id);
inline HBITMAP LoadBitmap(HINSTANCE instance, UINT id) { return LoadBitmapA(instance, id); }
// Draws the icon at 32 x 32, its top-left corner at the logical point, blended over
// what is there by its transparency and clipped like every drawing call.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
// The same at width x height, the image scaled to it.
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height);
