#pragma once
// The brush and the pen of one drawing pass of a coloured shape, made from its fill and
// line styles with an overall opacity, or in one given colour (a highlighted shape).
// Each maker owns what it made; neither is written to any stream.

#include "framework/streams/Pobject.h"
#include "platform/gdi/GdiPlus.h"

#include <memory>

class FillStyle;
class LineStyle;

class BrushMaker : public Pobject {
public:
    // A solid fill gives a solid brush: the given colour as it is, or the fill's colour
    // at the opacity alpha (0 to 255). A gradient gives a brush laid over the bounds from
    // its first two stops, each at its own opacity times alpha, in a six-step blend: a
    // linear one at the fill's angle (counter-clockwise), a radial one over the ellipse
    // in the bounds with the first stop at its centre, moved by the fill's centre. An
    // empty fill, or a gradient of fewer than two stops, gives none. The last argument
    // is not used.
    BrushMaker(const FillStyle& fill, const Gdiplus::Rect& bounds, bool useGivenColour, Gdiplus::ARGB givenColour, int alpha,
               int unused = 0);

    ClassId classId() const override;
    // Forgets the brush.
    Pobject* read(ObjInputStream& in) override;
    ~BrushMaker() override;

    // The brush; when there is none the user is told so first.
    virtual Gdiplus::Brush* getBrush();

private:
    std::unique_ptr<Gdiplus::Brush> brush_;
};

class PenMaker : public Pobject {
public:
    // A solid line gives an inset pen of the line's width (twentieths of a pixel) in
    // world units: the given colour as it is, or the line's colour at the opacity alpha.
    // An empty line gives none.
    PenMaker(const LineStyle& line, bool useGivenColour, Gdiplus::ARGB givenColour, int alpha);

    ClassId classId() const override;
    // Forgets the pen.
    Pobject* read(ObjInputStream& in) override;
    ~PenMaker() override;

    // The pen; when there is none the user is told so first.
    virtual Gdiplus::Pen* getPen();

private:
    std::unique_ptr<Gdiplus::Pen> pen_;
};
