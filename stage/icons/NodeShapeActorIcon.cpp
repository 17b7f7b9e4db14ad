/*
 * Paints a node shape from the actor's pixel points, which are one shared buffer: the stage pass
 * fits them to the current size, the preview to its rectangle, so each must refit them before
 * reading. The stage pass builds a GDI+ path in actor coordinates and moves it to the actor's
 * place, while the preview uses plain GDI. isUnderEdit decides whether this icon or its first
 * child shows the shape. Commands go to the base class first, and the actor is told afterwards.
 */
#include "stage/icons/NodeShapeActorIcon.h"

#include "framework/ObjectFactory.h"
#include "framework/helpers/GeometryHelpers.h"
#include "model/actors/NodeShapeActor.h"
#include "model/styles/LineStyle.h"
#include "model/tree/Layer.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiOwners.h"
#include "platform/gdi/GdiPlusPath.h"
#include "slate/draw/StyleMakers.h"
#include "stage/core/StageProductionManager.h"
#include "stage/core/StageSlateCore.h"
#include "stage/icons/ShapePass.h"

#include <vector>

TAVU_REGISTER_CLASS(NodeShapeActorIcon)

namespace {

// The same number as NodeCommands::AddOrDelete, which the node handle carries out completely and
// announces itself. Stopping it here keeps the base class from acting on it and the actor from
// announcing twice.
constexpr int handledByNodeHandle = 23001;

// Draws the Bézier chain: every point of a closed shape (its closing copy included), an
// open path's points but its last node's two unused control points.
void drawChain(Gdiplus::Graphics& graphics, const Gdiplus::Pen& pen, const std::vector<Gdiplus::Point>& points, bool open)
{
    const int n = int(points.size());
    // A Bézier chain needs 3k + 1 points, and each node brings three: itself and two control
    // points. Three closed nodes give 9 points plus the closing copy, 10 for three curves; three
    // open nodes give 9 less 2, 7 for two curves. A single node is too short and draws nothing.
    if (n >= 4)
        graphics.DrawBeziers(&pen, points.data(), open ? n - 2 : n);
}

} // namespace

NodeShapeActorIcon::NodeShapeActorIcon(StageSlateCore* slate, NodeShapeActor* actor)
    : OutlinedActorIcon(slate, actor)
{
}

NodeShapeActorIcon::NodeShapeActorIcon(ObjInputStream& in)
    : OutlinedActorIcon(in)
{
}

NodeShapeActorIcon::~NodeShapeActorIcon() = default;

int NodeShapeActorIcon::onCommand(KrSlateCore* core, int command)
{
    if (command == handledByNodeHandle)
        return IconUnchanged;
    // Fetched before the command runs, because the icon may be gone afterwards and its members
    // must not be read then.
    Actor* actor = getActor();
    const int result = OutlinedActorIcon::onCommand(core, command);
    // A result of 0 is announced as well, which matters for the shadow dialog: it answers 0 after
    // storing a new depth.
    if (result != IconUnchanged && result != IconDeletedItself && actor)
        actor->notifyChanged();
    return result;
}

bool NodeShapeActorIcon::isUnderEdit()
{
    StageSlateCore* core = stageCore();
    StageProductionManager* pm = core ? core->getProductionManager() : nullptr;
    const OwnedPtrVector<Icon>* kids = children();
    // The first child is taken to be the node handle. While the scene plays the answer is false,
    // so the shape is painted even if its handle is still selected.
    if (!pm || !pm->isNodeEditMode() || pm->isPlaying() || !kids || kids->empty())
        return false;
    // The handle draws only shapes that lie directly in a layer: in a group the shape
    // stays drawn.
    Actor* actor = getActor();
    // An actor without a parent passes this test just as one in a layer does.
    if (actor && actor->getParent() && !dynamic_cast<Layer*>(actor->getParent()))
        return false;
    return (*kids)[0]->isSelected();
}

