// Bézier chains, polylines and polygons, and figures drawn by inverting (R2_NOT) with
// every pen and brush: each call inverts what it covers once, so a second call erases it.

#include "GdiCanvas.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiOwners.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);

TEST(GdiPolyDraw, ABezierChainWithControlPointsOnItsLineDrawsTheLine)
{
    Canvas canvas(30, 10);
    TDC& dc = canvas.dc();
    // A chain is one start point and three points for each curve, so seven points make two curves.
    // They run from x 2 to x 26, and the expected row holds 25 pixels because a Bézier chain draws
    // its last pixel, unlike a polyline.
    const POINT straight[] = {{2, 4}, {8, 4}, {14, 4}, {20, 4}, {22, 4}, {24, 4}, {26, 4}};
    EXPECT_TRUE(dc.PolyBezier(straight, 7));
    EXPECT_EQ(canvas.row(4, 0, 30, black), "..#########################...");
    EXPECT_EQ(canvas.row(3, 0, 30, black), std::string(30, '.'));
    EXPECT_FALSE(dc.PolyBezier(straight, 6)) << "not three points per curve";
    EXPECT_TRUE(dc.PolyBezier(straight, 1)) << "a start point alone draws nothing";

    // A curve bends toward its control points, between its ends.
    Canvas curved(30, 30);
    // Halfway along, y is (25 + 3 * 2 + 3 * 2 + 25) / 8 = 7.75, which is why row 8 is searched for
    // the top.
    const POINT arch[] = {{2, 25}, {2, 2}, {27, 2}, {27, 25}};
    curved.dc().PolyBezier(arch, 4);
    EXPECT_EQ(curved.at(2, 25), black);
    EXPECT_EQ(curved.at(27, 25), black);
    // At y 20 the left side of the curve lies near x 2.4, so rounding may put its first pixel in
    // column 2 or 3.
    const std::size_t side = curved.row(20, 0, 15, black).find('#');
    EXPECT_TRUE(side == 2 || side == 3) << curved.row(20, 0, 15, black);
    EXPECT_NE(curved.row(8, 10, 20, black).find('#'), std::string::npos) << "the top near y 7.75";
    // The ends are not joined and the inside is not filled.
    EXPECT_EQ(curved.at(15, 25), white);

    // Inverted, the same curve with a two-pixel pen.
    Canvas inverted(30, 30);
    // Declared before the selection, so the pen is destroyed after it.
    const TPen wide(black, 2);
    GdiSelection scope(inverted.dc(), wide);
    inverted.dc().SetROP2(R2_NOT);
    inverted.dc().PolyBezier(arch, 4);
    EXPECT_EQ(inverted.at(2, 25), black);
    EXPECT_EQ(inverted.at(27, 25), black);
    // A two-pixel pen spreads to either side of the curve, so the first column may lie one further
    // left than with the thin pen.
    const std::size_t left = inverted.row(20, 0, 15, black).find('#');
    EXPECT_TRUE(left >= 1 && left <= 3) << inverted.row(20, 0, 15, black);
    EXPECT_EQ(inverted.row(20, 0, 15, black).substr(left, 2), "##") << "two pixels wide";
    EXPECT_NE(inverted.row(8, 10, 20, black).find('#'), std::string::npos);
    EXPECT_EQ(inverted.at(15, 25), white);
}

TEST(GdiPolyDraw, PolylinesLeaveOutTheirLastPixelAndPolygonsFillWithTheBrush)
{
    Canvas canvas(20, 20);
    TDC& dc = canvas.dc();
    const POINT corner[] = {{1, 1}, {6, 1}, {6, 5}};
    // Sets a current position away from the figure; the LineTo below starts from it and shows that
    // Polyline neither used nor moved it.
    dc.MoveTo(15, 15);
    EXPECT_TRUE(dc.Polyline(corner, 3));
    // The corner at (6, 1) is drawn, since only the end of the whole polyline is left out, not the
    // end of each segment.
    EXPECT_EQ(canvas.row(1, 0, 8, black), ".######.");
    EXPECT_EQ(canvas.at(6, 4), black);
    EXPECT_EQ(canvas.at(6, 5), white) << "the last pixel";
    dc.LineTo(15, 18);
    EXPECT_EQ(canvas.at(15, 16), black) << "the current position stayed";

    const TBrush fill(blue);
    GdiSelection brush(dc, fill);
    // Four points are enough, as Polygon joins the last to the first: (2, 11) lies on that closing
    // side.
    const POINT box[] = {{2, 8}, {12, 8}, {12, 14}, {2, 14}};
    EXPECT_TRUE(dc.Polygon(box, 4));
    EXPECT_EQ(canvas.at(7, 11), blue);
    EXPECT_EQ(canvas.at(2, 11), black);
    EXPECT_EQ(canvas.at(12, 11), black);
    EXPECT_EQ(canvas.at(7, 15), white);
}

