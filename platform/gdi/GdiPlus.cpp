/*
 * Implements the matrix arithmetic and the drawing calls of Graphics on Qt's painter. A call
 * multiplies the current world transform by the outer one, which begins as the device context's
 * offset, so that shapes reach the surface in device pixels. Rectangles that fall on whole pixels
 * can be written directly through a PixelTarget; other work goes to a DevicePainter, which starts
 * its QPainter on demand. Rectangles, ellipses and pies are filled by name through fillShape,
 * while other figures are built as a path for FillPath or DrawPath. BeginContainer and
 * EndContainer stack the transforms and smoothing that these calls read.
 */
#include "platform/gdi/GdiPlus.h"

#include "platform/app/GuiApplication.h"
#include "platform/gdi/GdiPlusDirectFill.h"
#include "platform/gdi/GlyphCoverage.h"
#include "platform/gdi/GdiPlusPaint.h"
#include "platform/gdi/ImageDC.h"
#include "platform/gdi/LaidOutText.h"
#include "platform/gdi/PixelBlend.h"
#include "platform/gdi/PixelTarget.h"
#include "platform/gdi/QtFont.h"

#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>
#include <type_traits>
#include <vector>

namespace Gdiplus {

namespace {

// Prepending makes op act on a point before the existing transform, appending makes it act after.
// An unknown order is refused with the target unchanged.
Status combine(Matrix& target, const Matrix& op, MatrixOrder order)
{
    if (order != MatrixOrderPrepend && order != MatrixOrderAppend)
        return InvalidParameter;
    target = order == MatrixOrderPrepend ? product(op, target) : product(target, op);
    return Ok;
}

bool isSmoothed(SmoothingMode mode) { return mode == SmoothingModeHighQuality || mode == SmoothingModeAntiAlias; }

// A painter on a context's surface, clipped to what may be drawn, with no transform of
// its own: areas reach it in device pixels.
class DevicePainter final : public FillDevice {
public:
    DevicePainter(HDC hdc, SmoothingMode mode)
        : target_(hdc)
        , smoothed_(isSmoothed(mode))
    {
    }
    explicit operator bool() const { return bool(target_); }
    // Begun when first asked for: a fill that lays its pixels itself needs none.
    QPainter& painter() override
    {
        // Without a target the painter is still made but never begun, so callers test the device
        // first.
        if (!painter_) {
            painter_.emplace();
            if (target_) {
                painter_->begin(target_.image());
                // The painter has no transform at this point, so the clip is taken in device
                // pixels and stays put when a caller sets a transform later.
                painter_->setClipRect(target_.bounds());
                painter_->setRenderHint(QPainter::Antialiasing, smoothed_);
            }
        }
        return *painter_;
    }
    QImage* image() override { return target_.image(); }
    const QRect& bounds() const override { return target_.bounds(); }
    bool smoothed() const override { return smoothed_; }

private:
    PixelTarget target_;
    bool smoothed_;
    // Declared after target_, so it is destroyed first and has ended before the target goes.
    std::optional<QPainter> painter_;
};

// Whether the coordinate lies on the quarter-pixel grid, where the rule below is exactly
// the one the path filler follows.
bool onQuarterGrid(qreal v) { return v * 4 == std::floor(v * 4) && std::abs(v) < 1e6; }

// The first pixel an edge at v starts (or the pixel after one it ends): without
// anti-aliasing a pixel is covered when its centre lies in (left, right].
int pixelEdge(qreal v) { return int(std::floor(v + 0.5)); }

// The band between two axis-aligned rectangles, unsmoothed, as up to four pixel
// rectangles (device pixels): the pixels the path filler would cover. None when the
// transform turns or an edge lies off the quarter grid: the caller fills the path.
std::optional<std::vector<QRect>> bandPixels(const QTransform& toDevice, const QRectF& outer, const QRectF& inner)
{
    // These two elements are zero for plain scaling and moving. A quarter turn is refused too,
    // although it would keep the edges straight.
    if (toDevice.m12() != 0 || toDevice.m21() != 0)
        return std::nullopt;
    const QRectF o = toDevice.mapRect(outer);
    const bool hollow = inner.width() > 0 && inner.height() > 0;
    // Without a hole the rectangle stays at zero, and zero passes the grid test below.
    const QRectF i = hollow ? toDevice.mapRect(inner) : QRectF();
    for (qreal v : {o.left(), o.right(), o.top(), o.bottom(), i.left(), i.right(), i.top(), i.bottom()})
        if (!onQuarterGrid(v))
            return std::nullopt;
    std::vector<QRect> rects;
    // An outer edge pair of 0.5 and 10.5 becomes 1 and 11, so pixels 1 to 10 are covered: the
    // centre of pixel 0 lies on the left edge and is out, the centre of pixel 10 lies on the right
    // edge and is in.
    const int l = pixelEdge(o.left()), r = pixelEdge(o.right()), t = pixelEdge(o.top()), b = pixelEdge(o.bottom());
    // An empty list says that no pixel is covered, which differs from nullopt, where the caller
    // must fill the path.
    if (l >= r || t >= b)
        return rects;
    // Clamping keeps the hole within the outer rectangle, so none of the four bands below gets a
    // negative size.
    const int il = std::clamp(pixelEdge(i.left()), l, r), ir = std::clamp(pixelEdge(i.right()), l, r);
    const int it = std::clamp(pixelEdge(i.top()), t, b), ib = std::clamp(pixelEdge(i.bottom()), t, b);
    // A hole that covers no pixel centre leaves the whole outer rectangle to fill.
    if (!hollow || il >= ir || it >= ib) {
        rects.push_back(QRect(l, t, r - l, b - t));
        return rects;
    }
    // The top and bottom bands take the full width and the sides fit between them, so no pixel
    // appears twice and a translucent colour is blended once. An outer 0 to 10 with a hole from 2
    // to 8 gives two bands of 10 by 2 and two of 2 by 6, which is 64 pixels.
    for (const QRect& band : {QRect(l, t, r - l, it - t), QRect(l, ib, r - l, b - ib), QRect(l, it, il - l, ib - it),
                              QRect(ir, it, r - ir, ib - it)})
        if (!band.isEmpty())
            rects.push_back(band);
    return rects;
}

// The device pixels a filled rectangle covers, when it covers each either wholly or not at
// all: smoothed, its edges lie on pixel edges; unsmoothed, the rule above. None when the
// transform turns or an edge lies off those grids: the caller fills the path.
std::optional<QRect> wholePixels(const QTransform& toDevice, const QRectF& rect, bool smoothed)
{
    if (!smoothed) {
        // With an empty inner rectangle bandPixels returns at most one rectangle, so front() is
        // the whole answer.
        const std::optional<std::vector<QRect>> rects = bandPixels(toDevice, rect, QRectF());
        if (!rects)
            return std::nullopt;
        return rects->empty() ? QRect() : rects->front();
    }
    if (toDevice.m12() != 0 || toDevice.m21() != 0)
        return std::nullopt;
    const QRectF o = toDevice.mapRect(rect);
    // The limit keeps the conversions to int below in range and also turns away infinities, which
    // equal their own floor.
    for (qreal v : {o.left(), o.right(), o.top(), o.bottom()})
        if (v != std::floor(v) || !(std::abs(v) < 1e6))
            return std::nullopt;
    return QRect(int(o.left()), int(o.top()), int(o.right() - o.left()), int(o.bottom() - o.top()));
}

} // namespace

// Points are row vectors, so the result applies a first and then b. Scaling by 2 and then moving
// by 10 takes x = 1 to 12; with the arguments swapped it would be 22.
Matrix product(const Matrix& a, const Matrix& b)
{
    REAL x[6], y[6];
    a.GetElements(x);
    b.GetElements(y);
    return Matrix(x[0] * y[0] + x[1] * y[2], x[0] * y[1] + x[1] * y[3], x[2] * y[0] + x[3] * y[2],
                  x[2] * y[1] + x[3] * y[3], x[4] * y[0] + x[5] * y[2] + y[4], x[4] * y[1] + x[5] * y[3] + y[5]);
}

// Null points or a count that isn't positive give an empty list.
std::vector<PointF> toPointsF(const Point* points, INT count)
{
    std::vector<PointF> converted;
    if (points && count > 0)
        std::transform(points, points + count, std::back_inserter(converted), toPointF);
    return converted;
}

Matrix::Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy)
    : m_{m11, m12, m21, m22, dx, dy}
{
}

