// Icons: handles, reshaping, moving, hit tests, dumps, links and the stream form.

#include "support/slate/SlateTestSupport.h"

#include "slate/core/SelectionBehaviour.h"
#include "slate/core/SlateGlobals.h"
#include "slate/core/SpaceTranslator.h"
#include "platform/gdi/GdiPlus.h"
#include "support/StreamRoundTrip.h"

#include "platform/text/Gb2312.h"
#include "platform/win32/KeyState.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The globals are reset on both sides of every test, because tests set the active handle and the
// hit reference, which are shared by all slates and would otherwise leak into the next test.
class Icons : public ::testing::Test {
protected:
    void SetUp() override { resetSlateGlobals(); }
    void TearDown() override { resetSlateGlobals(); }
    KrSlateCore core;
    FakeServices services{core};
};

TEST_F(Icons, HandleRectanglesFollowTheCapabilities)
{
    // The expected rectangles stand in handle order: 1 to 4 are the corners top left, top right,
    // bottom left and bottom right; 5 and 6 the middle of the top and bottom; 7 and 8 the middle
    // of the left and right. A handle that the capabilities rule out is expected as an empty
    // rectangle.
    const struct {
        UINT caps;
        RECT bounds;
        RECT expected[8];
    } cases[] = {
        // Outside the frame, 8 x 8.
        {0x0341, {100, 100, 200, 150},
         {{92, 92, 100, 100}, {200, 92, 208, 100}, {92, 150, 100, 158}, {200, 150, 208, 158},
          {146, 92, 154, 100}, {146, 150, 154, 158}, {92, 121, 100, 129}, {200, 121, 208, 129}}},
        // Inside, and no wider than a third of a 10-pixel frame.
        {0x0301, {0, 0, 10, 30},
         {{0, 0, 3, 8}, {7, 0, 10, 8}, {0, 22, 3, 30}, {7, 22, 10, 30}, {4, 0, 7, 8}, {4, 22, 7, 30}, {0, 11, 3, 19}, {7, 11, 10, 19}}},
        // Horizontal moves only: side strips as high as the frame, nothing else.
        {0x0109, {0, 0, 100, 50}, {{}, {}, {}, {}, {}, {}, {0, 0, 8, 50}, {92, 0, 100, 50}}},
        // Corners only.
        {0x0303, {0, 0, 100, 50}, {{0, 0, 8, 8}, {92, 0, 100, 8}, {0, 42, 8, 50}, {92, 42, 100, 50}, {}, {}, {}, {}}},
    };
    // In the first case the middle handles are centred on the frame: x is 150 - 4 = 146 and y is
    // 125 - 4 = 121. In the 10-pixel frame the width is cut to 10 / 3 = 3, while the height stays
    // 8 because a third of 30 is 10.
    for (const auto& c : cases) {
        TestIcon icon(&core, c.bounds, c.caps);
        RECT rects[8];
        icon.getHandleRects(services.dc(), rects);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(rects[i], c.expected[i]) << std::hex << c.caps << " handle " << i + 1;
    }
}

