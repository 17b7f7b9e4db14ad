#pragma once
// GDI+-shaped drawing over a device context's surface: world transforms built from
// matrices in append or prepend order, graphics containers, and shapes filled with
// brushes and outlined with pens, anti-aliased in the anti-alias and high-quality
// smoothing modes.
//
// A Graphics made on a device context starts in the context's logical coordinates (its
// origins apply beneath every world transform). Inside a container the world transform
// starts as the identity and the smoothing mode as the default; the transform in force
// outside still applies after everything set inside.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiPlusBrush.h"
#include "platform/gdi/GdiPlusImage.h"
#include "platform/gdi/GdiPlusPath.h"
#include "platform/gdi/GdiPlusPen.h"
#include "platform/gdi/GdiPlusText.h"
#include "platform/gdi/GdiPlusTypes.h"

#include <vector>

namespace Gdiplus {

class Graphics {
public:
    explicit Graphics(HDC hdc);
    // Draws on the bitmap, through a context of its own.
    explicit Graphics(Bitmap* bitmap);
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

    // Fills take the inside by the path's fill mode; outlines follow the pen's alignment
    // (rectangles, ellipses, pies, polygons and closed path figures are closed figures).
    Status FillPath(const Brush* brush, const GraphicsPath* path);
    Status DrawPath(const Pen* pen, const GraphicsPath* path);

    Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
    Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height)
    {
        return FillRectangle(brush, REAL(x), REAL(y), REAL(width), REAL(height));
    }
    Status FillRectangle(const Brush* brush, const Rect& r) { return FillRectangle(brush, r.X, r.Y, r.Width, r.Height); }
    Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
    Status DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height)
    {
        return DrawRectangle(pen, REAL(x), REAL(y), REAL(width), REAL(height));
    }
    Status DrawRectangle(const Pen* pen, const Rect& r) { return DrawRectangle(pen, r.X, r.Y, r.Width, r.Height); }

    Status FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
    Status FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height)
    {
        return FillEllipse(brush, REAL(x), REAL(y), REAL(width), REAL(height));
    }
    Status DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
    Status DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height)
    {
        return DrawEllipse(pen, REAL(x), REAL(y), REAL(width), REAL(height));
    }

    // Angles in degrees, clockwise from the positive x-axis.
    Status FillPie(const Brush* brush, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status FillPie(const Brush* brush, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
    {
        return FillPie(brush, REAL(x), REAL(y), REAL(width), REAL(height), startAngle, sweepAngle);
    }
    Status DrawPie(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status DrawArc(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
    Status DrawArc(const Pen* pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
    {
        return DrawArc(pen, REAL(x), REAL(y), REAL(width), REAL(height), startAngle, sweepAngle);
    }

    Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
    Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2)
    {
        return DrawLine(pen, REAL(x1), REAL(y1), REAL(x2), REAL(y2));
    }
    Status DrawLines(const Pen* pen, const PointF* points, INT count);
    Status DrawLines(const Pen* pen, const Point* points, INT count);
    // A start point and three points for each curve; an open figure even when it ends
    // where it began.
    Status DrawBeziers(const Pen* pen, const PointF* points, INT count);
    Status DrawBeziers(const Pen* pen, const Point* points, INT count);
    Status FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode fillMode = FillModeAlternate);
    Status FillPolygon(const Brush* brush, const Point* points, INT count, FillMode fillMode = FillModeAlternate);
    Status DrawPolygon(const Pen* pen, const PointF* points, INT count);
    Status DrawPolygon(const Pen* pen, const Point* points, INT count);

    // The source rectangle (in pixels) of the picture into the destination, smoothly
    // scaled, under the world transform; recoloured by the attributes' colour matrix.
    Status DrawImage(Bitmap* image, const RectF& destination, REAL srcX, REAL srcY, REAL srcWidth, REAL srcHeight,
                     Unit unit, const ImageAttributes* attributes = nullptr);
    Status DrawImage(Bitmap* image, const Rect& destination, INT srcX, INT srcY, INT srcWidth, INT srcHeight, Unit unit,
                     const ImageAttributes* attributes = nullptr)
    {
        return DrawImage(image, toRectF(destination), REAL(srcX), REAL(srcY), REAL(srcWidth), REAL(srcHeight), unit, attributes);
    }
    // The whole picture into the rectangle.
    Status DrawImage(Bitmap* image, INT x, INT y, INT width, INT height);

    // UTF-16 text from the baseline origin positions[0] (the other positions are not
    // used: each glyph advances by the font's own width), filled with the brush. The
    // matrix, when given, transforms the glyphs about that origin before the world
    // transform, so a scale stretches the text from its first glyph. A solid brush
    // draws through the painter's cached glyphs, others fill the glyphs' outlines.
    Status DrawDriverString(const UINT16* text, INT length, const Font* font, const Brush* brush, const PointF* positions,
                            INT flags, const Matrix* matrix);
    // Kept for the caller; text is drawn anti-aliased whatever it says.
    Status SetTextRenderingHint(TextRenderingHint hint);
    TextRenderingHint GetTextRenderingHint() const { return textHint_; }
    // The context the graphics draws on; ReleaseHDC gives it back.
    HDC GetHDC() { return hdc_; }
    void ReleaseHDC(HDC) {}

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
    HDC ownDc_ = nullptr; // the context made on a bitmap
    State state_;
    std::vector<State> containers_;
    GraphicsContainer nextId_ = 1;
    Status status_ = Ok;
    TextRenderingHint textHint_ = TextRenderingHintSystemDefault;
};

} // namespace Gdiplus
