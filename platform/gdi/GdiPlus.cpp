#include "platform/gdi/GdiPlus.h"

#include "platform/app/GuiApplication.h"
#include "platform/gdi/GdiPlusPaint.h"
#include "platform/gdi/PixelTarget.h"
#include "platform/gdi/QtFont.h"

#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <type_traits>

namespace Gdiplus {

namespace {

Status combine(Matrix& target, const Matrix& op, MatrixOrder order)
{
    if (order != MatrixOrderPrepend && order != MatrixOrderAppend)
        return InvalidParameter;
    target = order == MatrixOrderPrepend ? product(op, target) : product(target, op);
    return Ok;
}

// A painter on a context's surface, clipped to what may be drawn, with no transform of
// its own: areas reach it in device pixels.
class DevicePainter {
public:
    DevicePainter(HDC hdc, SmoothingMode mode)
        : target_(hdc)
    {
        if (!target_)
            return;
        painter_.begin(target_.image());
        painter_.setClipRect(target_.bounds());
        painter_.setRenderHint(QPainter::Antialiasing, mode == SmoothingModeHighQuality || mode == SmoothingModeAntiAlias);
    }
    explicit operator bool() const { return bool(target_); }
    QPainter& painter() { return painter_; }
    const QRect& bounds() const { return target_.bounds(); }

private:
    PixelTarget target_;
    QPainter painter_;
};

} // namespace

Matrix product(const Matrix& a, const Matrix& b)
{
    REAL x[6], y[6];
    a.GetElements(x);
    b.GetElements(y);
    return Matrix(x[0] * y[0] + x[1] * y[2], x[0] * y[1] + x[1] * y[3], x[2] * y[0] + x[3] * y[2],
                  x[2] * y[1] + x[3] * y[3], x[4] * y[0] + x[5] * y[2] + y[4], x[4] * y[1] + x[5] * y[3] + y[5]);
}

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
    const double radians = double(angle) * std::numbers::pi / 180.0;
    const REAL c = REAL(std::cos(radians)), s = REAL(std::sin(radians));
    return combine(*this, Matrix(c, s, -s, c, 0, 0), order);
}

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
        const REAL x = points[i].X, y = points[i].Y;
        points[i] = {x * m_[0] + y * m_[2] + m_[4], x * m_[1] + y * m_[3] + m_[5]};
    }
    return Ok;
}

bool Matrix::IsIdentity() const
{
    return m_[0] == 1 && m_[1] == 0 && m_[2] == 0 && m_[3] == 1 && m_[4] == 0 && m_[5] == 0;
}

Graphics::Graphics(HDC hdc)
    : hdc_(hdc)
{
    PixelTarget target(hdc);
    if (!target) {
        status_ = InvalidParameter;
        return;
    }
    state_.outer = Matrix(1, 0, 0, 1, REAL(target.offset().x), REAL(target.offset().y));
}

Graphics::~Graphics() = default;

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

Status Graphics::SetSmoothingMode(SmoothingMode mode)
{
    state_.smoothing = mode;
    return Ok;
}

SmoothingMode Graphics::GetSmoothingMode() const
{
    return state_.smoothing;
}

GraphicsContainer Graphics::BeginContainer()
{
    containers_.push_back(state_);
    State inner;
    inner.outer = effectiveTransform();
    inner.id = nextId_++;
    state_ = inner;
    return state_.id;
}

Status Graphics::EndContainer(GraphicsContainer container)
{
    const bool open = container != 0 && (state_.id == container || std::any_of(containers_.begin(), containers_.end(), [&](const State& s) { return s.id == container; }));
    if (!open)
        return InvalidParameter;
    while (state_.id != container) {
        state_ = containers_.back();
        containers_.pop_back();
    }
    state_ = containers_.back();
    containers_.pop_back();
    return Ok;
}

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
    paintArea(device.painter(), qtTransform(toDevice).map(qtPath(*path)), *brush, toDevice, device.bounds());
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
    if (pen->GetWidth() == 0) {
        QPen hairline(colour, 0);
        hairline.setCapStyle(Qt::FlatCap);
        device.painter().strokePath(toDevice.map(qtPath(*path)), hairline);
    } else {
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
    if (made != Ok)
        return made;
    if constexpr (std::is_base_of_v<Brush, Tool>)
        return graphics.FillPath(tool, &path);
    else
        return graphics.DrawPath(tool, &path);
}

} // namespace

Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height)
{
    return drawMade(*this, brush, [&](GraphicsPath& p) { return p.AddRectangle(RectF{x, y, width, height}); });
}

Status Graphics::DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height)
{
    return drawMade(*this, pen, [&](GraphicsPath& p) { return p.AddRectangle(RectF{x, y, width, height}); });
}

Status Graphics::FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height)
{
    return drawMade(*this, brush, [&](GraphicsPath& p) { return p.AddEllipse(x, y, width, height); });
}

Status Graphics::DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height)
{
    return drawMade(*this, pen, [&](GraphicsPath& p) { return p.AddEllipse(x, y, width, height); });
}

Status Graphics::FillPie(const Brush* brush, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    return drawMade(*this, brush, [&](GraphicsPath& p) { return p.AddPie(x, y, width, height, startAngle, sweepAngle); });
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
    const QString shown = QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length);
    Matrix local = matrix ? *matrix : Matrix();
    local.Translate(positions[0].X, positions[0].Y, MatrixOrderAppend);
    const Matrix toDevice = effectiveTransform();
    if (brush->GetType() == BrushTypeSolidColor) {
        // A solid colour goes through the painter's own text drawing and its glyph cache.
        QPainter& painter = device.painter();
        painter.setTransform(qtTransform(product(local, toDevice)));
        painter.setFont(resolved.font);
        painter.setPen(QColor::fromRgba(static_cast<const SolidBrush*>(brush)->GetColor().GetValue()));
        painter.drawText(QPointF(0, 0), shown);
        return Ok;
    }
    if (shown != resolved.text || resolved.glyphs.isEmpty()) {
        resolved.glyphs = QPainterPath();
        resolved.glyphs.addText(0, 0, resolved.font, shown);
        resolved.text = shown;
    }
    const QPainterPath& glyphs = resolved.glyphs;
    paintArea(device.painter(), qtTransform(product(local, toDevice)).map(glyphs), *brush, toDevice, device.bounds());
    return Ok;
}

Status Graphics::SetTextRenderingHint(TextRenderingHint hint)
{
    textHint_ = hint;
    return Ok;
}

} // namespace Gdiplus
