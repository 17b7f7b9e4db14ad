/*
 * Keeps a path of straight and curved segments as triples of points. Node n has its anchor at
 * index 3n, the control point leaving it at 3n+1 and the control point arriving at node n+1 at
 * 3n+2; its flags describe the segment that ends at it, so node 0 carries the closing segment. Two
 * parallel lists hold the points, one in normalised units and one in pixels. Node edits change the
 * normalised list, then stretch it to the full scale and rebuild the pixels, while dragging a
 * point works in pixels first and also moves and resizes the actor.
 */
#include "model/actors/NodeShapeActor.h"

#include "framework/ObjectFactory.h"
#include "framework/helpers/GeometryHelpers.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "model/styles/FillStyle.h"
#include "model/styles/LineStyle.h"

#include <algorithm>
#include <cstdint>

TAVU_REGISTER_CLASS(NodeShapeActor)

namespace {

constexpr std::int16_t OpenPathWidth = 40;   // two pixels
constexpr std::int16_t OldOpenPathWidth = 20; // what older open paths were drawn with

// A pixel coordinate in normalised units of a design size (integer division).
int normalised(LONG pixels, int size)
{
    // The product is formed in 64 bits because a large coordinate times the scale may not fit in
    // 32. The size must not be zero, so callers test for that first. Half the design size gives
    // half of Scale.
    return int(std::int64_t(pixels) * NodeShapeActor::Scale / size);
}

} // namespace

NodeShapeActor::NodeShapeActor(const COLORREF& colour, int x, int y, int width, int height, bool open)
    : ColouredShape(colour, x, y, width, height)
    , open_(open)
{
    // An open path must have no fill, since isOpen() reports any filled shape as closed; the line
    // is then what makes it visible. No nodes exist yet.
    if (open) {
        setFill(nullptr);
        setLine(new SolidLine(OpenPathWidth, colour));
    }
}

NodeShapeActor::NodeShapeActor(ObjInputStream& in)
    : ColouredShape(in)
{
}

NodeShapeActor::NodeShapeActor(const NodeShapeActor& other) = default;

ClassId NodeShapeActor::classId() const { return ClassIds::NodeShapeActor; }

void NodeShapeActor::write(ObjOutputStream& out)
{
    // The order here is the one read() expects for current files: base data, flag count, flags,
    // point count, points, open flag. A presentation stream carries no flags.
    ColouredShape::write(out);
    const bool presentation = out.getMagic() == PresentationMagic;
    if (!presentation) {
        out << std::int32_t(nodeFlags_.size());
        for (std::uint8_t flags : nodeFlags_)
            out << flags;
    }
    // With four nodes there are 12 points; an open path in a presentation stream gets 10, ending
    // at the last anchor. The lower limit of zero covers a path without nodes.
    int count = pointCount();
    // The player has no use for the control points after an open path's last node.
    if (presentation && isOpen())
        count = std::max(0, count - 2);
    out << std::int32_t(count);
    for (int i = 0; i < count; ++i)
        out << std::int16_t(points_[std::size_t(i)].x) << std::int16_t(points_[std::size_t(i)].y);
    // The stored flag is written rather than isOpen(), so a path that is closed only because it
    // has a fill opens again once the fill is removed.
    out << open_;
}

