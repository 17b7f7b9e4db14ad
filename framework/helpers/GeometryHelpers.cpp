/*
 * Holds rounding and midpoint arithmetic, the corner points of an arrow head, and rectangle fills
 * that blend between two colours. Both fills hand their pixel count to blendSteps, which works out
 * one colour per step and calls back to paint a strip one pixel thick. The integer results are
 * computed in wider types first, so extreme coordinates do not overflow on the way.
 */
#include "framework/helpers/GeometryHelpers.h"

#include "platform/win32/SysColors.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace {

struct Channels {
    int red, green, blue;
};

Channels channelsOf(COLORREF colour)
{
    const COLORREF rgb = resolveColour(colour);
    return {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)};
}

// Calls fill(i, colour) for step i of n of the eased blend.
template <class Fill>
void blendSteps(std::int64_t n, COLORREF from, COLORREF to, Fill fill)
{
    const Channels start = channelsOf(from);
    const Channels end = channelsOf(to);
    // The spans are signed, so a channel may fall as well as rise.
    const Channels span{end.red - start.red, end.green - start.green, end.blue - start.blue};
    for (std::int64_t i = 0; i < n; ++i) {
        // A quarter sine wave changes quickly at first and levels off. Step 0 is exactly the start
        // colour, and the last step stays just short of the end colour: with n = 2 a channel going
        // from 0 to 100 takes 0 and then 70. An n of zero or less, from an empty or inverted
        // rectangle, paints nothing.
        const double f = std::sin(double(i) * (std::numbers::pi / 2) / double(n));
        const int red = int(start.red + span.red * f);
        const int green = int(start.green + span.green * f);
        const int blue = int(start.blue + span.blue * f);
        fill(i, RGB(red, green, blue));
    }
}

void fillWith(HDC dc, const RECT& area, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &area, brush);
    // A brush is made for each strip, so it must be freed here or a tall fill would pile up GDI
    // handles.
    DeleteObject(brush);
}

} // namespace

int roundToInt(double value)
{
    const double floor = std::floor(value);
    // Halves go up, not away from zero: 2.5 gives 3 and -2.5 gives -2.
    const double rounded = value - floor >= 0.5 ? floor + 1 : floor;
    // Written as a negated comparison because every comparison with NaN is false. The limits are
    // applied before the cast, which is undefined for values out of range.
    if (!(rounded >= double(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min(); // also NaN
    if (rounded > double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(rounded);
}

POINT midPoint(const POINT& a, const POINT& b)
{
    // The division truncates towards zero, so the middle of -3 and 0 is -1.
    return {LONG((std::int64_t(a.x) + b.x) / 2), LONG((std::int64_t(a.y) + b.y) / 2)};
}

// Points 0 and 2 are the base corners and point 1 is the tip. The angle runs from the tip back
// towards the start, and the base lies length along it. From (0,0) to (10,0) with halfWidth 3 and
// length 4 the angle is pi, the base centre (6,0), and the points are (6,3), (10,0) and (6,-3).
bool arrowHeadPoints(POINT points[3], int startX, int startY, int tipX, int tipY, int halfWidth, int length)
{
    // Equal points give no direction, so the result is a vertical line of height 10 through the
    // tip, and false tells the caller so.
    if (startX == tipX && startY == tipY) {
        points[0] = {tipX, tipY};
        points[1] = {tipX, tipY - 5};
        points[2] = {tipX, tipY + 5};
        return false;
    }
    const double dx = double(startX) - tipX;
    const double dy = double(startY) - tipY;
    constexpr double pi = std::numbers::pi;
    double angle;
    if (dx != 0) {
        // The absolute value yields an angle in the first quadrant; the signs of dx and dy then
        // move it to the right one.
        const double b = std::atan(std::fabs(dy / dx));
        if (dx > 0)
            angle = dy >= 0 ? b : 2 * pi - b;
        else
            angle = dy >= 0 ? pi - b : pi + b;
    } else {
        // A vertical shaft is handled apart because the slope would divide by zero.
        angle = startY > tipY ? pi / 2 : 3 * pi / 2;
    }
    const float c = float(std::cos(angle));
    const float s = float(std::sin(angle));
    const int baseX = roundToInt(double(length) * c + tipX);
    const int baseY = roundToInt(double(length) * s + tipY);
    const int offsetX = roundToInt(double(halfWidth) * s);
    const int offsetY = roundToInt(double(halfWidth) * c);
    // Sums in 64 bits: coordinates near the ends of the range wrap instead of overflowing.
    points[0] = {LONG(std::int64_t(baseX) + offsetX), LONG(std::int64_t(baseY) - offsetY)};
    points[1] = {tipX, tipY};
    points[2] = {LONG(std::int64_t(baseX) - offsetX), LONG(std::int64_t(baseY) + offsetY)};
    return true;
}

void fillVerticalBlend(HDC dc, const RECT& rect, COLORREF from, COLORREF to)
{
    blendSteps(std::int64_t(rect.bottom) - rect.top, from, to, [&](std::int64_t i, COLORREF colour) {
        const LONG y = LONG(rect.top + i);
        fillWith(dc, RECT{rect.left, y, rect.right, y + 1}, colour);
    });
}

void fillHorizontalBlend(HDC dc, const RECT& rect, COLORREF from, COLORREF to)
{
    blendSteps(std::int64_t(rect.right) - rect.left, from, to, [&](std::int64_t i, COLORREF colour) {
        const LONG x = LONG(rect.left + i);
        fillWith(dc, RECT{x, rect.top, x + 1, rect.bottom}, colour);
    });
}
