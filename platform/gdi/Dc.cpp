/*
 * Forwards to the GDI calls through one held handle; TMemoryDC and TBitmap create theirs in the
 * constructor and free it in the destructor.
 */
#include "platform/gdi/Dc.h"

TDC::TDC(HDC hdc, bool owned)
    : handle_(hdc)
    , owned_(owned)
{
}

TDC::~TDC()
{
    if (owned_)
        ::DeleteDC(handle_);
}

POINT TDC::GetWindowOrg() const
{
    POINT origin;
    ::GetWindowOrgEx(handle_, &origin);
    return origin;
}

POINT TDC::GetViewportOrg() const
{
    POINT origin;
    ::GetViewportOrgEx(handle_, &origin);
    return origin;
}

TMemoryDC::TMemoryDC()
    : TDC(::CreateCompatibleDC(nullptr), true)
{
}

TMemoryDC::TMemoryDC(const TDC& compatible)
    : TDC(::CreateCompatibleDC(compatible.GetHDC()), true)
{
}

TBitmap::TBitmap(const TDC& compatible, int width, int height)
    : handle_(::CreateCompatibleBitmap(compatible.GetHDC(), width, height))
    , width_(handle_ ? width : 0)
    , height_(handle_ ? height : 0)
{
}

TBitmap::~TBitmap()
{
    if (handle_)
        ::DeleteObject(handle_);
}
