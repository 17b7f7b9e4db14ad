/*
 * Lets the user edit an ellipse's start and sweep angles and draws the figure as a pie fill with
 * an arc outline. The menu and the double click both lead to onCommand, which asks for the two
 * angles, checks them and stores them in the actor. The stored start angle is the actor's
 * rotation, so the drawing code begins at angle 0 and uses just the current sweep. drawContents
 * packs the fill and the outline into two callbacks and hands them to drawShapePass.
 */
#include "stage/icons/EllipseActorIcon.h"

#include "dialogs/CommonBoxes.h"
#include "framework/ObjectFactory.h"
#include "framework/helpers/GeometryHelpers.h"
#include "model/actors/EllipseActor.h"
#include "model/styles/LineStyle.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiOwners.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "slate/core/KrSlateCore.h"
#include "slate/menus/PopupMenuItems.h"
#include "stage/icons/ShapePass.h"

TAVU_REGISTER_CLASS(EllipseActorIcon)

namespace {

constexpr int wholeTurn = 360;

// Both ends count, so 0 and 360 are valid; a sweep of 360 is what selects the closed ellipse when
// drawing.
bool isAngle(int value) { return value >= 0 && value <= wholeTurn; }

// The box (left, top, right, bottom) moved by d, shrunk on every side by inset.
Gdiplus::Rect boxOf(int left, int top, int right, int bottom, int d, int inset)
{
    // The inset comes off twice in width and height: edges 0 and 100 with d 0 and inset 2 give
    // position 2 and size 96.
    return {left + d + inset, top + d + inset, right - left - 2 * inset, bottom - top - 2 * inset};
}

} // namespace

EllipseActorIcon::EllipseActorIcon(StageSlateCore* slate, EllipseActor* actor)
    : OutlinedActorIcon(slate, actor)
{
}

EllipseActorIcon::EllipseActorIcon(ObjInputStream& in)
    : OutlinedActorIcon(in)
{
}

EllipseActorIcon::~EllipseActorIcon() = default;

int EllipseActorIcon::buildContextMenu(HMENU menu)
{
    appendMenuItem(menu, ActorCommands::Angles, u8"开始/掠过角度...");
    appendMenuSeparator(menu);
    OutlinedActorIcon::buildContextMenu(menu);
    return 1;
}

int EllipseActorIcon::onDoubleClick(KrSlateCore* core)
{
    Actor* actor = getActor();
    const int result = onCommand(core, ActorCommands::Angles);
    if (result != IconUnchanged && actor)
        actor->notifyChanged();
    return result;
}

int EllipseActorIcon::onCommand(KrSlateCore* core, int command)
{
    // Fetched before the base command runs, because after IconDeletedItself neither this icon nor
    // the actor may be touched. The result is therefore tested before the pointer is used.
    auto* ellipse = dynamic_cast<EllipseActor*>(getActor());
    if (command != ActorCommands::Angles || !ellipse) {
        const int result = OutlinedActorIcon::onCommand(core, command);
        if (result != IconUnchanged && result != IconDeletedItself && ellipse)
            ellipse->notifyChanged();
        return result;
    }
    int start = ellipse->getRotation();
    int sweep = ellipse->getSweepAngle();
    // Repeats until both values are in range or the user cancels. The actor is not written inside
    // the loop, so a cancel after a rejected entry leaves it as it was. Without a core the
    // question simply comes again with no message.
    for (;;) {
        if (!runTwoValueInput(slateWindow(), gbText(u8"弓形属性").c_str(), "", &start, gbText(u8"开始角度（0-360）").c_str(), &sweep,
                              gbText(u8"掠过角度（0-360）").c_str()))
            return IconUnchanged;
        if (isAngle(start) && isAngle(sweep))
            break;
        if (core)
            core->messageBox(gbText(u8"开始和结束角度必须在 0 - 360 之间。\n比如：你想要显示 1/4 个饼图，则你将开始角度设为 0 "
                                    u8"度掠过角度为 90 度。\n输入形如：0 90")
                                 .c_str(),
                             gbText(u8"角度超出范围").c_str(), MB_ICONINFORMATION | MB_OK);
    }
    // The range check above guarantees that both values fit in 16 bits.
    ellipse->setRotation(std::int16_t(start));
    ellipse->setSweepAngle(std::int16_t(sweep));
    refreshAtCurrentTime();
    ellipse->notifyChanged();
    return IconChanged;
}