void NodeShapeActorIcon::drawContents(Gdiplus::Graphics& graphics, int flag, int value)
{
    auto* shape = dynamic_cast<NodeShapeActor*>(getActor());
    StageSlateCore* core = stageCore();
    if (shape && core && core->isDrawingCurrentState() && shape->getCurrentProperty(ActorProperties::Visibility) != 0
        && shape->getCurrentProperty(ActorProperties::Brightness) != 0 && !isUnderEdit()) {
        float w = 0, h = 0;
        shape->getCurrentSize(w, h);
        const int width = roundToInt(w), height = roundToInt(h);
        // Must come before pixelPoints() is read, since the last fit may have been for a preview
        // of another size.
        shape->updatePixelPoints(width, height, false, true);
        const bool open = shape->isOpen();
        std::vector<Gdiplus::Point> points;
        for (const POINT& p : shape->pixelPoints())
            points.push_back({INT(p.x), INT(p.y)});
        if (!points.empty()) {
            // Repeating the first point gives the last curve its end, so a closed outline meets
            // itself.
            if (!open)
                points.push_back(points.front());
            int x = 0, y = 0;
            shape->getCurrentPositionRounded(x, y);
            const Gdiplus::Rect bounds{0, 0, width, height};
            std::vector<BYTE> types(points.size(), BYTE(Gdiplus::PathPointTypeBezier));
            types[0] = BYTE(Gdiplus::PathPointTypeStart);
            const Gdiplus::GraphicsPath path(points.data(), types.data(), INT(points.size()), Gdiplus::FillModeAlternate);

            const Gdiplus::GraphicsContainer outer = graphics.BeginContainer();
            // The points are relative to the actor, so the move to its current position is done by
            // the transform. The container keeps this transform and the smoothing mode from
            // reaching whatever is painted next.
            graphics.TranslateTransform(Gdiplus::REAL(x), Gdiplus::REAL(y), Gdiplus::MatrixOrderAppend);
            graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
            Gdiplus::ARGB colour = 0;
            drawColour(colour);
            // Twenty units of line width make one pixel, and the division truncates: 80 gives 4,
            // 30 gives 1.
            const int penWidth = shape->getLine().getWidth() / 20;
            const int alpha = getEffectiveOpacity();

            const int depth = std::uint8_t(shape->getCurrentProperty(ActorProperties::Shadow));
            if (depth > 0) {
                Gdiplus::ARGB grey = 0;
                shadowColour(grey);
                const Gdiplus::SolidBrush brush(grey);
                // Truncated, where the rectangle and the ellipse round.
                const int d = int(double(depth) * double(h) * 0.01);
                const Gdiplus::GraphicsContainer inner = graphics.BeginContainer();
                graphics.TranslateTransform(Gdiplus::REAL(d), Gdiplus::REAL(d), Gdiplus::MatrixOrderAppend);
                graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
                if (shape->hasFill())
                    graphics.FillPath(&brush, &path);
                if (shape->hasLine()) {
                    const Gdiplus::Pen pen(grey, Gdiplus::REAL(penWidth));
                    drawChain(graphics, pen, points, open);
                }
                graphics.EndContainer(inner);
            }
            const bool single = shape->hasSingleColour();
            if (shape->hasFill()) {
                BrushMaker brushes(shape->effectiveStyle(), bounds, single, colour, alpha);
                if (Gdiplus::Brush* brush = brushes.getBrush())
                    graphics.FillPath(brush, &path);
            }
            if (shape->hasLine()) {
                PenMaker pens(shape->getLine(), single, colour, alpha);
                if (Gdiplus::Pen* pen = pens.getPen())
                    drawChain(graphics, *pen, points, open);
            }
            graphics.EndContainer(outer);
        }
    }
    // The node handle and the waypoints, in every case.
    OutlinedActorIcon::drawContents(graphics, flag, value);
}

bool NodeShapeActorIcon::getContentsCover(RECT& cover)
{
    auto* shape = dynamic_cast<NodeShapeActor*>(getActor());
    return shape && currentBoxCover(cover, shapeCoverMargin(*shape));
}

void NodeShapeActorIcon::drawPreview(TDC& dc, const RECT& rect)
{
    auto* shape = dynamic_cast<NodeShapeActor*>(getActor());
    if (!shape)
        return;
    shape->updatePixelPoints(rect.right - rect.left, rect.bottom - rect.top, false, true);
    const std::vector<POINT> points = shape->pixelPoints();
    if (points.empty())
        return;
    const POINT old = dc.GetViewportOrg();
    // Moves the origin to the rectangle's corner, because the fitted points start at zero; the old
    // origin is put back at the end.
    dc.SetViewportOrg({old.x + rect.left, old.y + rect.top});
    auto* solid = dynamic_cast<SolidLine*>(&shape->getLine());
    const TPen pen(solid ? solid->getColour() : RGB(0, 0, 0), shape->getLine().getWidth() / 20, shape->hasLine() ? PS_SOLID : PS_NULL);
    const TBrush brush(shape->getColour());
    {
        GdiSelection penScope(dc, pen);
        GdiSelection brushScope(dc, shape->hasFill() ? brush.GetHandle() : GetStockObject(NULL_BRUSH));
        const int n = int(points.size());
        if (!shape->isOpen()) {
            // Nodes and control points are joined alike, so a curved side appears as its control
            // polygon.
            dc.Polygon(points.data(), n);
            dc.MoveTo(points.back().x, points.back().y);
            dc.LineTo(points.front().x, points.front().y);
        }
        if (shape->hasLine())
            dc.Polyline(points.data(), n);
    }
    dc.SetViewportOrg(old);
}
