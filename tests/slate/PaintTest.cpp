// Painting into the backing image: page, surround, border, grid, icons, selection.

#include "support/slate/SlateTestSupport.h"

#include "platform/win32/SysColors.h"
#include "slate/core/SlateGlobals.h"

#include <gtest/gtest.h>

namespace {

// The expected colours are written out here rather than taken from the painter, so a change to its
// colours has to be made here as well.
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF surround = RGB(100, 100, 100);
constexpr COLORREF dot = RGB(128, 128, 128);

// Paints a core into an 800 by 600 image and reads single pixels back, in logical coordinates
// through at() or in device ones through devicePixel().
class Painting : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSlateGlobals();
        core.setupWindow();
    }
    void TearDown() override { resetSlateGlobals(); }
    void paint()
    {
        TDC& dc = services.dc();
        // The origin is set before the clip box is read, because GetClipBox answers in logical
        // coordinates and would otherwise give the clip for the old origin.
        core.setPageOrigin(dc);
        RECT clip;
        dc.GetClipBox(clip);
        core.paintContents(dc, false, clip);
    }
    COLORREF at(LONG x, LONG y) { return services.dc().GetPixel(x, y); } // logical

    KrSlateCore core;
    FakeServices services{core, 800, 600};
};

TEST_F(Painting, APageShowsItsSurroundBorderGridAndSelectedIcon)
{
    core.setPageSize(500, 260, true);
    core.setGridSize({25, 25});
    core.setGridVisible(true);
    auto* icon = new TestIcon(&core, {100, 100, 200, 150});
    core.addIcon(icon, true);
    // Set before painting, so that the handle with this number is drawn with its cross.
    activeHandle = 4;
    paint();
    EXPECT_EQ(services.dc().GetWindowOrg(), (POINT{-150, -170}));
    EXPECT_EQ(services.devicePixel(2, 2), surround);
    EXPECT_EQ(at(-10, 100), surround);
    // The border is six pixels wide: x = -6 to -1 on the left and 500 to 505 on the right. Grid
    // dots start at 25, not 0, and at x = 475 the row at 225 has a dot while the one at 250 has
    // none, though the page goes on to 260.
    const struct {
        POINT p;
        COLORREF colour;
    } pixels[] = {
        {{-1, 100}, GetSysColor(COLOR_3DDKSHADOW)}, {{-2, 100}, GetSysColor(COLOR_BTNSHADOW)},
        {{-3, 100}, RGB(192, 192, 192)},            {{-4, 100}, RGB(192, 192, 192)},
        {{-5, 100}, GetSysColor(COLOR_BTNHIGHLIGHT)}, {{-6, 100}, GetSysColor(COLOR_3DLIGHT)},
        {{500, 100}, GetSysColor(COLOR_3DLIGHT)},   {{501, 100}, GetSysColor(COLOR_BTNHIGHLIGHT)},
        {{504, 100}, GetSysColor(COLOR_BTNSHADOW)}, {{505, 100}, GetSysColor(COLOR_3DDKSHADOW)},
        {{25, 25}, dot},                            {{475, 225}, dot},
        {{26, 25}, white},                          {{500 - 25, 250}, white}, // no dots on the last multiple
        {{0, 0}, white},                            {{150, 125}, RGB(0, 0, 255)},
        {{92, 92}, RGB(0, 0, 0)},                   {{95, 95}, white}, // handle 1: black outline, white inside
        {{204, 152}, RGB(0x7F, 0x7F, 0x7F)},       // the cross of the handle held last
    };
    for (const auto& c : pixels)
        EXPECT_EQ(at(c.p.x, c.p.y), c.colour) << c.p.x << "," << c.p.y;
    // The dotted frame round the icon, four pixels out.
    int inverted = 0;
    // Row 96 is 100 pixels long here. A solid line would count 100 and a missing one 0; a dotted
    // one comes near half, and the wide limits leave the exact pattern open.
    for (LONG x = 100; x < 200; ++x)
        inverted += at(x, 96) != white;
    EXPECT_GT(inverted, 30);
    EXPECT_LT(inverted, 70);
}

TEST_F(Painting, AGridOfZeroDrawsNoDotsAndAGridOfOneDrawsEveryOtherPixel)
{
    core.setPageSize(200, 100, true);
    core.setGridVisible(true);
    core.setGridSize({0, 0});
    paint();
    int dots = 0;
    for (LONG y = 0; y < 100; ++y)
        for (LONG x = 0; x < 200; ++x)
            dots += at(x, y) == dot;
    EXPECT_EQ(dots, 0);

    KrSlateCore plain;
    FakeServices window(plain, 20, 20);
    plain.setupWindow();
    // The grid is switched on after setupWindow, which switches it off.
    plain.setGridVisible(true);
    // Dots on a grid of one would fill the ground, so they stand two pixels apart: (2, 2) and (4,
    // 6) are dots, (3, 2) is bare.
    plain.setGridSize({1, 1});
    RECT clip{0, 0, 20, 20};
    plain.paintContents(window.dc(), false, clip);
    EXPECT_EQ(window.devicePixel(2, 2), dot);
    EXPECT_EQ(window.devicePixel(4, 6), dot);
    EXPECT_EQ(window.devicePixel(3, 2), white);
    EXPECT_EQ(window.devicePixel(0, 0), white);
}

TEST_F(Painting, FocusRectanglesAreNestedAPixelApartAndVanishWhenDrawnAgain)
{
    core.setBackgroundColour(RGB(10, 200, 30));
    paint();
    TDC& dc = services.dc();
    // An uneven origin shows that the call works in logical coordinates and leaves the origin
    // alone: logical (20, 20) is device (27, 17) here.
    dc.SetWindowOrg({-7, 3});
    const std::vector<COLORREF> before = services.screenPixels();
    core.drawFocusRect(dc, {20, 20, 60, 40}, 2);
    EXPECT_NE(at(20, 20), RGB(10, 200, 30));
    EXPECT_NE(at(19, 19), RGB(10, 200, 30)); // the second, one pixel out
    EXPECT_EQ(at(18, 18), RGB(10, 200, 30));
    EXPECT_EQ(dc.GetWindowOrg(), (POINT{-7, 3}));
    // Focus rectangles are drawn by inverting pixels, so the same call a second time restores
    // them; this needs the same rectangle, count and origin.
    core.drawFocusRect(dc, {20, 20, 60, 40}, 2);
    EXPECT_EQ(services.screenPixels(), before);
}

TEST_F(Painting, IconsOutsideTheClipAreSkippedUnlessTheWindowScrolls)
{
    auto* inside = new TestIcon(&core, {10, 10, 20, 20});
    auto* outside = new TestIcon(&core, {300, 300, 310, 310});
    core.addIcon(inside, false);
    core.addIcon(outside, false);
    core.paintContents(services.dc(), false, {0, 0, 100, 100});
    EXPECT_EQ(at(15, 15), RGB(0, 0, 255));
    EXPECT_NE(at(305, 305), RGB(0, 0, 255));
    // The clip stays the same and still misses the icon at 300; only the scrolling window makes
    // the core paint it. The first painting comes before this, so the blue pixel can't be left
    // over from it.
    services.scroller = true;
    core.paintContents(services.dc(), false, {0, 0, 100, 100});
    EXPECT_EQ(at(305, 305), RGB(0, 0, 255));
}

} // namespace
