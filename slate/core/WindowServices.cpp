/*
 * Implements the window services that need only a handle and a device context, leaving the rest to
 * the host's subclass. A logical rectangle goes through the cached context to device coordinates
 * before the subclass invalidates it.
 */
#include "slate/core/WindowServices.h"

#include "platform/gdi/Dc.h"
#include "platform/win32/Cursor.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Messages.h"

UINT dragCanAcceptMessage()
{
    // Windows returns the same number for the same string for the whole session, so nothing has to
    // be stored here.
    return RegisterWindowMessage("QDX_DragCanAccept");
}

UINT dragDropMessage()
{
    return RegisterWindowMessage("QDX_DragDrop");
}

WindowServices::WindowServices(bool ownsCore)
    : ownsCore_(ownsCore)
{
    dragCanAcceptMessage();
    dragDropMessage();
}

WindowServices::~WindowServices() = default;

bool WindowServices::invalidateRect(const RECT& rect, bool erase)
{
    if (!getHandle())
        return false;
    RECT device = rect;
    // Without a context the rectangle goes on unconverted, its logical units taken as device
    // pixels.
    if (TDC* dc = getDC())
        dc->LPtoDP(device);
    return invalidateDeviceRect(device, erase);
}

int WindowServices::messageBox(const char* text, const char* caption, UINT flags)
{
    return MessageBoxEx(getHandle(), text, caption, flags, 0);
}

TDC* WindowServices::getDC()
{
    if (!getHandle())
        return nullptr;
    // A context asked for while the window had no client area draws nowhere: it is made
    // again once the window has one.
    if (!cachedDC_ || !cachedDC_->GetHDC())
        cachedDC_ = createDC();
    return cachedDC_.get();
}

void WindowServices::setSystemCursor(UINT id)
{
    SetCursor(LoadCursor(nullptr, id));
}