Pobject* NodeShapeActor::read(ObjInputStream& in)
{
    ColouredShape::read(in);
    pixelPoints_.clear();
    points_.clear();
    nodeFlags_.clear();
    // Forgetting the cached size makes the next updatePixelPoints() convert both axes; until then
    // the pixel list holds plain copies of the normalised values read below.
    cachedWidth_ = NoCachedSize;
    cachedHeight_ = NoCachedSize;
    const int version = in.getVersion(-1);
    if (version >= 112) {
        std::int32_t flagCount = 0;
        in >> flagCount;
        in.check();
        if (flagCount < 0)
            throw lorpError("Bad node count in stream: %d", int(flagCount));
        for (std::int32_t i = 0; i < flagCount; ++i) {
            std::uint8_t flags = 0;
            in >> flags;
            in.check();
            nodeFlags_.push_back(flags);
        }
        std::int32_t count = 0;
        in >> count;
        in.check();
        // Every index calculation in this class relies on exactly three points per node: five
        // flags require 15 points. The 64-bit product keeps a huge flag count from overflowing
        // before the comparison.
        if (std::int64_t(count) != 3 * std::int64_t(flagCount))
            throw lorpError("Bad point count in stream: %d for %d nodes", int(count), int(flagCount));
        for (std::int32_t i = 0; i < count; ++i) {
            std::int16_t x = 0, y = 0;
            in >> x >> y;
            in.check();
            points_.push_back(POINT{x, y});
            pixelPoints_.push_back(POINT{x, y});
        }
    } else {
        // Older layouts keep only the anchors, every segment straight.
        std::int32_t count = 0;
        in >> count;
        for (std::int32_t i = 0; i < count; ++i) {
            std::int16_t x = 0, y = 0;
            in >> x >> y;
            in.check();
            // Node -1 appends, and leaving out the update keeps the coordinates as stored instead
            // of stretching the half-read path after each node.
            insertNode(x, y, -1, false);
        }
    }
    in >> open_;
    // This has to follow the reading of open_, which decides whether the missing style is a line
    // or a fill. A shape that already has the style for its kind is left as it is.
    if (version < 100) {
        // Older files drew a shape's styles by its kind.
        if (open_ && !hasLine()) {
            const COLORREF colour = getColour();
            setLine(new SolidLine(OldOpenPathWidth, colour));
            dropReadFill(in);
        } else if (!open_ && !hasFill()) {
            const COLORREF colour = getColour();
            setFill(new SolidFill(colour));
            dropReadLine(in);
        }
    }
    // insertNode() selects each node it adds, so the older layout would otherwise leave the last
    // node selected.
    selectedPoint_ = -1;
    return this;
}

NodeShapeActor::~NodeShapeActor() = default;

void NodeShapeActor::description(std::string& out)
{
    std::string shapeText;
    ColouredShape::description(shapeText);
    out = "Polygon " + shapeText;
}

void NodeShapeActor::resetScripts()
{
    // Dropping the cached size forces a full conversion on the next updatePixelPoints(), even when
    // the size asked for is the same as before.
    ColouredShape::resetScripts();
    cachedWidth_ = NoCachedSize;
    cachedHeight_ = NoCachedSize;
}

Actor* NodeShapeActor::clone() const { return new NodeShapeActor(*this); }

int NodeShapeActor::getSelectedPoint() const { return selectedPoint_; }
void NodeShapeActor::setSelectedPoint(int point) { selectedPoint_ = point; }

// An anchor answers its own node, and a control point answers its node only while its segment is a
// curve. On a curve from node 1 to node 2, point 4 gives 1 and point 5 gives 2; on a straight
// segment both give -1.
int NodeShapeActor::selectedNode() const
{
    if (selectedPoint_ < 0)
        return -1;
    if (selectedPoint_ % 3 == 0)
        return selectedPoint_ / 3;
    return pointKind(selectedPoint_) == 2 ? controlPointNode(selectedPoint_) : -1;
}

// A fill overrides the stored flag, so adding or removing one changes how the last segment, the
// deletion limit and the curve tests are treated.
bool NodeShapeActor::isOpen() const { return hasFill() ? false : open_; }

