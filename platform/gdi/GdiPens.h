#pragma once
// Inside the GDI layer: the objects a drawing call finds selected, the Qt pen of a GDI
// pen, and the one way figures and wide lines reach the surface, copied or, under
// R2_NOT, inverted once wherever the painting covers.

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PixelTarget.h"

#include <QPainter>
#include <QPen>
#include <cstdint>
#include <functional>
#include <vector>

// Visits, step by step (0, 1, ...), each pixel of the line from (x0, y0) up to, not
// including, (x1, y1).
template <class Visit>
void walkLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Visit&& visit)
{
    const std::int64_t dx = x1 > x0 ? x1 - x0 : x0 - x1, dy = -(y1 > y0 ? y1 - y0 : y0 - y1);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    std::int64_t error = dx + dy;
    for (std::int64_t step = 0; x0 != x1 || y0 != y1; ++step) {
        visit(x0, y0, step);
        const std::int64_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

HBRUSH__* brushObject(HGDIOBJ handle);
HPEN__* penObject(HGDIOBJ handle);

bool onePixelSolid(const HPEN__& pen);
QPen qtPen(const HPEN__& pen);

// Runs the drawing with a painter in logical coordinates on the context's surface, the
// pen (none for null) and brush (none for null or hollow) set, without antialiasing.
// Under R2_NOT the drawing goes to a mask of the logical box (grown by the pen's width)
// and every pixel it covers is inverted.
void paintFigure(HDC__& dc, PixelTarget& target, const HPEN__* pen, const HBRUSH__* brush, const QRect& logicalBox,
                 const std::function<void(QPainter&)>& draw);

// Under R2_NOT: inverts, once each, the pixels that a square pen of the width covers
// along the lines joining the logical points (both ends included).
void invertStroke(PixelTarget& target, const std::vector<QPoint>& points, int width);
