/*
 * Wraps the Win32 menu calls for plain menus, converting UTF-8 labels on the way. A submenu is
 * attached while still empty and filled through the returned handle.
 */
#include "slate/menus/PopupMenuItems.h"

#include "platform/text/Gb2312.h"

void appendMenuItem(HMENU menu, int id, const char8_t* label, UINT state)
{
    UINT flags = MF_STRING;
    if (state & MenuItemChecked)
        flags |= MF_CHECKED;
    if (state & MenuItemGreyed)
        flags |= MF_GRAYED | MF_DISABLED;
    AppendMenu(menu, flags, UINT_PTR(id), gbText(label).c_str());
}

void appendMenuSeparator(HMENU menu) { AppendMenu(menu, MF_SEPARATOR, 0, nullptr); }

HMENU appendPopupMenu(HMENU menu, const char8_t* label)
{
    HMENU sub = CreatePopupMenu();
    AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), gbText(label).c_str());
    return sub;
}

bool menuHoldsCommand(HMENU menu, int id)
{
    // A failed count is -1, so the loop is skipped and the answer is false.
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i)
        if (GetMenuItemID(menu, i) == UINT(id))
            return true;
    return false;
}
