/*
 * Builds GDI+ brushes and pens from fill and line styles and checks both their properties and the
 * pixels they leave. A style goes into a BrushMaker or PenMaker together with an alpha and an
 * optional given colour, and the finished object is then asked for and examined. Where pixels
 * count, it is drawn on a black BackingDC, and the Graphics object is gone before the pixels are
 * read so that its output has arrived. Styles with nothing to draw give a null pointer and a
 * message box at the moment of asking. The text of that box uses a shared support address, which
 * the last test replaces and puts back.
 */
#include "support/slate/SlateTestSupport.h"

#include "model/scripts/ScriptMessages.h"
#include "model/styles/FillStyle.h"
#include "model/styles/GradientFill.h"
#include "model/styles/LineStyle.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/SysColors.h"
#include "slate/draw/StyleMakers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

using namespace Gdiplus;

namespace {

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);

// A gradient of exactly the given stops.
template <typename Fill>
std::unique_ptr<Fill> gradient(std::initializer_list<GradientStop> stops)
{
    // The stops a new fill may bring along are cleared, so the gradient holds what the test lists
    // and nothing else.
    auto fill = std::make_unique<Fill>(red);
    fill->getStops().clear();
    // The list's elements end with the call, so the fill gets clones that live on with it.
    for (const GradientStop& stop : stops)
        fill->getStops().add(stop.clone());
    return fill;
}

// Fills the bounds with the maker's brush on black, anti-aliased as the stage draws.
void fillWith(BrushMaker& maker, TDC& dc, const Rect& bounds, bool ellipse = false)
{
    // The Graphics object ends with this function, so callers can read pixels from the context
    // right afterwards.
    Graphics g(dc);
    g.SetSmoothingMode(SmoothingModeHighQuality);
    if (ellipse)
        g.FillEllipse(maker.getBrush(), bounds.X, bounds.Y, bounds.Width, bounds.Height);
    else
        g.FillRectangle(maker.getBrush(), bounds);
}

// The expected alphas start from rounded ends: 1.0 gives 255, and 0.3 * 255 = 76.5 gives 77. The
// 178 between them are spread over five steps of 35.6 with the fraction dropped, so the second is
// 219.4 or 219 and the third 183.8 or 183.
TEST(BrushMaker, LinearGradientsBlendTheFirstTwoStopsInSixStepsAtTheFillsAngle)
{
    // Red at opacity 1.0 to red at 0.3: on black, a pixel's red is the brush's alpha.
    const BYTE alphas[] = {255, 219, 183, 148, 112, 77};
    struct Case {
        std::int16_t angle;
        Rect bounds;
        bool alongX;
        bool reversed; // counter-clockwise: 90 degrees runs from the bottom up
    };
    // The bounds are 1000 long and 4 across, so a position of 0.2 along the gradient is pixel 200.
    const Case cases[] = {{0, {0, 0, 1000, 4}, true, false}, {90, {0, 0, 4, 1000}, false, true}, {180, {0, 0, 1000, 4}, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle);
        auto fill = gradient<LinearGradientFill>({{red, 1.0f, 0.0f}, {red, 0.3f, 1.0f}});
        fill->setAngle(c.angle);
        BrushMaker maker(*fill, c.bounds, false, 0, 255, 0);
        auto* brush = dynamic_cast<LinearGradientBrush*>(maker.getBrush());
        ASSERT_NE(brush, nullptr);
        EXPECT_EQ(brush->GetWrapMode(), WrapModeTile);
        Color colours[6];
        REAL positions[6];
        ASSERT_EQ(brush->GetInterpolationColors(colours, positions, 6), Ok);
        BackingDC dc(c.bounds.Width, c.bounds.Height);
        fillWith(maker, dc, c.bounds);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(colours[i].GetValue(), Color::MakeARGB(alphas[i], 255, 0, 0)) << i;
            EXPECT_FLOAT_EQ(positions[i], REAL(i) * 0.2f);
            // The last position, 1000, would lie just past the bitmap and is pulled back to 999. A
            // reversed gradient is read from the other end: step 1 is then at 999 - 200 = 799.
            const int along = std::min(i * 200, 999);
            const int at = c.reversed ? 999 - along : along;
            const COLORREF pixel = c.alongX ? dc.GetPixel(at, 2) : dc.GetPixel(2, at);
            // The colours of the brush are exact, but a pixel samples the gradient at its own
            // place, so its value may be off by one.
            EXPECT_NEAR(GetRValue(pixel), alphas[i], 1) << i;
            EXPECT_EQ(GetGValue(pixel), 0);
        }
    }
}