Status Matrix::Translate(REAL dx, REAL dy, MatrixOrder order)
{
    return combine(*this, Matrix(1, 0, 0, 1, dx, dy), order);
}

Status Matrix::Scale(REAL sx, REAL sy, MatrixOrder order)
{
    return combine(*this, Matrix(sx, 0, 0, sy, 0, 0), order);
}

Status Matrix::Rotate(REAL angle, MatrixOrder order)
{
    // The angle is in degrees. At 90 the point (1, 0) goes to (0, 1), which is a clockwise turn
    // where y grows downwards.
    const double radians = double(angle) * std::numbers::pi / 180.0;
    const REAL c = REAL(std::cos(radians)), s = REAL(std::sin(radians));
    return combine(*this, Matrix(c, s, -s, c, 0, 0), order);
}

// The other matrix may be this one: the product is complete before it is stored.
Status Matrix::Multiply(const Matrix* other, MatrixOrder order)
{
    if (!other)
        return InvalidParameter;
    return combine(*this, *other, order);
}

Status Matrix::Reset()
{
    *this = Matrix();
    return Ok;
}

// The caller's array needs room for six values, in the order the constructor takes them.
Status Matrix::GetElements(REAL* elements) const
{
    if (!elements)
        return InvalidParameter;
    for (int i = 0; i < 6; ++i)
        elements[i] = m_[i];
    return Ok;
}

