#pragma once
// The commands of a popup menu, submenus included, with whether each is enabled.

#include "platform/win32/Menu.h"

#include <map>

inline std::map<UINT, bool> menuItems(HMENU menu)
{
    std::map<UINT, bool> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            items.merge(menuItems(sub));
            continue;
        }
        MENUITEMINFOA info{};
        info.fMask = MIIM_STATE | MIIM_ID | MIIM_FTYPE;
        GetMenuItemInfoA(menu, UINT(i), TRUE, &info);
        if (!(info.fType & MF_SEPARATOR) && info.wID != 0)
            items[info.wID] = !(info.fState & MF_GRAYED);
    }
    return items;
}
