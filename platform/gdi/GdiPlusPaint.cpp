#include "platform/gdi/GdiPlusPaint.h"

#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <cmath>
#include <cstdint>

namespace Gdiplus {

namespace {

constexpr qreal miterLimit = 10;
// How finely a gradient's blend is sampled for painting.
constexpr int blendSamples = 1024;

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
        if (figures.empty() || kind(i) == PathPointTypeStart || figures.back().closed) {
            figures.push_back({});
            figures.back().path.moveTo(qtPoint(points[i]));
            figures.back().closed = (types[i] & PathPointTypeCloseSubpath) != 0;
            ++i;
            continue;
        }
        QPainterPath& figure = figures.back().path;
        std::size_t last = i;
        if (kind(i) == PathPointTypeBezier && i + 2 < n && kind(i + 1) == PathPointTypeBezier && kind(i + 2) == PathPointTypeBezier) {
            figure.cubicTo(qtPoint(points[i]), qtPoint(points[i + 1]), qtPoint(points[i + 2]));
            last = i + 2;
        } else {
            figure.lineTo(qtPoint(points[i]));
        }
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

// The device-to-brush mapping in double precision; false when the brush is squeezed onto
// a line or a point.
bool inverse(const Matrix& m, double out[6])
{
    REAL e[6];
    m.GetElements(e);
    const double det = double(e[0]) * e[3] - double(e[1]) * e[2];
    if (det == 0 || !std::isfinite(det))
        return false;
    out[0] = e[3] / det;
    out[1] = -e[1] / det;
    out[2] = -e[2] / det;
    out[3] = e[0] / det;
    out[4] = -(e[4] * out[0] + e[5] * out[2]);
    out[5] = -(e[4] * out[1] + e[5] * out[3]);
    return true;
}

void paintGradient(QPainter& painter, QPainterPath area, const GradientBrush& brush, const Matrix& toDevice, const QRect& bounds)
{
    const Matrix brushToDevice = product(brush.transform(), toDevice);
    // A path gradient paints only inside its path: the painter clips to it, which costs
    // far less than cutting the area.
    QPainterPath inside;
    QRect box = area.boundingRect().toAlignedRect() & bounds;
    if (brush.GetType() == BrushTypePathGradient) {
        const auto& pathBrush = static_cast<const PathGradientBrush&>(brush);
        inside = qtTransform(brushToDevice).map(qtPath(pathBrush.path()));
        box &= inside.boundingRect().toAlignedRect();
    }
    double m[6];
    if (box.isEmpty() || !inverse(brushToDevice, m))
        return;
    // The blend's samples, each made when a pixel first needs it: a small figure uses few.
    std::vector<QRgb> blend(blendSamples);
    std::vector<std::uint8_t> made(blendSamples, 0);
    auto sample = [&](std::size_t i) {
        if (!made[i]) {
            blend[i] = qPremultiply(brush.colourAt(double(i) / (blendSamples - 1)));
            made[i] = 1;
        }
        return blend[i];
    };
    // Each pixel takes the colour at its centre.
    QImage texture(box.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<float> positions(std::size_t(box.width()));
    for (int y = 0; y < box.height(); ++y) {
        const double dx = box.x() + 0.5, dy = box.y() + y + 0.5;
        brush.positionsAlong(dx * m[0] + dy * m[2] + m[4], dx * m[1] + dy * m[3] + m[5], m[0], m[1], box.width(), positions.data());
        auto* line = reinterpret_cast<QRgb*>(texture.scanLine(y));
        for (int x = 0; x < box.width(); ++x) {
            const float position = positions[std::size_t(x)];
            line[x] = !(position >= 0) ? 0 : sample(std::size_t(std::min(position, 1.0f) * (blendSamples - 1) + 0.5f));
        }
    }
    // The texture placed by the brush origin: a plain offset, no brush transform.
    const QBrush fill(texture);
    painter.save();
    painter.setBrushOrigin(box.topLeft());
    if (!inside.isEmpty())
        painter.setClipPath(inside, Qt::IntersectClip);
    painter.fillPath(area, fill);
    painter.restore();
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
            figure.path.setFillRule(fillRuleOf(path));
            piece = stroker.createStroke(figure.path).intersected(figure.path);
        } else {
            stroker.setWidth(width);
            piece = stroker.createStroke(figure.path);
        }
        area = first ? piece : area.united(piece);
        first = false;
    }
    return area;
}

void paintArea(QPainter& painter, const QPainterPath& deviceArea, const Brush& brush, const Matrix& toDevice, const QRect& bounds)
{
    switch (brush.GetType()) {
    case BrushTypeSolidColor:
        painter.fillPath(deviceArea, QColor::fromRgba(static_cast<const SolidBrush&>(brush).GetColor().GetValue()));
        break;
    case BrushTypeLinearGradient:
    case BrushTypePathGradient:
        paintGradient(painter, deviceArea, static_cast<const GradientBrush&>(brush), toDevice, bounds);
        break;
    }
}

} // namespace Gdiplus
