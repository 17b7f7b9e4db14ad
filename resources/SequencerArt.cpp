// The sequencer's own images: the ruler's time marker (icon 1002), the track without a
// target (icon 1004), the element chooser's visibility marks and tree branches (icons
// 1005, 1006, 1008, 1009), the action pictures with their highlighted and shadow forms
// (icons 1030-1052) and the clock's seven-segment digits (bitmaps 1070-1081).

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
constexpr Argb marker = 0xFFD02020;
constexpr Argb grey = 0xFF808080;
constexpr Argb lit = 0xFF30FF30;
constexpr Argb unlit = 0xFF0C300C;

// A red line down from a small flag, in the top 16 rows: its left column stands one
// pixel left of the time it marks, its middle column on it.
Argb timeMarker(double x, double y)
{
    if (y > 16)
        return clear;
    if (x < 3)
        return marker;
    if (y < 6 && x < 3 + (6 - y) * 1.2)
        return marker;
    return clear;
}

// A crossed-out box within 18 x 17 pixels: a track that acts on no actor.
Argb noTarget(double x, double y)
{
    if (x > 17 || y > 16)
        return clear;
    const bool frame = x < 1 || x > 16 || y < 1 || y > 15;
    const bool cross = std::abs(x - y * 17.0 / 16.0) < 1.0 || std::abs((17 - x) - y * 17.0 / 16.0) < 1.0;
    return frame || cross ? grey : clear;
}

// An open eye: the element is shown.
Argb shownEye(double x, double y)
{
    const double upper = std::hypot(x - 16, y - 23.5), lower = std::hypot(x - 16, y - 8.5);
    if (upper > 13 || lower > 13)
        return clear;
    if (upper > 12 || lower > 12)
        return black;
    const double fromCentre = std::hypot(x - 16, y - 16);
    if (fromCentre < 2.2)
        return black;
    if (fromCentre < 5)
        return 0xFF1E5AC8;
    return 0xFFFFFFFF;
}

// A red cross over the eye: the element is hidden.
Argb hiddenCross(double x, double y)
{
    if (x < 4 || x > 28 || y < 4 || y > 28)
        return clear;
    return std::abs(x - y) < 1.6 || std::abs(x + y - 32) < 1.6 ? 0xFFD02020 : clear;
}

// Tree branches: a line down the middle with one to the right at mid-height; the last
// of a level ends there.
Argb branch(double x, double y, bool last)
{
    const bool down = std::abs(x - 16) < 0.6 && (!last || y < 16.5);
    const bool across = std::abs(y - 16) < 0.6 && x > 16;
    return down || across ? grey : clear;
}

// The action pictures, 16 x 16 in the icon's top-left corner: a generic action (a
// diamond), stop (a square), play (a triangle), loop (a disc with a ring) and back to
// the start (a bar and a triangle), each in its own colour.
enum class Picture { Generic, Stop, Play, Loop, BackToStart };
enum class Form { Plain, Highlighted, Shadow };

bool inPicture(Picture p, double x, double y)
{
    switch (p) {
    case Picture::Generic: return std::abs(x - 8) + std::abs(y - 8) <= 7;
    case Picture::Stop: return x >= 2 && x <= 14 && y >= 2 && y <= 14;
    case Picture::Play: return x >= 3 && x <= 14 && std::abs(y - 8) <= (14 - x) * 0.55 + 0.5;
    case Picture::Loop: return std::hypot(x - 8, y - 8) <= 7;
    case Picture::BackToStart: return (x >= 2 && x <= 4.5 && y >= 2 && y <= 14) || (x >= 5 && x <= 14 && std::abs(y - 8) <= (x - 5) * 0.66 + 0.5);
    }
    return false;
}

Argb pictureColour(Picture p)
{
    switch (p) {
    case Picture::Generic: return 0xFFE09020;
    case Picture::Stop: return 0xFFD02020;
    case Picture::Play: return 0xFF20A040;
    case Picture::Loop: return 0xFF2060D0;
    case Picture::BackToStart: return 0xFF8040B0;
    }
    return black;
}

// Half way to white.
Argb lighter(Argb c)
{
    const auto mix = [c](int shift) { return ((((c >> shift) & 0xFF) + 0xFF) / 2) << shift; };
    return 0xFF000000 | mix(16) | mix(8) | mix(0);
}

