/*
 * Checks how a node shape keeps its outline, then what the marker catalogue holds. An outline is
 * one list with three points per node: the anchor at 3n, the control point leaving it at 3n + 1,
 * and the one arriving at the next anchor at 3n + 2. Flags have one entry per node and describe
 * the segment ending there, so node 0 stands for the closing segment. Nodes are added in pixels,
 * stored in ten-thousandths of the actor's size, and turned back into pixels by updatePixelPoints.
 */
#include "TreeTestSupport.h"

#include "model/actors/EllipseActor.h"
#include "model/actors/NodeShapeActor.h"
#include "model/actors/RectangleActor.h"
#include "model/manager/MarkerShapes.h"
#include "model/styles/FillStyle.h"
#include "model/styles/LineStyle.h"
#include "platform/text/Gb2312.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace treetest;

namespace {

using Points = std::vector<POINT>;

// A shape at (100, 100) of 100 × 100 with nodes added at the pixel points given.
std::unique_ptr<NodeShapeActor> shapeWith(const Points& anchors, bool open = false)
{
    // At this size one pixel is 100 stored units, so a node added at pixel (100, 0) is stored as
    // (10000, 0).
    auto shape = std::make_unique<NodeShapeActor>(0, 100, 100, 100, 100, open);
    // Index -1 appends, so the nodes end up in the order of the list.
    for (const POINT& anchor : anchors)
        EXPECT_TRUE(shape->addNode(anchor, -1));
    return shape;
}

Points anchorsOf(const NodeShapeActor& shape)
{
    Points anchors;
    for (std::size_t i = 0; i < shape.points().size(); i += 3)
        anchors.push_back(shape.points()[i]);
    return anchors;
}

// Three nodes are the fewest a closed shape keeps. The closing segment is the diagonal from (100,
// 100) back to (0, 0).
const Points corner{{0, 0}, {100, 0}, {100, 100}};

} // namespace

TEST(NodeShapeTest, TheFirstNodeIsThreeEqualPointsAtTheOrigin)
{
    // A single point spans nothing, so the outline is shifted to put it at the origin and the
    // pixel (40, 70) does not show in the stored points.
    auto shape = shapeWith({{40, 70}});
    EXPECT_EQ(shape->points(), (Points{{0, 0}, {0, 0}, {0, 0}}));
    EXPECT_EQ(shape->pixelPoints(), shape->points());
    EXPECT_EQ(shape->nodeFlags(), (std::vector<std::uint8_t>{0}));
    EXPECT_EQ(shape->getSelectedPoint(), 0);
    EXPECT_EQ(shape->selectedNode(), 0);
}

TEST(NodeShapeTest, NodesJoinWithStraightSegmentsAndCurveThroughQuarterPoints)
{
    auto shape = shapeWith(corner);
    // Each straight segment's control points lie on its two anchors.
    EXPECT_EQ(shape->points(), (Points{{0, 0}, {0, 0}, {10000, 0}, {10000, 0}, {10000, 0}, {10000, 10000},
                                       {10000, 10000}, {10000, 10000}, {0, 0}}));
    EXPECT_EQ(shape->pixelPoints()[5], (POINT{100, 100}));

    // Node 1 owns the segment from anchor 0 to anchor 3, so its curve moves points 1 and 2. They
    // go a quarter of the way in from either end: 2500 and 7500 of 10000.
    EXPECT_TRUE(shape->canMakeCurve(1));
    shape->makeCurve(1);
    EXPECT_EQ(shape->points()[1], (POINT{2500, 0}));
    EXPECT_EQ(shape->points()[2], (POINT{7500, 0}));
    EXPECT_FALSE(shape->canMakeCurve(1));
    EXPECT_TRUE(shape->canMakeStraight(1));
    // Kind 1 is an anchor and kind 2 a control point of a curved segment. Point 4 belongs to the
    // straight segment towards node 2 and gets 0.
    EXPECT_EQ(shape->pointKind(0), 1);
    EXPECT_EQ(shape->pointKind(2), 2);
    EXPECT_EQ(shape->pointKind(4), 0);
    // A selected control point counts for the node its segment ends at, so point 2 gives node 1.
    // Point 4 lies on a straight segment and gives no node.
    shape->setSelectedPoint(2);
    EXPECT_EQ(shape->selectedNode(), 1);
    shape->setSelectedPoint(4);
    EXPECT_EQ(shape->selectedNode(), -1);

    // Inserting before a curved node gives the curve to the new node.
    shape->insertNode(5000, 0, 1, true);
    // insertNode takes stored units, unlike addNode, so 5000 is halfway along the top edge. The
    // old node 1 becomes node 2 and turns straight, which puts its control points 4 and 5 back on
    // the anchors at either end. The selection goes to the new anchor, point 3.
    EXPECT_EQ(anchorsOf(*shape), (Points{{0, 0}, {5000, 0}, {10000, 0}, {10000, 10000}}));
    EXPECT_EQ(shape->nodeFlags(), (std::vector<std::uint8_t>{0, 1, 0, 0}));
    EXPECT_EQ(shape->points()[4], (POINT{5000, 0}));
    EXPECT_EQ(shape->points()[5], (POINT{10000, 0}));
    EXPECT_EQ(shape->getSelectedPoint(), 3);
}

