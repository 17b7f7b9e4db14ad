/*
 * Turns stored path points into Qt painter paths, strokes them into areas and hands areas to the
 * fills. A path is first split into figures; these are joined again under one fill rule for
 * filling or flattening, but stroked one by one for a pen, because an inset pen treats closed and
 * open figures differently. Painting picks the solid or the gradient fill by the brush's type, and
 * a bare painter is wrapped as a device first so that both entry points share that choice.
 */
#include "platform/gdi/GdiPlusPaint.h"

#include "platform/gdi/GdiPlusDirectFill.h"

#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <cmath>

namespace Gdiplus {

namespace {

constexpr qreal miterLimit = 10;

struct Figure {
    QPainterPath path;
    bool closed = false;
};

QPointF qtPoint(const PointF& p) { return {p.X, p.Y}; }

std::vector<Figure> figuresOf(const GraphicsPath& path)
{
    std::vector<Figure> figures;
    const std::vector<PointF>& points = path.points();
    const std::vector<BYTE>& types = path.types();
    const std::size_t n = points.size();
    auto kind = [&](std::size_t i) { return types[i] & PathPointTypePathTypeMask; };
    std::size_t i = 0;
    while (i < n) {
        // A figure also begins at the very first point, whatever its type, and after a closed
        // figure: start, line, line with close, line gives two figures, the second beginning at
        // the fourth point.
        if (figures.empty() || kind(i) == PathPointTypeStart || figures.back().closed) {
            figures.push_back({});
            figures.back().path.moveTo(qtPoint(points[i]));
            figures.back().closed = (types[i] & PathPointTypeCloseSubpath) != 0;
            ++i;
            continue;
        }
        QPainterPath& figure = figures.back().path;
        std::size_t last = i;
        // A curve needs three Bezier points in a row; one without the other two after it becomes a
        // line to that point, so nothing is read past the end.
        if (kind(i) == PathPointTypeBezier && i + 2 < n && kind(i + 1) == PathPointTypeBezier && kind(i + 2) == PathPointTypeBezier) {
            figure.cubicTo(qtPoint(points[i]), qtPoint(points[i + 1]), qtPoint(points[i + 2]));
            last = i + 2;
        } else {
            figure.lineTo(qtPoint(points[i]));
        }
        // For a curve, last is its end point, so a close flag on a control point has no effect.
        if (types[last] & PathPointTypeCloseSubpath) {
            figure.closeSubpath();
            figures.back().closed = true;
        }
        i = last + 1;
    }
    return figures;
}

Qt::FillRule fillRuleOf(const GraphicsPath& path)
{
    return path.GetFillMode() == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill;
}

} // namespace

QTransform qtTransform(const Matrix& m)
{
    REAL e[6];
    m.GetElements(e);
    return QTransform(e[0], e[1], e[2], e[3], e[4], e[5]);
}

QPainterPath qtPath(const GraphicsPath& path)
{
    QPainterPath whole;
    for (const Figure& figure : figuresOf(path))
        whole.addPath(figure.path);
    whole.setFillRule(fillRuleOf(path));
    return whole;
}

std::vector<std::vector<PointF>> flattenedFigures(const GraphicsPath& path)
{
    std::vector<std::vector<PointF>> polygons;
    for (const QPolygonF& polygon : qtPath(path).toSubpathPolygons()) {
        std::vector<PointF>& out = polygons.emplace_back();
        for (const QPointF& p : polygon)
            out.push_back({REAL(p.x()), REAL(p.y())});
    }
    return polygons;
}

QPainterPath penArea(const Pen& pen, const GraphicsPath& path)
{
    QPainterPathStroker stroker;
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setMiterLimit(miterLimit);
    const qreal width = pen.GetWidth();
    QPainterPath area;
    bool first = true;
    for (Figure& figure : figuresOf(path)) {
        QPainterPath piece;
        if (pen.GetAlignment() == PenAlignmentInset && figure.closed) {
            // The band inside the outline: a stroke twice as wide, cut to the inside.
            stroker.setWidth(2 * width);
            // The figure's fill rule decides what counts as inside when the stroke is cut. At
            // width 3 the stroke is 6 wide, 3 to each side, and the outer 3 are cut away.
            figure.path.setFillRule(fillRuleOf(path));
            piece = stroker.createStroke(figure.path).intersected(figure.path);
        } else {
            stroker.setWidth(width);
            piece = stroker.createStroke(figure.path);
        }
        // The first piece is taken as it is, sparing a single figure the costly union. A path
        // without figures gives an empty area.
        area = first ? piece : area.united(piece);
        first = false;
    }
    return area;
}

namespace {

// A painter already made, and its bounds.
class PainterDevice final : public FillDevice {
public:
    PainterDevice(QPainter& painter, const QRect& bounds)
        : painter_(painter)
        , bounds_(bounds)
    {
    }
    QImage* image() override
    {
        QPaintDevice* device = painter_.device();
        return device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    }
    const QRect& bounds() const override { return bounds_; }
    bool smoothed() const override { return painter_.testRenderHint(QPainter::Antialiasing); }
    QPainter& painter() override { return painter_; }

private:
    QPainter& painter_;
    // A reference, so the caller's rectangle must outlive this device.
    const QRect& bounds_;
};

} // namespace

void paintArea(QPainter& painter, const QPainterPath& deviceArea, const Brush& brush, const Matrix& toDevice, const QRect& bounds)
{
    PainterDevice device(painter, bounds);
    paintArea(device, deviceArea, brush, toDevice);
}

void paintArea(FillDevice& device, const QPainterPath& deviceArea, const Brush& brush, const Matrix& toDevice)
{
    // The type makes each cast below valid. A solid colour looks the same wherever it lands, so it
    // needs no toDevice; a brush of another type paints nothing.
    switch (brush.GetType()) {
    case BrushTypeSolidColor:
        fillSolid(device, deviceArea, static_cast<const SolidBrush&>(brush).GetColor().GetValue());
        break;
    case BrushTypeLinearGradient:
    case BrushTypePathGradient:
        fillGradient(device, deviceArea, static_cast<const GradientBrush&>(brush), toDevice);
        break;
    }
}

} // namespace Gdiplus