Status Matrix::TransformPoints(PointF* points, int count) const
{
    if (!points || count < 0)
        return InvalidParameter;
    for (int i = 0; i < count; ++i) {
        // Both coordinates are read first because the point is overwritten in place and each
        // result needs both.
        const REAL x = points[i].X, y = points[i].Y;
        points[i] = {x * m_[0] + y * m_[2] + m_[4], x * m_[1] + y * m_[3] + m_[5]};
    }
    return Ok;
}

// Compares exactly, so a matrix turned one way and back may fail this through rounding.
bool Matrix::IsIdentity() const
{
    return m_[0] == 1 && m_[1] == 0 && m_[2] == 0 && m_[3] == 1 && m_[4] == 0 && m_[5] == 0;
}

namespace {

// Graphics alive now; the first one made begins a drawing pass.
int liveGraphics = 0;

} // namespace

Graphics::Graphics(HDC hdc)
    : hdc_(hdc)
{
    // Counted before the target is checked, because the destructor lowers the count for a Graphics
    // whose target failed as well.
    if (liveGraphics++ == 0)
        beginFillPass();
    PixelTarget target(hdc);
    if (!target) {
        status_ = InvalidParameter;
        return;
    }
    // The context's offset is kept in the outer transform, apart from the world one, so
    // SetTransform and ResetTransform can't lose it.
    state_.outer = Matrix(1, 0, 0, 1, REAL(target.offset().x), REAL(target.offset().y));
}

Graphics::Graphics(Bitmap* bitmap)
    : Graphics(bitmap ? createImageDC(&bitmap->image()) : HDC(nullptr))
{
    // Remembers the context made for the bitmap, so that the destructor deletes it.
    ownDc_ = hdc_;
}

Graphics::~Graphics()
{
    --liveGraphics;
    if (ownDc_)
        DeleteDC(ownDc_);
}

// Replaces the world transform alone; the offset and the transforms of enclosing containers stay
// in force.
Status Graphics::SetTransform(const Matrix* matrix)
{
    if (!matrix)
        return InvalidParameter;
    state_.world = *matrix;
    return Ok;
}

