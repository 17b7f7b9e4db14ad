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