TEST(BrushMaker, RadialGradientsPutTheFirstStopAtTheCentreMovedByTheFillsCentre)
{
    // Red at the centre, blue on the rim, over the ellipse in (0, 0, 200, 100).
    struct Case {
        std::int16_t cx, cy;
        REAL dx, dy;
        POINT centre;    // where red is
        POINT untouched; // inside the bounds' ellipse, outside the moved one
    };
    // A centre of 50 means no shift, and the distance from 50 is a percentage of the width or
    // height: (100 - 50) % of 200 is 100 to the right, (0 - 50) % of 100 is 50 up. A point of -1,
    // -1 marks the case with no untouched area to look at.
    const Case cases[] = {
        {50, 50, 0, 0, {100, 50}, {-1, -1}},
        {100, 50, 100, 0, {199, 50}, {40, 50}}, // half the width further right: 100 pixels
        {50, 0, 0, -50, {100, 1}, {100, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "centre " << c.cx << "," << c.cy);
        auto fill = gradient<RadialGradientFill>({{red, 1.0f, 0.0f}, {blue, 1.0f, 1.0f}});
        fill->setCentreX(c.cx);
        fill->setCentreY(c.cy);
        const Rect bounds{0, 0, 200, 100};
        BrushMaker maker(*fill, bounds, false, 0, 255, 0);
        auto* brush = dynamic_cast<PathGradientBrush*>(maker.getBrush());
        ASSERT_NE(brush, nullptr);
        Matrix moved;
        brush->GetTransform(&moved);
        REAL e[6];
        moved.GetElements(e);
        // The last two elements of a GDI+ matrix are the shift. The first four must stay the
        // identity, so the brush is moved but neither scaled nor turned.
        EXPECT_FLOAT_EQ(e[4], c.dx);
        EXPECT_FLOAT_EQ(e[5], c.dy);
        EXPECT_TRUE(e[0] == 1 && e[1] == 0 && e[2] == 0 && e[3] == 1);

        BackingDC dc(200, 100);
        fillWith(maker, dc, bounds, true);
        const COLORREF centre = dc.GetPixel(c.centre.x, c.centre.y);
        // The sampled pixel lies next to the exact centre, so a trace of the second colour is
        // allowed.
        EXPECT_GT(GetRValue(centre), 240);
        EXPECT_LT(GetBValue(centre), 15);
        if (c.untouched.x >= 0) {
            // Moved 100 to the right, the brush covers x 100 to 300, and (40, 50) lies outside it.
            // Black there shows that the gradient is not repeated beyond its own ellipse.
            EXPECT_EQ(dc.GetPixel(c.untouched.x, c.untouched.y), RGB(0, 0, 0));
        }
    }
    // The unmoved brush reaches the rim in the second stop's colour.
    auto fill = gradient<RadialGradientFill>({{red, 1.0f, 0.0f}, {blue, 1.0f, 1.0f}});
    BrushMaker maker(*fill, Rect{0, 0, 200, 100}, false, 0, 255, 0);
    BackingDC dc(200, 100);
    fillWith(maker, dc, Rect{0, 0, 200, 100}, true);
    EXPECT_GT(GetBValue(dc.GetPixel(2, 50)), 240);
}

TEST(BrushMaker, SolidFillsTakeTheAlphaAndGivenColoursKeepTheirOwn)
{
    struct Case {
        COLORREF fill;
        bool useGiven;
        ARGB given;
        int alpha;
        ARGB expected;
    };
    // COLORREF keeps red in the lowest byte and ARGB keeps it above green and blue, so 10, 20, 30
    // has to come out as 0A141E. An alpha of 128 becomes the leading 80. An alpha of 0 still gives
    // a brush, just an invisible one.
    const Case cases[] = {
        {RGB(10, 20, 30), false, 0xFF123456u, 128, 0x800A141Eu},
        {RGB(10, 20, 30), true, 0x40FF0000u, 128, 0x40FF0000u}, // the highlight's own alpha
        {SYSTEM_COLOUR_FLAG | COLOR_HIGHLIGHT, false, 0, 255, 0xFF0A246Au},
        {RGB(10, 20, 30), false, 0, 0, 0x000A141Eu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.fill << " given " << c.useGiven);
        SolidFill fill(c.fill);
        BrushMaker maker(fill, Rect{0, 0, 10, 10}, c.useGiven, c.given, c.alpha, 0);
        auto* brush = dynamic_cast<SolidBrush*>(maker.getBrush());
        ASSERT_NE(brush, nullptr);
        EXPECT_EQ(brush->GetColor().GetValue(), c.expected);
    }
}

TEST(BrushMaker, DamagedStopOpacitiesStayWithinTheAlphaRange)
{
    struct Case {
        float opacity;
        BYTE alpha;
    };
    // Opacity is multiplied by the maker's alpha, 128 here, and the product is limited: 2.0 gives
    // 256 and ends at 255, not at 128, while -0.5 gives -64 and ends at 0. A NaN counts as 0.
    const Case cases[] = {{2.0f, 255}, {-0.5f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}, {0.5f, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opacity);
        auto fill = gradient<LinearGradientFill>({{red, c.opacity, 0.0f}, {red, 1.0f, 1.0f}});
        BrushMaker maker(*fill, Rect{0, 0, 10, 10}, false, 0, 128, 0);
        auto* brush = dynamic_cast<LinearGradientBrush*>(maker.getBrush());
        ASSERT_NE(brush, nullptr);
        Color ends[2];
        brush->GetLinearColors(ends);
        EXPECT_EQ(ends[0].GetA(), c.alpha);
        EXPECT_EQ(ends[1].GetA(), 128);
    }
}

TEST(PenMaker, SolidLinesGiveInsetPensOfTheirWidthInWorldUnits)
{
    struct Case {
        std::int16_t width;
        bool useGiven;
        ARGB given;
        int alpha;
        REAL expectedWidth;
        ARGB expectedColour;
    };
    // Line widths are stored in twentieths of a unit: 30 gives 1.5 and 60 gives 3. A width of 0
    // still yields a pen. The alpha of 100 shows up as 64 in hexadecimal, but a given colour keeps
    // its own 20.
    const Case cases[] = {
        {20, false, 0, 255, 1.0f, 0xFFFF0000u},
        {0, false, 0, 255, 0.0f, 0xFFFF0000u},
        {30, false, 0, 100, 1.5f, 0x64FF0000u},
        {60, true, 0x20123456u, 100, 3.0f, 0x20123456u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        SolidLine line(c.width, red);
        PenMaker maker(line, c.useGiven, c.given, c.alpha);
        Pen* pen = maker.getPen();
        ASSERT_NE(pen, nullptr);
        EXPECT_FLOAT_EQ(pen->GetWidth(), c.expectedWidth);
        EXPECT_EQ(pen->GetAlignment(), PenAlignmentInset);
        Color colour;
        pen->GetColor(&colour);
        EXPECT_EQ(colour.GetValue(), c.expectedColour);
    }

    // Three pixels wide, inside the rectangle it outlines.
    SolidLine line(60, red);
    PenMaker maker(line, false, 0, 255);
    BackingDC dc(40, 40);
    {
        // The inner block ends the Graphics object before the pixels are read below.
        Graphics g(dc);
        g.SetSmoothingMode(SmoothingModeHighQuality);
        g.DrawRectangle(maker.getPen(), 10, 10, 20, 20);
    }
    std::string row;
    // Row 20 crosses the left and right sides of the rectangle from 10 to 30. Pure red counts as
    // covered, so a half-covered pixel would show as a dot. The strokes take 10 to 12 and 27 to 29
    // and leave nothing outside the outline.
    for (int x = 8; x < 32; ++x)
        row += dc.GetPixel(x, 20) == red ? '#' : '.';
    EXPECT_EQ(row, "..###..............###..");
}

TEST(StyleMakers, EmptyStylesGiveNothingAndSayWhomToWriteToWhenAskedFor)
{
    // The address is shared by the whole program, so the old one is kept for the end of the test.
    const std::string address = scriptSupportAddress();
    setScriptSupportAddress("help@studio.example");
    MessageBoxRecorder boxes;
    NoFill noFill;
    // One stop gives nothing to blend towards, so this fill is treated like an empty one.
    auto oneStop = gradient<RadialGradientFill>({{red, 1.0f, 0.0f}});
    NoLine noLine;
    BrushMaker empty(noFill, Rect{0, 0, 10, 10}, false, 0, 255, 0);
    BrushMaker single(*oneStop, Rect{0, 0, 10, 10}, false, 0, 255, 0);
    PenMaker none(noLine, false, 0, 255);
    EXPECT_TRUE(boxes.calls().empty()); // only asking tells
    // Each getter call shows its own box, so the order of these three lines fixes the order of the
    // captions: twice the brush's, then the pen's.
    EXPECT_EQ(empty.getBrush(), nullptr);
    EXPECT_EQ(single.getBrush(), nullptr);
    EXPECT_EQ(none.getPen(), nullptr);
    ASSERT_EQ(boxes.calls().size(), 3u);
    const std::string captions[] = {utf8Text(u8"未初始化刷子"), utf8Text(u8"未初始化刷子"), utf8Text(u8"未初始化画笔")};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(boxes.calls()[i].utf8Caption(), captions[i]);
        EXPECT_EQ(boxes.calls()[i].utf8Text(), utf8Text(u8"请发邮件到 ") + "help@studio.example");
        EXPECT_EQ(boxes.calls()[i].type, UINT(MB_OK | MB_TASKMODAL));
    }
    EXPECT_EQ(empty.classId(), 29130);
    EXPECT_EQ(none.classId(), 29131);
    setScriptSupportAddress(address);
}

} // namespace
