#pragma once
// The framework's owners of GDI objects and the scope that selects one into a device
// context: an object lives as long as its owner, a selection as long as its scope, so
// no drawing code writes create, select, restore and delete by hand.

#include "platform/gdi/Gdi.h"

// Owns one GDI object (font, pen or brush), deleted with the owner.
class TGdiObject {
public:
    TGdiObject(const TGdiObject&) = delete;
    TGdiObject& operator=(const TGdiObject&) = delete;
    virtual ~TGdiObject() { DeleteObject(handle_); }
    HGDIOBJ GetHandle() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

protected:
    explicit TGdiObject(HGDIOBJ handle)
        : handle_(handle)
    {
    }

private:
    HGDIOBJ handle_;
};

class TFont : public TGdiObject {
public:
    explicit TFont(const LOGFONT& font)
        : TGdiObject(CreateFontIndirect(&font))
        , logFont_(font)
    {
    }
    operator HFONT() const { return static_cast<HFONT>(GetHandle()); }
    // The LOGFONT it was made from.
    const LOGFONT& logFont() const { return logFont_; }

private:
    LOGFONT logFont_;
};

class TPen : public TGdiObject {
public:
    TPen(COLORREF colour, int width = 1, int style = PS_SOLID)
        : TGdiObject(CreatePen(style, width, colour))
    {
    }
    operator HPEN() const { return static_cast<HPEN>(GetHandle()); }
};

class TBrush : public TGdiObject {
public:
    explicit TBrush(COLORREF colour)
        : TGdiObject(CreateSolidBrush(colour))
    {
    }
    operator HBRUSH() const { return static_cast<HBRUSH>(GetHandle()); }
};

// Selects an object into a context for the scope's lifetime, then puts back the one it
// displaced. The object must outlive the scope.
class GdiSelection {
public:
    GdiSelection(HDC hdc, HGDIOBJ object)
        : hdc_(hdc)
        , old_(SelectObject(hdc, object))
    {
    }
    GdiSelection(HDC hdc, const TGdiObject& object)
        : GdiSelection(hdc, object.GetHandle())
    {
    }
    ~GdiSelection()
    {
        if (old_)
            SelectObject(hdc_, old_);
    }
    GdiSelection(const GdiSelection&) = delete;
    GdiSelection& operator=(const GdiSelection&) = delete;

private:
    HDC hdc_;
    HGDIOBJ old_;
};
