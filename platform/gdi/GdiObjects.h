#pragma once
// The objects behind the GDI handles, for the platform's own drawing code.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiText.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct GdiObject {
    enum class Kind { Font, Brush, Bitmap, Pen };
    explicit GdiObject(Kind k)
        : kind(k)
    {
    }
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    const Kind kind;
    bool stock = false;
    int selections = 0; // device context states (current and saved) that hold it
};

struct HFONT__ : GdiObject {
    explicit HFONT__(const LOGFONT& font);
    LOGFONT logFont;
    QFont font;
    bool resolved = false; // font made (needs a GUI application)
    std::unordered_map<char16_t, ABC> widths; // per-character cache
    // DrawText's measures of recent texts (by layout flags, room and text), from the
    // layout rectangle's corner.
    std::unordered_map<std::u16string, QRect> extents;
};

struct HBRUSH__ : GdiObject {
    explicit HBRUSH__(COLORREF c, bool isHollow = false)
        : GdiObject(Kind::Brush)
        , colour(c)
        , hollow(isHollow)
    {
    }
    COLORREF colour;
    bool hollow;
};

struct HPEN__ : GdiObject {
    HPEN__(int s, int w, COLORREF c)
        : GdiObject(Kind::Pen)
        , style(s)
        , width(w)
        , colour(c)
    {
    }
    int style;
    int width; // 0 and 1 are one pixel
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

// What SaveDC keeps.
struct DcState {
    HFONT font = nullptr;
    HBRUSH brush = nullptr;
    HPEN pen = nullptr;
    HBITMAP bitmap = nullptr;
    POINT windowOrg;
    POINT viewportOrg;
    int mapMode = MM_TEXT;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    COLORREF textColour = 0x000000;
    COLORREF bkColour = 0xFFFFFF;
    POINT position;
};

struct HDC__ {
    DcState state;
    std::vector<DcState> saved;
    QImage* image = nullptr;    // the surface of a window's context; else the bitmap's
    std::optional<QRect> clip;  // device pixels
};

// A live object of the handle, or null.
GdiObject* gdiObject(HGDIOBJ handle);
HFONT__* fontObject(HGDIOBJ handle);
HDC__* deviceContext(HDC hdc);

// The font of a live font object with its QFont made, or null when there is no GUI
// application for fonts.
HFONT__* resolvedFont(HFONT font);

// The surface a device context draws on, or null.
QImage* surfaceOf(HDC hdc);

// Registers a new device context (with the stock font, white brush and black pen).
HDC registerDeviceContext(QImage* image);