Status Graphics::GetTransform(Matrix* matrix) const
{
    if (!matrix)
        return InvalidParameter;
    *matrix = state_.world;
    return Ok;
}

Status Graphics::ResetTransform()
{
    state_.world.Reset();
    return Ok;
}

Status Graphics::MultiplyTransform(const Matrix* matrix, MatrixOrder order)
{
    return state_.world.Multiply(matrix, order);
}

Status Graphics::TranslateTransform(REAL dx, REAL dy, MatrixOrder order)
{
    return state_.world.Translate(dx, dy, order);
}

Status Graphics::ScaleTransform(REAL sx, REAL sy, MatrixOrder order)
{
    return state_.world.Scale(sx, sy, order);
}

Status Graphics::RotateTransform(REAL angle, MatrixOrder order)
{
    return state_.world.Rotate(angle, order);
}

// The mode is part of the state, so EndContainer brings back the one in use before the container.
Status Graphics::SetSmoothingMode(SmoothingMode mode)
{
    state_.smoothing = mode;
    return Ok;
}

SmoothingMode Graphics::GetSmoothingMode() const
{
    return state_.smoothing;
}

// Saves the current state and starts a fresh one whose outer transform is everything in effect so
// far. If the world scaled by 2 and the offset was 10, a point at 3 inside the container lands at
// 16 until the container sets a transform of its own.
GraphicsContainer Graphics::BeginContainer()
{
    containers_.push_back(state_);
    State inner;
    // Must be taken before state_ is replaced, since it is worked out from the state being left.
    inner.outer = effectiveTransform();
    inner.id = nextId_++;
    state_ = inner;
    return state_.id;
}

Status Graphics::EndContainer(GraphicsContainer container)
{
    // Looks for the container before anything is popped, so an unknown or already closed one
    // leaves the state untouched. Zero is refused outright.
    const bool open = container != 0 && (state_.id == container || std::any_of(containers_.begin(), containers_.end(), [&](const State& s) { return s.id == container; }));
    if (!open)
        return InvalidParameter;
    // Ending an outer container closes those nested in it. With 1, 2 and 3 open, ending 1 steps
    // back from 3 to 2 to 1, and the lines below then restore the state saved when 1 began.
    while (state_.id != container) {
        state_ = containers_.back();
        containers_.pop_back();
    }
    state_ = containers_.back();
    containers_.pop_back();
    return Ok;
}

// The world transform acts first and the outer one, with the container and the offset, after it.
Matrix Graphics::effectiveTransform() const
{
    return product(state_.world, state_.outer);
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path)
{
    if (!brush || !path)
        return InvalidParameter;
    DevicePainter device(hdc_, state_.smoothing);
    if (!device)
        return InvalidParameter;
    const Matrix toDevice = effectiveTransform();
    // The path and the transform are handed over separately, with the path still in its own
    // coordinates.
    fillFigure(device, *path, *brush, toDevice);
    return Ok;
}

Status Graphics::DrawPath(const Pen* pen, const GraphicsPath* path)
{
    if (!pen || !path)
        return InvalidParameter;
    DevicePainter device(hdc_, state_.smoothing);
    if (!device)
        return InvalidParameter;
    const QTransform toDevice = qtTransform(effectiveTransform());
    const QColor colour = QColor::fromRgba(pen->colour().GetValue());
    // A width of zero means one device pixel at any scale: the path is mapped first and then
    // stroked with Qt's cosmetic pen.
    if (pen->GetWidth() == 0) {
        QPen hairline(colour, 0);
        hairline.setCapStyle(Qt::FlatCap);
        device.painter().strokePath(toDevice.map(qtPath(*path)), hairline);
    } else {
        // The pen's area is worked out in world coordinates and then mapped, so a scale widens the
        // stroke, and an uneven scale widens it unevenly.
        device.painter().fillPath(toDevice.map(penArea(*pen, *path)), colour);
    }
    return Ok;
}

