#include "platform/gdi/GdiPlus.h"

#include "platform/gdi/PixelTarget.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace Gdiplus {

namespace {

// a then b: a point is transformed by a first.
Matrix product(const Matrix& a, const Matrix& b)
{
    REAL x[6], y[6];
    a.GetElements(x);
    b.GetElements(y);
    return Matrix(x[0] * y[0] + x[1] * y[2], x[0] * y[1] + x[1] * y[3], x[2] * y[0] + x[3] * y[2],
                  x[2] * y[1] + x[3] * y[3], x[4] * y[0] + x[5] * y[2] + y[4], x[4] * y[1] + x[5] * y[3] + y[5]);
}

QTransform qtTransform(const Matrix& m)
{
    REAL e[6];
    m.GetElements(e);
    return QTransform(e[0], e[1], e[2], e[3], e[4], e[5]);
}

Status combine(Matrix& target, const Matrix& op, MatrixOrder order)
{
    if (order != MatrixOrderPrepend && order != MatrixOrderAppend)
        return InvalidParameter;
    target = order == MatrixOrderPrepend ? product(op, target) : product(target, op);
    return Ok;
}

} // namespace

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

Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height)
{
    const auto* solid = dynamic_cast<const SolidBrush*>(brush);
    PixelTarget target(hdc_);
    if (!solid || !target)
        return InvalidParameter;
    const ARGB argb = solid->GetColor().GetValue();
    QPainter painter(target.image());
    painter.setClipRect(target.bounds());
    const SmoothingMode mode = state_.smoothing;
    painter.setRenderHint(QPainter::Antialiasing, mode == SmoothingModeHighQuality || mode == SmoothingModeAntiAlias);
    painter.setTransform(qtTransform(effectiveTransform()));
    painter.fillRect(QRectF(x, y, width, height), QColor::fromRgba(argb));
    return Ok;
}

} // namespace Gdiplus
