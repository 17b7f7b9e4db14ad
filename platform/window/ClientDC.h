#pragma once
// A device context on a window's client area (GetDC), released with the object.

#include "platform/gdi/Dc.h"
#include "platform/window/WindowApi.h"

class TClientDC : public TDC {
public:
    explicit TClientDC(HWND window)
        : TDC(::GetDC(window))
        , window_(window)
    {
    }
    ~TClientDC() override { ::ReleaseDC(window_, GetHDC()); }

private:
    HWND window_;
};