TEST_F(Icons, ReshapingByAHandleMovesItsEdgesAndKeepsTheAspectAtCorners)
{
    // At a corner, the side with the larger change in proportion leads. Moving by 30 and 5 changes
    // the width by 30% and the height by 10%, so the height becomes 130 * 50 / 100 = 65. In the
    // third case 80 / 50 exceeds 150 / 100, so the height leads: it becomes -30, the width -60,
    // and the edges are then swapped into order. Edge handles ignore the movement along their
    // edge, and handle 0 changes nothing.
    const struct {
        RECT in;
        int handle, dx, dy;
        RECT out;
    } cases[] = {
        {{0, 0, 100, 50}, 4, 30, 5, {0, 0, 130, 65}},   // the height follows the width
        {{0, 0, 100, 50}, 4, 5, 30, {0, 0, 160, 80}},   // the width follows the height
        {{0, 0, 100, 50}, 1, 150, 80, {100, 50, 160, 80}}, // past the opposite corner: normalised
        {{0, 0, 100, 50}, 6, 7, 9, {0, 0, 100, 59}},
        {{0, 0, 100, 50}, 7, 7, 9, {7, 0, 100, 50}},
        {{0, 0, 100, 0}, 8, 5, 5, {0, 0, 105, 0}},
        {{0, 0, 100, 50}, 0, 5, 5, {0, 0, 100, 50}},
    };
    // One icon with empty bounds serves for every case, since the rectangle passed in is what gets
    // reshaped, not the icon's own frame.
    TestIcon icon(&core, {});
    for (const auto& c : cases) {
        RECT r = c.in;
        icon.reshapeByHandle(r, c.handle, c.dx, c.dy);
        EXPECT_EQ(r, c.out) << "handle " << c.handle << " by " << c.dx << "," << c.dy;
    }
}

TEST_F(Icons, MovingSnapsANotifiedMoveInSlateCoordinatesAndResizesWhileAHandleIsHeld)
{
    // The group's origin at (100, 100) makes the child's coordinates differ from the slate's, so
    // snapping in the wrong space would give another result.
    IconGroup group(&core, {100, 100, 300, 300}, nullptr);
    auto* child = new TestIcon(&core, {10, 10, 20, 20});
    group.addChild(child, false, -1);
    core.setGridSize({25, 25});
    core.setSnap(true);
    // Building the scene may have asked for repaints; they are cleared so that the next checks see
    // only those of moveBy.
    services.invalidated.clear();
    child->moveBy(services.dc(), 0, 0, true, true);
    EXPECT_TRUE(services.invalidated.empty()); // no move, no repaint
    // The child goes to (13, 14) in the group, which is (113, 114) on the slate. The nearest grid
    // point is (125, 125), and taking off the group's origin gives (25, 25).
    child->moveBy(services.dc(), 3, 4, true, true);
    EXPECT_EQ(boundsOf(child), (RECT{25, 25, 35, 35})); // (113, 114) snaps to (125, 125)
    EXPECT_FALSE(services.invalidated.empty());
    child->moveBy(services.dc(), 3, 4, false, true);
    EXPECT_EQ(boundsOf(child), (RECT{28, 29, 38, 39})); // not notified: not snapped
    // The held handle is a global, not an argument, so it changes what the same moveBy call does.
    // Handle 8 moves the right edge alone: 38 + 5 = 43. The vertical 5 is dropped, and the edge
    // isn't snapped although the grid is on.
    activeHandle = 8;
    child->moveBy(services.dc(), 5, 5, true, true);
    EXPECT_EQ(boundsOf(child), (RECT{28, 29, 43, 39}));
    child->placeAt(0, 0, true);
    EXPECT_EQ(boundsOf(child), (RECT{0, 0, 15, 10})); // a placement moves, whatever handle
    EXPECT_EQ(activeHandle, 8);
}

TEST_F(Icons, HitTestsAskTheFilterAndWidenSelectedIconsByTheirHandles)
{
    // The point (5, 5) is 5 pixels away from the frame. It counts only once the icon is selected,
    // as the handles then widen the area that can be hit.
    auto* icon = new TestIcon(&core, {10, 10, 20, 20});
    core.addIcon(icon, false);
    EXPECT_EQ(icon->hitTest({5, 5}), nullptr);
    core.selection().select(icon, true);
    EXPECT_EQ(icon->hitTest({5, 5}), icon);
    TestIcon inert(&core, {10, 10, 20, 20}, 0x001);
    EXPECT_EQ(inert.hitTest({15, 15}), nullptr); // nothing the filter counts as hittable

    // Three stacked icons A (top), B, C: the reference lets the scan go below it.
    KrSlateCore stack;
    FakeServices stackWindow(stack);
    auto* c = new TestIcon(&stack, {0, 0, 50, 50});
    auto* b = new TestIcon(&stack, {0, 0, 50, 50});
    auto* a = new TestIcon(&stack, {0, 0, 50, 50});
    // The icon added last lies on top, so adding C, B, A puts A uppermost.
    for (Icon* i : {c, b, a})
        stack.addIcon(i, false);
    SelectionBehaviour::setHitReference(a);
    EXPECT_EQ(stack.iconAt({5, 5}), b);
    // C is the lowest icon, so the scan has nothing left below it.
    SelectionBehaviour::setHitReference(c);
    EXPECT_EQ(stack.iconAt({5, 5}), nullptr);
    // The reference is shared by all slates and must be cleared again, or later hit tests would
    // keep skipping the upper icons.
    SelectionBehaviour::setHitReference(nullptr);
    EXPECT_EQ(stack.iconAt({5, 5}), a);
}