// Takes normalised units and inserts before the given node; -1 or the node count appends.
// Inserting at 1 into flags a, b, c gives a, b, 0, c: the new node takes over b and the old node 1
// gets a straight segment. Without an update the pixel list holds normalised values, and the
// caller has to see to the conversion.
bool NodeShapeActor::insertNode(int x, int y, int node, bool update)
{
    const int count = nodeCount();
    if (node == -1)
        node = count;
    if (node >= 0) {
        // The segment that ended at the node now ends at the new one; the new node's
        // own segment starts straight.
        std::uint8_t flags = 0;
        if (count > 0) {
            // When appending, the segment that is split is the closing one, whose flags sit on
            // node 0.
            std::uint8_t& moved = nodeFlags_[std::size_t(node < count ? node : 0)];
            flags = moved;
            moved = 0;
        }
        nodeFlags_.insert(nodeFlags_.begin() + node, flags);
        const POINT point{x, y};
        points_.insert(points_.begin() + 3 * node, 3, point);
        pixelPoints_.insert(pixelPoints_.begin() + 3 * node, 3, point);
        if (count > 0) {
            // All three lists must have grown before this, because the neighbour lookups wrap by
            // the current counts. A straight segment keeps its control points on its two ends, so
            // the arriving one moves to the new anchor and the new node's last point goes to the
            // next anchor. If the split segment was a curve, its arriving control point stays
            // where it was.
            const int anchor = 3 * node;
            if (!(flags & NodeFlags::Curve))
                copyPoint(previousPoint(anchor, true), anchor);
            copyPoint(anchor + 2, 3 * nextNode(node, true));
        }
        selectedPoint_ = 3 * node;
    }
    if (update)
        finishEdit();
    return true;
}

bool NodeShapeActor::addNode(const POINT& point, int node)
{
    // The size is a divisor in the conversion, so an actor with no width or height takes no node.
    if (width_ == 0 || height_ == 0)
        return false;
    return insertNode(normalised(point.x, width_), normalised(point.y, height_), node, true);
}

// Replaces the whole path from pixel positions, each becoming a node with straight segments; three
// positions give nine points. A zero width or height leaves the path empty. The normalised points
// are not stretched to the full scale here, unlike after addNode().
void NodeShapeActor::setPoints(const POINT* points, int count)
{
    points_.clear();
    pixelPoints_.clear();
    nodeFlags_.clear();
    // The pixel list holds normalised copies until the next update.
    cachedWidth_ = NoCachedSize;
    cachedHeight_ = NoCachedSize;
    if (width_ == 0 || height_ == 0)
        return;
    for (int i = 0; i < count; ++i)
        insertNode(normalised(points[i].x, width_), normalised(points[i].y, height_), -1, false);
}

bool NodeShapeActor::deleteNode(int node)
{
    const int count = nodeCount();
    // A closed shape keeps at least three nodes and an open path at least two, so the neighbours
    // used below exist and differ from the deleted node.
    if (isOpen() ? count <= 2 : count <= 3)
        return false;
    const int anchor = 3 * node;
    const std::uint8_t flags = nodeFlags_[std::size_t(node)];
    // The merged segment from the previous node to the next stays straight.
    if (!(flags & NodeFlags::Curve))
        copyPoint(previousPoint(anchor, true), 3 * nextNode(node, true));
    // The control point was corrected above because its index uses the old numbering; the three
    // lists then shrink together to keep three points per node.
    points_.erase(points_.begin() + anchor, points_.begin() + anchor + 3);
    pixelPoints_.erase(pixelPoints_.begin() + anchor, pixelPoints_.begin() + anchor + 3);
    nodeFlags_.erase(nodeFlags_.begin() + node);
    // The flags of node 0 belong to the closing segment, so they pass to the node that is now
    // first.
    if (node == 0)
        nodeFlags_[0] = flags;
    if (selectedPoint_ >= 0) {
        // Steps of three keep the selection on the same kind of point: with 9 points left, a
        // selected point 10 becomes 7, again a leaving control point.
        while (selectedPoint_ >= pointCount())
            selectedPoint_ -= 3;
        if (selectedPoint_ < 0)
            selectedPoint_ = -1;
    }
    finishEdit();
    return true;
}

int NodeShapeActor::pointToNode(int point) const { return point / 3; }
int NodeShapeActor::nodeToPoint(int node) const { return node * 3; }

