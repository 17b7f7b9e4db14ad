/*
 * Draws a rectangle actor on the stage and in lists, and lets the user set its rounded corners.
 * The menu command and the double click lead to the same dialog method, which announces the change
 * on OK. On the stage, drawContents only supplies the two drawing functions, while drawShapePass
 * decides on shadow, fill and line; the list preview is drawn separately with plain GDI.
 */
#include "stage/icons/RectangleActorIcon.h"

#include "framework/ObjectFactory.h"
#include "framework/helpers/GeometryHelpers.h"
#include "model/actors/RectangleActor.h"
#include "model/styles/LineStyle.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiOwners.h"
#include "platform/win32/MessageBox.h"
#include "slate/menus/PopupMenuItems.h"
#include "stage/core/StageBoxes.h"
#include "stage/icons/ShapePass.h"

TAVU_REGISTER_CLASS(RectangleActorIcon)

RectangleActorIcon::RectangleActorIcon(StageSlateCore* slate, RectangleActor* actor)
    : OutlinedActorIcon(slate, actor)
{
}

RectangleActorIcon::RectangleActorIcon(ObjInputStream& in)
    : OutlinedActorIcon(in)
{
}

RectangleActorIcon::~RectangleActorIcon() = default;

int RectangleActorIcon::buildContextMenu(HMENU menu)
{
    appendMenuItem(menu, ActorCommands::RoundCorners, u8"圆角...");
    appendMenuSeparator(menu);
    OutlinedActorIcon::buildContextMenu(menu);
    return 1;
}

int RectangleActorIcon::onDoubleClick(KrSlateCore* core)
{
    // Cancel gives IconUnchanged, so a dialog closed without OK causes no notice.
    const int result = runRoundCornerDialog(core);
    if (result != IconUnchanged)
        if (Actor* actor = getActor())
            actor->notifyChanged();
    return result;
}

int RectangleActorIcon::onCommand(KrSlateCore* core, int command)
{
    // Taken before the command runs, because a command can delete the actor together with this
    // icon.
    Actor* actor = getActor();
    const int result = command == ActorCommands::RoundCorners ? runRoundCornerDialog(core) : OutlinedActorIcon::onCommand(core, command);
    // A result of -1 means the actor and this icon are gone.
    if (result != IconUnchanged && result != IconDeletedItself && actor)
        actor->notifyChanged();
    return result;
}

int RectangleActorIcon::runRoundCornerDialog(KrSlateCore*)
{
    auto* rectangle = dynamic_cast<RectangleActor*>(getActor());
    // The leading :: is needed: inside the class the plain name finds this method, which hides the
    // free function of the same name.
    if (!rectangle || ::runRoundCornerDialog(slateWindow(), *rectangle) != IDOK)
        return IconUnchanged;
    rectangle->notifyChanged();
    return 0;
}

void RectangleActorIcon::drawContents(Gdiplus::Graphics& graphics, int flag, int value)
{
    OutlinedActorIcon::drawContents(graphics, flag, value);
    ColouredShape* coloured = shape();
    if (!coloured)
        return;
    // Both functions shift the figure by d to the right and down: d is the shadow's offset in the
    // shadow draw and 0 in the main draw. The shadow flag goes unused, as the figure has the same
    // form in both.
    ShapeFigure figure;
    figure.fill = [](Gdiplus::Graphics& g, const ShapeGeometry& s, const Gdiplus::Brush& brush, int d, bool) {
        g.FillRectangle(&brush, s.rounded.X + d, s.rounded.Y + d, s.rounded.Width, s.rounded.Height);
    };
    figure.outline = [](Gdiplus::Graphics& g, const ShapeGeometry& s, const Gdiplus::Pen& pen, int d, bool) {
        g.DrawRectangle(&pen, s.rounded.X + d, s.rounded.Y + d, s.rounded.Width, s.rounded.Height);
    };
    drawShapePass(graphics, *this, *coloured, figure);
}

bool RectangleActorIcon::getContentsCover(RECT& cover)
{
    ColouredShape* coloured = shape();
    // The drawing reaches past the rectangle by its line and shadow, so the cover is widened by
    // that margin. Without a shape there is no cover, and the answer is false.
    return coloured && currentBoxCover(cover, shapeCoverMargin(*coloured));
}

void RectangleActorIcon::drawPreview(TDC& dc, const RECT& rect)
{
    auto* rectangle = dynamic_cast<RectangleActor*>(getActor());
    if (!rectangle)
        return;
    const bool lined = rectangle->hasLine();
    // Only a solid line has one colour to show; other line styles get a black pen. A shape without
    // a line gets a null pen, which draws no border.
    auto* solid = dynamic_cast<SolidLine*>(&rectangle->getLine());
    const TPen pen(solid ? solid->getColour() : RGB(0, 0, 0), 0, lined ? PS_SOLID : PS_NULL);
    const TBrush brush(rectangle->getColour());
    GdiSelection penScope(dc, pen);
    // The null brush leaves the inside unpainted when the shape has no fill.
    GdiSelection brushScope(dc, rectangle->hasFill() ? brush.GetHandle() : GetStockObject(NULL_BRUSH));
    float width = 0, height = 0;
    rectangle->getCurrentSize(width, height);
    // Corners are percentages, and GDI's RoundRect takes the full width and height of the corner
    // ellipse, twice its radius, hence 0.02 rather than 0.01. A corner width of 10 on a width of
    // 200 gives an ellipse 40 wide, a radius of 20. A negative corner height means the same pixels
    // as the width.
    const int cw = roundToInt(rectangle->cornerWidth() * double(width) * 0.02);
    const int ch = rectangle->cornerHeight() < 0 ? cw : roundToInt(rectangle->cornerHeight() * double(height) * 0.02);
    dc.RoundRect(rect, cw, ch);
}
