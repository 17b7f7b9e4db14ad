// The GDI calls that draw through a list of points: Bézier chains, polylines and
// polygons.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiPens.h"

#include <QPainterPath>
#include <QPolygon>

namespace {

QRect boxOf(const POINT* points, int count)
{
    QRect box;
    for (int i = 0; i < count; ++i)
        box |= QRect(points[i].x, points[i].y, 1, 1);
    return box;
}

} // namespace

BOOL PolyBezier(HDC hdc, const POINT* points, DWORD count)
{
    PixelTarget target(hdc);
    HDC__* dc = deviceContext(hdc);
    if (!target || !dc || !points || count < 1 || (count - 1) % 3 != 0)
        return FALSE;
    HPEN__* pen = penObject(dc->state.pen);
    if (!pen || pen->style == PS_NULL || count == 1)
        return TRUE;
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
    paintFigure(*dc, target, penObject(dc->state.pen), brushObject(dc->state.brush), boxOf(points, count),
                [&](QPainter& painter) { painter.drawPolygon(figure, Qt::OddEvenFill); });
    return TRUE;
}
