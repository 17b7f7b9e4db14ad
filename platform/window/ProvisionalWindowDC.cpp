// Until the drawing layer provides window device contexts: a memory device context on
// a copy of the backing image, copied back when released. The viewport origin is not
// kept.

#include "platform/gdi/GdiObjects.h"
#include "platform/window/WindowDC.h"
#include "platform/window/WindowPeer.h"

#include <QPainter>
#include <unordered_map>

namespace {

struct Borrowed {
    HBITMAP bitmap;
    HGDIOBJ previous;
};

std::unordered_map<HDC, Borrowed>& borrowed()
{
    static std::unordered_map<HDC, Borrowed> dcs;
    return dcs;
}

} // namespace

HDC createWindowDC(HWND window, const RECT*)
{
    QImage* image = windowSurface(window);
    if (!image || image->isNull())
        return nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, image->width(), image->height());
    HGDIOBJ previous = SelectObject(dc, bitmap);
    if (QImage* copy = surfaceOf(dc))
        *copy = image->convertToFormat(QImage::Format_RGB32);
    borrowed()[dc] = {bitmap, previous};
    return dc;
}

void releaseWindowDC(HWND window, HDC dc)
{
    auto it = borrowed().find(dc);
    if (it == borrowed().end())
        return;
    QImage* image = windowSurface(window);
    QImage* drawn = surfaceOf(dc);
    if (image && drawn && drawn->size() == image->size())
        *image = *drawn;
    SelectObject(dc, it->second.previous);
    DeleteObject(it->second.bitmap);
    DeleteDC(dc);
    borrowed().erase(it);
}

BOOL SetViewportOrgEx(HDC, int, int, POINT* previous)
{
    if (previous)
        *previous = POINT{0, 0};
    return TRUE;
}
