/*
 * Pins down the exact results of small helpers for rounding, text conversion, line geometry and
 * colour blends. The cases sit at the edges where a near-identical formula would differ: halves,
 * negative values, the limits of int, empty input. The blend tests draw into a 6 by 6 memory
 * bitmap and read single pixels back.
 */
#include "framework/helpers/GeometryHelpers.h"
#include "framework/helpers/TextHelpers.h"
#include "platform/gdi/Gdi.h"
#include "platform/win32/SysColors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(RoundToInt, HalvesRoundUpward)
{
    // The results match floor(value + 0.5): -2.5 gives floor(-2.0) = -2 and -2.51 gives
    // floor(-2.01) = -3. Values outside int stop at its limits, and NaN gives the lowest int.
    const struct {
        double value;
        int expected;
    } cases[] = {
        {2.5, 3}, {2.49, 2}, {-2.5, -2}, {-2.51, -3}, {0.0, 0}, {-0.5, 0}, {1e12, std::numeric_limits<int>::max()},
        {-1e12, std::numeric_limits<int>::min()}, {std::nan(""), std::numeric_limits<int>::min()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundToInt(c.value), c.expected) << c.value;
}

TEST(TextHelpers, ColourToHexIsRedGreenBlue)
{
    // A COLORREF keeps red in its lowest byte, so this colour is the number 0x336699; printing
    // that number directly would swap red and blue.
    EXPECT_EQ(colourToHex(RGB(0x99, 0x66, 0x33)), "996633");
    EXPECT_EQ(colourToHex(RGB(255, 0, 0)), "FF0000");
    EXPECT_EQ(colourToHex(RGB(0, 0, 0xAB)), "0000AB");
}

TEST(TextHelpers, LfToCrlfPutsCrBeforeEveryLf)
{
    EXPECT_EQ(lfToCrlf("ab\nc"), std::optional<std::string>("ab\r\nc"));
    // A CR that is already there is not recognised, so CR LF becomes CR CR LF.
    EXPECT_EQ(lfToCrlf("a\r\nb"), std::optional<std::string>("a\r\r\nb"));
    EXPECT_EQ(lfToCrlf("\n\n"), std::optional<std::string>("\r\n\r\n"));
    // The length is passed explicitly because a plain literal would end at the zero byte.
    EXPECT_EQ(lfToCrlf(std::string_view("a\0\nb", 4)), std::optional<std::string>(std::string("a\0\r\nb", 5)));
    // Empty input gives no value at all, which differs from an empty string.
    EXPECT_EQ(lfToCrlf(""), std::nullopt);
}

TEST(Geometry, MidPointCutsTowardZero)
{
    EXPECT_EQ(midPoint({1, 1}, {2, 2}), (POINT{1, 1}));
    // -1.5 becomes -1; rounding down would give -2.
    EXPECT_EQ(midPoint({-1, -1}, {-2, -2}), (POINT{-1, -1}));
    // Adding the two x values in 32 bits would overflow.
    EXPECT_EQ(midPoint({0x7FFFFFFF, 0}, {0x7FFFFFFF, 2}), (POINT{0x7FFFFFFF, 1}));
}

TEST(Geometry, ArrowHeadSitsAtTheTipPointingAlongTheLine)
{
    // The head is 5 long and reaches 3 to either side. On the diagonal the base centre is 10 -
    // 3.54 = 6.46 and the sides lie 2.12 away, giving 4.34 and 8.59, cut to 4 and 8. The y axis
    // points down, as on screen.
    const struct {
        int sx, sy, tx, ty;
        POINT a, tip, b;
    } cases[] = {
        {0, 0, 10, 0, {5, 3}, {10, 0}, {5, -3}},     // pointing right: angle pi
        {10, 0, 0, 0, {5, -3}, {0, 0}, {5, 3}},      // pointing left: angle 0
        {0, 10, 0, 0, {3, 5}, {0, 0}, {-3, 5}},      // pointing up: angle pi/2
        {0, 0, 0, 10, {-3, 5}, {0, 10}, {3, 5}},     // pointing down: angle 3pi/2
        {0, 0, 10, 10, {4, 8}, {10, 10}, {8, 4}},    // diagonal: angle 5pi/4
    };
    for (const auto& c : cases) {
        POINT points[3];
        EXPECT_TRUE(arrowHeadPoints(points, c.sx, c.sy, c.tx, c.ty, 3, 5));
        EXPECT_EQ(points[0], c.a) << c.sx << "," << c.sy << " -> " << c.tx << "," << c.ty;
        EXPECT_EQ(points[1], c.tip);
        EXPECT_EQ(points[2], c.b);
    }
    POINT points[3];
    // A line without length has no direction. The result is false, yet the points are still
    // filled, 5 above and 5 below the spot.
    EXPECT_FALSE(arrowHeadPoints(points, 4, 4, 4, 4, 3, 5));
    EXPECT_EQ(points[0], (POINT{4, 4}));
    EXPECT_EQ(points[1], (POINT{4, -1}));
    EXPECT_EQ(points[2], (POINT{4, 9}));
}

class BlendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, 6, 6);
        previous = SelectObject(dc, bitmap);
    }
    void TearDown() override
    {
        // GDI does not delete a bitmap while it is selected, so the old one goes back first and
        // the DC is deleted last.
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
};

TEST_F(BlendTest, VerticalBlendEasesOutRowByRow)
{
    // Right and bottom are excluded: columns 1 to 3, rows 1 to 4.
    fillVerticalBlend(dc, RECT{1, 1, 4, 5}, RGB(0, 0, 0), RGB(255, 255, 255));
    // These are 255 * sin(row / 4 * 90 degrees), cut to whole numbers: row 1 gives 97.6, row 2
    // gives 180.3, row 3 gives 235.6. The end colour itself is not reached.
    const int grey[] = {0, 97, 180, 235};
    for (int row = 0; row < 4; ++row)
        for (int x = 1; x < 4; ++x)
            EXPECT_EQ(GetPixel(dc, x, 1 + row), RGB(grey[row], grey[row], grey[row])) << row;
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 0)); // outside: untouched black
    EXPECT_EQ(GetPixel(dc, 4, 1), RGB(0, 0, 0));
}

TEST_F(BlendTest, HorizontalBlendGoesByColumnsAndResolvesSystemColours)
{
    // The second colour is a flagged system colour index that has to be looked up. With a white
    // window colour, red and blue stay at 255 and green alone shows the blend.
    fillHorizontalBlend(dc, RECT{0, 0, 4, 6}, RGB(255, 0, 255), SYSTEM_COLOUR_FLAG | COLOR_WINDOW);
    const int green[] = {0, 97, 180, 235};
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(GetPixel(dc, col, 5), RGB(255, green[col], 255)) << col;
    fillVerticalBlend(dc, RECT{0, 0, 6, 0}, 0, 0xFFFFFF); // empty: nothing drawn
    // This pixel lies to the right of the first blend, so it would reveal drawing by the empty
    // one.
    EXPECT_EQ(GetPixel(dc, 5, 0), RGB(0, 0, 0));
}

} // namespace
