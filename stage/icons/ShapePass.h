#pragma once
// The anti-aliased pass that the coloured shapes share: shadow first (the figure moved
// right and down by the shadow's depth, in the shadow grey), then the figure filled with
// the fill's brush and outlined with the line's pen, each only when the shape has that
// style of its own. The icon supplies the figure.

#include "platform/gdi/GdiPlus.h"

#include <functional>

class ColouredShape;
class OutlinedActorIcon;

struct ShapeGeometry {
    float x = 0, y = 0, width = 0, height = 0; // the current position and size
    Gdiplus::Rect rounded;                     // each rounded half up
    int penWidth = 0;                          // the line's width in whole pixels
};

struct ShapeFigure {
    // Fills (or outlines) the figure moved by offset; shadow tells the shadow's draw.
    std::function<void(Gdiplus::Graphics&, const ShapeGeometry&, const Gdiplus::Brush&, int offset, bool shadow)> fill;
    std::function<void(Gdiplus::Graphics&, const ShapeGeometry&, const Gdiplus::Pen&, int offset, bool shadow)> outline;
};

// Nothing unless the actor is visible and not transparent at the current time and the
// stage is in its current-state pass.
void drawShapePass(Gdiplus::Graphics& graphics, OutlinedActorIcon& icon, ColouredShape& shape, const ShapeFigure& figure);

// How far the pass may reach beyond the current rectangle: the line and the shadow.
int shapeCoverMargin(ColouredShape& shape);

// The shadow offset of a depth in percent on a height, rounded half up: the product is
// formed with the single-precision factor 0.01.
int shadowOffset(int depth, float height);
