#pragma once
// The framework's popup menu: a menu handle with the append and track calls, and the
// measure and draw hooks of its owner-drawn items.

#include "platform/win32/Menu.h"

class TPopupMenu : protected MenuItemDrawer {
public:
    enum TAutoDelete { NoAutoDelete, AutoDelete };

    // A new popup; with AutoDelete its handle is destroyed with it.
    explicit TPopupMenu(TAutoDelete autoDelete = AutoDelete);
    virtual ~TPopupMenu();
    TPopupMenu(const TPopupMenu&) = delete;
    TPopupMenu& operator=(const TPopupMenu&) = delete;

    HMENU GetHandle() const { return handle_; }
    operator HMENU() const { return handle_; }
    bool AppendMenu(UINT flags, UINT_PTR id, const char* item) { return ::AppendMenuA(handle_, flags, id, item); }
    int GetMenuItemCount() const { return ::GetMenuItemCount(handle_); }
    int TrackPopupMenu(UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect = nullptr)
    {
        return ::TrackPopupMenu(handle_, flags, x, y, reserved, owner, rect);
    }

    virtual void MeasureItem(MEASUREITEMSTRUCT& record);
    virtual void DrawItem(DRAWITEMSTRUCT& record);
    // The text of an owner-drawn item where it is shown without owner drawing.
    virtual std::string ItemText(ULONG_PTR itemData);

private:
    void measureMenuItem(MEASUREITEMSTRUCT& record) override { MeasureItem(record); }
    void drawMenuItem(DRAWITEMSTRUCT& record) override { DrawItem(record); }
    std::string menuItemText(ULONG_PTR itemData) override { return ItemText(itemData); }

    HMENU handle_;
    bool autoDelete_;
};
