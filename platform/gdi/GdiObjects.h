#pragma once
// The objects behind the GDI handles, for the platform's own drawing code.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiText.h"

#include <QFont>
#include <QImage>
#include <unordered_map>

struct GdiObject {
    enum class Kind { Font, Brush, Bitmap };
    explicit GdiObject(Kind k)
        : kind(k)
    {
    }
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    const Kind kind;
    bool stock = false;
    int selections = 0; // device contexts it is selected into
};

struct HFONT__ : GdiObject {
    explicit HFONT__(const LOGFONT& font);
    LOGFONT logFont;
    QFont font;
    bool resolved = false; // font made (needs a GUI application)
    std::unordered_map<char16_t, ABC> widths; // per-character cache
};

struct HBRUSH__ : GdiObject {
    explicit HBRUSH__(COLORREF c)
        : GdiObject(Kind::Brush)
        , colour(c)
    {
    }
    COLORREF colour;
};

struct HBITMAP__ : GdiObject {
    explicit HBITMAP__(QImage i)
        : GdiObject(Kind::Bitmap)
        , image(std::move(i))
    {
    }
    QImage image;
    HDC selectedInto = nullptr; // a bitmap is in one device context at a time
};

struct HDC__ {
    HFONT font = nullptr;
    HBRUSH brush = nullptr;
    HBITMAP bitmap = nullptr;
};

// A live object of the handle, or null.
GdiObject* gdiObject(HGDIOBJ handle);
HFONT__* fontObject(HGDIOBJ handle);
HDC__* deviceContext(HDC hdc);

// The font of a live font object with its QFont made, or null when there is no GUI
// application for fonts.
HFONT__* resolvedFont(HFONT font);

// The surface a device context draws on (its selected bitmap), or null.
QImage* surfaceOf(HDC hdc);