TEST_F(Icons, GroupsHitTheirChildrenInTheirOwnCoordinates)
{
    auto* group = new IconGroup(&core, {100, 100, 200, 200}, nullptr);
    core.addIcon(group, false);
    // The child covers 110 to 120 on the slate. The group is asked in slate coordinates, (115,
    // 115), but the child in the group's, (15, 15).
    auto* child = new TestIcon(&core, {10, 10, 20, 20});
    group->addChild(child, false, -1);
    EXPECT_EQ(group->hitTest({115, 115}), child);
    EXPECT_EQ(child->hitTest({15, 15}), child);
    EXPECT_EQ(group->hitTest({150, 150}), nullptr); // between active children
    // With the child inactive and Alt held down, the group itself answers at a point where its
    // child would have been hit. Key and child are put back afterwards.
    child->setActive(false);
    setKeyState(VK_MENU, true);
    EXPECT_EQ(group->hitTest({115, 115}), group);
    setKeyState(VK_MENU, false);
    child->setActive(true);

    // The flag can't be set from the test directly, so a small subclass turns it on in its
    // constructor. A selected group then answers for itself even over its child.
    struct HandlesFirst : KrSlateCore {
        HandlesFirst() { selectedHandlesFirst_ = true; }
    } handlesFirst;
    FakeServices window(handlesFirst);
    auto* selectedGroup = new IconGroup(&handlesFirst, {100, 100, 200, 200}, nullptr);
    handlesFirst.addIcon(selectedGroup, true);
    selectedGroup->addChild(new TestIcon(&handlesFirst, {10, 10, 20, 20}), false, -1);
    EXPECT_EQ(selectedGroup->hitTest({115, 115}), selectedGroup);
}

TEST_F(Icons, DumpsFiveIndentedLines)
{
    TestIcon icon(&core, {1, 2, 3, 4});
    std::ostringstream out;
    icon.dump(out, 2);
    // Each indent level is two spaces, so level 2 puts four in front of every line. The labels are
    // expected in the GB2312 encoding, not as the UTF-8 of the literals.
    const std::string expected = "    " + gbText(u8"图标类名称：") + "TestIcon\n"
                                 + "    " + gbText(u8"位置：") + "1, 2 - 3, 4\n" + "    " + gbText(u8"活动性：") + "1\n"
                                 + "    " + gbText(u8"可见性：") + "1\n" + "    " + gbText(u8"已选择：") + "0\n";
    EXPECT_EQ(out.str(), expected);
}

TEST_F(Icons, LinksGoBothWaysAndADeletedIconLeavesTheOthersLists)
{
    TestIcon a(&core, {});
    // b is on the heap so that it can be destroyed before a. Its destructor has to take it out of
    // a's list, or a would keep a dangling pointer.
    auto b = std::make_unique<TestIcon>(&core, RECT{});
    a.link(b.get());
    EXPECT_EQ(a.getLinkCount(), 1);
    EXPECT_EQ(b->getLinkCount(), 1);
    a.unlink(b.get());
    EXPECT_EQ(a.getLinkCount(), 0);
    EXPECT_EQ(b->getLinkCount(), 0);
    a.link(b.get());
    b.reset();
    EXPECT_EQ(a.getLinkCount(), 0);
}

