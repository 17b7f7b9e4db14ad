// The pixel-level drawing calls of the GDI layer.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiPens.h"
#include "platform/gdi/PixelTarget.h"
#include "platform/win32/SysColors.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Longest line drawn pixel by pixel; longer ones (far off the surface) go through Qt's
// clipping line drawing.
constexpr std::int64_t maxPixelLine = 1 << 20;

// Bresenham from (x0, y0) up to, not including, (x1, y1), in logical coordinates: each
// pixel set, or with invertEvery n > 0 every n-th one inverted.
void pixelLine(PixelTarget& target, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, QRgb colour,
               int invertEvery = 0)
{
    // The step count starts at 0, so an invertEvery of 2 inverts the pixels of steps 0, 2, 4 and
    // so on, the first pixel included.
    walkLine(x0, y0, x1, y1, [&](std::int64_t x, std::int64_t y, std::int64_t step) {
        if (invertEvery == 0)
            target.set(x, y, colour);
        else if (step % invertEvery == 0)
            target.invert(x, y);
    });
}

// Splits the outline into strips that share no pixel, because inverting a corner twice would
// restore it. A 3 by 3 box gives two rows of three and two single side pixels, eight in all. The
// tests on b - 1 and r - 1 keep a box one pixel high or wide from having its single row or column
// inverted twice.
void invertFrame(PixelTarget& target, std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b)
{
    if (r <= l || b <= t)
        return;
    target.invertFill(l, t, r, t + 1);
    if (b - 1 > t)
        target.invertFill(l, b - 1, r, b);
    target.invertFill(l, t + 1, l + 1, b - 1);
    if (r - 1 > l)
        target.invertFill(r - 1, t + 1, r, b - 1);
}

// The four strips overlap at the corners, which does no harm here because they write the same
// colour. invertFrame can't be built this way.
void frame(PixelTarget& target, std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, QRgb colour)
{
    if (r <= l || b <= t)
        return;
    target.fill(l, t, r, t + 1, colour);
    target.fill(l, b - 1, r, b, colour);
    target.fill(l, t, l + 1, b, colour);
    target.fill(r - 1, t, r, b, colour);
}

// Holds system colour indexes, not colours: edgeBand looks them up when it draws.
struct EdgeColours {
    int topLeft;
    int bottomRight;
};

// The sunken bit wins when both outer bits are set. DrawEdge asks for these colours after checking
// that one of the two is there, so the last return stands for a raised edge.
EdgeColours outerColours(UINT edge)
{
    if (edge & BDR_SUNKENOUTER)
        return {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
    return {COLOR_3DLIGHT, COLOR_3DDKSHADOW};
}

// Chosen like the outer colours, from the inner bits, with sunken again taking precedence.
EdgeColours innerColours(UINT edge)
{
    if (edge & BDR_SUNKENINNER)
        return {COLOR_3DDKSHADOW, COLOR_3DLIGHT};
    return {COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
}

// One band of an edge: top and left, then bottom and right over them, so the
// bottom-right colour owns the top-right and bottom-left corners.
void edgeBand(PixelTarget& target, RECT& r, UINT sides, EdgeColours colours)
{
    // An earlier band may have used up the rectangle: one two pixels wide with both sides drawn
    // has no width left for the inner band.
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    const QRgb tl = qColourOf(GetSysColor(colours.topLeft)).rgb();
    const QRgb br = qColourOf(GetSysColor(colours.bottomRight)).rgb();
    if (sides & BF_TOP)
        target.fill(r.left, r.top, r.right, r.top + 1, tl);
    if (sides & BF_LEFT)
        target.fill(r.left, r.top, r.left + 1, r.bottom, tl);
    if (sides & BF_BOTTOM)
        target.fill(r.left, r.bottom - 1, r.right, r.bottom, br);
    if (sides & BF_RIGHT)
        target.fill(r.right - 1, r.top, r.right, r.bottom, br);
    // Shrinks r by the sides just drawn, so the next band, the middle fill and BF_ADJUST start
    // from what remains. (0, 0, 10, 10) with all four sides becomes (1, 1, 9, 9); with BF_TOP
    // alone it becomes (0, 1, 10, 10).
    if (sides & BF_LEFT)
        ++r.left;
    if (sides & BF_TOP)
        ++r.top;
    if (sides & BF_RIGHT)
        --r.right;
    if (sides & BF_BOTTOM)
        --r.bottom;
}

} // namespace

// Returns the colour as resolveColour gives it, without reading the pixel back. A point the target
// doesn't contain is left alone and answers CLR_INVALID.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour)
{
    PixelTarget target(hdc);
    if (!target || !target.contains(x, y))
        return CLR_INVALID;
    target.set(x, y, qColourOf(colour).rgb());
    return resolveColour(colour);
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    PixelTarget target(hdc);
    if (!target || !target.contains(x, y))
        return CLR_INVALID;
    const QRgb pixel = target.get(x, y);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// A hollow brush paints nothing but still counts as success; zero is kept for a missing target,
// rectangle or brush.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    PixelTarget target(hdc);
    HBRUSH__* object = brushObject(brush);
    if (!target || !rect || !object)
        return 0;
    if (!object->hollow)
        target.fill(rect->left, rect->top, rect->right, rect->bottom, qColourOf(object->colour).rgb());
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    PixelTarget target(hdc);
    HBRUSH__* object = brushObject(brush);
    if (!target || !rect || !object)
        return 0;
    if (!object->hollow)
        frame(target, rect->left, rect->top, rect->right, rect->bottom, qColourOf(object->colour).rgb());
    return 1;
}

BOOL DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags)
{
    PixelTarget target(hdc);
    if (!target || !rect)
        return FALSE;
    // The bands shrink this copy, and the caller's rectangle changes just when BF_ADJUST asks for
    // it.
    RECT r = *rect;
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER))
        edgeBand(target, r, flags, outerColours(edge));
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER))
        edgeBand(target, r, flags, innerColours(edge));
    if (flags & BF_MIDDLE)
        target.fill(r.left, r.top, r.right, r.bottom, qColourOf(GetSysColor(COLOR_BTNFACE)).rgb());
    if (flags & BF_ADJUST)
        *rect = r;
    return TRUE;
}

