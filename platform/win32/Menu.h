#pragma once
// Popup menus built with AppendMenu and shown with TrackPopupMenu.
//
// What the user chooses comes from the chooser: in the program a Qt menu at the screen
// point; in tests a hook with scripted answers (PopupMenuRecorder). Without
// TPM_RETURNCMD the choice arrives later as a command: it goes to the command sink,
// which the window layer installs to post WM_COMMAND to the owner window.
//
// Owner-drawn items carry item data instead of a text; the menu's item drawer (set by
// the framework's popup-menu class) measures and draws them.

#include "platform/win32/Types.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

struct HMENU__;
using HMENU = HMENU__*;
using UINT_PTR = std::uintptr_t;
using ULONG_PTR = std::uintptr_t;

enum : UINT {
    MF_STRING = 0x0000,
    MF_ENABLED = 0x0000,
    MF_UNCHECKED = 0x0000,
    MF_BYCOMMAND = 0x0000,
    MF_GRAYED = 0x0001,
    MF_DISABLED = 0x0002,
    MF_CHECKED = 0x0008,
    MF_POPUP = 0x0010,
    MF_OWNERDRAW = 0x0100,
    MF_BYPOSITION = 0x0400,
    MF_SEPARATOR = 0x0800,
};

enum : UINT {
    TPM_LEFTALIGN = 0x0000,
    TPM_RIGHTBUTTON = 0x0002,
    TPM_NONOTIFY = 0x0080,
    TPM_RETURNCMD = 0x0100,
};

enum : UINT {
    MIIM_STATE = 0x0001,
    MIIM_ID = 0x0002,
    MIIM_SUBMENU = 0x0004,
    MIIM_DATA = 0x0020,
    MIIM_STRING = 0x0040,
    MIIM_FTYPE = 0x0100,
};

// Owner-draw records.
enum : UINT {
    ODT_MENU = 1,
    ODT_LISTBOX = 2,
    ODT_COMBOBOX = 3,
    ODT_STATIC = 5,
    ODA_DRAWENTIRE = 0x1,
    ODA_SELECT = 0x2,
    ODA_FOCUS = 0x4,
    ODS_SELECTED = 0x1,
    ODS_FOCUS = 0x10,
};

struct HDC__;

struct MEASUREITEMSTRUCT {
    UINT CtlType = ODT_MENU;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    ULONG_PTR itemData = 0;
};

struct DRAWITEMSTRUCT {
    UINT CtlType = ODT_MENU;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HMENU hwndItem = nullptr; // the menu of the item (null for controls)
    HDC__* hDC = nullptr;
    RECT rcItem;
    ULONG_PTR itemData = 0;
};

struct MENUITEMINFOA {
    UINT cbSize = sizeof(MENUITEMINFOA);
    UINT fMask = 0;
    UINT fType = 0;  // MF_STRING, MF_OWNERDRAW, MF_SEPARATOR (MF_POPUP shows as hSubMenu)
    UINT fState = 0; // MF_GRAYED, MF_CHECKED
    UINT wID = 0;
    HMENU hSubMenu = nullptr;
    ULONG_PTR dwItemData = 0;
    char* dwTypeData = nullptr; // buffer for the text
    UINT cch = 0;               // buffer size in, text length out
};

HMENU CreatePopupMenu();
// Destroys the menu and every submenu appended to it.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// item: the text, or (MF_OWNERDRAW) the item data; id: the command, or (MF_POPUP) the
// submenu's handle.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, const char* item);
inline BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, const char* item) { return AppendMenuA(menu, flags, id, item); }
int GetMenuItemCount(HMENU menu);
// The command of the item at the position; -1 (as UINT) for a submenu or no item.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOA* info);

// With TPM_RETURNCMD: the chosen command, 0 for none. Otherwise TRUE when a command was
// chosen (it goes to the command sink for the owner) or FALSE.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

struct PopupMenuRequest {
    HMENU menu = nullptr;
    UINT flags = 0;
    int x = 0; // screen coordinates
    int y = 0;
    HWND owner = nullptr;
};

// Answers the command chosen, 0 for none.
using PopupMenuChooser = std::function<UINT(const PopupMenuRequest&)>;
PopupMenuChooser setPopupMenuChooser(PopupMenuChooser chooser);

using MenuCommandSink = std::function<void(HWND owner, UINT command)>;
MenuCommandSink setMenuCommandSink(MenuCommandSink sink);

// Measures and draws the owner-drawn items of one menu.
class MenuItemDrawer {
public:
    virtual ~MenuItemDrawer() = default;
    virtual void measureMenuItem(MEASUREITEMSTRUCT& record) = 0;
    virtual void drawMenuItem(DRAWITEMSTRUCT& record) = 0;
    // The item's text (GB2312), where it is shown without owner drawing.
    virtual std::string menuItemText(ULONG_PTR itemData) = 0;
};
// Null removes the drawer.
void setMenuItemDrawer(HMENU menu, MenuItemDrawer* drawer);
MenuItemDrawer* menuItemDrawer(HMENU menu);

// Test hook: records every menu shown and every command delivered while it lives (and
// passes the commands on, to their owners' windows), and chooses from a script (then
// nothing).
class PopupMenuRecorder {
public:
    struct Shown {
        PopupMenuRequest request;
        std::vector<std::string> labels; // the texts of the top-level items ("-" for separators)
    };
    struct Delivered {
        HWND owner;
        UINT command;
    };

    PopupMenuRecorder();
    ~PopupMenuRecorder();
    PopupMenuRecorder(const PopupMenuRecorder&) = delete;
    PopupMenuRecorder& operator=(const PopupMenuRecorder&) = delete;

    void choose(UINT command) { answers_.push_back(command); }
    const std::vector<Shown>& shown() const { return shown_; }
    const std::vector<Delivered>& delivered() const { return delivered_; }

private:
    std::vector<Shown> shown_;
    std::vector<Delivered> delivered_;
    std::deque<UINT> answers_;
    PopupMenuChooser previousChooser_;
    MenuCommandSink previousSink_;
};
