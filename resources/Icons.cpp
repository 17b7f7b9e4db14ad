// Icon images, drawn here at 32 x 32 and stored as 32-bit bitmaps with transparency.

#include "platform/window/Resources.h"
#include "resources/BitmapFile.h"
#include "resources/StudioResources.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int side = 32;
using Argb = std::uint32_t;

constexpr Argb clear = 0x00000000;
constexpr Argb black = 0xFF000000;
constexpr Argb white = 0xFFFFFFFF;
constexpr Argb iris = 0xFF1E5AC8;
constexpr Argb shackle = 0xFF808080;
constexpr Argb brass = 0xFFE6B428;

double distance(double x, double y, double cx, double cy) { return std::hypot(x - cx, y - cy); }

// An open eye: shown while a design element is visible.
Argb eye(double x, double y)
{
    constexpr double c = 16.0, radius = 16.0, offset = 7.75, outline = 1.3;
    const double upper = distance(x, y, c, c + offset), lower = distance(x, y, c, c - offset);
    if (upper > radius || lower > radius)
        return clear;
    if (upper > radius - outline || lower > radius - outline)
        return black;
    const double fromCentre = distance(x, y, c, c);
    if (distance(x, y, c - 2.0, c - 2.0) < 1.3)
        return white; // the glint
    if (fromCentre < 2.6)
        return black;
    if (fromCentre < 6.0)
        return iris;
    return white;
}

// A closed padlock: shown while a design element is locked.
Argb padlock(double x, double y)
{
    constexpr double cx = 16.0, top = 12.0, outer = 8.0, inner = 4.5;
    constexpr double left = 5.0, right = 27.0, bodyTop = 15.0, bodyBottom = 29.0;
    if (x >= left && x <= right && y >= bodyTop && y <= bodyBottom) {
        if (x < left + 1 || x > right - 1 || y < bodyTop + 1 || y > bodyBottom - 1)
            return black;
        if (distance(x, y, cx, 20.5) < 2.2 || (std::abs(x - cx) < 1.0 && y > 20.5 && y < 25.5))
            return black; // the keyhole
        return brass;
    }
    // The shackle: a half ring above its two legs.
    const double fromCentre = y < top ? distance(x, y, cx, top) : std::abs(x - cx);
    if (y < bodyTop && fromCentre <= outer && fromCentre >= inner) {
        if (fromCentre > outer - 1 || fromCentre < inner + 1)
            return black;
        return shackle;
    }
    return clear;
}

// Two stacked sheets: a layer in the lists.
Argb layerSheets(double x, double y)
{
    constexpr Argb sheet = 0xFFF0F0F0, front = 0xFF9CC3E6;
    auto inSheet = [](double px, double py, double left, double top) {
        return px >= left && px <= left + 20.0 && py >= top && py <= top + 14.0;
    };
    auto onEdge = [](double px, double py, double left, double top) {
        return px < left + 1.0 || px > left + 19.0 || py < top + 1.0 || py > top + 13.0;
    };
    if (inSheet(x, y, 9.0, 13.0))
        return onEdge(x, y, 9.0, 13.0) ? black : front;
    if (inSheet(x, y, 4.0, 6.0))
        return onEdge(x, y, 4.0, 6.0) ? black : sheet;
    return clear;
}

} // namespace

void registerStudioIcons()
{
    registerImageResource(ResourceType::Icon, 30000, {bitmapFile(side, side, eye), {}});
    registerImageResource(ResourceType::Icon, 30001, {bitmapFile(side, side, padlock), {}});
    registerImageResource(ResourceType::Icon, 28000, {bitmapFile(side, side, layerSheets), {}});
}