// A one-pixel solid pen, or no pen, is handled with direct fills; wide and dashed pens go through
// paintFigure. The right and bottom edges are exclusive.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    PixelTarget target(hdc);
    HDC__* dc = deviceContext(hdc);
    if (!target || !dc)
        return FALSE;
    // Corners may come in either order. The 64-bit values keep the additions and subtractions of
    // one below from overflowing at the ends of the int range.
    const std::int64_t l = std::min(left, right), r = std::max(left, right);
    const std::int64_t t = std::min(top, bottom), b = std::max(top, bottom);
    HBRUSH__* brush = brushObject(dc->state.brush);
    HPEN__* pen = penObject(dc->state.pen);
    const bool outlined = pen && pen->style != PS_NULL;
    const bool filled = brush && !brush->hollow;
    if (outlined && !onePixelSolid(*pen)) {
        // In copy mode the inside is filled here and paintFigure gets no brush. Under R2_NOT the
        // brush goes along with the pen instead, so both land in one mask and a pixel under both
        // is inverted once.
        if (filled && dc->state.rop2 != R2_NOT)
            target.fill(l + 1, t + 1, r - 1, b - 1, qColourOf(brush->colour).rgb());
        // Qt draws a one-pixel outline at left + width, so the box is one smaller. For 0 to 10 the
        // width is 9 and the outline runs from column 0 to column 9.
        const QRect box(int(l), int(t), int(r - l - 1), int(b - t - 1));
        paintFigure(*dc, target, pen, dc->state.rop2 == R2_NOT ? brush : nullptr, box,
                    [&](QPainter& painter) { painter.drawRect(box); });
        return TRUE;
    }
    // The inside and the one-pixel frame never overlap: under R2_NOT each is inverted once.
    const bool inverting = dc->state.rop2 == R2_NOT;
    if (filled) {
        // For a box from 0 to 10 the outlined fill covers 1 to 8, between the frame's pixels at 0
        // and 9. Without an outline it covers 0 to 8, still stopping one short of the right and
        // bottom edges.
        const std::int64_t inset = outlined ? 1 : 0;
        if (inverting)
            target.invertFill(l + inset, t + inset, r - 1, b - 1);
        else
            target.fill(l + inset, t + inset, r - 1, b - 1, qColourOf(brush->colour).rgb());
    }
    if (!outlined)
        return TRUE;
    if (inverting)
        invertFrame(target, l, t, r, b);
    else
        frame(target, l, t, r, b, qColourOf(pen->colour).rgb());
    return TRUE;
}

