/*
 * Ties a menu handle to the object that measures and draws its items; the default hooks do
 * nothing.
 */
#include "platform/owl/PopupMenu.h"

TPopupMenu::TPopupMenu(TAutoDelete autoDelete)
    : handle_(::CreatePopupMenu())
    , autoDelete_(autoDelete == AutoDelete)
{
    setMenuItemDrawer(handle_, this);
}

TPopupMenu::~TPopupMenu()
{
    // Unhooked first, since without AutoDelete the handle outlives this object and would keep a
    // dangling drawer.
    setMenuItemDrawer(handle_, nullptr);
    if (autoDelete_)
        ::DestroyMenu(handle_);
}

void TPopupMenu::MeasureItem(MEASUREITEMSTRUCT&) {}

void TPopupMenu::DrawItem(DRAWITEMSTRUCT&) {}

std::string TPopupMenu::ItemText(ULONG_PTR)
{
    return {};
}
