#pragma once
// GDI+-shaped anti-aliased drawing over a device context's surface: world transforms
// built from matrices in append or prepend order, and graphics containers.
//
// A Graphics made on a device context starts in the context's logical coordinates (its
// origins apply beneath every world transform). Inside a container the world transform
// starts as the identity and the smoothing mode as the default; the transform in force
// outside still applies after everything set inside.

#include "platform/gdi/Gdi.h"

#include <memory>
#include <vector>

namespace Gdiplus {

using REAL = float;
using ARGB = DWORD;
using GraphicsContainer = UINT;

enum Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
};

enum MatrixOrder {
    MatrixOrderPrepend = 0,
    MatrixOrderAppend = 1,
};

enum SmoothingMode {
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4,
};

struct PointF {
    REAL X = 0;
    REAL Y = 0;
};

class Color {
public:
    Color() = default;
    Color(BYTE r, BYTE g, BYTE b)
        : argb_(0xFF000000u | (DWORD(r) << 16) | (DWORD(g) << 8) | b)
    {
    }
    Color(BYTE a, BYTE r, BYTE g, BYTE b)
        : argb_((DWORD(a) << 24) | (DWORD(r) << 16) | (DWORD(g) << 8) | b)
    {
    }
    ARGB GetValue() const { return argb_; }

private:
    ARGB argb_ = 0xFF000000u;
};

// An affine transform: a point (x, y) becomes (x m11 + y m21 + dx, x m12 + y m22 + dy).
class Matrix {
public:
    Matrix() = default;
    Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);

    Status Translate(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status Scale(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    // Degrees, clockwise on the screen (y grows downward).
    Status Rotate(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    Status Multiply(const Matrix* other, MatrixOrder order = MatrixOrderPrepend);
    Status Reset();
    // m11, m12, m21, m22, dx, dy.
    Status GetElements(REAL* elements) const;
    Status TransformPoints(PointF* points, int count = 1) const;
    bool IsIdentity() const;

private:
    REAL m_[6] = {1, 0, 0, 1, 0, 0};
};

class Brush {
public:
    virtual ~Brush() = default;
};

class SolidBrush : public Brush {
public:
    explicit SolidBrush(const Color& colour)
        : colour_(colour)
    {
    }
    Color GetColor() const { return colour_; }

private:
    Color colour_;
};

class Graphics {
public:
    explicit Graphics(HDC hdc);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    Status GetLastStatus() const { return status_; }

    Status SetTransform(const Matrix* matrix);
    Status GetTransform(Matrix* matrix) const;
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    Status SetSmoothingMode(SmoothingMode mode);
    SmoothingMode GetSmoothingMode() const;

    GraphicsContainer BeginContainer();
    // Ends the container and every container begun inside it.
    Status EndContainer(GraphicsContainer container);

    Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
    Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height)
    {
        return FillRectangle(brush, REAL(x), REAL(y), REAL(width), REAL(height));
    }

    // The world transform combined with those of the enclosing containers and the
    // context's origins: where a point given to a drawing call lands on the surface.
    Matrix effectiveTransform() const;

private:
    struct State {
        Matrix world;
        SmoothingMode smoothing = SmoothingModeDefault;
        Matrix outer; // what applies after world: the containers' and the context's
        GraphicsContainer id = 0;
    };

    HDC hdc_;
    State state_;
    std::vector<State> containers_;
    GraphicsContainer nextId_ = 1;
    Status status_ = Ok;
};

} // namespace Gdiplus
