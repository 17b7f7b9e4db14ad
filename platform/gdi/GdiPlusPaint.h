#pragma once
// The GDI+-shaped layer's drawing on Qt: paths become painter paths, pens become the
// areas they cover, and brushes paint areas given in device pixels.

#include "platform/gdi/GdiPlusBrush.h"
#include "platform/gdi/GdiPlusPen.h"

#include <QFont>
#include <QPainterPath>
#include <QString>
#include <QTransform>
#include <vector>

class QPainter;
class QRect;

namespace Gdiplus {

class FillDevice;

// What a GDI+ font resolves to: the Qt font, and the glyphs of the last text it drew
// (from the baseline origin).
struct ResolvedFont {
    QFont font;
    QString text;
    QPainterPath glyphs;
};

QTransform qtTransform(const Matrix& m);

// The whole path with its fill rule.
QPainterPath qtPath(const GraphicsPath& path);

// Each figure of the path as a polygon, curves flattened.
std::vector<std::vector<PointF>> flattenedFigures(const GraphicsPath& path);

// What the pen covers when it outlines the path, in world coordinates, with the fill
// rule it is to be filled by. Not for pens of width 0, which draw in device pixels.
QPainterPath penArea(const Pen& pen, const GraphicsPath& path);

// Paints an area given in device pixels, within bounds, with a brush whose world
// coordinates land on the device through toDevice.
void paintArea(QPainter& painter, const QPainterPath& deviceArea, const Brush& brush, const Matrix& toDevice, const QRect& bounds);
void paintArea(FillDevice& device, const QPainterPath& deviceArea, const Brush& brush, const Matrix& toDevice);

} // namespace Gdiplus
