#pragma once
// The items of a popup menu as texts: the label (UTF-8), "-" for a separator, with
// " [x]" for a check mark and " (grey)" for a greyed item; a submenu's label is
// followed by its items in braces.

#include "platform/text/Gb2312.h"
#include "platform/win32/Menu.h"

#include <string>
#include <vector>

inline std::vector<std::string> menuItems(HMENU menu)
{
    std::vector<std::string> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[200] = {};
        MENUITEMINFOA info;
        info.fMask = MIIM_STATE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU | MIIM_FTYPE;
        info.dwTypeData = text;
        info.cch = sizeof text;
        GetMenuItemInfoA(menu, UINT(i), TRUE, &info);
        if (info.fType & MF_SEPARATOR) {
            items.push_back("-");
            continue;
        }
        std::string item = utf8FromGb2312(text);
        if (info.fState & MF_CHECKED)
            item += " [x]";
        if (info.fState & MF_GRAYED)
            item += " (grey)";
        if (info.hSubMenu) {
            item += " {";
            for (const std::string& inner : menuItems(info.hSubMenu))
                item += inner + ";";
            item += "}";
        }
        items.push_back(item);
    }
    return items;
}

// The menu an icon builds, as texts.
template <class IconType>
std::vector<std::string> menuOf(IconType* icon)
{
    HMENU menu = CreatePopupMenu();
    icon->buildContextMenu(menu);
    std::vector<std::string> items = menuItems(menu);
    DestroyMenu(menu);
    return items;
}