Argb actionPicture(Picture p, Form form, double x, double y)
{
    if (x > 16 || y > 16 || !inPicture(p, x, y))
        return clear;
    if (form == Form::Shadow)
        return 0x80404040;
    // The loop's ring, white inside the disc.
    if (p == Picture::Loop && std::abs(std::hypot(x - 8, y - 8) - 4) < 1 && !(x > 8 && y < 8))
        return 0xFFFFFFFF;
    const bool edge = !inPicture(p, x - 1, y) || !inPicture(p, x + 1, y) || !inPicture(p, x, y - 1) || !inPicture(p, x, y + 1);
    if (edge)
        return form == Form::Highlighted ? 0xFFFFFFFF : black;
    return form == Form::Highlighted ? lighter(pictureColour(p)) : pictureColour(p);
}

// Segments a to g of the digits 0 to 9, bit 0 = a.
constexpr unsigned segmentsOf[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// A seven-segment digit, 13 x 23: the segments that are on, lit; the others dim.
Argb digit(unsigned segments, double x, double y)
{
    constexpr double left = 2.5, right = 10.5, top = 2.5, middle = 11.5, bottom = 20.5, half = 1.0;
    const bool horizontalBand = x > left + 1 && x < right - 1;
    const bool leftBand = std::abs(x - left) <= half, rightBand = std::abs(x - right) <= half;
    const bool upper = y > top + 1 && y < middle - 1, lower = y > middle + 1 && y < bottom - 1;
    const bool on[7] = {
        horizontalBand && std::abs(y - top) <= half,    // a
        rightBand && upper,                             // b
        rightBand && lower,                             // c
        horizontalBand && std::abs(y - bottom) <= half, // d
        leftBand && lower,                              // e
        leftBand && upper,                              // f
        horizontalBand && std::abs(y - middle) <= half, // g
    };
    for (int s = 0; s < 7; ++s)
        if (on[s])
            return (segments >> s) & 1 ? lit : unlit;
    return black;
}

Argb colonDots(double x, double y)
{
    return std::abs(x - 1.5) <= 1 && (std::abs(y - 8) <= 1 || std::abs(y - 15) <= 1) ? lit : black;
}

Argb point(double x, double y) { return std::abs(x - 1.5) <= 1 && std::abs(y - 19.5) <= 1 ? lit : black; }

} // namespace

void registerSequencerArt()
{
    registerImageResource(ResourceType::Icon, 1002, {bitmapFile(side, side, timeMarker), {}});
    registerImageResource(ResourceType::Icon, 1004, {bitmapFile(side, side, noTarget), {}});
    registerImageResource(ResourceType::Icon, 1005, {bitmapFile(side, side, shownEye), {}});
    registerImageResource(ResourceType::Icon, 1006, {bitmapFile(side, side, hiddenCross), {}});
    registerImageResource(ResourceType::Icon, 1008,
                          {bitmapFile(side, side, [](double x, double y) { return branch(x, y, false); }), {}});
    registerImageResource(ResourceType::Icon, 1009,
                          {bitmapFile(side, side, [](double x, double y) { return branch(x, y, true); }), {}});
    const Picture pictures[] = {Picture::Generic, Picture::Stop, Picture::Play, Picture::Loop, Picture::BackToStart};
    for (int i = 0; i < 5; ++i)
        for (int f = 0; f < 3; ++f) {
            const Picture p = pictures[i];
            const auto form = Form(f);
            registerImageResource(ResourceType::Icon, 1030 + 5 * i + f,
                                  {bitmapFile(side, side, [p, form](double x, double y) { return actionPicture(p, form, x, y); }), {}});
        }
    for (unsigned d = 0; d < 10; ++d)
        registerImageResource(ResourceType::Bitmap, int(1070 + d),
                              {bitmapFile(13, 23, [d](double x, double y) { return digit(segmentsOf[d], x, y); }), {}});
    registerImageResource(ResourceType::Bitmap, 1080, {bitmapFile(3, 23, colonDots), {}});
    registerImageResource(ResourceType::Bitmap, 1081, {bitmapFile(3, 23, point), {}});
}
