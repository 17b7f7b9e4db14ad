/*
 * Resolves a device context to its surface once, then fills, blends or inverts rectangles given in
 * logical coordinates. The constructor settles the drawable bounds and the offset from logical to
 * device points. Each rectangle is cut to those bounds before a row pointer is taken, so the row
 * loops need no test per pixel.
 */
#include "platform/gdi/PixelTarget.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PixelBlend.h"
#include "platform/win32/SysColors.h"

QColor qColourOf(COLORREF colour)
{
    const COLORREF rgb = resolveColour(colour);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

PixelTarget::PixelTarget(HDC hdc)
{
    HDC__* dc = deviceContext(hdc);
    QImage* surface = surfaceOf(hdc);
    // Without a usable 32-bit surface image_ stays null, so the target tests false.
    if (!dc || !surface || surface->isNull() || surface->depth() != 32)
        return;
    image_ = surface;
    bounds_ = surface->rect();
    if (dc->clip)
        bounds_ &= *dc->clip;
    // With a window origin of 10 and a viewport origin of 0 the offset is -10: logical 10 is
    // device 0.
    offset_ = {dc->state.viewportOrg.x - dc->state.windowOrg.x, dc->state.viewportOrg.y - dc->state.windowOrg.y};
}

void PixelTarget::fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, QRgb colour)
{
    const std::int64_t x0 = firstX(left), x1 = endX(right);
    const std::int64_t y0 = firstY(top), y1 = endY(bottom);
    if (x1 <= x0 || y1 <= y0)
        return;
    // Whatever alpha the caller passes, the surface's pixels stay opaque.
    const QRgb opaque = colour | 0xFF000000u;
    for (std::int64_t y = y0; y < y1; ++y) {
        QRgb* line = &pixel(x0, y);
        std::fill(line, line + (x1 - x0), opaque);
    }
}

void PixelTarget::blend(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, QRgb premultiplied)
{
    // Nothing of the destination shows under an opaque colour, so a plain fill gives the same
    // pixels.
    if (qAlpha(premultiplied) == 255) {
        fill(left, top, right, bottom, premultiplied);
        return;
    }
    const std::int64_t x0 = firstX(left), x1 = endX(right);
    const std::int64_t y0 = firstY(top), y1 = endY(bottom);
    if (x1 <= x0 || y1 <= y0 || premultiplied == 0)
        return;
    for (std::int64_t y = y0; y < y1; ++y)
        blendColourRun(&pixel(x0, y), std::size_t(x1 - x0), premultiplied);
}

void PixelTarget::invertFill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    const std::int64_t x0 = firstX(left), x1 = endX(right);
    const std::int64_t y0 = firstY(top), y1 = endY(bottom);
    if (x1 <= x0 || y1 <= y0)
        return;
    for (std::int64_t y = y0; y < y1; ++y) {
        QRgb* line = &pixel(x0, y);
        // Only the colour bits flip, alpha stays; inverting the same range twice restores it.
        for (std::int64_t x = 0; x < x1 - x0; ++x)
            line[x] ^= 0x00FFFFFFu;
    }
}