namespace {

// The filled and outlined figure of Ellipse and RoundRect in the box (l, t, r, b).
template <class Figure>
BOOL drawBoxFigure(HDC hdc, int left, int top, int right, int bottom, Figure&& figure)
{
    PixelTarget target(hdc);
    HDC__* dc = deviceContext(hdc);
    if (!target || !dc)
        return FALSE;
    const int l = std::min(left, right), r = std::max(left, right);
    const int t = std::min(top, bottom), b = std::max(top, bottom);
    // A box one unit wide or high would leave a size of zero after the subtraction below, so it
    // draws nothing and succeeds.
    if (r - l < 2 || b - t < 2)
        return TRUE;
    const QRect box(l, t, r - l - 1, b - t - 1);
    paintFigure(*dc, target, penObject(dc->state.pen), brushObject(dc->state.brush), box,
                [&](QPainter& painter) { figure(painter, box); });
    return TRUE;
}

} // namespace

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    return drawBoxFigure(hdc, left, top, right, bottom, [](QPainter& painter, const QRect& box) { painter.drawEllipse(box); });
}

// The width and height are those of the whole corner ellipse, while Qt takes radii, hence the
// halving. A negative size counts as its absolute value.
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height)
{
    return drawBoxFigure(hdc, left, top, right, bottom, [&](QPainter& painter, const QRect& box) {
        painter.drawRoundedRect(box, std::abs(width) / 2.0, std::abs(height) / 2.0, Qt::AbsoluteSize);
    });
}

BOOL LineTo(HDC hdc, int x, int y)
{
    PixelTarget target(hdc);
    HDC__* dc = deviceContext(hdc);
    if (!target || !dc)
        return FALSE;
    // The start is read before the position is overwritten. The position moves even when the pen
    // is null and nothing is drawn, so that a following LineTo continues from here.
    const POINT from = dc->state.position;
    dc->state.position = {x, y};
    HPEN__* pen = penObject(dc->state.pen);
    if (!pen || pen->style == PS_NULL)
        return TRUE;
    const bool shortLine = std::llabs(std::int64_t(x) - from.x) < maxPixelLine && std::llabs(std::int64_t(y) - from.y) < maxPixelLine;
    if (dc->state.rop2 == R2_NOT && pen->width <= 1) {
        // A thin solid pen inverts each pixel; a thin pen of another drawn style inverts every
        // second one.
        if (shortLine)
            pixelLine(target, from.x, from.y, x, y, 0, onePixelSolid(*pen) ? 1 : 2);
        return TRUE;
    }
    if (onePixelSolid(*pen) && shortLine && dc->state.rop2 != R2_NOT) {
        pixelLine(target, from.x, from.y, x, y, qColourOf(pen->colour).rgb());
        return TRUE;
    }
    // The line may run up or to the left, so the box is normalised before paintFigure uses it to
    // size its mask. Lines that are wide, styled or too long for pixel steps end up here.
    const QRect box = QRect(QPoint(from.x, from.y), QPoint(x, y)).normalized();
    paintFigure(*dc, target, pen, nullptr, box, [&](QPainter& painter) { painter.drawLine(QPoint(from.x, from.y), QPoint(x, y)); });
    return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect)
{
    PixelTarget target(hdc);
    if (!target || !rect)
        return FALSE;
    const std::int64_t l = rect->left, t = rect->top, r = rect->right, b = rect->bottom;
    if (r <= l || b <= t)
        return TRUE;
    // Every pixel of the outline once (so a second call undoes the first), dotted by the
    // parity of its device position.
    auto dot = [&](std::int64_t px, std::int64_t py) {
        // Adding the offset ties the dots to the surface rather than to the rectangle. With a zero
        // offset, a 3 by 3 rectangle at (0, 0) has its four corners inverted, and the pixels
        // between them, whose sums are odd, are left.
        const POINT offset = target.offset();
        if (((px + offset.x + py + offset.y) & 1) == 0)
            target.invert(px, py);
    };
    for (std::int64_t px = target.firstX(l), end = target.endX(r); px < end; ++px) {
        dot(px, t);
        if (b - 1 > t)
            dot(px, b - 1);
    }
    // The sides start below the top row and stop above the bottom one, because the loop above has
    // already visited the corners and a second inversion would undo them.
    for (std::int64_t py = target.firstY(t + 1), end = target.endY(b - 1); py < end; ++py) {
        dot(l, py);
        if (r - 1 > l)
            dot(r - 1, py);
    }
    return TRUE;
}
