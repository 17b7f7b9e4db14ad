// Icon images, drawn here at 32 x 32 and stored as 32-bit bitmaps with transparency.

#include "platform/window/Resources.h"
#include "resources/StudioResources.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

constexpr int side = 32;
using Argb = std::uint32_t;

constexpr Argb clear = 0x00000000;
constexpr Argb black = 0xFF000000;
constexpr Argb white = 0xFFFFFFFF;
constexpr Argb iris = 0xFF1E5AC8;
constexpr Argb shackle = 0xFF808080;
constexpr Argb brass = 0xFFE6B428;

void put16(std::vector<unsigned char>& out, std::uint32_t v)
{
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void put32(std::vector<unsigned char>& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A bitmap file with a version 4 header: 32 bits a pixel with an alpha mask, rows
// bottom up. pixel(x, y) gives the colour of each pixel, y down.
std::vector<unsigned char> bitmapFile(const std::function<Argb(double x, double y)>& pixel)
{
    constexpr std::uint32_t fileHeader = 14, infoHeader = 108, imageBytes = side * side * 4;
    std::vector<unsigned char> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, fileHeader + infoHeader + imageBytes);
    put32(out, 0);
    put32(out, fileHeader + infoHeader);
    put32(out, infoHeader);
    put32(out, side);
    put32(out, side);
    put16(out, 1);  // planes
    put16(out, 32); // bits a pixel
    put32(out, 3);  // bit fields
    put32(out, imageBytes);
    put32(out, 3780); // 96 dpi
    put32(out, 3780);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0x00FF0000); // red, green, blue and alpha masks
    put32(out, 0x0000FF00);
    put32(out, 0x000000FF);
    put32(out, 0xFF000000);
    put32(out, 0x73524742); // sRGB
    for (int i = 0; i < 12; ++i)
        put32(out, 0); // end points and gamma
    for (int y = side - 1; y >= 0; --y)
        for (int x = 0; x < side; ++x)
            put32(out, pixel(x + 0.5, y + 0.5));
    return out;
}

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

} // namespace

void registerStudioIcons()
{
    registerImageResource(ResourceType::Icon, 30000, {bitmapFile(eye), {}});
    registerImageResource(ResourceType::Icon, 30001, {bitmapFile(padlock), {}});
}
