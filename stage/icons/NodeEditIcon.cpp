// The node handle's hits, clicks, point drag, cursor and drawing; its menu and commands
// are in NodeEditIconCommands.cpp.

#include "stage/icons/NodeEditIcon.h"

#include "framework/ObjectFactory.h"
#include "framework/helpers/GeometryHelpers.h"
#include "model/actors/NodeShapeActor.h"
#include "model/tree/CompositeActor.h"
#include "model/tree/Layer.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiOwners.h"
#include "platform/win32/Cursor.h"
#include "slate/core/KrSlateCore.h"
#include "slate/core/WindowServices.h"
#include "stage/core/StageProductionManager.h"
#include "stage/core/StageSlateCore.h"

#include <vector>

TAVU_REGISTER_CLASS(NodeEditIcon)

namespace {

constexpr int markReach = 3;         // half the side of a node's square
constexpr int ignoredClickMode = 6;  // the slate's mode in which the handle takes no click
constexpr int arrowHalfWidth = 5;
constexpr int arrowLength = 10;

// PtInRect leaves out the right and bottom edges, so a mark at 10 is hit from 7 to 12.
RECT squareAround(const POINT& p) { return {p.x - markReach, p.y - markReach, p.x + markReach, p.y + markReach}; }

// The context's state (origins, objects, raster operation) for the scope's lifetime.
class SavedDc {
public:
    explicit SavedDc(TDC& dc)
        : dc_(dc)
        , saved_(dc.SaveDC())
    {
    }
    // SaveDC returns 0 when it fails, and then there is nothing to restore.
    ~SavedDc()
    {
        if (saved_ > 0)
            dc_.RestoreDC(saved_);
    }
    SavedDc(const SavedDc&) = delete;
    SavedDc& operator=(const SavedDc&) = delete;

private:
    TDC& dc_;
    int saved_;
};

} // namespace

NodeEditIcon::NodeEditIcon(StageSlateCore* slate, NodeShapeActor* actor, ActorIcon* owner)
    : StartPointIcon(slate, actor, owner)
{
}

NodeEditIcon::NodeEditIcon(ObjInputStream& in)
    : StartPointIcon(in)
{
}

NodeEditIcon::~NodeEditIcon() = default;

NodeShapeActor* NodeEditIcon::nodeShape() { return dynamic_cast<NodeShapeActor*>(getActor()); }

StageProductionManager* NodeEditIcon::productionManager()
{
    auto* core = dynamic_cast<StageSlateCore*>(getSlateCore());
    return core ? core->getProductionManager() : nullptr;
}

bool NodeEditIcon::inNodeEditMode()
{
    StageProductionManager* pm = productionManager();
    return pm && pm->isNodeEditMode();
}

// Brings the pixel points up to the shape's present size. Hit testing, dragging and drawing call
// it before they read the points, which are relative to the top left of bounds_.
void NodeEditIcon::layOut()
{
    if (NodeShapeActor* shape = nodeShape()) {
        int width = 0, height = 0;
        shape->getSize(width, height);
        shape->updatePixelPoints(width, height, false, true);
    }
}

void NodeEditIcon::getBounds(RECT& rect)
{
    rect = bounds_;
    // A flat path has an empty box, which no point can hit, so it is widened by one pixel: (10,
    // 20, 50, 20) becomes (10, 20, 50, 21). bounds_ itself keeps its values.
    if (rect.right == rect.left)
        rect.right = rect.left + 1;
    if (rect.bottom == rect.top)
        rect.bottom = rect.top + 1;
}

UINT NodeEditIcon::getCapabilities() { return inNodeEditMode() ? 0xF68 : StartPointIcon::getCapabilities(); }

// In node mode the base class's handles are out of play: this answers 0 and drawSelection paints
// nothing, which leaves the shape to the node marks.
int NodeEditIcon::hitHandle(TDC& dc, POINT point) { return inNodeEditMode() ? 0 : StartPointIcon::hitHandle(dc, point); }

void NodeEditIcon::drawSelection(TDC& dc)
{
    if (!inNodeEditMode())
        StartPointIcon::drawSelection(dc);
}

// Returns an index into the point list, not a node number, or -1. With bounds_ at (100, 50), a
// click at (112, 58) becomes (12, 8) and hits a point at (10, 10).
int NodeEditIcon::hitNode(int x, int y)
{
    NodeShapeActor* shape = nodeShape();
    if (!shape)
        return -1;
    layOut();
    const POINT p{x - bounds_.left, y - bounds_.top};
    const std::vector<POINT>& points = shape->pixelPoints();
    const int selected = shape->selectedNode();
    // Control points near the selected node are tried before the nodes, so one that lies on top of
    // a node can still be grabbed. Those of other nodes are skipped, as they are not drawn either.
    for (int i = 0; i < int(points.size()); ++i)
        if (shape->pointKind(i) == 2 && shape->isPointNearNode(i, selected)) {
            const RECT square = squareAround(points[std::size_t(i)]);
            if (PtInRect(&square, p))
                return i;
        }
    for (int i = 0; i < int(points.size()); ++i)
        if (shape->pointKind(i) == 1) {
            const RECT square = squareAround(points[std::size_t(i)]);
            if (PtInRect(&square, p))
                return i;
        }
    return -1;
}

