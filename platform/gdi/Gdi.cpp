/*
 * Keeps the drawing objects and device contexts behind the handles, and the state of each context.
 * A handle is the object's own address, looked up in a registry before use, so an unknown one
 * makes the call fail. Selecting an object puts it in a slot of the context's state and raises its
 * selection count; saved states count as well, and DeleteObject refuses until the count is back to
 * 0. Code that copies or drops a state must therefore hold or release its four objects to match.
 */
#include "platform/gdi/Gdi.h"

#include "platform/app/GuiApplication.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/QtFont.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/SysColors.h"

#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>
#include <utility>

namespace {

constexpr int maxBitmapSide = 16384;
// Negative, so that GetStockObject, which refuses negative indices, cannot hand this bitmap out.
constexpr int defaultBitmapIndex = -1;

// Owns the objects and contexts, keyed by address. A lookup compares addresses without reading
// through the handle. Contexts have a map of their own, so a font handle is not found as a
// context.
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
    // The pointer is taken before the move empties the unique_ptr; it serves as key and as handle.
    T* raw = object.get();
    registry().objects.emplace(static_cast<const void*>(raw), std::move(object));
    return raw;
}

template <class T>
T* keepStock(std::unique_ptr<T> object)
{
    // The mark makes DeleteObject leave the object alone, which lets callers cache the pointer for
    // good.
    object->stock = true;
    return keep(std::move(object));
}

