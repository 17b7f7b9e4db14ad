/*
 * Turns points into gradient colours in two steps: positionsAlong gives a run of evenly spaced
 * points their positions, normally 0 to 1, and colourAt blends the stops around such a position.
 * The linear brush reduces its rectangle and angle to three coefficients on construction, while
 * the path brush builds its outline, centre and sector tables on first use, from const methods. A
 * failure stays in the brush until GetLastStatus reads and clears it.
 */
#include "platform/gdi/GdiPlusBrush.h"

#include "platform/gdi/GdiPlusPaint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Gdiplus {

namespace {

constexpr double pi = std::numbers::pi;
constexpr int sectorCount = 1024;

// The sector of a direction, by a measure that grows with the angle (0 to 4 around the
// circle) and is cheaper than the angle itself.
int sectorOf(double x, double y)
{
    const double sum = std::fabs(x) + std::fabs(y);
    if (sum == 0)
        return 0;
    double turn;
    if (y >= 0)
        turn = x >= 0 ? y / sum : 1 - x / sum;
    else
        turn = x < 0 ? 2 - y / sum : 3 + x / sum;
    // A tiny negative y with positive x can round turn up to 4, one past the last sector.
    // Direction (1, 1) gives turn 0.5 and sector 128; (0, -1) gives 3 and sector 768.
    return std::min(sectorCount - 1, int(turn / 4 * sectorCount));
}

double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

BYTE channel(ARGB colour, int shift) { return BYTE(colour >> shift); }

template <typename T>
void appendBytes(std::string& key, const T* values, std::size_t count)
{
    key.append(reinterpret_cast<const char*>(values), count * sizeof(T));
}

template <typename T>
void appendValue(std::string& key, const T& value)
{
    appendBytes(key, &value, 1);
}

} // namespace

Status Brush::fail(Status status) const
{
    if (status != Ok)
        lastStatus_ = status;
    return status;
}

Status Brush::GetLastStatus() const
{
    const Status status = lastStatus_;
    lastStatus_ = Ok;
    return status;
}

GradientBrush::GradientBrush(BrushType type, ARGB first, ARGB last)
    : Brush(type)
    , colours_{first, last}
    , positions_{0.0f, 1.0f}
{
}

// The arguments are checked before the stops change, so a refused call leaves the old gradient
// whole. Equal neighbouring positions are accepted and make a hard edge.
Status GradientBrush::SetInterpolationColors(const Color* colours, const REAL* positions, INT count)
{
    if (!colours || !positions || count < 2 || positions[0] != 0.0f || positions[count - 1] != 1.0f)
        return fail(InvalidParameter);
    if (!std::is_sorted(positions, positions + count))
        return fail(InvalidParameter);
    colours_.clear();
    for (INT i = 0; i < count; ++i)
        colours_.push_back(colours[i].GetValue());
    positions_.assign(positions, positions + count);
    preset_ = true;
    return Ok;
}

INT GradientBrush::GetInterpolationColorCount() const
{
    return preset_ ? INT(colours_.size()) : 0;
}

Status GradientBrush::GetInterpolationColors(Color* colours, REAL* positions, INT count) const
{
    if (!preset_ || !colours || !positions || count < INT(colours_.size()))
        return fail(InvalidParameter);
    std::copy(colours_.begin(), colours_.end(), colours);
    std::copy(positions_.begin(), positions_.end(), positions);
    return Ok;
}

ARGB GradientBrush::colourAt(double position) const
{
    // Written as a negation so that NaN also takes the first colour, as does the -1 of an invalid
    // linear brush.
    if (!(position > positions_.front()))
        return colours_.front();
    if (position >= positions_.back())
        return colours_.back();
    std::size_t next = 1;
    // Looks for the first stop beyond the position. With stops 0, 0.5, 0.5, 1 and position 0.5,
    // next ends at 3 and the blend starts from the third colour: the later of two equal stops
    // wins.
    while (next + 1 < positions_.size() && double(positions_[next]) <= position)
        ++next;
    const std::size_t i = next - 1;
    const double span = double(positions_[next]) - positions_[i];
    const double f = span > 0 ? (position - positions_[i]) / span : 1.0;
    ARGB out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double a = channel(colours_[i], shift), b = channel(colours_[next], shift);
        out |= ARGB(std::lround(a + (b - a) * f)) << shift;
    }
    return out;
}

