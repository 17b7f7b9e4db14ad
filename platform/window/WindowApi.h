#pragma once
// Win32 functions on window handles. Each works on the window object behind the handle
// (TWindow) and fails softly (FALSE, 0, null) for a handle that is not a live window.
// Texts are GB2312 bytes.

#include "platform/gdi/Gdi.h"
#include "platform/win32/SystemMetrics.h"
#include "platform/window/WindowMessages.h"

BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
BOOL IsZoomed(HWND window);
BOOL IsIconic(HWND window);
BOOL DestroyWindow(HWND window);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
BOOL BringWindowToTop(HWND window);
HWND GetParent(HWND window);
// The window whose client area is under the screen point (the innermost one), or null.
HWND WindowFromPoint(POINT screen);
// The mouse pointer in screen coordinates.
BOOL GetCursorPos(POINT* point);

BOOL SetWindowTextA(HWND window, const char* text);
int GetWindowTextA(HWND window, char* buffer, int size);
int GetWindowTextLengthA(HWND window);
int GetClassNameA(HWND window, char* buffer, int size);
// Class data: GCL_HMODULE answers the module of the class (the program's, for every
// window here) as an HINSTANCE value; 0 for other indexes and dead windows.
enum : int { GCL_HMODULE = -16 };
std::uintptr_t GetClassLongPtrA(HWND window, int index);
inline std::uintptr_t GetClassLongPtr(HWND window, int index) { return GetClassLongPtrA(window, index); }

HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
BOOL SetDlgItemTextA(HWND dialog, int id, const char* text);
UINT GetDlgItemTextA(HWND dialog, int id, char* buffer, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// Blanks around the number are allowed, anything else fails (*translated FALSE, 0), as
// do numbers beyond 32 bits. isSigned allows a leading '-'.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);

// Painting. BeginPaint takes the update region (erasing first when asked: WM_ERASEBKGND;
// fErase then tells whether the background still needs erasing) and answers a device
// context on the backing image limited to it; EndPaint shows what was drawn.
struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint;
};
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
// A device context on the whole client area; ReleaseDC shows what was drawn.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
// What was drawn through a context the window keeps (its class's own context, never
// released) outside painting is shown at once: the XOR frames of a drag.
void showWindowDrawing(HWND window);
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL UpdateWindow(HWND window);
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
BOOL ScrollWindow(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip);

// Focus and capture. SetFocus and SetCapture answer the previous window; WM_KILLFOCUS
// and WM_SETFOCUS (and WM_CAPTURECHANGED) are sent at once. Mouse messages go to the
// capture window while there is one.
HWND SetFocus(HWND window);
HWND GetFocus();
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

// Window scroll bars (SB_HORZ, SB_VERT of a window whose style has them). A bar shows
// while its range offers something to scroll (SIF_DISABLENOSCROLL: shown, disabled).
struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};
// Answers the position after the change (clamped to the range and page).
int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw);
BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info);
int SetScrollPos(HWND window, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND window, int bar);
BOOL SetScrollRange(HWND window, int bar, int min, int max, BOOL redraw);
BOOL GetScrollRange(HWND window, int bar, int* min, int* max);