namespace {

// Fills or outlines a path made for the call, unless making it failed.
template <typename Tool, typename Build>
Status drawMade(Graphics& graphics, const Tool* tool, Build build, FillMode fillMode = FillModeAlternate)
{
    GraphicsPath path(fillMode);
    const Status made = build(path);
    // Nothing is drawn when the path can't be made, and the caller gets the reason.
    if (made != Ok)
        return made;
    // Chosen at compile time, because a pen would not compile as an argument of FillPath, nor a
    // brush as one of DrawPath.
    if constexpr (std::is_base_of_v<Brush, Tool>)
        return graphics.FillPath(tool, &path);
    else
        return graphics.DrawPath(tool, &path);
}

// Fills the shape a call names (its kind and numbers) with the path build makes: a fill
// kept from before is found by the name, without making the path.
template <typename Build>
Status fillNamed(Graphics& graphics, const Brush* brush, const ShapeName& shape, Build build)
{
    if (!brush)
        return InvalidParameter;
    DevicePainter device(graphics.GetHDC(), graphics.GetSmoothingMode());
    if (!device)
        return InvalidParameter;
    // The name must carry every number that build uses, since a kept fill is found by the name
    // alone. A value left out would bring back the wrong shape.
    return fillShape(device, shape, build, *brush, graphics.effectiveTransform());
}

} // namespace

Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height)
{
    // A solid colour over whole pixels is laid on them without a painter.
    if (brush && brush->GetType() == BrushTypeSolidColor && width > 0 && height > 0 && directFills()) {
        PixelTarget target(hdc_);
        // Without a target, with a surface that can't be blended directly, or with edges off the
        // pixel grid, this is empty and the call goes on to fillNamed.
        const std::optional<QRect> pixels =
            target && blendsDirectly(*target.image())
            ? wholePixels(qtTransform(effectiveTransform()), QRectF(x, y, width, height), isSmoothed(state_.smoothing))
            : std::nullopt;
        if (pixels) {
            // wholePixels answers in device pixels while the target takes logical ones, so the
            // offset comes off again.
            const POINT shift = target.offset();
            const QRgb colour = premultipliedSolid(static_cast<const SolidBrush*>(brush)->GetColor().GetValue());
            // The ends are exclusive, hence left plus width: QRect's right() is the last pixel
            // inside, one less.
            target.blend(pixels->left() - shift.x, pixels->top() - shift.y, pixels->left() + pixels->width() - shift.x,
                         pixels->top() + pixels->height() - shift.y, colour);
            return Ok;
        }
    }
    return fillNamed(*this, brush, {'R', {x, y, width, height}},
                     [&](GraphicsPath& p) { return p.AddRectangle(RectF{x, y, width, height}); });
}