// The count goes before the arrays so that their lengths are part of the key. Brushes that differ
// only in transform_ give equal keys.
void GradientBrush::appendKey(std::string& key) const
{
    appendValue(key, GetType());
    appendValue(key, colours_.size());
    appendBytes(key, colours_.data(), colours_.size());
    appendBytes(key, positions_.data(), positions_.size());
}

Status GradientBrush::SetTransform(const Matrix* matrix)
{
    if (!matrix)
        return fail(InvalidParameter);
    transform_ = *matrix;
    return Ok;
}

Status GradientBrush::GetTransform(Matrix* matrix) const
{
    if (!matrix)
        return fail(InvalidParameter);
    *matrix = transform_;
    return Ok;
}

Status GradientBrush::ResetTransform() { return transform_.Reset(); }

Status GradientBrush::MultiplyTransform(const Matrix* matrix, MatrixOrder order)
{
    return fail(transform_.Multiply(matrix, order));
}

Status GradientBrush::TranslateTransform(REAL dx, REAL dy, MatrixOrder order)
{
    return fail(transform_.Translate(dx, dy, order));
}

Status GradientBrush::ScaleTransform(REAL sx, REAL sy, MatrixOrder order)
{
    return fail(transform_.Scale(sx, sy, order));
}

Status GradientBrush::RotateTransform(REAL angle, MatrixOrder order)
{
    return fail(transform_.Rotate(angle, order));
}

LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& first, const Color& last, REAL angle, BOOL isAngleScalable)
    : GradientBrush(BrushTypeLinearGradient, first.GetValue(), last.GetValue())
    , rect_(rect)
    , linearColours_{first.GetValue(), last.GetValue()}
{
    const double radians = double(angle) * pi / 180;
    const double c = std::cos(radians), s = std::sin(radians);
    const double w = rect.Width, h = rect.Height;
    const double cx = rect.X + w / 2, cy = rect.Y + h / 2;
    // Position = 0.5 + (the point's distance from the centre along the direction) over
    // the length between the corner lines; a scalable angle measures in the unit square.
    double ux = c, uy = s, length = std::fabs(w * c) + std::fabs(h * s);
    if (isAngleScalable) {
        // Dividing by the sides fits the angle to the rectangle's proportions. At 45 degrees on
        // 100 by 50 at the origin, (0, 0) maps to 0, (100, 50) to 1, and the other two corners to
        // 0.5.
        ux = w != 0 ? c / w : 0;
        uy = h != 0 ? s / h : 0;
        length = w != 0 && h != 0 ? std::fabs(c) + std::fabs(s) : 0;
    }
    // The negated test also catches NaN. A zero width at angle 0 gives length 0, for instance;
    // valid_ is then not set and positionsAlong reports -1.
    if (!(length > 0) || !std::isfinite(length)) {
        fail(InvalidParameter);
        return;
    }
    // A 100 by 50 rectangle at the origin with angle 0 has length 100, so ax_ is 0.01, ay_ 0 and
    // a0_ 0.5 - 50 * 0.01 = 0: x = 0 maps to 0 and x = 100 to 1.
    ax_ = ux / length;
    ay_ = uy / length;
    a0_ = 0.5 - cx * ax_ - cy * ay_;
    valid_ = true;
}

LinearGradientBrush::LinearGradientBrush(const Rect& rect, const Color& first, const Color& last, REAL angle, BOOL isAngleScalable)
    : LinearGradientBrush(toRectF(rect), first, last, angle, isAngleScalable)
{
}

Status LinearGradientBrush::SetWrapMode(WrapMode mode)
{
    if (mode < WrapModeTile || mode >= WrapModeClamp)
        return fail(InvalidParameter);
    wrap_ = mode;
    return Ok;
}

Status LinearGradientBrush::GetLinearColors(Color* colours) const
{
    if (!colours)
        return fail(InvalidParameter);
    colours[0] = linearColours_[0];
    colours[1] = linearColours_[1];
    return Ok;
}

Status LinearGradientBrush::GetRectangle(RectF* rect) const
{
    if (!rect)
        return fail(InvalidParameter);
    *rect = rect_;
    return Ok;
}