// Answers 1 for an anchor, 2 for a control point of a curve and 0 for one that has no effect. The
// flag is read from the node the segment ends at: with three nodes, point 7 looks at node 0 when
// the shape is closed and gives 0 when the path is open.
int NodeShapeActor::pointKind(int point) const
{
    if (point % 3 == 0)
        return 1;
    const int node = point / 3;
    bool curve = false;
    if (node + 1 < nodeCount())
        curve = nodeFlags_[std::size_t(node + 1)] & NodeFlags::Curve;
    else if (!isOpen() && !nodeFlags_.empty())
        curve = nodeFlags_[0] & NodeFlags::Curve;
    return curve ? 2 : 0;
}

// Changes the flags only. makeCurve() and makeStraight() also place the control points and rebuild
// the pixels.
void NodeShapeActor::setNodeFlags(int node, std::uint8_t flags) { nodeFlags_[std::size_t(node)] = flags; }

int NodeShapeActor::nextNode(int node, bool wrap) const
{
    if (node + 1 < nodeCount())
        return node + 1;
    return wrap ? 0 : -1;
}

int NodeShapeActor::previousNode(int node, bool wrap) const
{
    if (node > 0)
        return node - 1;
    return wrap ? nodeCount() - 1 : -1;
}

int NodeShapeActor::nextPoint(int point, bool wrap) const
{
    if (point + 1 < pointCount())
        return point + 1;
    return wrap ? 0 : -1;
}

int NodeShapeActor::previousPoint(int point, bool wrap) const
{
    if (point > 0)
        return point - 1;
    return wrap ? pointCount() - 1 : -1;
}

const std::vector<std::uint8_t>& NodeShapeActor::nodeFlags() const { return nodeFlags_; }
std::uint8_t NodeShapeActor::getNodeFlags(int node) const { return nodeFlags_[std::size_t(node)]; }

// A leaving control point belongs to the node before it, an arriving one to the node after it.
// With three nodes, point 8 works out as node 3, which is node 0 in a closed shape and none (-1)
// in an open path.
int NodeShapeActor::controlPointNode(int point) const
{
    int node = point / 3;
    if (point % 3 == 1)
        node = (point - 1) / 3;
    else if (point % 3 == 2)
        node = (point + 1) / 3;
    if (node >= nodeCount())
        return isOpen() ? -1 : 0;
    return node;
}

bool NodeShapeActor::isPointNearNode(int point, int node) const
{
    if (node < 0)
        return false;
    const int owner = controlPointNode(point);
    return owner >= 0 && (owner == node || owner == previousNode(node, true) || owner == nextNode(node, true));
}

bool NodeShapeActor::canMakeCurve(int node) const
{
    // The flag concerns the segment arriving at the node, and the first node of an open path has
    // no such segment. The node index is not range-checked.
    return (node > 0 || !isOpen()) && !(nodeFlags_[std::size_t(node)] & NodeFlags::Curve);
}

void NodeShapeActor::makeCurve(int node)
{
    setNodeFlag(node, NodeFlags::Curve);
    const int previous = previousNode(node, true);
    if (previous >= 0) {
        const POINT from = points_[std::size_t(3 * previous)];
        const POINT to = points_[std::size_t(3 * node)];
        // The control points go to one quarter and three quarters of the straight line, for
        // instance x = 25 and 75 between 0 and 100. The curve therefore starts out looking like
        // the line it replaces. Only the normalised list is set; finishEdit() carries the change
        // to the pixels.
        const POINT middle = midPoint(from, to);
        points_[std::size_t(3 * previous + 1)] = midPoint(from, middle);
        points_[std::size_t(3 * previous + 2)] = midPoint(middle, to);
    }
    finishEdit();
}

bool NodeShapeActor::canMakeStraight(int node) const
{
    return (node > 0 || !isOpen()) && (nodeFlags_[std::size_t(node)] & NodeFlags::Curve);
}

void NodeShapeActor::makeStraight(int node)
{
    clearNodeFlag(node, NodeFlags::Curve);
    const int previous = previousNode(node, true);
    if (previous >= 0) {
        // Putting the control points back on the two anchors restores the form that insertNode()
        // gives straight segments.
        points_[std::size_t(3 * previous + 1)] = points_[std::size_t(3 * previous)];
        points_[std::size_t(3 * previous + 2)] = points_[std::size_t(3 * node)];
    }
    finishEdit();
}

