#pragma once
// The value types of the GDI+-shaped drawing layer: statuses, points, rectangles, ARGB
// colours and affine matrices.

#include "platform/win32/Types.h"

#include <cstdint>
#include <vector>

namespace Gdiplus {

using REAL = float;
using ARGB = DWORD;
using UINT16 = std::uint16_t;
using GraphicsContainer = UINT;

enum Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    UnsupportedGdiplusVersion = 17,
};

enum Unit {
    UnitWorld = 0,
    UnitPixel = 2,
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

struct Point {
    INT X = 0;
    INT Y = 0;
};

struct RectF {
    REAL X = 0;
    REAL Y = 0;
    REAL Width = 0;
    REAL Height = 0;
};

struct Rect {
    INT X = 0;
    INT Y = 0;
    INT Width = 0;
    INT Height = 0;
};

inline PointF toPointF(const Point& p) { return {REAL(p.X), REAL(p.Y)}; }
inline RectF toRectF(const Rect& r) { return {REAL(r.X), REAL(r.Y), REAL(r.Width), REAL(r.Height)}; }
// Empty for a null array or a count below 1.
std::vector<PointF> toPointsF(const Point* points, INT count);

class Color {
public:
    Color() = default;
    Color(ARGB argb)
        : argb_(argb)
    {
    }
    Color(BYTE r, BYTE g, BYTE b)
        : argb_(MakeARGB(255, r, g, b))
    {
    }
    Color(BYTE a, BYTE r, BYTE g, BYTE b)
        : argb_(MakeARGB(a, r, g, b))
    {
    }
    static constexpr ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b)
    {
        return (DWORD(a) << 24) | (DWORD(r) << 16) | (DWORD(g) << 8) | b;
    }
    ARGB GetValue() const { return argb_; }
    BYTE GetA() const { return BYTE(argb_ >> 24); }
    BYTE GetR() const { return BYTE(argb_ >> 16); }
    BYTE GetG() const { return BYTE(argb_ >> 8); }
    BYTE GetB() const { return BYTE(argb_); }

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

// a then b: a point is transformed by a first.
Matrix product(const Matrix& a, const Matrix& b);

} // namespace Gdiplus