TEST_F(Icons, GroupsSortStablyHoldSortsAndFitOnlyToChildrenTheyHave)
{
    // This subclass permits fitting, so the first refusal below comes from the group having no
    // children. An empty union must not collapse the group's bounds.
    struct Fitting : IconGroup {
        using IconGroup::IconGroup;
        bool fitsChildren() override { return true; }
    } group(&core, {100, 100, 200, 200}, nullptr);
    EXPECT_FALSE(group.fitToChildren());
    EXPECT_EQ(boundsOf(&group), (RECT{100, 100, 200, 200}));
    group.setSortOnRelease(true);
    // Holds are counted: two holds need two releases before the group sorts.
    group.holdSort(true);
    group.holdSort(true);
    std::vector<TestIcon*> kids;
    for (int key : {3, 1, 0, 2, 0}) {
        auto* kid = new TestIcon(&core, {0, 0, 100, 100});
        kid->sortKey = key;
        kids.push_back(kid);
        // Index 5 exceeds the number of children at every step, as at most four are present. The
        // children thus stay in the order of insertion, with keys 3, 1, 0, 2, 0, while the sort is
        // held.
        group.addChild(kid, false, 5); // past the end: appended
    }
    EXPECT_EQ(group.children()->raw(), (std::vector<Icon*>(kids.begin(), kids.end())));
    group.holdSort(false);
    EXPECT_EQ(group.holdCount(), 1);
    EXPECT_EQ((*group.children())[0], kids[0]); // still held
    group.holdSort(false);
    // The last release sorts by key. The two children with key 0, kids[2] and kids[4], keep their
    // order, which is why the sort must be stable.
    EXPECT_EQ(group.children()->raw(), (std::vector<Icon*>{kids[2], kids[4], kids[1], kids[3], kids[0]}));
    // One release too many must leave the count at 0. At -1, the next hold would have no effect.
    group.holdSort(false);
    EXPECT_EQ(group.holdCount(), 0);
    services.invalidated.clear();
    // The children's union, 0 to 100 each way, already matches the group's size of 100 x 100, so
    // nothing changes and no repaint is asked for.
    EXPECT_FALSE(group.fitToChildren()); // already the union
    EXPECT_TRUE(services.invalidated.empty());
}

TEST_F(Icons, RotatedChildrenTurnAboutTheirCentreInsideTheGroupsTransform)
{
    IconGroup group(&core, {100, 50, 300, 250}, nullptr);
    auto* turned = new TestIcon(&core, {0, 0, 40, 20});
    // Rotation is given in tenths of a degree, so 900 is a quarter turn.
    turned->rotation = 900;
    auto* straight = new TestIcon(&core, {0, 0, 40, 20});
    group.addChild(turned, false, -1);
    group.addChild(straight, false, -1);
    Gdiplus::Graphics graphics(services.dc());
    group.drawContents(graphics, 0, 0);
    // A point is rotated by 90 degrees about (20, 10), then moved by the group's origin.
    Gdiplus::Matrix m(turned->drawnAt[0], turned->drawnAt[1], turned->drawnAt[2], turned->drawnAt[3], turned->drawnAt[4], turned->drawnAt[5]);
    // The centre is the fixed point of the turn and only moves with the group, to (120, 60). The
    // corner lies (-20, -10) from the centre; the turn makes that (10, -20), which is (30, -10) in
    // the group and (130, 40) on the slate.
    Gdiplus::PointF centre{20, 10}, corner{0, 0};
    m.TransformPoints(&centre);
    m.TransformPoints(&corner);
    // The matrix elements are floats and pass through a sine and cosine, so the points are
    // compared with a tolerance.
    EXPECT_NEAR(centre.X, 120, 1e-4);
    EXPECT_NEAR(centre.Y, 60, 1e-4);
    EXPECT_NEAR(corner.X, 130, 1e-4);
    EXPECT_NEAR(corner.Y, 40, 1e-4);
    // The unrotated child gets the identity plus the group's origin. It is drawn after the turned
    // one, so this also shows that the rotation was undone in between.
    EXPECT_EQ(straight->drawnAt, (std::vector<float>{1, 0, 0, 1, 100, 50}));
    group.setDrawEnabled(0);
    // The record of the earlier drawing is cleared, so that an empty list afterwards proves that
    // the child was not drawn.
    straight->drawnAt.clear();
    group.drawContents(graphics, 0, 0);
    EXPECT_TRUE(straight->drawnAt.empty());
}