// An opaque band on the grid is written directly, a translucent one is blended as rectangles, and
// one off the grid is filled as a path. Smoothed drawing, zero-width pens, negative sizes and a
// null pen take the general way through drawMade.
Status Graphics::DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height)
{
    // Unsmoothed, a wide pen's area around a rectangle is the band between two rectangles
    // (flat caps, mitred corners): filled as such, without the general stroker.
    const bool smoothed = isSmoothed(state_.smoothing);
    if (pen && pen->GetWidth() > 0 && width >= 0 && height >= 0 && !smoothed) {
        const qreal w = pen->GetWidth();
        const bool inset = pen->GetAlignment() == PenAlignmentInset;
        const QRectF shape(x, y, width, height);
        // A centred pen of 2 on a width of 10 gives an outer rectangle from -1 to 11 and an inner
        // one from 1 to 9. An inset pen keeps the outer one at 0 to 10 and puts the inner one at 2
        // to 8.
        const QRectF outer = inset ? shape : shape.adjusted(-w / 2, -w / 2, w / 2, w / 2);
        const QRectF inner = inset ? shape.adjusted(w, w, -w, -w) : shape.adjusted(w / 2, w / 2, -w / 2, -w / 2);
        const QRgb argb = pen->colour().GetValue();
        const QColor colour = QColor::fromRgba(argb);
        const QTransform toDevice = qtTransform(effectiveTransform());
        const std::optional<std::vector<QRect>> pixels = bandPixels(toDevice, outer, inner);
        // The direct fill overwrites instead of blending, so it suits full alpha alone.
        if (pixels && qAlpha(argb) == 255) {
            // Opaque pixels are written as they are, without a painter.
            PixelTarget target(hdc_);
            if (!target)
                return InvalidParameter;
            const POINT shift = target.offset();
            // QRect's right and bottom are inclusive, so one is added for the exclusive ends that
            // fill takes.
            for (const QRect& r : *pixels)
                target.fill(r.left() - shift.x, r.top() - shift.y, r.right() + 1 - shift.x, r.bottom() + 1 - shift.y, argb);
            return Ok;
        }
        DevicePainter device(hdc_, state_.smoothing);
        if (!device)
            return InvalidParameter;
        if (pixels) {
            // The rectangles are already device pixels, and the painter has no transform that
            // would move them again.
            for (const QRect& r : *pixels)
                device.painter().fillRect(r, colour);
            return Ok;
        }
        QPainterPath band;
        // With odd-even filling the inner rectangle becomes the hole.
        band.setFillRule(Qt::OddEvenFill);
        band.addRect(outer);
        // A pen wider than the rectangle leaves no hole: a width of 4 with a centred pen of 6
        // makes the inner width -2, and adding that would cut a hole where the stroke should be
        // solid.
        if (inner.width() > 0 && inner.height() > 0)
            band.addRect(inner);
        device.painter().fillPath(toDevice.map(band), colour);
        return Ok;
    }
    return drawMade(*this, pen, [&](GraphicsPath& p) { return p.AddRectangle(RectF{x, y, width, height}); });
}

// The kind letter keeps an ellipse apart from a rectangle that has the same four numbers.
Status Graphics::FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height)
{
    return fillNamed(*this, brush, {'E', {x, y, width, height}}, [&](GraphicsPath& p) { return p.AddEllipse(x, y, width, height); });
}

Status Graphics::DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height)
{
    return drawMade(*this, pen, [&](GraphicsPath& p) { return p.AddEllipse(x, y, width, height); });
}

Status Graphics::FillPie(const Brush* brush, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    // Both angles are part of the name, so pies that share a box but differ in start or sweep stay
    // distinct.
    return fillNamed(*this, brush, {'P', {x, y, width, height, startAngle, sweepAngle}},
                     [&](GraphicsPath& p) { return p.AddPie(x, y, width, height, startAngle, sweepAngle); });
}

Status Graphics::DrawPie(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    return drawMade(*this, pen, [&](GraphicsPath& p) { return p.AddPie(x, y, width, height, startAngle, sweepAngle); });
}

Status Graphics::DrawArc(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    return drawMade(*this, pen, [&](GraphicsPath& p) { return p.AddArc(x, y, width, height, startAngle, sweepAngle); });
}

Status Graphics::DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2)
{
    return drawMade(*this, pen, [&](GraphicsPath& p) { return p.AddLine(x1, y1, x2, y2); });
}

Status Graphics::DrawLines(const Pen* pen, const PointF* points, INT count)
{
    return drawMade(*this, pen, [&](GraphicsPath& p) { return p.AddLines(points, count); });
}

Status Graphics::DrawLines(const Pen* pen, const Point* points, INT count)
{
    // The temporary list lives until the full expression ends, so its pointer holds for the whole
    // inner call. The other overloads that take integer points rely on this too.
    return DrawLines(pen, points ? toPointsF(points, count).data() : nullptr, count);
}

Status Graphics::DrawBeziers(const Pen* pen, const PointF* points, INT count)
{
    return drawMade(*this, pen, [&](GraphicsPath& p) { return p.AddBeziers(points, count); });
}

Status Graphics::DrawBeziers(const Pen* pen, const Point* points, INT count)
{
    return DrawBeziers(pen, points ? toPointsF(points, count).data() : nullptr, count);
}

