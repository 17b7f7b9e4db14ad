#pragma once
// GDI-shaped device contexts and drawing objects. A memory device context draws into
// the bitmap selected into it, a window's device context into the window's backing
// image; fonts are resolved at 96 dpi through one substitution table whatever the
// screen says.
//
// Handles are opaque and checked: a handle that is not a live object of the right kind
// makes the call fail instead of touching memory.
//
// Coordinates given to the drawing calls are logical: device = logical - window origin
// + viewport origin. Only the text mapping mode (one logical unit per pixel) exists.
// Drawing is clipped to the surface and to the context's clip box; shapes and lines are
// set pixel by pixel without antialiasing, so that results are the same everywhere.

#include "platform/win32/Types.h"

struct HDC__;
using HDC = HDC__*;
struct HFONT__;
using HFONT = HFONT__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HBITMAP__;
using HBITMAP = HBITMAP__*;
struct HPEN__;
using HPEN = HPEN__*;
using HGDIOBJ = void*;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

enum : int {
    WHITE_BRUSH = 0,
    LTGRAY_BRUSH = 1,
    GRAY_BRUSH = 2,
    DKGRAY_BRUSH = 3,
    BLACK_BRUSH = 4,
    NULL_BRUSH = 5,
    HOLLOW_BRUSH = NULL_BRUSH,
    WHITE_PEN = 6,
    BLACK_PEN = 7,
    NULL_PEN = 8,
    ANSI_VAR_FONT = 12,
    SYSTEM_FONT = 13,
    DEFAULT_GUI_FONT = 17,
};

enum : int {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_NULL = 5,
    PS_INSIDEFRAME = 6, // drawn as PS_SOLID
};

enum : int {
    TRANSPARENT = 1,
    OPAQUE = 2,
};

enum : int {
    MM_TEXT = 1,
};

enum : int {
    HORZRES = 8,
    VERTRES = 10,
    BITSPIXEL = 12,
    PLANES = 14,
    LOGPIXELSX = 88,
    LOGPIXELSY = 90,
};

// GetClipBox answers.
enum : int {
    ERROR = 0,
    NULLREGION = 1,
    SIMPLEREGION = 2,
};

// DrawEdge: edges and sides.
enum : UINT {
    BDR_RAISEDOUTER = 0x1,
    BDR_SUNKENOUTER = 0x2,
    BDR_RAISEDINNER = 0x4,
    BDR_SUNKENINNER = 0x8,
    EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER,
    EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER,
    EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER,
    EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER,
    BF_LEFT = 0x1,
    BF_TOP = 0x2,
    BF_RIGHT = 0x4,
    BF_BOTTOM = 0x8,
    BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM,
    BF_MIDDLE = 0x800,
    BF_ADJUST = 0x2000,
};

// Raster operations of BitBlt: only the plain copy exists.
constexpr DWORD SRCCOPY = 0x00CC0020;

// DrawText formats.
enum : UINT {
    DT_LEFT = 0x0,
    DT_TOP = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800,
    DT_END_ELLIPSIS = 0x8000, // a single line too wide for the rectangle ends in "..."
};

// A memory device context; the argument (the screen when null) is not otherwise used.
// It starts with a 1 x 1 bitmap, the system font, the white brush and the black pen.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);

HFONT CreateFontIndirectA(const LOGFONT* font);
inline HFONT CreateFontIndirect(const LOGFONT* font) { return CreateFontIndirectA(font); }
HBRUSH CreateSolidBrush(COLORREF colour);
// Styles PS_SOLID, PS_DASH, PS_DOT and PS_NULL; a width of 0 is one pixel.
HPEN CreatePen(int style, int width, COLORREF colour);
// Always 32-bit colour, whatever the device context (a memory context does not make
// monochrome bitmaps here); black at first. Null for sizes below 1 or above 16384.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);

// The stock objects; deleting them does nothing.
HGDIOBJ GetStockObject(int index);
// A shared brush of a system colour (resolved through the fixed table).
HBRUSH GetSysColorBrush(int index);

