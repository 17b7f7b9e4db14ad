#pragma once
// The one way the icons build their plain popup menus: items with UTF-8 labels (shown
// as GB2312), separators, submenus, marks and greying.

#include "platform/win32/Menu.h"

// Item states of appendMenuItem.
enum : UINT {
    MenuItemPlain = 0,
    MenuItemChecked = 0x1,
    MenuItemGreyed = 0x2, // greyed and disabled
};

void appendMenuItem(HMENU menu, int id, const char8_t* label, UINT state = MenuItemPlain);
void appendMenuSeparator(HMENU menu);
// A new popup appended under the label; the menu owns it.
HMENU appendPopupMenu(HMENU menu, const char8_t* label);
// Whether the menu itself (not its submenus) holds the command.
bool menuHoldsCommand(HMENU menu, int id);