// Has no name to be found by, so its path is built anew on each call, with the caller's fill mode.
Status Graphics::FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode fillMode)
{
    return drawMade(*this, brush, [&](GraphicsPath& p) { return p.AddPolygon(points, count); }, fillMode);
}

Status Graphics::FillPolygon(const Brush* brush, const Point* points, INT count, FillMode fillMode)
{
    return FillPolygon(brush, points ? toPointsF(points, count).data() : nullptr, count, fillMode);
}

Status Graphics::DrawPolygon(const Pen* pen, const PointF* points, INT count)
{
    return drawMade(*this, pen, [&](GraphicsPath& p) { return p.AddPolygon(points, count); });
}

Status Graphics::DrawPolygon(const Pen* pen, const Point* points, INT count)
{
    return DrawPolygon(pen, points ? toPointsF(points, count).data() : nullptr, count);
}

// Places the whole string by its first position and lets Qt space the characters. A solid brush
// draws through the cached or laid-out glyphs; other brushes fill the text's outline.
Status Graphics::DrawDriverString(const UINT16* text, INT length, const Font* font, const Brush* brush, const PointF* positions,
                                  INT, const Matrix* matrix)
{
    if (!text || length < 0 || !font || !font->IsAvailable() || !brush || !positions)
        return InvalidParameter;
    if (!ensureGuiApplication())
        return GenericError;
    DevicePainter device(hdc_, state_.smoothing);
    if (!device)
        return InvalidParameter;
    ResolvedFont& resolved = font->resolved();
    // The length is known not to be negative here. Qt would take a negative one to mean text that
    // ends in a zero.
    const QString shown = QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length);
    Matrix local = matrix ? *matrix : Matrix();
    // Appended, so the caller's matrix turns and scales the text about its own origin and the
    // position itself is not affected.
    local.Translate(positions[0].X, positions[0].Y, MatrixOrderAppend);
    const Matrix toDevice = effectiveTransform();
    if (brush->GetType() == BrushTypeSolidColor) {
        // A solid colour goes through the painter's own text drawing and its glyph cache,
        // or lays the glyphs' coverages that drawing leaves.
        const QTransform transform = qtTransform(product(local, toDevice));
        const ARGB colour = static_cast<const SolidBrush*>(brush)->GetColor().GetValue();
        if (drawsFromGlyphCache(resolved.font, transform, device.smoothed()))
            if (const LaidOutText* laidOut = laidOutLine(font->logFont(), resolved.font, shown)) {
                // When the coverages can't be laid directly, the painter draws the same laid-out
                // text, and it is created just for that case.
                if (!layLaidOut(*device.image(), device.bounds(), *laidOut, transform, {}, premultipliedSolid(colour), device.smoothed())) {
                    QPainter& painter = device.painter();
                    painter.setPen(QColor::fromRgba(colour));
                    drawLaidOut(painter, *laidOut, transform);
                }
                return Ok;
            }
        QPainter& painter = device.painter();
        painter.setPen(QColor::fromRgba(colour));
        // The position is already in the transform, so the text is drawn with its baseline at (0,
        // 0).
        painter.setTransform(transform);
        painter.setFont(resolved.font);
        painter.drawText(QPointF(0, 0), shown);
        return Ok;
    }
    // The outline of the last text drawn is kept with the font, so repeating the same string skips
    // building it. An outline without shapes, as for blanks, is built again each time.
    if (shown != resolved.text || resolved.glyphs.isEmpty()) {
        resolved.glyphs = QPainterPath();
        resolved.glyphs.addText(0, 0, resolved.font, shown);
        resolved.text = shown;
    }
    const QPainterPath& glyphs = resolved.glyphs;
    // The outline gets the text's own matrix as well, the brush just the device transform, so a
    // pattern stays fixed to the drawing while the text turns.
    paintArea(device.painter(), qtTransform(product(local, toDevice)).map(glyphs), *brush, toDevice, device.bounds());
    return Ok;
}