// The linked flag counts only where a curve arrives or leaves. A node between two straight
// segments is neither linked nor free, so this is not simply the opposite of isFreeNode().
bool NodeShapeActor::isLinkedNode(int node) const
{
    const int next = nextNode(node, true);
    if (next < 0)
        return false;
    const bool curveIn = nodeFlags_[std::size_t(node)] & NodeFlags::Curve;
    const bool curveOut = nodeFlags_[std::size_t(next)] & NodeFlags::Curve;
    return (curveIn || curveOut) && (nodeFlags_[std::size_t(node)] & NodeFlags::Linked);
}

void NodeShapeActor::setLinkedNode(int) {}

bool NodeShapeActor::isFreeNode(int node) const
{
    const int next = nextNode(node, true);
    if (next < 0)
        return false;
    const bool curveIn = nodeFlags_[std::size_t(node)] & NodeFlags::Curve;
    const bool curveOut = nodeFlags_[std::size_t(next)] & NodeFlags::Curve;
    return (curveIn || curveOut) && !(nodeFlags_[std::size_t(node)] & NodeFlags::Linked);
}

void NodeShapeActor::setFreeNode(int) {}

// The point at index skip is left out; -1 leaves out none. Right and bottom are the largest
// coordinates themselves, not one past them. With no points to measure, the result is an inverted
// rectangle whose left exceeds its right, so callers check for an empty path where it matters.
void NodeShapeActor::getPointBounds(int inflate, RECT* out, bool normalised, int skip) const
{
    if (!out)
        return;
    RECT bounds{3200000, 3200000, -3200000, -3200000};
    const std::vector<POINT>& list = normalised ? points_ : pixelPoints_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (int(i) == skip)
            continue;
        bounds.left = std::min(bounds.left, list[i].x);
        bounds.top = std::min(bounds.top, list[i].y);
        bounds.right = std::max(bounds.right, list[i].x);
        bounds.bottom = std::max(bounds.bottom, list[i].y);
    }
    *out = RECT{bounds.left - inflate, bounds.top - inflate, bounds.right + inflate, bounds.bottom + inflate};
}

const std::vector<POINT>& NodeShapeActor::pixelPoints() const { return pixelPoints_; }
const std::vector<POINT>& NodeShapeActor::points() const { return points_; }

// Offsets are in pixels, and a null one means no movement on that axis. The pixel list must be up
// to date on entry, because the actor's new position and size are measured from it.
void NodeShapeActor::movePoint(int point, const int* dx, const int* dy)
{
    if (width_ == 0 || height_ == 0)
        return;
    const int offsetX = dx ? *dx : 0;
    const int offsetY = dy ? *dy : 0;
    std::vector<int> moved{point};
    if (point % 3 == 0) {
        // An anchor takes along the control points on either side of it, so the curve keeps its
        // shape near the node. For point 0 the one before wraps round to the last point.
        moved.push_back(previousPoint(point, true));
        if (nextNode(point / 3, true) >= 0)
            moved.push_back(nextPoint(point, true));
    }
    for (int index : moved) {
        pixelPoints_[std::size_t(index)].x += offsetX;
        pixelPoints_[std::size_t(index)].y += offsetY;
    }
    RECT pixels;
    getPointBounds(0, &pixels, false, -1);
    // The steps are worked out with the old size, so this must come before width_ and height_
    // change.
    const int stepX = roundToInt(offsetX * double(Scale) / width_);
    const int stepY = roundToInt(offsetY * double(Scale) / height_);
    for (int index : moved) {
        points_[std::size_t(index)].x += stepX;
        points_[std::size_t(index)].y += stepY;
    }
    // The pixel points started at zero, so a nonzero left or top edge is the distance the actor
    // has to move. Dragging the leftmost node of a 100-pixel-wide path by -10 gives edges -10 and
    // 100: x_ drops by 10 and the width becomes 110.
    x_ = std::int16_t(x_ + pixels.left);
    y_ = std::int16_t(y_ + pixels.top);
    normalisePoints();
    RECT span;
    getPointBounds(0, &span, true, -1);
    // A path that is flat on either axis keeps its old width and height, which also avoids
    // dividing by zero.
    if (span.right > span.left && span.bottom > span.top) {
        width_ = std::int16_t(roundToInt((pixels.right - pixels.left) * double(Scale) / (span.right - span.left)));
        height_ = std::int16_t(roundToInt((pixels.bottom - pixels.top) * double(Scale) / (span.bottom - span.top)));
    }
    notifyChanged();
    // The conversion is forced because the points changed even if the size did not; it also brings
    // the pixel list back to start at zero.
    updatePixelPoints(width_, height_, true, true);
}

