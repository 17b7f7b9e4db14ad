#pragma once
// Window message numbers and key flags with their Win32 values, and registered window
// messages.

#include "platform/win32/Types.h"

enum : UINT {
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_ENABLE = 0x000A,
    WM_SETTEXT = 0x000C,
    WM_GETTEXT = 0x000D,
    WM_GETTEXTLENGTH = 0x000E,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_ERASEBKGND = 0x0014,
    WM_SHOWWINDOW = 0x0018,
    WM_SETCURSOR = 0x0020,
    WM_SETFONT = 0x0030, // wParam: the HFONT the window's text takes from now on
    WM_DRAWITEM = 0x002B,
    WM_MEASUREITEM = 0x002C,
    WM_NCDESTROY = 0x0082,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_SYSCHAR = 0x0106,
    WM_NCMOUSEMOVE = 0x00A0,
    WM_INITDIALOG = 0x0110,
    WM_COMMAND = 0x0111,
    WM_TIMER = 0x0113,
    WM_HSCROLL = 0x0114,
    WM_INITMENU = 0x0116,
    WM_VSCROLL = 0x0115,
    WM_MENUSELECT = 0x011F,
    // WPARAM: MSGF_MENU while a menu waits for input.
    WM_ENTERIDLE = 0x0121,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_RBUTTONDBLCLK = 0x0206,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MBUTTONDBLCLK = 0x0209,
    WM_MOUSEWHEEL = 0x020A,
    WM_ENTERMENULOOP = 0x0211,
    WM_EXITMENULOOP = 0x0212,
    WM_CAPTURECHANGED = 0x0215,
    WM_MOVING = 0x0216,
    WM_MDIACTIVATE = 0x0222,
    WM_DROPFILES = 0x0233,
    WM_DESTROYCLIPBOARD = 0x0307,
    // Button messages: BM_GETCHECK answers BST_*, BM_SETCHECK takes one in WPARAM,
    // BM_CLICK presses the button as a click would.
    BM_GETCHECK = 0x00F0,
    BM_SETCHECK = 0x00F1,
    BM_CLICK = 0x00F5,
    WM_USER = 0x0400,
    // The framework's own: a command enabler travels in LPARAM (a TCommandEnabler*).
    WM_COMMAND_ENABLE = 0x7F00,
    WM_APP = 0x8000,
};

enum : UINT { MSGF_DIALOGBOX = 0, MSGF_MENU = 2 };

// Mouse messages: WPARAM holds these flags, LPARAM the client point (x low, y high,
// signed).
enum : UINT {
    MK_LBUTTON = 0x0001,
    MK_RBUTTON = 0x0002,
    MK_SHIFT = 0x0004,
    MK_CONTROL = 0x0008,
    MK_MBUTTON = 0x0010,
};

// A message number from 0xC000 for the name, the same for the same name (in any ASCII
// case) within the process; 0 for a null or empty name.
UINT RegisterWindowMessageA(const char* name);
inline UINT RegisterWindowMessage(const char* name) { return RegisterWindowMessageA(name); }
