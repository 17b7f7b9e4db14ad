#include "platform/gdi/Gdi.h"

#include "platform/app/GuiApplication.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/QtFont.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/SysColors.h"

#include <QPainter>
#include <algorithm>
#include <memory>
#include <unordered_map>

namespace {

constexpr int maxBitmapSide = 16384;

struct Registry {
    std::unordered_map<const void*, std::unique_ptr<GdiObject>> objects;
    std::unordered_map<const void*, std::unique_ptr<HDC__>> contexts;
};

// Kept for the life of the process: objects still alive at exit hold Qt fonts, which
// must not be destroyed after Qt's own caches.
Registry& registry()
{
    static Registry* r = new Registry;
    return *r;
}

template <class T>
T* keep(std::unique_ptr<T> object)
{
    T* raw = object.get();
    registry().objects.emplace(static_cast<const void*>(raw), std::move(object));
    return raw;
}

LOGFONT stockLogFont(LONG height, LONG weight, BYTE charSet, const char8_t* face)
{
    LOGFONT font;
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = charSet;
    const std::string& gb = gbText(face);
    gb.copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

HGDIOBJ stockObject(int index)
{
    static HFONT systemFont = nullptr;
    static HFONT guiFont = nullptr;
    static HBITMAP defaultBitmap = nullptr;
    auto makeStock = [](auto object) {
        object->stock = true;
        return keep(std::move(object));
    };
    switch (index) {
    case SYSTEM_FONT:
        if (!systemFont)
            systemFont = makeStock(std::make_unique<HFONT__>(stockLogFont(16, FW_BOLD, GB2312_CHARSET, u8"System")));
        return systemFont;
    case DEFAULT_GUI_FONT:
        if (!guiFont)
            guiFont = makeStock(std::make_unique<HFONT__>(stockLogFont(-12, FW_NORMAL, GB2312_CHARSET, u8"宋体")));
        return guiFont;
    case -1: // the 1 x 1 bitmap a memory device context starts with
        if (!defaultBitmap) {
            QImage image(1, 1, QImage::Format_RGB32);
            image.fill(Qt::white);
            defaultBitmap = makeStock(std::make_unique<HBITMAP__>(std::move(image)));
        }
        return defaultBitmap;
    default: return nullptr;
    }
}

void deselect(HGDIOBJ handle)
{
    if (GdiObject* object = gdiObject(handle)) {
        --object->selections;
        if (object->kind == GdiObject::Kind::Bitmap && !object->stock)
            static_cast<HBITMAP__*>(object)->selectedInto = nullptr;
    }
}

} // namespace

HFONT__::HFONT__(const LOGFONT& font)
    : GdiObject(Kind::Font)
    , logFont(font)
{
}

GdiObject* gdiObject(HGDIOBJ handle)
{
    if (!handle)
        return nullptr;
    auto it = registry().objects.find(handle);
    return it == registry().objects.end() ? nullptr : it->second.get();
}

HFONT__* fontObject(HGDIOBJ handle)
{
    GdiObject* object = gdiObject(handle);
    return object && object->kind == GdiObject::Kind::Font ? static_cast<HFONT__*>(object) : nullptr;
}

HDC__* deviceContext(HDC hdc)
{
    if (!hdc)
        return nullptr;
    auto it = registry().contexts.find(hdc);
    return it == registry().contexts.end() ? nullptr : it->second.get();
}

HFONT__* resolvedFont(HFONT font)
{
    HFONT__* object = fontObject(font);
    if (!object)
        return nullptr;
    if (!object->resolved) {
        if (!ensureGuiApplication())
            return nullptr;
        object->font = qFontFor(object->logFont);
        object->resolved = true;
    }
    return object;
}

QImage* surfaceOf(HDC hdc)
{
    HDC__* dc = deviceContext(hdc);
    if (!dc)
        return nullptr;
    GdiObject* bitmap = gdiObject(dc->bitmap);
    return bitmap ? &static_cast<HBITMAP__*>(bitmap)->image : nullptr;
}

HDC CreateCompatibleDC(HDC)
{
    auto dc = std::make_unique<HDC__>();
    HDC raw = dc.get();
    registry().contexts.emplace(raw, std::move(dc));
    SelectObject(raw, stockObject(SYSTEM_FONT));
    SelectObject(raw, stockObject(-1));
    return raw;
}

BOOL DeleteDC(HDC hdc)
{
    HDC__* dc = deviceContext(hdc);
    if (!dc)
        return FALSE;
    deselect(dc->font);
    deselect(dc->brush);
    deselect(dc->bitmap);
    registry().contexts.erase(hdc);
    return TRUE;
}

HFONT CreateFontIndirectA(const LOGFONT* font)
{
    if (!font)
        return nullptr;
    return keep(std::make_unique<HFONT__>(*font));
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    return keep(std::make_unique<HBRUSH__>(colour));
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height)
{
    if (width < 1 || height < 1 || width > maxBitmapSide || height > maxBitmapSide)
        return nullptr;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;
    image.fill(Qt::black);
    return keep(std::make_unique<HBITMAP__>(std::move(image)));
}

HGDIOBJ GetStockObject(int index)
{
    return index < 0 ? nullptr : stockObject(index);
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ handle)
{
    HDC__* dc = deviceContext(hdc);
    GdiObject* object = gdiObject(handle);
    if (!dc || !object)
        return nullptr;
    HGDIOBJ previous = nullptr;
    switch (object->kind) {
    case GdiObject::Kind::Font:
        previous = dc->font;
        dc->font = static_cast<HFONT__*>(object);
        break;
    case GdiObject::Kind::Brush:
        previous = dc->brush;
        dc->brush = static_cast<HBRUSH__*>(object);
        break;
    case GdiObject::Kind::Bitmap: {
        auto* bitmap = static_cast<HBITMAP__*>(object);
        if (!bitmap->stock && bitmap->selectedInto && bitmap->selectedInto != hdc)
            return nullptr;
        previous = dc->bitmap;
        if (!bitmap->stock)
            bitmap->selectedInto = hdc;
        dc->bitmap = bitmap;
        break;
    }
    }
    ++object->selections;
    if (previous == handle) {
        --object->selections;
        return previous;
    }
    deselect(previous);
    return previous;
}

BOOL DeleteObject(HGDIOBJ handle)
{
    GdiObject* object = gdiObject(handle);
    if (!object)
        return FALSE;
    if (object->stock)
        return TRUE;
    if (object->selections > 0)
        return FALSE;
    registry().objects.erase(handle);
    return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    QImage* surface = surfaceOf(hdc);
    GdiObject* object = gdiObject(brush);
    if (!surface || !rect || !object || object->kind != GdiObject::Kind::Brush)
        return 0;
    // Clipped in 64 bits so that no coordinate overflows.
    const std::int64_t left = std::max<std::int64_t>(rect->left, 0);
    const std::int64_t top = std::max<std::int64_t>(rect->top, 0);
    const std::int64_t right = std::min<std::int64_t>(rect->right, surface->width());
    const std::int64_t bottom = std::min<std::int64_t>(rect->bottom, surface->height());
    if (right <= left || bottom <= top)
        return 1;
    const QRect area(int(left), int(top), int(right - left), int(bottom - top));
    const COLORREF colour = resolveColour(static_cast<HBRUSH__*>(object)->colour);
    QPainter painter(surface);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(area, QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    return 1;
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    QImage* surface = surfaceOf(hdc);
    if (!surface || !surface->valid(x, y))
        return CLR_INVALID;
    const QRgb pixel = surface->pixel(x, y);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}
