/*
 * Builds a path as two lists that grow in step, a point and a type byte for each, in which a
 * figure opens with a start point and ends with a close flag on its last point. A flag remembers
 * whether the next point opens a figure; lines, arcs and curves join on to the open figure, while
 * closed shapes set the flag first and again when they close. Arcs are turned into Bezier curves
 * as they are added. Bad arguments add no points and leave a status that is kept until it is read.
 */
#include "platform/gdi/GdiPlusPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Gdiplus {

namespace {

constexpr double pi = std::numbers::pi;

bool samePoint(const PointF& a, const PointF& b) { return a.X == b.X && a.Y == b.Y; }

// The parameter t of the ellipse point (a cos t, b sin t) that lies in the direction of
// the angle (radians) from the centre.
double ellipseParameter(double a, double b, double angle)
{
    // With no extent on an axis the ellipse is a line or a point, and the angle itself serves as
    // the parameter.
    if (a <= 0 || b <= 0)
        return angle;
    // With a = 20, b = 10 and 45 degrees this gives about 63.4 degrees, whose point (8.94, 8.94)
    // does lie at 45 degrees. The result is within -pi..pi, which appendArc has to allow for.
    return std::atan2(a * std::sin(angle), b * std::cos(angle));
}

// Keeps the kind and the close flag and drops other bits; a kind that is neither start nor Bezier
// becomes a line.
BYTE knownType(BYTE type)
{
    const BYTE base = type & PathPointTypePathTypeMask;
    const BYTE kind = base == PathPointTypeStart || base == PathPointTypeBezier ? base : BYTE(PathPointTypeLine);
    return BYTE(kind | (type & PathPointTypeCloseSubpath));
}

} // namespace

GraphicsPath::GraphicsPath(FillMode fillMode)
{
    SetFillMode(fillMode);
}

GraphicsPath::GraphicsPath(const PointF* points, const BYTE* types, INT count, FillMode fillMode)
{
    SetFillMode(fillMode);
    // A count of 0 is valid even with null arrays and gives an empty path.
    if (count < 0 || (count > 0 && (!points || !types))) {
        fail(InvalidParameter);
        return;
    }
    for (INT i = 0; i < count; ++i)
        append(points[i], i == 0 ? BYTE(PathPointTypeStart | (types[i] & PathPointTypeCloseSubpath)) : knownType(types[i]));
    // Later additions carry on from the last point given, unless it closed its figure.
    newFigure_ = types_.empty() || (types_.back() & PathPointTypeCloseSubpath) != 0;
}

GraphicsPath::GraphicsPath(const Point* points, const BYTE* types, INT count, FillMode fillMode)
    : GraphicsPath(points ? toPointsF(points, count).data() : nullptr, types, count, fillMode)
{
}

// Success does not wipe an earlier failure, and a later failure replaces it.
Status GraphicsPath::fail(Status status) const
{
    if (status != Ok)
        lastStatus_ = status;
    return status;
}

Status GraphicsPath::GetLastStatus() const
{
    // Reading clears the status, so a second call answers Ok until something fails again.
    const Status status = lastStatus_;
    lastStatus_ = Ok;
    return status;
}

Status GraphicsPath::SetFillMode(FillMode mode)
{
    if (mode != FillModeAlternate && mode != FillModeWinding)
        return fail(InvalidParameter);
    fillMode_ = mode;
    return Ok;
}

Status GraphicsPath::Reset()
{
    points_.clear();
    types_.clear();
    newFigure_ = true;
    fillMode_ = FillModeAlternate;
    return Ok;
}

Status GraphicsPath::GetPathPoints(PointF* points, INT count) const
{
    // The array must have room for all the points; nothing is written otherwise.
    if (!points || count < GetPointCount())
        return fail(InvalidParameter);
    std::copy(points_.begin(), points_.end(), points);
    return Ok;
}

Status GraphicsPath::GetPathTypes(BYTE* types, INT count) const
{
    if (!types || count < GetPointCount())
        return fail(InvalidParameter);
    std::copy(types_.begin(), types_.end(), types);
    return Ok;
}

Status GraphicsPath::StartFigure()
{
    newFigure_ = true;
    return Ok;
}

Status GraphicsPath::CloseFigure()
{
    closeLast();
    return Ok;
}

void GraphicsPath::append(const PointF& p, BYTE type)
{
    // Room for a whole ellipse or pie at once: most paths are no longer.
    constexpr std::size_t firstRoom = 16;
    // An ellipse takes 13 points, a start and four curves of three, and a full pie 14 with its
    // centre.
    if (points_.capacity() == 0) {
        points_.reserve(firstRoom);
        types_.reserve(firstRoom);
    }
    points_.push_back(p);
    types_.push_back(type);
}

// Opens a figure at p or draws a line to it, but adds nothing when the path is already there:
// lines (0,0)-(10,0) and (10,0)-(10,10) store three points, not four.
void GraphicsPath::continueAt(const PointF& p)
{
    if (newFigure_ || points_.empty()) {
        append(p, PathPointTypeStart);
        newFigure_ = false;
    } else if (!samePoint(points_.back(), p)) {
        append(p, PathPointTypeLine);
    }
}

void GraphicsPath::closeLast()
{
    if (!points_.empty())
        types_.back() |= PathPointTypeCloseSubpath;
    newFigure_ = true;
}