Status Graphics::DrawImage(Bitmap* image, const RectF& destination, REAL srcX, REAL srcY, REAL srcWidth, REAL srcHeight,
                           Unit unit, const ImageAttributes* attributes)
{
    if (!image || unit != UnitPixel)
        return InvalidParameter;
    DevicePainter device(hdc_, state_.smoothing);
    if (!device)
        return InvalidParameter;
    // A null picture or a zero-sized destination has nothing to draw and counts as success.
    if (image->image().isNull() || destination.Width == 0 || destination.Height == 0)
        return Ok;
    QPainter& painter = device.painter();
    const QTransform transform = qtTransform(effectiveTransform());
    const QRectF target(destination.X, destination.Y, destination.Width, destination.Height);
    const QRectF source(srcX, srcY, srcWidth, srcHeight);
    // Pixels copied one to one (a whole-pixel move, no scaling) need no filtering.
    const QRectF placed = transform.mapRect(target);
    // A 16 by 16 source placed at 16 by 16 on x = 3 is copied as it is; placed at 3.5 or stretched
    // to 32 it is smoothed.
    const bool oneToOne = transform.type() <= QTransform::TxTranslate && placed.size() == source.size()
                          && placed.x() == std::floor(placed.x()) && placed.y() == std::floor(placed.y());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !oneToOne);
    painter.setTransform(transform);
    const ColorMatrix* matrix = attributes ? attributes->colorMatrix() : nullptr;
    if (!matrix) {
        painter.drawImage(target, image->image(), source);
        return Ok;
    }
    // An alpha scale alone is the painter's opacity; any other matrix recolours a copy.
    bool alphaOnly = true;
    // Each element except the alpha scale at [3][3] must match the identity matrix; a single
    // difference sends the image through recolouring.
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            if (!(i == 3 && j == 3) && matrix->m[i][j] != (i == j ? 1.0f : 0.0f))
                alphaOnly = false;
    if (alphaOnly) {
        // Opacity ends at 1, so an alpha scale above that draws the image just as it is.
        painter.setOpacity(std::clamp(double(matrix->m[3][3]), 0.0, 1.0));
        painter.drawImage(target, image->image(), source);
        return Ok;
    }
    // This format isn't premultiplied, so the matrix works on the true colours. The bitmap itself
    // is not altered: if the format already matches, the shared pixels are detached by the first
    // scanLine.
    QImage recoloured = image->image().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < recoloured.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(recoloured.scanLine(y));
        for (int x = 0; x < recoloured.width(); ++x) {
            // The constant fifth input makes the matrix's last row an amount added to each
            // channel.
            const float in[5] = {qRed(line[x]) / 255.0f, qGreen(line[x]) / 255.0f, qBlue(line[x]) / 255.0f,
                                 qAlpha(line[x]) / 255.0f, 1.0f};
            int out[4];
            for (int c = 0; c < 4; ++c) {
                float v = 0;
                for (int k = 0; k < 5; ++k)
                    v += in[k] * matrix->m[k][c];
                // Clamped before scaling, so a channel can't wrap around. A red of 100 with a
                // factor of 0.5 and an added 0.25 comes to about 0.446, which is stored as 114.
                out[c] = int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            }
            line[x] = qRgba(out[0], out[1], out[2], out[3]);
        }
    }
    painter.drawImage(target, recoloured, source);
    return Ok;
}

Status Graphics::DrawImage(Bitmap* image, INT x, INT y, INT width, INT height)
{
    if (!image)
        return InvalidParameter;
    // Stretches the whole image, from its corner to its full size, into the given box.
    return DrawImage(image, Rect{x, y, width, height}, 0, 0, INT(image->GetWidth()), INT(image->GetHeight()), UnitPixel);
}

Status Graphics::SetTextRenderingHint(TextRenderingHint hint)
{
    // Kept outside state_, so beginning or ending a container leaves the hint as it is.
    textHint_ = hint;
    return Ok;
}

} // namespace Gdiplus