void LinearGradientBrush::positionsAlong(double x, double y, double dx, double dy, int count, float* positions) const
{
    const double t0 = ax_ * x + ay_ * y + a0_, step = ax_ * dx + ay_ * dy;
    const bool flip = wrap_ == WrapModeTileFlipX || wrap_ == WrapModeTileFlipXY;
    for (int i = 0; i < count; ++i) {
        const double t = t0 + step * i;
        if (!valid_) {
            positions[i] = -1;
        } else if (flip) {
            // Folds t into a period of 2 and mirrors the second half: 1.25 becomes 0.75, and -0.25
            // becomes 1.75 and then 0.25.
            const double u = t - 2 * std::floor(t / 2);
            positions[i] = float(u > 1 ? 2 - u : u);
        } else {
            positions[i] = float(t - std::floor(t));
        }
    }
}

void LinearGradientBrush::appendKey(std::string& key) const
{
    GradientBrush::appendKey(key);
    const bool flip = wrap_ == WrapModeTileFlipX || wrap_ == WrapModeTileFlipXY;
    appendValue(key, valid_);
    appendValue(key, flip);
    for (double a : {ax_, ay_, a0_})
        appendValue(key, a);
}

// Position 0 is the outline and 1 the centre, so the starting colours are opaque white at the edge
// and opaque black in the middle.
PathGradientBrush::PathGradientBrush(const GraphicsPath* path)
    : GradientBrush(BrushTypePathGradient, 0xFFFFFFFFu, 0xFF000000u)
{
    if (!path) {
        fail(InvalidParameter);
        return;
    }
    path_ = *path;
}

// The outline is made once and kept, so code that changes path_ afterwards must clear both
// outlineMade_ and sectorsMade_.
void PathGradientBrush::makeOutline() const
{
    if (outlineMade_)
        return;
    outlineMade_ = true;
    outline_ = flattenedFigures(path_);
    if (centreSet_)
        return;
    // The centroid of the area, or of the points when the area is empty.
    double area = 0, sx = 0, sy = 0, px = 0, py = 0;
    std::size_t count = 0;
    for (const std::vector<PointF>& polygon : outline_)
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const PointF& a = polygon[i];
            const PointF& b = polygon[(i + 1) % polygon.size()];
            // The steps sum to twice the signed area, hence the division by 3 * area. The square
            // (0, 0), (2, 0), (2, 2), (0, 2) gives area 8 and sx 24, so centre x is 1.
            const double step = cross(a.X, a.Y, b.X, b.Y);
            area += step;
            sx += (double(a.X) + b.X) * step;
            sy += (double(a.Y) + b.Y) * step;
            px += a.X;
            py += a.Y;
            ++count;
        }
    if (std::fabs(area) > 1e-9)
        centre_ = {REAL(sx / (3 * area)), REAL(sy / (3 * area))};
    else if (count > 0)
        centre_ = {REAL(px / double(count)), REAL(py / double(count))};
}

Status PathGradientBrush::GetCenterPoint(PointF* point) const
{
    if (!point)
        return fail(InvalidParameter);
    makeOutline();
    *point = centre_;
    return Ok;
}

Status PathGradientBrush::SetCenterPoint(const PointF& point)
{
    centre_ = point;
    centreSet_ = true;
    // The edges are stored relative to the centre, so the tables must be rebuilt.
    sectorsMade_ = false;
    return Ok;
}