// Selects a font, brush, pen or bitmap and answers the one of that kind selected before
// (null when the object is not one, or the bitmap is selected elsewhere).
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// Refused (FALSE) while the object is selected into a device context (or held by one
// of its saved states).
BOOL DeleteObject(HGDIOBJ object);

// The state (origins, mapping mode, selected objects, colours, modes, position) is
// pushed; SaveDC answers the new depth, 0 on failure. RestoreDC with -1 pops one state,
// with n > 0 goes back to the state that SaveDC answered n for.
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int saved);

int GetDeviceCaps(HDC hdc, int index);
int SetMapMode(HDC hdc, int mode);
int GetMapMode(HDC hdc);
BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* old);
BOOL GetWindowOrgEx(HDC hdc, POINT* origin);
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, POINT* old);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* old);
BOOL GetViewportOrgEx(HDC hdc, POINT* origin);
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* old);
BOOL DPtoLP(HDC hdc, POINT* points, int count);
BOOL LPtoDP(HDC hdc, POINT* points, int count);
// The clip box in logical coordinates: the clip set by the window's paint, or the whole
// surface.
int GetClipBox(HDC hdc, RECT* rect);

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour);
COLORREF GetPixel(HDC hdc, int x, int y);
// Fills the rectangle (right and bottom excluded) in the brush's colour; system colours
// resolve through the fixed table.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
// A one-pixel frame just inside the rectangle in the brush's colour.
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
// The classic two-tone 3D borders in the system colours.
BOOL DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags);
// Outlined with the pen (just inside the rectangle for one-pixel pens), filled with the
// brush; the hollow brush leaves the inside alone.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL MoveToEx(HDC hdc, int x, int y, POINT* old);
// Draws from the current position up to (not including) the point, which becomes the
// current position.
BOOL LineTo(HDC hdc, int x, int y);
// Outlined with the pen (just inside the box for one-pixel pens) and filled with the
// brush, as Rectangle; RoundRect's corners are quarters of a width x height ellipse.
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height);
// Raster operations of the pen and brush: R2_NOT inverts the pixels that a call covers,
// each once (every other one for dotted and dashed one-pixel pens), so drawing the same
// again erases it; lines, curves, rectangles and polygons honour it.
enum : int {
    R2_NOT = 6,
    R2_COPYPEN = 13,
};
int SetROP2(HDC hdc, int mode);
int GetROP2(HDC hdc);
// Cubic Bézier curves: the start point and three points per curve (count 3n + 1); the
// current position is neither used nor moved.
BOOL PolyBezier(HDC hdc, const POINT* points, DWORD count);
// Lines joining the points, each as LineTo draws it (the last pixel left out); the
// current position stays.
BOOL Polyline(HDC hdc, const POINT* points, int count);
// The closed figure of the points, filled with the brush (alternate rule) and outlined
// with the pen.
BOOL Polygon(HDC hdc, const POINT* points, int count);
// A dotted frame drawn by inverting every other pixel; drawing it again erases it.
BOOL DrawFocusRect(HDC hdc, const RECT* rect);
// Copies width x height pixels from the source context at (xSrc, ySrc) to the context at
// (x, y), both logical in their own context; clipped to the destination's clip and to
// both surfaces. Source and destination may overlap. Other raster operations than
// SRCCOPY fail.
BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, DWORD rop);

int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF colour);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF colour);
COLORREF GetBkColor(HDC hdc);

// Text is GB2312 bytes (count -1: up to the terminating NUL). Answers the height of the
// text drawn; with DT_CALCRECT nothing is drawn and rect receives the text's extent.
// CR LF breaks lines unless DT_SINGLELINE; '&' marks a mnemonic unless DT_NOPREFIX.
int DrawTextA(HDC hdc, const char* text, int count, RECT* rect, UINT format);
// The text (GB2312, count -1 up to the NUL) on one line from its top-left (x, y).
BOOL TextOutA(HDC hdc, int x, int y, const char* text, int count);
inline BOOL TextOut(HDC hdc, int x, int y, const char* text, int count) { return TextOutA(hdc, x, y, text, count); }
inline int DrawText(HDC hdc, const char* text, int count, RECT* rect, UINT format)
{
    return DrawTextA(hdc, text, count, rect, format);
}
