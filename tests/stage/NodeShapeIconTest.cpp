// The node-shape icon: its path in the anti-aliased pass (a truncated shadow, closed and
// open outlines) and its straight-line preview, which fits the points to its rectangle
// without disturbing the next stage paint.

#include "StageTestSupport.h"

#include "model/styles/FillStyle.h"
#include "model/styles/LineStyle.h"
#include "stage/icons/NodeShapeActorIcon.h"
#include "support/slate/SlateTestSupport.h"

#include <algorithm>
#include <vector>

namespace {

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF grey = RGB(128, 128, 128);

class NodeShapeIcon : public StageFixture {
protected:
    NodeShapeIcon()
    {
        RECT page{0, 0, 640, 480};
        core().setPageRect(page, true);
        scene()->setBackgroundColour(white);
        manager.setWaypointOutlineMode(1);
    }
    // A shape through straight nodes at the pixels given (spanning its box).
    NodeShapeActor* shapeAt(int x, int y, int w, int h, std::vector<POINT> nodes, bool open)
    {
        NodeShapeActor* shape = placeNodeShape(x, y, w, h, open);
        shape->setPoints(nodes.data(), int(nodes.size()));
        shape->setSelectedPoint(-1);
        shape->resetScripts();
        return shape;
    }
    void paint()
    {
        core().selection().clear(nullptr);
        core().paintContents(services.dc(), true, RECT{0, 0, services.width, services.height});
    }
    COLORREF at(int x, int y) { return services.devicePixel(x, y); }
    // Whether anything but the background lies within a pixel of the point.
    bool inkNear(int x, int y)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (at(x + dx, y + dy) != white)
                    return true;
        return false;
    }
};

TEST_F(NodeShapeIcon, TheShadowOffsetIsTruncated)
{
    // 10 % of 29 is 2.9: the shadow moves by 2, where a rectangle's moves by 3.
    NodeShapeActor* shape = shapeAt(100, 100, 40, 29, {{0, 0}, {40, 0}, {40, 29}, {0, 29}}, false);
    shape->setShadow(10);
    shape->setLine(nullptr);
    shape->resetScripts();
    paint();
    EXPECT_EQ(at(120, 115), red);
    // Edges lie on pixel centres, half covering them: by 3 the shadow would cover 142.
    EXPECT_EQ(at(141, 115), grey) << "the shadow reaches 2 pixels right";
    EXPECT_NE(at(142, 115), grey) << "half";
    EXPECT_EQ(at(143, 115), white) << "and no further";
    EXPECT_EQ(at(120, 130), grey);
    EXPECT_NE(at(120, 131), grey);
    EXPECT_EQ(at(120, 132), white);
    EXPECT_EQ(iconOf(shape)->onCommand(&core(), 23001), IconUnchanged) << "the node handle's id";
}

TEST_F(NodeShapeIcon, AClosedOutlineReturnsToTheFirstNodeAnOpenOneEndsAtTheLast)
{
    for (bool open : {false, true}) {
        NodeShapeActor* shape = shapeAt(100, 100, 60, 40, {{0, 0}, {60, 0}, {0, 40}}, open);
        shape->setFill(nullptr);
        shape->setLine(new SolidLine(40, blue));
        shape->resetScripts();
        paint();
        EXPECT_TRUE(inkNear(130, 100)) << open << ": the first segment";
        EXPECT_TRUE(inkNear(130, 120)) << open << ": the second";
        EXPECT_EQ(inkNear(100, 120), !open) << open << ": the closing one";
        EXPECT_EQ(at(110, 110), white) << "no fill";
        mainLayer()->deleteChild(shape);
    }
    // One node of an open path draws no outline.
    NodeShapeActor* dot = shapeAt(300, 100, 10, 10, {{5, 5}}, true);
    paint();
    EXPECT_FALSE(inkNear(305, 105));
    mainLayer()->deleteChild(dot);
}

TEST_F(NodeShapeIcon, APreviewJoinsThePointsStraightAndTheStageFitsThemBack)
{
    NodeShapeActor* shape = shapeAt(100, 100, 100, 100, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, false);
    shape->setLine(nullptr);
    shape->resetScripts();
    BackingDC dc(60, 60);
    dc.FillRect(RECT{0, 0, 60, 60}, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    iconOf(shape)->drawPreview(dc, RECT{10, 10, 50, 50});
    EXPECT_EQ(dc.GetPixel(30, 30), red) << "a filled polygon";
    EXPECT_EQ(dc.GetPixel(5, 30), white) << "inside its rectangle";
    std::vector<COLORREF> seen;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            seen.push_back(dc.GetPixel(x, y));
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](COLORREF c) { return c != red && c != white; }), 0) << "no border";
    EXPECT_EQ(dc.GetViewportOrg(), (POINT{0, 0}));

    paint();
    EXPECT_EQ(at(190, 190), red) << "the stage shows it at its own size again";
}

} // namespace