LOGFONT stockLogFont(LONG height, LONG weight, BYTE charSet, const char8_t* face)
{
    LOGFONT font;
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = charSet;
    const std::string& gb = gbText(face);
    // At most LF_FACESIZE - 1 bytes are copied; a longer name is cut and the last byte stays as it
    // was.
    gb.copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

GdiObject* makeStockObject(int index)
{
    switch (index) {
    case WHITE_BRUSH: return keepStock(std::make_unique<HBRUSH__>(RGB(255, 255, 255)));
    case LTGRAY_BRUSH: return keepStock(std::make_unique<HBRUSH__>(RGB(192, 192, 192)));
    case GRAY_BRUSH: return keepStock(std::make_unique<HBRUSH__>(RGB(128, 128, 128)));
    case DKGRAY_BRUSH: return keepStock(std::make_unique<HBRUSH__>(RGB(64, 64, 64)));
    case BLACK_BRUSH: return keepStock(std::make_unique<HBRUSH__>(RGB(0, 0, 0)));
    case NULL_BRUSH: return keepStock(std::make_unique<HBRUSH__>(0, true));
    case WHITE_PEN: return keepStock(std::make_unique<HPEN__>(PS_SOLID, 0, RGB(255, 255, 255)));
    case BLACK_PEN: return keepStock(std::make_unique<HPEN__>(PS_SOLID, 0, RGB(0, 0, 0)));
    case NULL_PEN: return keepStock(std::make_unique<HPEN__>(PS_NULL, 0, 0));
    case SYSTEM_FONT:
        return keepStock(std::make_unique<HFONT__>(stockLogFont(16, FW_BOLD, GB2312_CHARSET, u8"System")));
    case ANSI_VAR_FONT:
        return keepStock(std::make_unique<HFONT__>(stockLogFont(13, FW_NORMAL, ANSI_CHARSET, u8"MS Sans Serif")));
    case DEFAULT_GUI_FONT:
        return keepStock(std::make_unique<HFONT__>(stockLogFont(-12, FW_NORMAL, GB2312_CHARSET, u8"宋体")));
    case defaultBitmapIndex: { // the 1 x 1 bitmap a memory device context starts with
        QImage image(1, 1, QImage::Format_RGB32);
        image.fill(Qt::white);
        return keepStock(std::make_unique<HBITMAP__>(std::move(image)));
    }
    default: return nullptr;
    }
}

HGDIOBJ stockObject(int index)
{
    // Each stock object is made on first request and then shared, so an index gives the same
    // handle every time. An unknown index answers null and is not remembered.
    static std::unordered_map<int, GdiObject*> made;
    auto it = made.find(index);
    if (it == made.end()) {
        GdiObject* object = makeStockObject(index);
        if (!object)
            return nullptr;
        it = made.emplace(index, object).first;
    }
    return it->second;
}

// Adds one selection for a slot that now refers to the object; a null or unknown handle is
// ignored. An ordinary bitmap also remembers its context, since it may be in only one. The stock
// bitmap does not, because all memory contexts share it.
void hold(HGDIOBJ handle, HDC hdc)
{
    if (GdiObject* object = gdiObject(handle)) {
        ++object->selections;
        if (object->kind == GdiObject::Kind::Bitmap && !object->stock)
            static_cast<HBITMAP__*>(object)->selectedInto = hdc;
    }
}

void release(HGDIOBJ handle)
{
    if (GdiObject* object = gdiObject(handle)) {
        --object->selections;
        // The tie to the context ends only with the last selection. A bitmap selected and then
        // saved by SaveDC counts 2; selecting another leaves 1, and it still belongs to this
        // context.
        if (object->kind == GdiObject::Kind::Bitmap && !object->stock && object->selections == 0)
            static_cast<HBITMAP__*>(object)->selectedInto = nullptr;
    }
}

void holdState(const DcState& state, HDC hdc)
{
    hold(state.font, hdc);
    hold(state.brush, hdc);
    hold(state.pen, hdc);
    hold(state.bitmap, hdc);
}

void releaseState(const DcState& state)
{
    release(state.font);
    release(state.brush);
    release(state.pen);
    release(state.bitmap);
}

// Replaces the object of one kind in the current state.
template <class T>
HGDIOBJ swapSelected(HDC hdc, T*& slot, T* object)
{
    HGDIOBJ previous = slot;
    // Selecting the same object again changes no count, so each slot accounts for exactly one
    // selection.
    if (previous == object)
        return previous;
    hold(object, hdc);
    slot = object;
    release(previous);
    return previous;
}

// Converts by a plain shift, as there is no scaling. With window origin 10 and viewport origin 100
// the shift is 90: logical 15 becomes device 105, and back.
POINT transformed(const DcState& s, POINT p, bool toDevice)
{
    const LONG dx = s.viewportOrg.x - s.windowOrg.x;
    const LONG dy = s.viewportOrg.y - s.windowOrg.y;
    return toDevice ? POINT{p.x + dx, p.y + dy} : POINT{p.x - dx, p.y - dy};
}

BOOL transformPoints(HDC hdc, POINT* points, int count, bool toDevice)
{
    HDC__* dc = deviceContext(hdc);
    // A null array is accepted only with a count of 0, which succeeds and does nothing.
    if (!dc || (count > 0 && !points) || count < 0)
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = transformed(dc->state, points[i], toDevice);
    return TRUE;
}

// Shared by the origin setters and getters: the origin is copied to old first and then changed, so
// old receives the previous value. The getters pass a change that does nothing and read the origin
// through old.
template <class Change>
BOOL changeOrigin(HDC hdc, POINT DcState::*origin, POINT* old, Change&& change)
{
    HDC__* dc = deviceContext(hdc);
    if (!dc)
        return FALSE;
    POINT& o = dc->state.*origin;
    if (old)
        *old = o;
    change(o);
    return TRUE;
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
    // The Qt font is made on first use, because it needs the GUI application. If that is not
    // available the font stays unresolved, and a later call tries again.
    if (!object->resolved) {
        if (!ensureGuiApplication())
            return nullptr;
        object->font = keptQFontFor(object->logFont);
        object->resolved = true;
    }
    return object;
}

QImage* surfaceOf(HDC hdc)
{
    HDC__* dc = deviceContext(hdc);
    if (!dc)
        return nullptr;
    // A context made on an image draws there; otherwise the selected bitmap is the surface. The
    // cast needs no kind check, since SelectObject puts only bitmaps in that slot.
    if (dc->image)
        return dc->image;
    GdiObject* bitmap = gdiObject(dc->state.bitmap);
    return bitmap ? &static_cast<HBITMAP__*>(bitmap)->image : nullptr;
}

HDC registerDeviceContext(QImage* image)
{
    auto dc = std::make_unique<HDC__>();
    dc->image = image;
    HDC raw = dc.get();
    // The context must be registered before the selections below, as SelectObject finds it through
    // the registry. No bitmap is selected here; a context with its own image never gets one.
    registry().contexts.emplace(raw, std::move(dc));
    SelectObject(raw, stockObject(SYSTEM_FONT));
    SelectObject(raw, stockObject(WHITE_BRUSH));
    SelectObject(raw, stockObject(BLACK_PEN));
    return raw;
}

HDC CreateCompatibleDC(HDC)
{
    HDC raw = registerDeviceContext(nullptr);
    SelectObject(raw, stockObject(defaultBitmapIndex));
    return raw;
}

BOOL DeleteDC(HDC hdc)
{
    HDC__* dc = deviceContext(hdc);
    if (!dc)
        return FALSE;
    // The current state and every saved one give up their objects before the context is erased, or
    // those objects could never be deleted. An image given to registerDeviceContext is not freed
    // here.
    releaseState(dc->state);
    for (const DcState& state : dc->saved)
        releaseState(state);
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

HPEN CreatePen(int style, int width, COLORREF colour)
{
    // PS_INSIDEFRAME is accepted too. A negative width is stored as 0.
    if (style != PS_SOLID && style != PS_DASH && style != PS_DOT && style != PS_NULL && style != PS_INSIDEFRAME)
        return nullptr;
    return keep(std::make_unique<HPEN__>(style, std::max(width, 0), colour));
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height)
{
    // The size is checked before anything is allocated; at the limit on both sides the 32-bit
    // pixels alone take 1 GiB.
    if (width < 1 || height < 1 || width > maxBitmapSide || height > maxBitmapSide)
        return nullptr;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;
    // QImage leaves new pixels undefined, so black has to be filled in.
    image.fill(Qt::black);
    return keep(std::make_unique<HBITMAP__>(std::move(image)));
}

HGDIOBJ GetStockObject(int index)
{
    return index < 0 ? nullptr : stockObject(index);
}

HBRUSH GetSysColorBrush(int index)
{
    static std::unordered_map<int, HBRUSH> brushes;
    auto it = brushes.find(index);
    // The brush stores the flagged index, not a colour. Being stock, it survives DeleteObject, so
    // the cached handle stays valid.
    if (it == brushes.end())
        it = brushes.emplace(index, keepStock(std::make_unique<HBRUSH__>(SYSTEM_COLOUR_FLAG | COLORREF(index)))).first;
    return it->second;
}

// The object's kind chooses the slot. Null means failure, but it is also the answer when the slot
// was still empty, as in the first selections of a new context.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ handle)
{
    HDC__* dc = deviceContext(hdc);
    GdiObject* object = gdiObject(handle);
    if (!dc || !object)
        return nullptr;
    switch (object->kind) {
    case GdiObject::Kind::Font: return swapSelected(hdc, dc->state.font, static_cast<HFONT__*>(object));
    case GdiObject::Kind::Brush: return swapSelected(hdc, dc->state.brush, static_cast<HBRUSH__*>(object));
    case GdiObject::Kind::Pen: return swapSelected(hdc, dc->state.pen, static_cast<HPEN__*>(object));
    case GdiObject::Kind::Bitmap: {
        auto* bitmap = static_cast<HBITMAP__*>(object);
        // A bitmap is refused by a context that draws on its own image and by a second context
        // while another holds it. The same context may select it again, for instance when only a
        // saved state still refers to it.
        if (dc->image || (!bitmap->stock && bitmap->selectedInto && bitmap->selectedInto != hdc))
            return nullptr;
        return swapSelected(hdc, dc->state.bitmap, bitmap);
    }
    }
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ handle)
{
    GdiObject* object = gdiObject(handle);
    if (!object)
        return FALSE;
    if (object->stock)
        return TRUE;
    // The count covers current and saved states, so erasing here cannot leave a context with a
    // dangling pointer.
    if (object->selections > 0)
        return FALSE;
    registry().objects.erase(handle);
    return TRUE;
}

int SaveDC(HDC hdc)
{
    HDC__* dc = deviceContext(hdc);
    if (!dc)
        return 0;
    // The pushed copy refers to the same objects, so they are counted once more. The clip belongs
    // to the context and not to the state, so it is neither saved nor restored.
    holdState(dc->state, hdc);
    dc->saved.push_back(dc->state);
    return int(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int saved)
{
    HDC__* dc = deviceContext(hdc);
    if (!dc)
        return FALSE;
    const int depth = int(dc->saved.size());
    // Negative values count from the top: at depth 3, -1 means level 3 and -3 level 1. Level 0 and
    // levels above the depth fail and change nothing.
    const int level = saved < 0 ? depth + saved + 1 : saved;
    if (level < 1 || level > depth)
        return FALSE;
    releaseState(dc->state);
    // The saved state's selections pass to the current state, so they are neither held again nor
    // released. Only the states above it are released. Restoring level 2 of 3 makes entry 1
    // current, releases entry 2 and leaves one saved state.
    dc->state = dc->saved[std::size_t(level - 1)];
    for (std::size_t i = std::size_t(level); i < dc->saved.size(); ++i)
        releaseState(dc->saved[i]);
    dc->saved.resize(std::size_t(level - 1));
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int index)
{
    // The surface may be null; the sizes are then 0, while resolution and colour depth are fixed
    // answers that need no valid context.
    const QImage* surface = surfaceOf(hdc);
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case HORZRES: return surface ? surface->width() : 0;
    case VERTRES: return surface ? surface->height() : 0;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    default: return 0;
    }
}

int SetMapMode(HDC hdc, int mode)
{
    HDC__* dc = deviceContext(hdc);
    if (!dc || mode != MM_TEXT)
        return 0;
    return std::exchange(dc->state.mapMode, mode);
}

int GetMapMode(HDC hdc)
{
    HDC__* dc = deviceContext(hdc);
    return dc ? dc->state.mapMode : 0;
}

BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* old)
{
    return changeOrigin(hdc, &DcState::windowOrg, old, [&](POINT& o) { o = {x, y}; });
}

BOOL GetWindowOrgEx(HDC hdc, POINT* origin)
{
    // Null is refused here because changeOrigin takes a null old to mean that the value is not
    // wanted, and would succeed.
    return origin ? changeOrigin(hdc, &DcState::windowOrg, origin, [](POINT&) {}) : FALSE;
}

BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, POINT* old)
{
    return changeOrigin(hdc, &DcState::windowOrg, old, [&](POINT& o) { o = {o.x + dx, o.y + dy}; });
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* old)
{
    return changeOrigin(hdc, &DcState::viewportOrg, old, [&](POINT& o) { o = {x, y}; });
}