void EllipseActorIcon::drawContents(Gdiplus::Graphics& graphics, int flag, int value)
{
    OutlinedActorIcon::drawContents(graphics, flag, value);
    auto* ellipse = dynamic_cast<EllipseActor*>(getActor());
    if (!ellipse)
        return;
    // GDI+ sweeps clockwise for positive angles, so the sign is turned: a sweep of 90 becomes -90
    // and runs from the right-hand side up to the top.
    const Gdiplus::REAL sweep = -Gdiplus::REAL(ellipse->getCurrentSweepAngle());
    const bool whole = ellipse->getCurrentSweepAngle() == wholeTurn;
    ShapeFigure figure;
    // The shadow is filled in a whole-pixel box moved by d, while the body uses the exact
    // floating-point box and ignores d. The sweep is captured by value, so the callback needs
    // nothing from the actor.
    figure.fill = [sweep](Gdiplus::Graphics& g, const ShapeGeometry& s, const Gdiplus::Brush& brush, int d, bool shadow) {
        if (shadow) {
            // Edges are rounded rather than the width: x 10.4 with width 20.4 gives edges 10 and
            // 31, a width of 21, where rounding the width alone would give 20.
            const int l = roundToInt(s.x), t = roundToInt(s.y), r = roundToInt(s.x + s.width), b = roundToInt(s.y + s.height);
            const Gdiplus::Rect box = boxOf(l, t, r, b, d, 0);
            g.FillPie(&brush, box.X, box.Y, box.Width, box.Height, 0.0f, sweep);
        } else {
            g.FillPie(&brush, s.x, s.y, s.width, s.height, 0.0f, sweep);
        }
    };
    figure.outline = [sweep, whole](Gdiplus::Graphics& g, const ShapeGeometry& s, const Gdiplus::Pen& pen, int d, bool) {
        const int l = roundToInt(s.x), t = roundToInt(s.y), r = roundToInt(s.x + s.width), b = roundToInt(s.y + s.height);
        if (whole) {
            const Gdiplus::Rect box = boxOf(l, t, r, b, d, 0);
            g.DrawEllipse(&pen, box.X, box.Y, box.Width, box.Height);
            return;
        }
        // An open arc is pulled in by half the pen width, so its stroke stays inside the box; a
        // pen of 4 insets by 2. DrawArc strokes just the curve, so the straight sides of a pie get
        // no line.
        const Gdiplus::Rect box = boxOf(l, t, r, b, d, s.penWidth / 2);
        g.DrawArc(&pen, box.X, box.Y, box.Width, box.Height, 0.0f, sweep);
    };
    drawShapePass(graphics, *this, *ellipse, figure);
}

bool EllipseActorIcon::getContentsCover(RECT& cover)
{
    auto* ellipse = dynamic_cast<EllipseActor*>(getActor());
    // The cover comes from the whole current box plus the margin, whatever the sweep. False means
    // there is no ellipse or no box to report.
    return ellipse && currentBoxCover(cover, shapeCoverMargin(*ellipse));
}

void EllipseActorIcon::drawPreview(TDC& dc, const RECT& rect)
{
    auto* ellipse = dynamic_cast<EllipseActor*>(getActor());
    if (!ellipse)
        return;
    // A line style other than SolidLine has no colour to ask for here, so the preview falls back
    // to black.
    auto* solid = dynamic_cast<SolidLine*>(&ellipse->getLine());
    const TPen pen(solid ? solid->getColour() : RGB(0, 0, 0), 1, ellipse->hasLine() ? PS_SOLID : PS_NULL);
    const TBrush brush(ellipse->getColour());
    // The selections are declared after the pen and brush, so they are destroyed first and the
    // drawing objects outlive their use in dc.
    GdiSelection penScope(dc, pen);
    GdiSelection brushScope(dc, ellipse->hasFill() ? brush.GetHandle() : GetStockObject(HOLLOW_BRUSH));
    dc.Ellipse(rect);
}