// Converts only the axes whose size changed since the last call, or both when forced. With
// fitToBounds the extent of the points, not Scale, fills the given size. The left and top edges
// are not subtracted, so the points should already start at zero, as normalisePoints() leaves
// them.
int NodeShapeActor::updatePixelPoints(int width, int height, bool force, bool fitToBounds)
{
    const bool dueX = width != cachedWidth_;
    const bool dueY = height != cachedHeight_;
    cachedWidth_ = width;
    cachedHeight_ = height;
    if (!dueX && !dueY && !force)
        return pointCount();
    // An axis on which all points coincide keeps Scale as its span, so the division below never
    // meets zero.
    double spanX = Scale, spanY = Scale;
    if (fitToBounds && !points_.empty()) {
        RECT bounds;
        getPointBounds(0, &bounds, true, -1);
        if (bounds.right != bounds.left)
            spanX = double(bounds.right) - bounds.left;
        if (bounds.bottom != bounds.top)
            spanY = double(bounds.bottom) - bounds.top;
    }
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (dueX || force)
            pixelPoints_[i].x = roundToInt(points_[i].x * double(width) / spanX);
        if (dueY || force)
            pixelPoints_[i].y = roundToInt(points_[i].y * double(height) / spanY);
    }
    return pointCount();
}

void NodeShapeActor::setNodeFlag(int node, std::uint8_t mask) { nodeFlags_[std::size_t(node)] |= mask; }

void NodeShapeActor::clearNodeFlag(int node, std::uint8_t mask)
{
    nodeFlags_[std::size_t(node)] &= std::uint8_t(~mask);
}

// Shifts the points to start at zero and stretches each axis to Scale, so x values of 20, 70 and
// 120 become 0, half of Scale and Scale. Control points count towards the extent too. An axis
// without extent is only shifted. The pixel list is untouched and must be rebuilt afterwards.
void NodeShapeActor::normalisePoints()
{
    if (points_.empty())
        return;
    RECT bounds;
    getPointBounds(0, &bounds, true, -1);
    const double extentX = double(bounds.right) - bounds.left;
    const double extentY = double(bounds.bottom) - bounds.top;
    for (POINT& point : points_) {
        point.x -= bounds.left;
        point.y -= bounds.top;
        if (extentX != 0)
            point.x = roundToInt(point.x * double(Scale) / extentX);
        if (extentY != 0)
            point.y = roundToInt(point.y * double(Scale) / extentY);
    }
}

void NodeShapeActor::copyPoint(int to, int from)
{
    // The neighbour lookups answer -1 for none, which makes the copy do nothing.
    if (to < 0 || from < 0)
        return;
    points_[std::size_t(to)] = points_[std::size_t(from)];
    pixelPoints_[std::size_t(to)] = pixelPoints_[std::size_t(from)];
}

// The order matters, since the pixels are derived from the stretched points. Position and size
// stay as they are, so a node added outside the old outline makes the whole path shrink to fit the
// same rectangle.
void NodeShapeActor::finishEdit()
{
    normalisePoints();
    updatePixelPoints(width_, height_, true, true);
}