int NodeEditIcon::hitSegment(int, int) { return -1; }

void NodeEditIcon::setCursorForHandle(const POINT& point)
{
    KrSlateCore* core = getSlateCore();
    if (core && inNodeEditMode() && hitNode(point.x, point.y) >= 0) {
        core->setCursor(CursorChoice{false, IDC_NODE_EDIT});
        return;
    }
    StartPointIcon::setCursorForHandle(point);
}

int NodeEditIcon::onClick(TDC& dc, const POINT& point, UINT keys)
{
    KrSlateCore* core = getSlateCore();
    if (core && core->getPanMode() == ignoredClickMode)
        return 0;
    NodeShapeActor* shape = nodeShape();
    // Points can be picked only once the handle is selected; a click on an unselected one goes on
    // to the base class.
    if (shape && inNodeEditMode() && isSelected()) {
        const int hit = hitNode(point.x, point.y);
        if (hit >= 0) {
            selectOnly(true);
            // drawDragFeedback reads this selected point during the drag that DragMove asks for.
            shape->setSelectedPoint(hit);
            redraw();
            return DragMove;
        }
    }
    // A click beside the points drops the selected one; otherwise the next drag would move that
    // point instead of reaching the base class.
    if (shape && shape->getSelectedPoint() >= 0) {
        shape->setSelectedPoint(-1);
        redraw();
    }
    return StartPointIcon::onClick(dc, point, keys);
}

int NodeEditIcon::drawDragFeedback(TDC& dc, const POINT& point, UINT keys, int oldDx, int oldDy, int newDx, int newDy, int flags)
{
    NodeShapeActor* shape = nodeShape();
    KrSlateCore* core = getSlateCore();
    const int selected = shape ? shape->getSelectedPoint() : -1;
    if (selected < 0 || !inNodeEditMode())
        return StartPointIcon::drawDragFeedback(dc, point, keys, oldDx, oldDy, newDx, newDy, flags);
    if (!core || core->mouseState() == MouseIdle)
        return 0;
    if (flags & (FeedbackEraseOld | FeedbackDrawNew)) {
        layOut();
        const std::vector<POINT>& points = shape->pixelPoints();
        const POINT at = points[std::size_t(selected)];
        // The neighbours in the point list; where a straight segment puts one on the node
        // itself, the node at the segment's other end (none past an open path's end).
        auto neighbour = [&](bool after, POINT& end) {
            end = points[std::size_t(after ? shape->nextPoint(selected, true) : shape->previousPoint(selected, true))];
            if (shape->pointKind(selected) != 1 || end.x != at.x || end.y != at.y)
                return true;
            const int node = shape->pointToNode(selected);
            // Only a closed path continues from its last node to its first.
            const bool wrap = !shape->isOpen();
            const int other = after ? shape->nextNode(node, wrap) : shape->previousNode(node, wrap);
            // A closed path of one node leads back to itself, which gives no line to draw.
            if (other < 0 || other == node)
                return false;
            end = points[std::size_t(shape->nodeToPoint(other))];
            return true;
        };
        POINT before, after;
        const bool hasBefore = neighbour(false, before), hasAfter = neighbour(true, after);
        SavedDc saved(dc);
        // Moves the origin so that the relative points land at bounds_ on the window.
        dc.OffsetWindowOrg({-bounds_.left, -bounds_.top});
        dc.SelectStockObject(BLACK_PEN);
        // Inverting makes a second drawing of the same line erase the first. The old band must
        // therefore be drawn with exactly the offsets it was shown with, before the new one.
        dc.SetROP2(R2_NOT);
        auto band = [&](int dx, int dy) {
            const POINT moved{at.x + dx, at.y + dy};
            if (hasBefore) {
                dc.MoveTo(before.x, before.y);
                dc.LineTo(moved.x, moved.y);
            }
            if (hasAfter) {
                dc.MoveTo(moved.x, moved.y);
                dc.LineTo(after.x, after.y);
            }
        };
        if (flags & FeedbackEraseOld)
            band(oldDx, oldDy);
        if (flags & FeedbackDrawNew)
            band(newDx, newDy);
        // Drawn outside painting: it reaches the screen now, as the mouse moves.
        if (core->services())
            core->services()->showDrawing();
    }
    if (flags & FeedbackApply) {
        // The old place is marked for repainting first, because movePoint shifts the handle. The
        // offsets go in by address but are this call's own copies, so the caller's values stay as
        // they are.
        redraw();
        // The announcement places this handle again and repaints it.
        shape->movePoint(selected, &newDx, &newDy);
    }
    return 0;
}

