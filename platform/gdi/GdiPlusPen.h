#pragma once
// Pens: a colour and a width in world units (scaled by the world transform), with flat
// ends and mitred corners. A centred pen lies on both sides of the outline; an inset
// pen lies inside the closed figures it outlines, as a centred pen on the outline
// shrunk by half its width (open figures take it centred). A pen of width 0 draws lines
// one device pixel wide.

#include "platform/gdi/GdiPlusTypes.h"

namespace Gdiplus {

enum PenAlignment {
    PenAlignmentCenter = 0,
    PenAlignmentInset = 1,
};

class Pen {
public:
    // Widths are world units; another unit is refused.
    explicit Pen(const Color& colour, REAL width = 1.0f, Unit unit = UnitWorld);

    Status GetLastStatus() const;
    Status SetColor(const Color& colour);
    Status GetColor(Color* colour) const;
    Color colour() const { return colour_; }
    // A negative width is refused.
    Status SetWidth(REAL width);
    REAL GetWidth() const { return width_; }
    Status SetAlignment(PenAlignment alignment);
    PenAlignment GetAlignment() const { return alignment_; }

private:
    Status fail(Status status) const;

    Color colour_;
    REAL width_ = 1.0f;
    PenAlignment alignment_ = PenAlignmentCenter;
    mutable Status lastStatus_ = Ok;
};

} // namespace Gdiplus
