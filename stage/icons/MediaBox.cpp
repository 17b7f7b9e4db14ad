/*
 * Paints a grey box with plain GDI and, for GDI+ callers, carries it over as an image. Both routes
 * share paintMediaBox, which draws at the box it is given; drawMediaBox gives it one at the origin
 * of a temporary bitmap.
 */
#include "stage/icons/MediaBox.h"

#include "model/tree/Actor.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiOwners.h"

#include <cmath>

namespace {

constexpr COLORREF lightGrey = RGB(0xC0, 0xC0, 0xC0);

// Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2.
int roundHalfUp(float v) { return int(std::floor(double(v) + 0.5)); }

} // namespace

RECT currentMediaBox(Actor& actor)
{
    float x = 0, y = 0, w = 0, h = 0;
    actor.getCurrentPosition(x, y);
    actor.getCurrentSize(w, h);
    // The far edges round the sum, not the size: X 0.4 and W 10.4 end at 11.
    return RECT{roundHalfUp(x), roundHalfUp(y), roundHalfUp(x + w), roundHalfUp(y + h)};
}

void paintMediaBox(TDC& dc, const RECT& box, const MediaBoxContents& contents)
{
    const TBrush grey(lightGrey);
    dc.FillRect(box, grey);
    RECT inside = box;
    dc.DrawEdge(inside, BDR_RAISEDINNER, BF_RECT);
    inside = {box.left + 2, box.top + 2, box.right - 2, box.bottom - 2};
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(RGB(0, 0, 0));
    {
        GdiSelection font(dc, GetStockObject(ANSI_VAR_FONT));
        if (contents)
            contents(dc, inside);
    }
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
}

void drawMediaBox(Gdiplus::Graphics& graphics, const RECT& box, const MediaBoxContents& contents)
{
    const int width = box.right - box.left, height = box.bottom - box.top;
    if (width <= 0 || height <= 0)
        return;
    TMemoryDC dc;
    const TBitmap picture(dc, width, height);
    if (!picture.GetHandle())
        return;
    {
        // The scope takes the bitmap out of the context before GDI+ reads it.
        GdiSelection selected(dc, picture.GetHandle());
        paintMediaBox(dc, RECT{0, 0, width, height}, contents);
    }
    Gdiplus::Bitmap copy(picture.GetHandle());
    graphics.DrawImage(&copy, Gdiplus::Rect{box.left, box.top, width, height}, 0, 0, width, height, Gdiplus::UnitPixel);
}