BOOL GetViewportOrgEx(HDC hdc, POINT* origin)
{
    return origin ? changeOrigin(hdc, &DcState::viewportOrg, origin, [](POINT&) {}) : FALSE;
}

BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* old)
{
    return changeOrigin(hdc, &DcState::viewportOrg, old, [&](POINT& o) { o = {o.x + dx, o.y + dy}; });
}

BOOL DPtoLP(HDC hdc, POINT* points, int count)
{
    return transformPoints(hdc, points, count, false);
}

BOOL LPtoDP(HDC hdc, POINT* points, int count)
{
    return transformPoints(hdc, points, count, true);
}

int GetClipBox(HDC hdc, RECT* rect)
{
    HDC__* dc = deviceContext(hdc);
    const QImage* surface = surfaceOf(hdc);
    if (!dc || !surface || !rect)
        return ERROR;
    QRect box = surface->rect();
    if (dc->clip)
        box &= *dc->clip;
    // The size comes from width and height, since QRect's right() and bottom() are the last pixels
    // inside. A clip at device (20, 10) of 30 x 40 with window origin (5, 0) gives 25, 10, 55, 50.
    const POINT topLeft = transformed(dc->state, {box.left(), box.top()}, false);
    *rect = {topLeft.x, topLeft.y, topLeft.x + box.width(), topLeft.y + box.height()};
    return box.isEmpty() ? NULLREGION : SIMPLEREGION;
}

