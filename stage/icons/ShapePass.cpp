/*
 * Paints a coloured shape at the current time with GDI+ and computes how far that painting can
 * reach outside the shape's rectangle. drawShapePass gathers geometry, colours and opacity once
 * and then calls the icon's figure functions for the shadow, the fill and the line in that order.
 * Both the painting and the margin use shadowOffset, so the area to redraw matches what is drawn.
 */
#include "stage/icons/ShapePass.h"

#include "framework/helpers/GeometryHelpers.h"
#include "model/actors/ColouredShape.h"
#include "model/styles/LineStyle.h"
#include "slate/draw/StyleMakers.h"
#include "stage/core/StageSlateCore.h"
#include "stage/icons/OutlinedActorIcon.h"

#include <cstdlib>

// The float 0.01 lies just below 0.01, which decides products that would fall on a half: depth 10
// on height 125 gives 12.4999997 and so 12, not 13. Depth 10 on height 200 gives 20.
int shadowOffset(int depth, float height)
{
    return roundToInt(double(depth) * double(height) * double(0.01f));
}

int shapeCoverMargin(ColouredShape& shape)
{
    float width = 0, height = 0;
    shape.getCurrentSize(width, height);
    const int depth = std::uint8_t(shape.getCurrentProperty(ActorProperties::Shadow));
    const int d = depth > 0 ? shadowOffset(depth, height) : 0;
    // Line widths are stored in twentieths of a pixel. A line of 60 and a shadow offset of 20 give
    // 3 + 20 + 1 = 24, the last pixel being spare room for smoothed edges and rounding.
    return std::abs(shape.getLine().getWidth() / 20) + std::abs(d) + 1;
}

void drawShapePass(Gdiplus::Graphics& graphics, OutlinedActorIcon& icon, ColouredShape& shape, const ShapeFigure& figure)
{
    StageSlateCore* core = icon.stageCore();
    if (!core || !core->isDrawingCurrentState() || shape.getCurrentProperty(ActorProperties::Visibility) == 0
        || shape.getCurrentProperty(ActorProperties::Brightness) == 0)
        return;
    ShapeGeometry g;
    shape.getCurrentPosition(g.x, g.y);
    shape.getCurrentSize(g.width, g.height);
    g.rounded = {roundToInt(g.x), roundToInt(g.y), roundToInt(g.width), roundToInt(g.height)};
    Gdiplus::ARGB colour = 0;
    icon.drawColour(colour);
    g.penWidth = shape.getLine().getWidth() / 20;
    const int alpha = icon.getEffectiveOpacity();
    const bool ownFill = shape.hasFill(), ownLine = shape.hasLine();

    // The cast keeps only the low byte, so the depth lies between 0 and 255, and 0 means no
    // shadow.
    const int depth = std::uint8_t(shape.getCurrentProperty(ActorProperties::Shadow));
    if (depth > 0) {
        Gdiplus::ARGB grey = 0;
        icon.shadowColour(grey);
        const int d = shadowOffset(depth, g.height);
        if (ownFill) {
            const Gdiplus::SolidBrush brush(grey);
            figure.fill(graphics, g, brush, d, true);
        }
        if (ownLine) {
            Gdiplus::Pen pen(grey, Gdiplus::REAL(g.penWidth));
            // Inset keeps the whole line within the figure's bounds instead of centring it on the
            // edge.
            pen.SetAlignment(Gdiplus::PenAlignmentInset);
            figure.outline(graphics, g, pen, d, true);
        }
    }
    const bool single = shape.hasSingleColour();
    if (ownFill) {
        // The maker stays in scope until the figure is drawn, as its brush is used through a plain
        // pointer. A null brush means that nothing is filled; the pen below works the same way.
        BrushMaker brushes(shape.effectiveStyle(), g.rounded, single, colour, alpha);
        if (Gdiplus::Brush* brush = brushes.getBrush())
            figure.fill(graphics, g, *brush, 0, false);
    }
    if (ownLine) {
        PenMaker pens(shape.getLine(), single, colour, alpha);
        if (Gdiplus::Pen* pen = pens.getPen())
            figure.outline(graphics, g, *pen, 0, false);
    }
}