TEST_F(Icons, TranslatorsShiftIntoAGroupAndBack)
{
    IconGroup outer(&core, {10, 10, 500, 500}, nullptr);
    auto* inner = new IconGroup(&core, {100, 50, 200, 200}, nullptr);
    outer.addChild(inner, false, -1);
    TDC& dc = services.dc();
    // An origin other than zero shows that translators shift from where the device context stands
    // and restore that value, not zero.
    dc.SetWindowOrg({3, 4});
    {
        // With true, the shift runs through the whole chain of owners: 10 + 100 = 110 across and
        // 10 + 50 = 60 down. The window origin goes down by this amount, so that drawing at (0, 0)
        // lands at the group's corner.
        SpaceTranslator absolute(dc, inner, true);
        EXPECT_EQ(dc.GetWindowOrg(), (POINT{3 - 110, 4 - 60}));
        {
            // With false, only the group's own offset of (100, 50) is added to the shift in force:
            // 110 + 100 = 210 and 60 + 50 = 110. Leaving each scope takes back just its own shift,
            // so translators must be nested.
            SpaceTranslator own(dc, inner, false);
            EXPECT_EQ(dc.GetWindowOrg(), (POINT{3 - 210, 4 - 110}));
        }
        EXPECT_EQ(dc.GetWindowOrg(), (POINT{3 - 110, 4 - 60}));
    }
    EXPECT_EQ(dc.GetWindowOrg(), (POINT{3, 4}));
    {
        SpaceTranslator none(dc, nullptr, true);
        EXPECT_EQ(dc.GetWindowOrg(), (POINT{3, 4}));
    }
}

TEST_F(Icons, StreamFormsKeepBoundsChildrenAndOwners)
{
    // The icons have no slate at all, so writing and reading must work without one.
    IconGroup group(nullptr, {1, 2, 300, 400}, nullptr);
    group.holdSort(true);
    group.addChild(new TestIcon(nullptr, {5, 6, 7, 8}), false, -1);
    group.addChild(new IconGroup(nullptr, {9, 10, 11, 12}, nullptr), false, -1);
    const Bytes bytes = writeObjectStream(&group, SlateClipboardMagic);
    auto copy = readObjectStream<IconGroup>(bytes, SlateClipboardMagic);
    EXPECT_EQ(boundsOf(copy.get()), (RECT{1, 2, 300, 400}));
    EXPECT_EQ(copy->holdCount(), 1);
    ASSERT_EQ(copy->children()->size(), 2u);
    EXPECT_EQ(boundsOf((*copy->children())[0]), (RECT{5, 6, 7, 8}));
    // The owners must point to the new group. A pointer carried over from the original would lead
    // back to the wrong object.
    EXPECT_EQ((*copy->children())[0]->getOwner(), copy.get());
    EXPECT_EQ((*copy->children())[1]->getOwner(), copy.get());
    // The nested child must come back as a group and not as a plain icon, so the stream has to
    // preserve the type of each child.
    EXPECT_NE(dynamic_cast<IconGroup*>((*copy->children())[1]), nullptr);
}

} // namespace