TEST(NodeShapeTest, MakingNodeZeroStraightStraightensTheClosingSegment)
{
    auto shape = shapeWith(corner);
    // The closing segment runs from (10000, 10000) to (0, 0) and uses the last two points of the
    // list, 7 and 8, not the two in front of anchor 0.
    shape->makeCurve(0);
    EXPECT_EQ(shape->points()[7], (POINT{7500, 7500}));
    EXPECT_EQ(shape->points()[8], (POINT{2500, 2500}));
    EXPECT_EQ(shape->pointKind(8), 2);
    shape->makeStraight(0);
    EXPECT_EQ(shape->points()[7], (POINT{10000, 10000}));
    EXPECT_EQ(shape->points()[8], (POINT{0, 0}));

    // An open path has no segment ending at node 0, and its last control points none at all.
    auto open = shapeWith(corner, true);
    // Same three nodes, but left open: points 7 and 8 are still in the list and belong to no
    // segment, so lookups must not wrap round to node 0 as they do in the closed shape.
    EXPECT_FALSE(open->canMakeCurve(0));
    EXPECT_EQ(open->pointKind(8), 0);
    EXPECT_EQ(open->controlPointNode(8), -1);
    EXPECT_EQ(shape->controlPointNode(8), 0);
    EXPECT_FALSE(open->isPointNearNode(8, 0));
    EXPECT_TRUE(shape->isPointNearNode(8, 0));
}

TEST(NodeShapeTest, DeletingKeepsTheFewestNodesOfEachKind)
{
    // A closed shape needs three nodes and an open path two. A refused deletion returns false and
    // leaves the count alone; a successful one takes three points out with the node.
    const struct {
        bool open;
        int nodes;
        bool deleted;
    } cases[] = {{false, 3, false}, {false, 4, true}, {true, 2, false}, {true, 3, true}};
    const Points square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nodes);
        auto shape = shapeWith(Points(square.begin(), square.begin() + c.nodes), c.open);
        EXPECT_EQ(shape->deleteNode(1), c.deleted);
        EXPECT_EQ(shape->nodeCount(), c.deleted ? c.nodes - 1 : c.nodes);
        EXPECT_EQ(shape->points().size(), 3u * std::size_t(shape->nodeCount()));
    }
    // The limit is checked against the current count: the first deletion goes from three nodes to
    // two, and the second is refused.
    auto open = shapeWith(Points(square.begin(), square.begin() + 3), true);
    EXPECT_TRUE(open->deleteNode(1));
    EXPECT_FALSE(open->deleteNode(1));
}

