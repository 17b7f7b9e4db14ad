#pragma once
// The framework's device-context classes over the GDI calls. A TDC wraps one context
// handle (owned or not); TMemoryDC is a memory context of its own. A window's context
// (TClientDC, platform/window/ClientDC.h) is a TDC over the window's backing-image
// context. TBitmap owns a bitmap.

#include "platform/gdi/Gdi.h"

class TDC {
public:
    // Takes the handle; it is deleted with the TDC when owned.
    explicit TDC(HDC hdc, bool owned = false);
    virtual ~TDC();
    TDC(const TDC&) = delete;
    TDC& operator=(const TDC&) = delete;

    HDC GetHDC() const { return handle_; }
    operator HDC() const { return handle_; }
    // The context that answers attribute questions; the same one here.
    HDC GetAttributeHDC() const { return handle_; }

    int SaveDC() { return ::SaveDC(handle_); }
    bool RestoreDC(int saved = -1) { return ::RestoreDC(handle_, saved); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(handle_, index); }
    int SetMapMode(int mode) { return ::SetMapMode(handle_, mode); }
    int GetMapMode() const { return ::GetMapMode(handle_); }
    bool DPtoLP(POINT* points, int count = 1) const { return ::DPtoLP(handle_, points, count); }
    bool LPtoDP(POINT* points, int count = 1) const { return ::LPtoDP(handle_, points, count); }
    // Rectangles convert by their two corners.
    bool DPtoLP(RECT& rect) const { return ::DPtoLP(handle_, reinterpret_cast<POINT*>(&rect), 2); }
    bool LPtoDP(RECT& rect) const { return ::LPtoDP(handle_, reinterpret_cast<POINT*>(&rect), 2); }
    bool SetWindowOrg(const POINT& origin, POINT* old = nullptr) { return ::SetWindowOrgEx(handle_, origin.x, origin.y, old); }
    POINT GetWindowOrg() const;
    bool OffsetWindowOrg(const POINT& delta, POINT* old = nullptr) { return ::OffsetWindowOrgEx(handle_, delta.x, delta.y, old); }
    bool SetViewportOrg(const POINT& origin, POINT* old = nullptr) { return ::SetViewportOrgEx(handle_, origin.x, origin.y, old); }
    POINT GetViewportOrg() const;
    int GetClipBox(RECT& rect) const { return ::GetClipBox(handle_, &rect); }

    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(handle_, object); }
    HGDIOBJ SelectStockObject(int index) { return ::SelectObject(handle_, ::GetStockObject(index)); }

    COLORREF SetPixel(int x, int y, COLORREF colour) { return ::SetPixel(handle_, x, y, colour); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(handle_, x, y); }
    bool FillRect(const RECT& rect, HBRUSH brush) { return ::FillRect(handle_, &rect, brush) != 0; }
    bool FrameRect(const RECT& rect, HBRUSH brush) { return ::FrameRect(handle_, &rect, brush) != 0; }
    bool DrawEdge(RECT& rect, UINT edge, UINT flags) { return ::DrawEdge(handle_, &rect, edge, flags); }
    bool Rectangle(int left, int top, int right, int bottom) { return ::Rectangle(handle_, left, top, right, bottom); }
    bool Rectangle(const RECT& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
    bool Ellipse(const RECT& r) { return ::Ellipse(handle_, r.left, r.top, r.right, r.bottom); }
    bool RoundRect(const RECT& r, int width, int height) { return ::RoundRect(handle_, r.left, r.top, r.right, r.bottom, width, height); }
    bool TextOut(int x, int y, const char* text, int count = -1) { return ::TextOutA(handle_, x, y, text, count); }
    int SetROP2(int mode) { return ::SetROP2(handle_, mode); }
    bool MoveTo(int x, int y) { return ::MoveToEx(handle_, x, y, nullptr); }
    bool PolyBezier(const POINT* points, int count) { return ::PolyBezier(handle_, points, DWORD(count)); }
    bool Polyline(const POINT* points, int count) { return ::Polyline(handle_, points, count); }
    bool Polygon(const POINT* points, int count) { return ::Polygon(handle_, points, count); }
    bool LineTo(int x, int y) { return ::LineTo(handle_, x, y); }
    bool DrawFocusRect(const RECT& rect) { return ::DrawFocusRect(handle_, &rect); }
    int DrawText(const char* text, int count, RECT& rect, UINT format) { return ::DrawTextA(handle_, text, count, &rect, format); }
    bool BitBlt(int x, int y, int width, int height, const TDC& source, int xSrc, int ySrc, DWORD rop = SRCCOPY)
    {
        return ::BitBlt(handle_, x, y, width, height, source.GetHDC(), xSrc, ySrc, rop);
    }

    int SetBkMode(int mode) { return ::SetBkMode(handle_, mode); }
    int GetBkMode() const { return ::GetBkMode(handle_); }
    COLORREF SetTextColor(COLORREF colour) { return ::SetTextColor(handle_, colour); }
    COLORREF SetBkColor(COLORREF colour) { return ::SetBkColor(handle_, colour); }

private:
    HDC handle_;
    bool owned_;
};

// A memory context, with its own 1 x 1 bitmap until another is selected.
class TMemoryDC : public TDC {
public:
    TMemoryDC();
    explicit TMemoryDC(const TDC& compatible);
};

// A bitmap for the context (CreateCompatibleBitmap), deleted with the object. Null when
// the size cannot be made.
class TBitmap {
public:
    TBitmap(const TDC& compatible, int width, int height);
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    HBITMAP GetHandle() const { return handle_; }
    operator HBITMAP() const { return handle_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    HBITMAP handle_;
    int width_;
    int height_;
};