// Files the outline's edges under the sectors they cover as seen from the centre, so positionAt
// looks only at those in a point's sector.
void PathGradientBrush::buildSectors() const
{
    if (sectorsMade_)
        return;
    sectorsMade_ = true;
    makeOutline();
    edges_.clear();
    // The sectors each edge spans, from its end of lower angle to the other (the last
    // may lie past a whole turn).
    std::vector<std::pair<int, int>> spans;
    for (const std::vector<PointF>& polygon : outline_)
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const PointF& p = polygon[i];
            const PointF& q = polygon[(i + 1) % polygon.size()];
            const double ax = double(p.X) - centre_.X, ay = double(p.Y) - centre_.Y;
            const double bx = double(q.X) - centre_.X, by = double(q.Y) - centre_.Y;
            const double turn = cross(ax, ay, bx, by);
            if (turn == 0)
                continue; // seen edge-on from the centre
            // A point d of the edge's wedge lies cross(d, b - a) / turn of the way out.
            edges_.push_back({ax, ay, bx, by, turn, (by - ay) / turn, -(bx - ax) / turn});
            const int first = turn > 0 ? sectorOf(ax, ay) : sectorOf(bx, by);
            int last = turn > 0 ? sectorOf(bx, by) : sectorOf(ax, ay);
            // A span over the positive x-axis wraps: 1000 to 20 becomes 1000 to 1044, and k %
            // sectorCount brings it back.
            if (last < first)
                last += sectorCount;
            // Pushed together with edges_, past the same continue, so a span and its edge share an
            // index.
            spans.emplace_back(first, last);
        }
    // Counts go one slot late so the running sum turns them into starts: counts 2, 0, 3 become 0,
    // 2, 2, 5. The extra last entry marks the end of the final sector.
    sectorStart_.assign(sectorCount + 1, 0);
    for (const auto& [first, last] : spans)
        for (int k = first; k <= std::min(last, first + sectorCount - 1); ++k)
            ++sectorStart_[std::size_t(k % sectorCount) + 1];
    for (std::size_t i = 1; i < sectorStart_.size(); ++i)
        sectorStart_[i] += sectorStart_[i - 1];
    sectorEdges_.resize(std::size_t(sectorStart_.back()));
    std::vector<int> next(sectorStart_.begin(), sectorStart_.end() - 1);
    // A sector wholly inside the wedge of its last edge and met by no other takes that
    // edge without testing.
    std::vector<int> inside(sectorCount, -1);
    for (std::size_t index = 0; index < spans.size(); ++index) {
        const auto [first, last] = spans[index];
        for (int k = first; k <= std::min(last, first + sectorCount - 1); ++k) {
            const auto sector = std::size_t(k % sectorCount);
            sectorEdges_[std::size_t(next[sector]++)] = int(index);
            // The end sectors may be only partly covered, so they still need the wedge test. Later
            // edges overwrite the entry, which is used just where a sector has one edge.
            inside[sector] = k > first && k < last ? int(index) : -1;
        }
    }
    soleEdge_.assign(sectorCount, -1);
    for (std::size_t i = 0; i < soleEdge_.size(); ++i)
        soleEdge_[i] = sectorStart_[i + 1] - sectorStart_[i] == 1 ? inside[i] : -1;
}

double PathGradientBrush::positionAt(double x, double y) const
{
    const double dx = x - centre_.X, dy = y - centre_.Y;
    if (dx == 0 && dy == 0)
        return 1;
    // The boundary nearest along the point's ray is the one it lies furthest out to.
    const auto sector = std::size_t(sectorOf(dx, dy));
    if (const int sole = soleEdge_[sector]; sole >= 0) {
        const Edge& e = edges_[std::size_t(sole)];
        // For a square of side 2 about the centre, the right-hand edge has nx 1 and ny 0, so a
        // point at dx 0.5, dy 0 gets 0.5. Points beyond the outline are held at 0.
        return std::max(0.0, 1 - (e.nx * dx + e.ny * dy));
    }
    double furthest = -1;
    for (int i = sectorStart_[sector]; i < sectorStart_[sector + 1]; ++i) {
        const Edge& e = edges_[std::size_t(sectorEdges_[std::size_t(i)])];
        // Multiplying by turn makes the test hold for edges of either winding, and >= keeps a ray
        // through a shared corner from slipping between two edges.
        if (cross(e.ax, e.ay, dx, dy) * e.turn >= 0 && cross(dx, dy, e.bx, e.by) * e.turn >= 0)
            furthest = std::max(furthest, e.nx * dx + e.ny * dy);
    }
    // furthest stays -1 when no edge lies in this direction, as when the centre is outside the
    // figure; the point then takes position 0.
    return furthest < 0 ? 0 : std::max(0.0, 1 - furthest);
}

void PathGradientBrush::appendKey(std::string& key) const
{
    // The path and the centre, when set, decide every position.
    GradientBrush::appendKey(key);
    appendValue(key, path_.GetFillMode());
    appendValue(key, path_.points().size());
    appendBytes(key, path_.points().data(), path_.points().size());
    appendBytes(key, path_.types().data(), path_.types().size());
    // An unset centre follows from the path, and centre_ changes once makeOutline computes it;
    // leaving it out keeps the key the same before and after painting.
    appendValue(key, centreSet_);
    if (centreSet_)
        appendValue(key, centre_);
}

void PathGradientBrush::positionsAlong(double x, double y, double dx, double dy, int count, float* positions) const
{
    // Must come before positionAt, which indexes the sector tables without checking that they
    // exist.
    buildSectors();
    for (int i = 0; i < count; ++i)
        positions[i] = float(positionAt(x + dx * i, y + dy * i));
}

} // namespace Gdiplus
