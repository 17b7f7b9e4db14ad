#pragma once
// Brushes: a solid colour, a linear gradient laid over a rectangle, and a gradient from
// the boundary of a path to its centre. Brush coordinates are world coordinates, moved
// further by a gradient brush's own transform.
//
// A failed call leaves the brush as it was and is remembered as its last status until
// that is asked for.

#include "platform/gdi/GdiPlusPath.h"

#include <string>
#include <vector>

namespace Gdiplus {

enum BrushType {
    BrushTypeSolidColor = 0,
    BrushTypePathGradient = 3,
    BrushTypeLinearGradient = 4,
};

enum WrapMode {
    WrapModeTile = 0,
    WrapModeTileFlipX = 1,
    WrapModeTileFlipY = 2,
    WrapModeTileFlipXY = 3,
    WrapModeClamp = 4,
};

class Brush {
public:
    virtual ~Brush() = default;
    BrushType GetType() const { return type_; }
    // The last failure, cleared by asking.
    Status GetLastStatus() const;

protected:
    explicit Brush(BrushType type)
        : type_(type)
    {
    }
    Status fail(Status status) const;

private:
    BrushType type_;
    mutable Status lastStatus_ = Ok;
};

class SolidBrush : public Brush {
public:
    explicit SolidBrush(const Color& colour)
        : Brush(BrushTypeSolidColor)
        , colour_(colour)
    {
    }
    Color GetColor() const { return colour_; }
    Status SetColor(const Color& colour)
    {
        colour_ = colour;
        return Ok;
    }

private:
    Color colour_;
};

// What the two gradient brushes share: a blend of colours at positions 0 to 1, and the
// transform from brush to world coordinates.
class GradientBrush : public Brush {
public:
    // A preset blend: at least two colours at ascending positions from 0.0 to 1.0,
    // interpolated channel by channel (alpha, red, green, blue) between neighbours.
    Status SetInterpolationColors(const Color* colours, const REAL* positions, INT count);
    // 0 until a preset blend is set.
    INT GetInterpolationColorCount() const;
    Status GetInterpolationColors(Color* colours, REAL* positions, INT count) const;

    Status SetTransform(const Matrix* matrix);
    Status GetTransform(Matrix* matrix) const;
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);

    // The blend positions that count points of brush space take, the first at (x, y) and
    // each further one (dx, dy) on; a negative position where the brush gives no colour.
    virtual void positionsAlong(double x, double y, double dx, double dy, int count, float* positions) const = 0;
    // The blend's colour at a position (clamped to 0 to 1).
    ARGB colourAt(double position) const;
    const Matrix& transform() const { return transform_; }
    // Appends what decides the brush's colour at every point of brush space, as bytes:
    // brushes that append the same bytes give the same colours.
    virtual void appendKey(std::string& key) const;

protected:
    // The blend until a preset one is set: first at 0.0, last at 1.0.
    GradientBrush(BrushType type, ARGB first, ARGB last);

private:
    Matrix transform_;
    std::vector<ARGB> colours_;
    std::vector<REAL> positions_;
    bool preset_ = false;
};

// Colour is constant along lines square to the gradient's direction. Position 0 lies on
// the line through the rectangle's corner that comes first in that direction, 1 on the
// line through the opposite corner, so the gradient is centred on the rectangle; beyond
// them the gradient repeats (flipped with the X flips).
class LinearGradientBrush : public GradientBrush {
public:
    // The angle is degrees clockwise from the positive x-axis. A scalable angle is the
    // angle for a square that is then stretched to the rectangle.
    LinearGradientBrush(const RectF& rect, const Color& first, const Color& last, REAL angle, BOOL isAngleScalable = FALSE);
    LinearGradientBrush(const Rect& rect, const Color& first, const Color& last, REAL angle, BOOL isAngleScalable = FALSE);

    // Clamping is refused.
    Status SetWrapMode(WrapMode mode);
    WrapMode GetWrapMode() const { return wrap_; }
    Status GetLinearColors(Color* colours) const;
    Status GetRectangle(RectF* rect) const;

    void positionsAlong(double x, double y, double dx, double dy, int count, float* positions) const override;
    void appendKey(std::string& key) const override;

private:
    RectF rect_;
    ARGB linearColours_[2];
    WrapMode wrap_ = WrapModeTile;
    bool valid_ = false;
    // Position before wrapping: ax x + ay y + a0.
    double ax_ = 0, ay_ = 0, a0_ = 0;
};

// Position 0 lies on the path's boundary and 1 at its centre point (the centroid of the
// path's area unless set), linear along every ray from the centre; until a preset
// blend is set the boundary is white and the centre black. The brush paints nothing
// outside its path. The boundary's layout is made when first needed.
class PathGradientBrush : public GradientBrush {
public:
    // The brush keeps a copy of the path.
    explicit PathGradientBrush(const GraphicsPath* path);

    Status GetCenterPoint(PointF* point) const;
    Status SetCenterPoint(const PointF& point);

    const GraphicsPath& path() const { return path_; }
    void positionsAlong(double x, double y, double dx, double dy, int count, float* positions) const override;
    void appendKey(std::string& key) const override;

private:
    // An edge of the boundary, from the centre's point of view: its ends, which way it
    // turns, and the fraction of the way out to it as a linear function of the point.
    struct Edge {
        double ax, ay, bx, by;
        double turn;
        double nx, ny;
    };
    // The flattened boundary and, unless set, the centre.
    void makeOutline() const;
    // Sorts the boundary's edges into sectors around the centre, so that a ray meets
    // only the edges of its sector.
    void buildSectors() const;
    double positionAt(double x, double y) const;

    GraphicsPath path_;
    bool centreSet_ = false;
    mutable bool outlineMade_ = false;
    mutable bool sectorsMade_ = false;
    mutable std::vector<std::vector<PointF>> outline_;
    mutable PointF centre_;
    mutable std::vector<Edge> edges_;
    // The edges of sector i are sectorEdges_[sectorStart_[i]] up to sectorStart_[i + 1].
    mutable std::vector<int> sectorStart_;
    mutable std::vector<int> sectorEdges_;
    mutable std::vector<int> soleEdge_;
};

} // namespace Gdiplus