TEST(GdiPolyDraw, InvertedFiguresEraseThemselvesWhateverThePenAndBrush)
{
    struct Case {
        const char* what;
        int penWidth;
        int brush;
        std::function<void(TDC&)> draw;
    } cases[] = {
        {"a wide Bézier chain", 2, NULL_BRUSH,
         [](TDC& dc) {
             // The second curve ends at the start of the first, so the shared pixels there and at
             // the joint must still be inverted only once.
             const POINT p[] = {{3, 3}, {30, 3}, {3, 20}, {30, 20}, {30, 25}, {10, 25}, {3, 3}};
             dc.PolyBezier(p, 7);
         }},
        {"a wide line", 2, NULL_BRUSH,
         [](TDC& dc) {
             dc.MoveTo(2, 2);
             dc.LineTo(30, 20);
         }},
        {"a filled square", 1, BLACK_BRUSH, [](TDC& dc) { dc.Rectangle(5, 5, 11, 11); }},
        {"an outlined square", 1, NULL_BRUSH, [](TDC& dc) { dc.Rectangle(5, 5, 11, 11); }},
        {"a wide rectangle", 3, BLACK_BRUSH, [](TDC& dc) { dc.Rectangle(5, 5, 20, 15); }},
        {"a polygon", 2, BLACK_BRUSH,
         [](TDC& dc) {
             const POINT p[] = {{4, 4}, {28, 6}, {14, 24}};
             dc.Polygon(p, 3);
         }},
        {"a thin polyline", 1, NULL_BRUSH,
         [](TDC& dc) {
             // The last point is the first again. Its pixel is left out as an end but drawn as the
             // start, so it is inverted once.
             const POINT p[] = {{2, 2}, {20, 2}, {20, 20}, {2, 2}};
             dc.Polyline(p, 4);
         }},
    };
    for (const Case& c : cases) {
        Canvas canvas(34, 30);
        TDC& dc = canvas.dc();
        const std::vector<COLORREF> before = canvas.pixels();
        const TPen pen(black, c.penWidth, PS_INSIDEFRAME);
        ASSERT_TRUE(pen) << "the inside-frame style";
        GdiSelection penScope(dc, pen);
        GdiSelection brushScope(dc, GetStockObject(c.brush));
        dc.SetROP2(R2_NOT);
        c.draw(dc);
        const int drawn = canvas.count(black);
        // A figure that drew nothing would pass the erasing check below, so something has to be
        // drawn first.
        EXPECT_GT(drawn, 0) << c.what;
        EXPECT_EQ(drawn + canvas.count(white), 34 * 30) << c.what << ": only inverted pixels";
        // Inverting twice restores a pixel, while one covered twice within a single call would
        // already have been wrong after the first.
        c.draw(dc);
        EXPECT_EQ(canvas.pixels(), before) << c.what;
    }

    // A filled one-pixel square inverts all its 36 pixels; an outlined one its 20.
    Canvas canvas(20, 20);
    TDC& dc = canvas.dc();
    dc.SetROP2(R2_NOT);
    GdiSelection brushScope(dc, GetStockObject(BLACK_BRUSH));
    // Right and bottom edges are exclusive: 2 to 7 each way gives 6 * 6 = 36 pixels.
    dc.Rectangle(2, 2, 8, 8);
    EXPECT_EQ(canvas.count(black), 36);
    dc.SelectStockObject(NULL_BRUSH);
    // The outline of a 6 x 6 square is 36 - 4 * 4 = 20 pixels, added to the 36 of the filled
    // square, which it does not touch.
    dc.Rectangle(10, 10, 16, 16);
    EXPECT_EQ(canvas.count(black), 56);
    EXPECT_EQ(canvas.at(12, 12), white);
}

} // namespace
