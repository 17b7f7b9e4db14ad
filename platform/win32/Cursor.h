#pragma once
// The cursor service: system cursors (IDC_ ids, shown as the matching Qt shapes) and the
// program's resource cursors (drawn here, 32 x 32 monochrome). SetCursor keeps the
// current cursor; the window layer installs a hook that shows it on its widgets.

#include "platform/gdi/Gdi.h"
#include "platform/win32/Types.h"

#include <functional>

struct HCURSOR__;
using HCURSOR = HCURSOR__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;

enum : UINT {
    IDC_ARROW = 32512,
    IDC_IBEAM = 32513,
    IDC_WAIT = 32514,
    IDC_CROSS = 32515,
    IDC_UPARROW = 32516,
    IDC_SIZENWSE = 32642,
    IDC_SIZENESW = 32643,
    IDC_SIZEWE = 32644,
    IDC_SIZENS = 32645,
    IDC_SIZEALL = 32646,
    IDC_NO = 32648,
    IDC_HAND = 32649,
    IDC_APPSTARTING = 32650,
    IDC_HELP = 32651,
};

// Resource cursors of the program.
enum : UINT {
    IDC_SLATE_MOVE = 30003,      // an arrow with a grabbing hand; hot spot at the arrow's tip
    IDC_SLATE_LEFT_EDGE = 30000, // a left-pointing arrow against a vertical bar; hot spot on the bar
    IDC_SLATE_RIGHT_EDGE = 30001, // a vertical bar with a right-pointing arrow; hot spot on the bar
    IDC_CONTEXT_HELP = 24000,     // an arrow with a question mark; hot spot at the arrow's tip
    IDC_LAYER_DROP = 28000,       // an arrow over two sheets; hot spot at the arrow's tip
    IDC_SCENE_DROP = 28001,       // an arrow over a scene frame; hot spot at the arrow's tip
    IDC_NODE_EDIT = 30005,        // an arrow with a small square node; hot spot at the arrow's tip
};

// The program's module, whose resources LoadCursor finds.
HINSTANCE programInstance();

// With a null instance a system cursor, with the program's instance a resource cursor;
// null for an unknown id. The same id gives the same handle every time.
HCURSOR LoadCursorA(HINSTANCE instance, UINT id);
inline HCURSOR LoadCursor(HINSTANCE instance, UINT id) { return LoadCursorA(instance, id); }

// Makes the cursor current (null hides it) and answers the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

struct ICONINFO {
    BOOL fIcon = FALSE;
    DWORD xHotspot = 0;
    DWORD yHotspot = 0;
    HBITMAP hbmMask = nullptr;  // monochrome cursors: the AND mask above the XOR mask
    HBITMAP hbmColor = nullptr; // null for monochrome cursors
};

// New bitmaps, which the caller deletes. System cursors have no bitmaps here: only
// their hot spots (0, 0) are answered.
BOOL GetIconInfo(HCURSOR cursor, ICONINFO* info);

// Called with the new cursor on every SetCursor. Answers the previous hook.
using CursorHook = std::function<void(HCURSOR)>;
CursorHook setCursorHook(CursorHook hook);
