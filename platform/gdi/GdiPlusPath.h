#pragma once
// Graphics paths: figures of lines and cubic Bézier curves in world coordinates, each
// open or closed, with the fill mode that decides their inside.
//
// Lines, arcs and Béziers continue the current figure (joined to its last point by a
// line when they start elsewhere); rectangles, ellipses, pies and polygons are closed
// figures of their own. Angles are degrees, clockwise on the screen from the positive
// x-axis, and name the point of an ellipse that lies in that direction from its centre.

#include "platform/gdi/GdiPlusTypes.h"

#include <vector>

namespace Gdiplus {

enum FillMode {
    FillModeAlternate = 0,
    FillModeWinding = 1,
};

enum PathPointType : BYTE {
    PathPointTypeStart = 0,
    PathPointTypeLine = 1,
    PathPointTypeBezier = 3,
    PathPointTypePathTypeMask = 0x07,
    PathPointTypeCloseSubpath = 0x80,
};

class GraphicsPath {
public:
    explicit GraphicsPath(FillMode fillMode = FillModeAlternate);
    // Points with their types: a start point, then lines and Béziers (three points a
    // curve), a close flag on a figure's last point.
    GraphicsPath(const PointF* points, const BYTE* types, INT count, FillMode fillMode = FillModeAlternate);
    GraphicsPath(const Point* points, const BYTE* types, INT count, FillMode fillMode = FillModeAlternate);

    Status GetLastStatus() const;
    FillMode GetFillMode() const { return fillMode_; }
    Status SetFillMode(FillMode mode);
    Status Reset();
    INT GetPointCount() const { return INT(points_.size()); }
    Status GetPathPoints(PointF* points, INT count) const;
    Status GetPathTypes(BYTE* types, INT count) const;

    // The next addition begins a new figure; the current one stays open.
    Status StartFigure();
    // Closes the current figure; the next addition begins a new one.
    Status CloseFigure();

    Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
    Status AddLine(const PointF& from, const PointF& to) { return AddLine(from.X, from.Y, to.X, to.Y); }
    Status AddLines(const PointF* points, INT count);
    Status AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status AddArc(const RectF& r, REAL startAngle, REAL sweepAngle) { return AddArc(r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle); }
    Status AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4);
    // A start point and three points for each further curve.
    Status AddBeziers(const PointF* points, INT count);
    Status AddRectangle(const RectF& rect);
    Status AddRectangle(const Rect& rect) { return AddRectangle(toRectF(rect)); }
    Status AddEllipse(REAL x, REAL y, REAL width, REAL height);
    Status AddEllipse(const RectF& r) { return AddEllipse(r.X, r.Y, r.Width, r.Height); }
    Status AddEllipse(const Rect& r) { return AddEllipse(toRectF(r)); }
    Status AddPie(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status AddPolygon(const PointF* points, INT count);
    Status AddPolygon(const Point* points, INT count);

    // The layer's own view of the figures.
    const std::vector<PointF>& points() const { return points_; }
    const std::vector<BYTE>& types() const { return types_; }

private:
    Status fail(Status status) const;
    // Adds a point of the current figure, first starting one when asked; a figure's
    // opening point is not repeated by the segment that continues from it.
    void continueAt(const PointF& p);
    void append(const PointF& p, BYTE type);
    // The Bézier points of an elliptical arc after its start point.
    void appendArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    void closeLast();

    std::vector<PointF> points_;
    std::vector<BYTE> types_;
    FillMode fillMode_ = FillModeAlternate;
    bool newFigure_ = true;
    mutable Status lastStatus_ = Ok;
};

} // namespace Gdiplus
