// The GDI calls that draw through a list of points: Bézier chains, polylines and
// polygons.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiPens.h"

#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Each point counts as a 1 by 1 rectangle, so a level or upright row of points still has a box
// with area: (2,5) and (9,5) give 8 by 1. A Bézier curve stays within the hull of its control
// points, so their box covers the curve as well.
QRect boxOf(const POINT* points, int count)
{
    QRect box;
    for (int i = 0; i < count; ++i)
        box |= QRect(points[i].x, points[i].y, 1, 1);
    return box;
}

// The curve from p0 to p3 as points along it: enough that neighbours lie a few pixels
// apart; a straight segment (control points on its ends) as its two ends.
void flatten(std::vector<QPoint>& out, const POINT& p0, const POINT& p1, const POINT& p2, const POINT& p3)
{
    auto same = [](const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; };
    if (same(p0, p1) && same(p2, p3)) {
        out.emplace_back(p3.x, p3.y);
        return;
    }
    auto distance = [](const POINT& a, const POINT& b) { return std::hypot(double(b.x - a.x), double(b.y - a.y)); };
    // The path through the control points is never shorter than the curve, so a step for every
    // three pixels of it keeps neighbours close: a reach of 30 gives 10 steps. The clamp gives a
    // tiny curve its end point and bounds the work for a huge one.
    const double reach = distance(p0, p1) + distance(p1, p2) + distance(p2, p3);
    const int steps = std::clamp(int(reach / 3), 1, 256);
    // Starts at 1 because p0 is already the last point of the chain.
    for (int i = 1; i <= steps; ++i) {
        const double t = double(i) / steps, u = 1 - t;
        // The four weights add up to 1; at the last step only d is left, so the curve ends exactly
        // on p3.
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        out.emplace_back(int(std::lround(a * p0.x + b * p1.x + c * p2.x + d * p3.x)),
                         int(std::lround(a * p0.y + b * p1.y + c * p2.y + d * p3.y)));
    }
}

} // namespace

BOOL PolyBezier(HDC hdc, const POINT* points, DWORD count)
{
    PixelTarget target(hdc);
    HDC__* dc = deviceContext(hdc);
    // A chain has 1 + 3n points: 4 and 7 pass, 5 does not. Zero needs its own test, since count -
    // 1 would wrap to 0xFFFFFFFF, which is divisible by 3.
    if (!target || !dc || !points || count < 1 || (count - 1) % 3 != 0)
        return FALSE;
    HPEN__* pen = penObject(dc->state.pen);
    if (!pen || pen->style == PS_NULL || count == 1)
        return TRUE;
    if (dc->state.rop2 == R2_NOT && pen->style != PS_DASH && pen->style != PS_DOT) {
        // Guides drawn by inverting: flattened and stamped, much faster than a wide
        // stroke's mask.
        std::vector<QPoint> chain{QPoint(points[0].x, points[0].y)};
        // Each curve starts at points[i - 1], the end of the one before.
        for (DWORD i = 1; i + 2 < count; i += 3)
            flatten(chain, points[i - 1], points[i], points[i + 1], points[i + 2]);
        invertStroke(target, chain, pen->width);
        return TRUE;
    }
    QPainterPath path(QPointF(points[0].x, points[0].y));
    for (DWORD i = 1; i + 2 < count; i += 3)
        path.cubicTo(QPointF(points[i].x, points[i].y), QPointF(points[i + 1].x, points[i + 1].y),
                     QPointF(points[i + 2].x, points[i + 2].y));
    paintFigure(*dc, target, pen, nullptr, boxOf(points, int(count)), [&](QPainter& painter) { painter.drawPath(path); });
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count)
{
    PixelTarget target(hdc);
    HDC__* dc = deviceContext(hdc);
    if (!target || !dc || !points || count < 2)
        return FALSE;
    HPEN__* pen = penObject(dc->state.pen);
    if (!pen || pen->style == PS_NULL)
        return TRUE;
    if (pen->width <= 1) {
        // Thin lines as LineTo draws them, so joints are set (or inverted) once.
        const POINT position = dc->state.position;
        // These calls move the context's current position, which Polyline must leave as it was,
        // hence the copy put back after the loop.
        MoveToEx(hdc, points[0].x, points[0].y, nullptr);
        for (int i = 1; i < count; ++i)
            LineTo(hdc, points[i].x, points[i].y);
        dc->state.position = position;
        return TRUE;
    }
    QPolygon line;
    for (int i = 0; i < count; ++i)
        line << QPoint(points[i].x, points[i].y);
    paintFigure(*dc, target, pen, nullptr, boxOf(points, count), [&](QPainter& painter) { painter.drawPolyline(line); });
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count)
{
    PixelTarget target(hdc);
    HDC__* dc = deviceContext(hdc);
    if (!target || !dc || !points || count < 2)
        return FALSE;
    QPolygon figure;
    for (int i = 0; i < count; ++i)
        figure << QPoint(points[i].x, points[i].y);
    // drawPolygon joins the last point to the first itself. With the odd-even rule, an area the
    // outline encloses twice stays unfilled.
    paintFigure(*dc, target, penObject(dc->state.pen), brushObject(dc->state.brush), boxOf(points, count),
                [&](QPainter& painter) { painter.drawPolygon(figure, Qt::OddEvenFill); });
    return TRUE;
}
