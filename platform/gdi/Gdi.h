#pragma once
// GDI-shaped device contexts and drawing objects. A memory device context draws into
// the bitmap selected into it; fonts are resolved at 96 dpi through one substitution
// table whatever the screen says.
//
// Handles are opaque and checked: a handle that is not a live object of the right kind
// makes the call fail instead of touching memory.

#include "platform/win32/Types.h"

struct HDC__;
using HDC = HDC__*;
struct HFONT__;
using HFONT = HFONT__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HBITMAP__;
using HBITMAP = HBITMAP__*;
using HGDIOBJ = void*;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

enum : int {
    SYSTEM_FONT = 13,
    DEFAULT_GUI_FONT = 17,
};

// A memory device context; the argument (the screen when null) is not otherwise used.
// It starts with a 1 x 1 bitmap and the system font selected.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);

HFONT CreateFontIndirectA(const LOGFONT* font);
inline HFONT CreateFontIndirect(const LOGFONT* font) { return CreateFontIndirectA(font); }
HBRUSH CreateSolidBrush(COLORREF colour);
// Always 32-bit colour, whatever the device context (a memory context does not make
// monochrome bitmaps here); black at first. Null for sizes below 1 or above 16384.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);

// The stock fonts; deleting them does nothing.
HGDIOBJ GetStockObject(int index);

// Selects a font, brush or bitmap and answers the one of that kind selected before
// (null when the object is not one, or the bitmap is selected elsewhere).
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// Refused (FALSE) while the object is selected into a device context.
BOOL DeleteObject(HGDIOBJ object);

// Fills the rectangle (right and bottom excluded) in the brush's colour; system colours
// resolve through the fixed table.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
COLORREF GetPixel(HDC hdc, int x, int y);