void NodeEditIcon::draw(TDC& dc, const RECT* update, int flag)
{
    StageProductionManager* pm = productionManager();
    // The handle belongs to the editing view: it is absent from the current-state pass and during
    // playback.
    if (inCurrentState() || (pm && pm->isPlaying()))
        return;
    if (!inNodeEditMode() || !isSelected()) {
        StartPointIcon::draw(dc, update, flag);
        return;
    }
    NodeShapeActor* shape = nodeShape();
    // Nodes are edited only on shapes that lie directly in a layer.
    if (!shape || (shape->getParent() && !dynamic_cast<Layer*>(shape->getParent())))
        return;
    drawNodes(dc);
}

// The caller has checked that there is a shape, so it is used here without a test.
void NodeEditIcon::drawNodes(TDC& dc)
{
    NodeShapeActor* shape = nodeShape();
    layOut();
    const std::vector<POINT> points = shape->pixelPoints();
    const int n = int(points.size());
    if (n == 0)
        return;
    // Both pens are declared before the saved state and so are destroyed after it is restored,
    // when the context no longer holds them.
    const TPen path(RGB(0, 0, 0), 2, PS_SOLID);
    const TPen marks(RGB(0, 0, 0), 1, PS_INSIDEFRAME);
    SavedDc saved(dc);
    dc.OffsetWindowOrg({-bounds_.left, -bounds_.top});
    dc.SetROP2(R2_NOT);
    {
        GdiSelection pen(dc, path);
        // The list has three points per node: the node and the two control points leading to the
        // next. Nine points put nodes at 0, 3 and 6; the first seven draw the two inner segments,
        // and 7 and 8 are left for the one that closes the path.
        if (n - 2 >= 1)
            dc.PolyBezier(points.data(), n - 2);
        if (!shape->isOpen() && n >= 3) {
            // The first node's flag decides the closing segment: a curve through the last two
            // control points, or a straight line from the last node.
            if (shape->getNodeFlags(0) & NodeFlags::Curve) {
                const POINT closing[] = {points[std::size_t(n - 3)], points[std::size_t(n - 2)], points[std::size_t(n - 1)], points[0]};
                dc.PolyBezier(closing, 4);
            } else {
                dc.MoveTo(points[std::size_t(n - 3)].x, points[std::size_t(n - 3)].y);
                dc.LineTo(points[0].x, points[0].y);
            }
        }
    }
    GdiSelection pen(dc, marks);
    GdiSelection brush(dc, GetStockObject(NULL_BRUSH));
    const int selectedNode = shape->selectedNode();
    for (int i = 0; i < n; ++i) {
        const POINT p = points[std::size_t(i)];
        const int x = p.x, y = p.y;
        // The first node is marked with an S-shaped line and the last with an E. These tests come
        // before the general one, so neither gets a filled square when selected; if there is only
        // one node, the S wins.
        if (i == 0) {
            const POINT s[] = {{x + 3, y - 3}, {x - 3, y - 3}, {x - 3, y}, {x + 3, y}, {x + 3, y + 3}, {x - 3, y + 3}};
            dc.Polyline(s, 6);
        } else if (i == n - 3) {
            const POINT e[] = {{x + 3, y - 3}, {x - 3, y - 3}, {x - 3, y + 3}, {x + 3, y + 3}};
            dc.Polyline(e, 4);
            dc.MoveTo(x - 3, y);
            dc.LineTo(x + 3, y);
        } else if (shape->pointKind(i) == 1) {
            // Under R2_NOT the black brush inverts the inside of the square, which marks the
            // selected node, while the null brush leaves it untouched.
            GdiSelection fill(dc, GetStockObject(shape->pointToNode(i) == selectedNode ? BLACK_BRUSH : NULL_BRUSH));
            dc.Rectangle(squareAround(p));
        } else if (shape->pointKind(i) == 2 && shape->isPointNearNode(i, selectedNode)) {
            dc.Rectangle(squareAround(p));
            // The arrow runs from the node to its control point; the head is left out when
            // arrowHeadPoints returns false.
            const POINT anchor = points[std::size_t(shape->nodeToPoint(shape->controlPointNode(i)))];
            dc.MoveTo(anchor.x, anchor.y);
            dc.LineTo(x, y);
            POINT head[3];
            if (arrowHeadPoints(head, anchor.x, anchor.y, x, y, arrowHalfWidth, arrowLength))
                dc.Polyline(head, 3);
        }
    }
}