TEST(NodeShapeTest, DeletingMergesStraightSegmentsAndMovesTheSelection)
{
    auto shape = shapeWith({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    shape->makeCurve(0);
    // Point 9 is the anchor of node 3. Deleting node 1 makes that node 2, so the selection has to
    // drop by three to stay on the same anchor.
    shape->setSelectedPoint(9);
    ASSERT_TRUE(shape->deleteNode(1));
    EXPECT_EQ(anchorsOf(*shape), (Points{{0, 0}, {10000, 10000}, {0, 10000}}));
    // Point 2 used to lie on the deleted anchor (10000, 0). Left there, it would bend a segment
    // whose flag says straight.
    EXPECT_EQ(shape->points()[2], (POINT{10000, 10000})); // straight on to the next anchor
    EXPECT_EQ(shape->getSelectedPoint(), 6);

    // The new node 0 takes the flag of a deleted node 0: the closing segment stays curved.
    auto curved = shapeWith({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    curved->makeCurve(0);
    ASSERT_TRUE(curved->deleteNode(0));
    // The flags were 1, 0, 0, 0. Merely erasing the first would give all zeros and lose the curve
    // of the closing segment.
    EXPECT_EQ(curved->nodeFlags(), (std::vector<std::uint8_t>{1, 0, 0}));
}

TEST(NodeShapeTest, MovingAPointOutsideGrowsTheActor)
{
    auto shape = shapeWith(corner);
    AnnouncementLog log(shape.get());
    // Node 1 is at (200, 100) on the stage and goes to (220, 90). The box must then reach from 100
    // to 220 across and from 90 to 200 down, which gives 120 × 110 at (100, 90).
    const int dx = 20, dy = -10;
    shape->movePoint(3, &dx, &dy);
    int x, y, width, height;
    shape->getPosition(x, y);
    shape->getSize(width, height);
    // The RECTs here just carry four numbers for comparison: x, y, width and height, not right and
    // bottom.
    EXPECT_EQ((RECT{x, y, width, height}), (RECT{100, 90, 120, 110}));
    // The other anchors stay where they were on the stage.
    Points onStage;
    // Growing the box changes the scale and the origin, so the stored points are rewritten.
    // Position plus pixel point shows that the other two anchors did not shift.
    for (std::size_t i = 0; i < 9; i += 3)
        onStage.push_back(POINT{x + shape->pixelPoints()[i].x, y + shape->pixelPoints()[i].y});
    EXPECT_EQ(onStage, (Points{{100, 100}, {220, 90}, {200, 200}}));
    EXPECT_EQ(log.kinds, (std::vector<int>{UpdateData::Changed}));

    // Without a design size nothing moves.
    shape->setSize(0, 110, Actor::Store);
    const Points before = shape->points();
    shape->movePoint(0, &dx, &dy);
    EXPECT_EQ(shape->points(), before);
}

TEST(NodeShapeTest, PixelPointsAreRecomputedOnlyForANewSizeOrAfterAReset)
{
    auto shape = shapeWith(corner);
    // The result is the number of points, three for each of the three nodes.
    EXPECT_EQ(shape->updatePixelPoints(200, 50, false, true), 9);
    EXPECT_EQ(shape->pixelPoints()[6], (POINT{200, 50}));
    // A node added without an update leaves raw copies in the pixel list.
    shape->insertNode(5000, 5000, -1, false);
    EXPECT_EQ(shape->pixelPoints()[9], (POINT{5000, 5000}));
    // The size equals that of the last update, so the list is taken as current and the raw (5000,
    // 5000) stays. Code that inserts without an update must reset before it asks for pixels.
    shape->updatePixelPoints(200, 50, false, true);
    EXPECT_EQ(shape->pixelPoints()[9], (POINT{5000, 5000}));
    shape->resetScripts();
    shape->updatePixelPoints(200, 50, false, true);
    // Half of 200 is 100 and half of 50 is 25.
    EXPECT_EQ(shape->pixelPoints()[9], (POINT{100, 25}));
    // Without fitting, the full scale stands for the size.
    shape->updatePixelPoints(100, 100, true, false);
    EXPECT_EQ(shape->pixelPoints()[9], (POINT{50, 50}));
}

TEST(NodeShapeTest, SetPointsReplacesEveryNode)
{
    auto shape = shapeWith(corner);
    shape->makeCurve(1);
    const POINT line[] = {{0, 0}, {50, 100}};
    shape->setPoints(line, 2);
    // setPoints takes pixels, so (50, 100) becomes (5000, 10000). The curve flag of the old node 1
    // must not survive.
    EXPECT_EQ(anchorsOf(*shape), (Points{{0, 0}, {5000, 10000}}));
    EXPECT_EQ(shape->nodeFlags(), (std::vector<std::uint8_t>{0, 0}));
    // The pixel points are due again, even at the size they were last made for.
    shape->updatePixelPoints(100, 100, false, true);
    // The points span 0..5000 across, and fitting stretches that span over the full 100 pixels, so
    // x is 100 and not 50.
    EXPECT_EQ(shape->pixelPoints()[3], (POINT{100, 100})); // fitted to the span of the points

    // Without a design size no node can be placed.
    shape->setSize(100, 0, Actor::Store);
    // The old nodes are dropped before the new ones are placed, so a failure leaves the shape
    // empty, not unchanged.
    shape->setPoints(line, 2);
    EXPECT_TRUE(shape->points().empty());
    EXPECT_TRUE(shape->nodeFlags().empty());
    EXPECT_FALSE(shape->addNode(POINT{1, 1}, -1));
}

TEST(NodeShapeTest, PointBoundsSkipAndInflate)
{
    auto shape = shapeWith(corner);
    RECT bounds;
    // The first argument widens the box on all sides, the third chooses stored units (true) or
    // pixels (false), and the last is a point to leave out, with -1 for none.
    shape->getPointBounds(2, &bounds, true, -1);
    EXPECT_EQ(bounds, (RECT{-2, -2, 10002, 10002}));
    shape->getPointBounds(0, &bounds, false, 6); // without the last anchor
    EXPECT_EQ(bounds, (RECT{0, 0, 100, 100}));   // its control point 7 is still there
    NodeShapeActor empty(0, 0, 0, 10, 10, false);
    empty.getPointBounds(1, &bounds, true, -1);
    // With no points the box keeps its inverted start values of ±3200000, here moved by the
    // inflation of 1. Left greater than right is how a caller can tell it is empty.
    EXPECT_EQ(bounds, (RECT{3199999, 3199999, -3199999, -3199999}));
}

TEST(NodeShapeTest, LinkedAndFreeNodesNeedACurveNearby)
{
    auto shape = shapeWith(corner);
    // The Linked flag has no effect while the segments on both sides of the node are straight. A
    // node beside a curve is linked with the flag and free without it, so the two answers are both
    // false here but never both true.
    shape->setNodeFlags(1, NodeFlags::Linked);
    EXPECT_FALSE(shape->isLinkedNode(1));
    EXPECT_FALSE(shape->isFreeNode(1));
    shape->setNodeFlag(2, NodeFlags::Curve); // the segment leaving node 1
    EXPECT_TRUE(shape->isLinkedNode(1));
    EXPECT_FALSE(shape->isFreeNode(1));
    shape->clearNodeFlag(1, NodeFlags::Linked);
    EXPECT_TRUE(shape->isFreeNode(1));
    shape->setLinkedNode(1); // reported only
    EXPECT_FALSE(shape->isLinkedNode(1));
}

TEST(NodeShapeTest, OpenPathsAreOutlinesUnlessFilled)
{
    NodeShapeActor open(0x00123456, 0, 0, 10, 10, true);
    EXPECT_TRUE(open.isOpen());
    // Open depends on the fill as well as on the constructor argument: once a fill is set, the
    // same path counts as closed.
    EXPECT_FALSE(open.hasFill());
    EXPECT_EQ(open.getLine().getWidth(), 40);
    EXPECT_EQ(open.getColour(), 0x00123456u);
    open.setFill(new SolidFill(0));
    EXPECT_FALSE(open.isOpen());

    auto shape = shapeWith(corner);
    shape->makeCurve(2);
    // clone returns a plain Actor pointer that the caller must delete, hence the unique_ptr.
    std::unique_ptr<Actor> copy(shape->clone());
    auto* clone = dynamic_cast<NodeShapeActor*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->points(), shape->points());
    EXPECT_EQ(clone->nodeFlags(), shape->nodeFlags());
    EXPECT_EQ(clone->pixelPoints(), shape->pixelPoints());
}

TEST(MarkerShapesTest, TheCatalogueHoldsTheSevenBlackShapes)
{
    ManagerFixture fixture;
    const MarkerShapes& markers = *fixture.manager.markerShapes();
    // The order matters, as shapes are compared by index. The node count is checked for node
    // shapes alone; the 0 of the first two rows is a filler.
    const struct {
        const char8_t* name;
        ClassId classId;
        int nodes;
    } expected[] = {
        {u8"圆形", ClassIds::EllipseActor, 0},          {u8"正方形", ClassIds::RectangleActor, 0},
        {u8"三角形（右）", ClassIds::NodeShapeActor, 3},  {u8"三角形（左）", ClassIds::NodeShapeActor, 3},
        {u8"十字形", ClassIds::NodeShapeActor, 12},     {u8"箭头朝前（右）", ClassIds::NodeShapeActor, 6},
        {u8"箭头朝前（左）", ClassIds::NodeShapeActor, 6},
    };
    ASSERT_EQ(markers.getShapes().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        auto* shape = dynamic_cast<ColouredShape*>(markers.getShapes()[i]);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->getName(), gbText(expected[i].name));
        EXPECT_EQ(shape->classId(), expected[i].classId);
        EXPECT_EQ(shape->getColour(), 0u);
        EXPECT_TRUE(shape->hasSingleColour());
        EXPECT_FALSE(shape->hasLine());
        int x, y, width, height;
        shape->getPosition(x, y);
        shape->getSize(width, height);
        EXPECT_EQ((RECT{x, y, width, height}), (RECT{0, 0, 100, 100}));
        if (auto* node = dynamic_cast<NodeShapeActor*>(shape)) {
            EXPECT_EQ(node->nodeCount(), expected[i].nodes);
            EXPECT_FALSE(node->isOpen());
            for (std::uint8_t flags : node->nodeFlags())
                EXPECT_EQ(flags, 0);
        }
    }
    EXPECT_EQ(dynamic_cast<EllipseActor&>(*markers.getShapes()[0]).getSweepAngle(), 360);

    // The cross is not normalised again: its points span 0..9900.
    RECT bounds;
    dynamic_cast<NodeShapeActor&>(*markers.getShapes()[4]).getPointBounds(0, &bounds, true, -1);
    EXPECT_EQ(bounds, (RECT{0, 0, 9900, 9900}));

    // A clone keeps its outline when resized.
    std::unique_ptr<Actor> arrow(markers.getShapes()[5]->clone());
    // Resizing leaves the stored points alone, so the pixel points have to be recomputed for 20 ×
    // 10. The tip, halfway down the right edge, lands at (20, 5).
    arrow->setSize(20, 10, Actor::Store);
    auto& node = dynamic_cast<NodeShapeActor&>(*arrow);
    node.updatePixelPoints(20, 10, false, true);
    Points anchors;
    for (std::size_t i = 0; i < node.pixelPoints().size(); i += 3)
        anchors.push_back(node.pixelPoints()[i]);
    EXPECT_EQ(anchors, (Points{{0, 0}, {10, 0}, {20, 5}, {10, 10}, {0, 10}, {10, 5}}));
}

TEST(MarkerShapesTest, TheCatalogueStreamsAsAListOfShapes)
{
    MarkerShapes markers;
    Bytes bytes;
    {
        // The output stream is destroyed at the end of this block, before the bytes are read back.
        ObjOutputStream out(new MemoryOutputStream(bytes), DesignMagic, designVersions());
        markers.write(out);
    }
    ObjInputStream in(new MemoryInputStream(bytes), DesignMagic, DesignVersionKey);
    MarkerShapes copy;
    // The copy already holds its own seven shapes from construction, so a count of seven
    // afterwards shows that reading replaces the list and does not append to it.
    copy.read(in);
    ASSERT_EQ(copy.getShapes().size(), 7u);
    EXPECT_NE(copy.getShapes()[6], markers.getShapes()[6]);
    EXPECT_EQ(copy.getShapes()[6]->getName(), markers.getShapes()[6]->getName());
    EXPECT_EQ(dynamic_cast<NodeShapeActor&>(*copy.getShapes()[6]).points(),
              dynamic_cast<NodeShapeActor&>(*markers.getShapes()[6]).points());
}
