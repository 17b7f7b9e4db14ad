// Copying pixels between device contexts.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PixelTarget.h"

#include <cstring>

// Clips in device pixels, then copies row by row with alpha forced to 255. An unsupported
// operation or a missing surface fails, while an empty size or a fully clipped area succeeds
// without drawing.
BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, DWORD rop)
{
    if (rop != SRCCOPY)
        return FALSE;
    PixelTarget target(hdc);
    QImage* from = surfaceOf(source);
    POINT origin{xSrc, ySrc};
    if (!target || !from || from->isNull() || from->depth() != 32 || !LPtoDP(source, &origin, 1))
        return FALSE;
    if (width <= 0 || height <= 0)
        return TRUE;
    // Device rectangles: the destination clipped, the source following it.
    const QRect wanted(int(x + target.offset().x), int(y + target.offset().y), width, height);
    // Added to a destination pixel, shift gives its source pixel. With a source origin of -5 and a
    // destination left of 20 it is -25, so the source's column 0 lands at 25 and the first five
    // wanted columns are dropped.
    const QPoint shift(origin.x - wanted.left(), origin.y - wanted.top());
    const QRect area = wanted & target.bounds() & from->rect().translated(-shift);
    if (area.isEmpty())
        return TRUE;
    QImage* to = target.image();
    // The same surface: copy what is read first.
    const QImage held = from == to ? from->copy(area.translated(shift)) : QImage();
    const QImage& read = from == to ? held : *from;
    // The held copy contains just the area, so its reading starts at its own corner.
    const QPoint readAt = from == to ? QPoint(0, 0) : area.topLeft() + shift;
    // Pixels of RGB32 images are opaque already.
    const bool opaque = read.format() == QImage::Format_RGB32;
    for (int row = 0; row < area.height(); ++row) {
        const auto* in = reinterpret_cast<const QRgb*>(read.constScanLine(readAt.y() + row)) + readAt.x();
        auto* out = reinterpret_cast<QRgb*>(to->scanLine(area.top() + row)) + area.left();
        if (opaque)
            std::memcpy(out, in, std::size_t(area.width()) * sizeof(QRgb));
        else
            for (int i = 0; i < area.width(); ++i)
                out[i] = in[i] | 0xFF000000u;
    }
    return TRUE;
}