int SetBkMode(HDC hdc, int mode)
{
    HDC__* dc = deviceContext(hdc);
    // Unsupported modes answer 0 and leave the state as it was; 0 is not a mode, so it cannot be
    // mistaken for the previous one.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    return std::exchange(dc->state.bkMode, mode);
}

int GetBkMode(HDC hdc)
{
    HDC__* dc = deviceContext(hdc);
    return dc ? dc->state.bkMode : 0;
}

int SetROP2(HDC hdc, int mode)
{
    HDC__* dc = deviceContext(hdc);
    if (!dc || (mode != R2_NOT && mode != R2_COPYPEN))
        return 0;
    return std::exchange(dc->state.rop2, mode);
}

int GetROP2(HDC hdc)
{
    HDC__* dc = deviceContext(hdc);
    return dc ? dc->state.rop2 : 0;
}

COLORREF SetTextColor(HDC hdc, COLORREF colour)
{
    HDC__* dc = deviceContext(hdc);
    // Failure is CLR_INVALID because 0 is a real colour, black.
    return dc ? std::exchange(dc->state.textColour, colour) : CLR_INVALID;
}

COLORREF GetTextColor(HDC hdc)
{
    HDC__* dc = deviceContext(hdc);
    return dc ? dc->state.textColour : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF colour)
{
    HDC__* dc = deviceContext(hdc);
    return dc ? std::exchange(dc->state.bkColour, colour) : CLR_INVALID;
}

COLORREF GetBkColor(HDC hdc)
{
    HDC__* dc = deviceContext(hdc);
    return dc ? dc->state.bkColour : CLR_INVALID;
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* old)
{
    HDC__* dc = deviceContext(hdc);
    if (!dc)
        return FALSE;
    if (old)
        *old = dc->state.position;
    // The position is kept in logical units as given, so a later change of origin also shifts
    // where it falls on the surface.
    dc->state.position = {x, y};
    return TRUE;
}
