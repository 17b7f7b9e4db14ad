#pragma once
// Inside the GDI layer: the objects a drawing call finds selected, the Qt pen of a GDI
// pen, and the one way figures and wide lines reach the surface, copied or, under
// R2_NOT, inverted once wherever the painting covers.

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PixelTarget.h"

#include <QPainter>
#include <QPen>
#include <functional>
#include <vector>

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