Status GraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2)
{
    continueAt({x1, y1});
    append({x2, y2}, PathPointTypeLine);
    return Ok;
}

Status GraphicsPath::AddLines(const PointF* points, INT count)
{
    if (!points || count <= 0)
        return fail(InvalidParameter);
    continueAt(points[0]);
    for (INT i = 1; i < count; ++i)
        append(points[i], PathPointTypeLine);
    return Ok;
}

// Adds only the curves' control and end points, so the path must already stand at the arc's start,
// as AddArc sees to.
void GraphicsPath::appendArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    const double a = double(width) / 2, b = double(height) / 2;
    const double cx = double(x) + a, cy = double(y) + b;
    const double sweep = std::clamp(double(sweepAngle), -360.0, 360.0) * pi / 180;
    const double first = double(startAngle) * pi / 180;
    const double t0 = ellipseParameter(a, b, first);
    double span = ellipseParameter(a, b, first + sweep) - t0;
    // A whole turn ends where it starts, so the difference of parameters says nothing and the
    // sweep is used. Otherwise a difference of the wrong sign has wrapped: on a circle, start 90
    // and sweep 180 end at -90, giving -180, and a full turn added makes 180.
    if (std::fabs(sweep) >= 2 * pi)
        span = sweep;
    else if (sweep > 0 && span < 0)
        span += 2 * pi;
    else if (sweep < 0 && span > 0)
        span -= 2 * pi;
    if (sweep == 0)
        return;
    // One curve for each quarter turn or part of one: 100 degrees takes two of 50. The small
    // subtraction keeps rounding from adding a fifth curve to a full turn, and the minimum of 1
    // keeps step from dividing by zero.
    const int segments = std::max(1, int(std::ceil(std::fabs(span) / (pi / 2) - 1e-9)));
    const double step = span / segments;
    // The control points' distance along the tangents, about 0.5523 for a quarter turn. It is
    // negative for a negative sweep, which turns them the right way.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    auto at = [&](double t) { return PointF{REAL(cx + a * std::cos(t)), REAL(cy + b * std::sin(t))}; };
    for (int i = 0; i < segments; ++i) {
        const double t1 = t0 + step * i, t2 = t1 + step;
        const PointF p1 = at(t1), p2 = at(t2);
        append({REAL(p1.X - k * a * std::sin(t1)), REAL(p1.Y + k * b * std::cos(t1))}, PathPointTypeBezier);
        append({REAL(p2.X + k * a * std::sin(t2)), REAL(p2.Y - k * b * std::cos(t2))}, PathPointTypeBezier);
        append(p2, PathPointTypeBezier);
    }
}

Status GraphicsPath::AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    // Worked out as in appendArc, so the point added here is where the first curve begins.
    const double a = double(width) / 2, b = double(height) / 2;
    const double t0 = ellipseParameter(a, b, double(startAngle) * pi / 180);
    continueAt({REAL(double(x) + a + a * std::cos(t0)), REAL(double(y) + b + b * std::sin(t0))});
    appendArc(x, y, width, height, startAngle, sweepAngle);
    return Ok;
}

Status GraphicsPath::AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4)
{
    continueAt(p1);
    append(p2, PathPointTypeBezier);
    append(p3, PathPointTypeBezier);
    append(p4, PathPointTypeBezier);
    return Ok;
}

Status GraphicsPath::AddBeziers(const PointF* points, INT count)
{
    // One start and three points for each curve: 4, 7, 10 and so on.
    if (!points || count < 4 || (count - 1) % 3 != 0)
        return fail(InvalidParameter);
    continueAt(points[0]);
    for (INT i = 1; i < count; ++i)
        append(points[i], PathPointTypeBezier);
    return Ok;
}

Status GraphicsPath::AddRectangle(const RectF& r)
{
    newFigure_ = true;
    continueAt({r.X, r.Y});
    append({r.X + r.Width, r.Y}, PathPointTypeLine);
    append({r.X + r.Width, r.Y + r.Height}, PathPointTypeLine);
    append({r.X, r.Y + r.Height}, PathPointTypeLine);
    // The close flag stands for the fourth side, so the first corner is not repeated.
    closeLast();
    return Ok;
}

Status GraphicsPath::AddEllipse(REAL x, REAL y, REAL width, REAL height)
{
    newFigure_ = true;
    AddArc(x, y, width, height, 0, 360);
    closeLast();
    return Ok;
}

Status GraphicsPath::AddPie(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    newFigure_ = true;
    // Starting at the centre makes AddArc draw the first straight side; closing draws the second.
    continueAt({x + width / 2, y + height / 2});
    AddArc(x, y, width, height, startAngle, sweepAngle);
    closeLast();
    return Ok;
}

Status GraphicsPath::AddPolygon(const PointF* points, INT count)
{
    // Checked before newFigure_ changes, so a refused call leaves the open figure open.
    if (!points || count < 2)
        return fail(InvalidParameter);
    newFigure_ = true;
    AddLines(points, count);
    closeLast();
    return Ok;
}

Status GraphicsPath::AddPolygon(const Point* points, INT count)
{
    if (!points || count < 2)
        return fail(InvalidParameter);
    return AddPolygon(toPointsF(points, count).data(), count);
}

} // namespace Gdiplus
