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

// A clapper board: a scene in the lists.
Argb sceneBoard(double x, double y)
{
    constexpr Argb board = 0xFF404040, stripe = 0xFFF0F0F0;
    if (x >= 4 && x <= 28 && y >= 12 && y <= 27)
        return (x < 5 || x > 27 || y < 13 || y > 26) ? black : board;
    // The clapper, its stripes slanted.
    if (x >= 4 && x <= 28 && y >= 5 && y <= 10)
        return (int(x + (10 - y)) / 4) % 2 == 0 ? stripe : black;
    return clear;
}

// The scene manager's pane: a stack of scene frames.
Argb sceneStack(double x, double y)
{
    constexpr Argb paper = 0xFFFFFFF0, sky = 0xFF9CC3E6;
    for (int i = 2; i >= 0; --i) {
        const double left = 4.0 + 4 * i, top = 4.0 + 5 * i;
        if (x >= left && x <= left + 20 && y >= top && y <= top + 14) {
            if (x < left + 1 || x > left + 19 || y < top + 1 || y > top + 13)
                return black;
            return i == 2 ? sky : paper;
        }
    }
    return clear;
}

// The trigger events of the sequencer's event list.

constexpr Argb film = 0xFF303030;
constexpr Argb go = 0xFF20A040;
constexpr Argb press = 0xFF1E5AC8;
constexpr Argb arrow = 0xFFC83C1E;

bool inTriangle(double x, double y, double ax, double ay, double bx, double by, double cx, double cy)
{
    auto side = [](double px, double py, double qx, double qy, double rx, double ry) {
        return (px - rx) * (qy - ry) - (qx - rx) * (py - ry);
    };
    const double d1 = side(x, y, ax, ay, bx, by), d2 = side(x, y, bx, by, cx, cy), d3 = side(x, y, cx, cy, ax, ay);
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

// A film frame with a start mark: the scene's start.
Argb sceneStart(double x, double y)
{
    if (x < 3 || x > 29 || y < 6 || y > 26)
        return clear;
    if (y < 9 || y > 23)
        return (int(x) % 4 == 1) ? white : film; // the sprocket holes
    if (inTriangle(x, y, 11, 10, 11, 22, 22, 16))
        return go;
    return x < 4 || x > 28 ? film : white;
}

// A mouse whose left button shows the state; mark: 0 none, 1 an arrow down, 2 up.
Argb mouseWith(double x, double y, bool pressed, int mark)
{
    if (mark != 0) {
        const bool down = mark == 1;
        const double tip = down ? 30 : 2, base = down ? 22 : 10;
        const bool shaft = std::abs(x - 26.5) < 1.6 && (down ? (y > 12 && y < base) : (y > base && y < 20));
        if (inTriangle(x, y, 22, base, 31, base, 26.5, tip) || shaft)
            return arrow;
    }
    const double rx = 8.5, ry = 12.5, cx = 13.0, cy = 16.0;
    const double e = ((x - cx) * (x - cx)) / (rx * rx) + ((y - cy) * (y - cy)) / (ry * ry);
    if (e > 1.0)
        return clear;
    if (e > 0.78)
        return black;
    if ((std::abs(y - 13.0) < 0.6 && x < cx + rx - 1) || (std::abs(x - cx) < 0.6 && y < 13.0))
        return black; // the buttons' seams
    if (pressed && y < 13.0 && x < cx)
        return press;
    return white;
}

Argb mouseClick(double x, double y) { return mouseWith(x, y, true, 0); }
Argb mouseDown(double x, double y) { return mouseWith(x, y, true, 1); }
Argb mouseUp(double x, double y) { return mouseWith(x, y, false, 2); }

// A box with an arrow across its left side, into it or out of it.
Argb boxArrow(double x, double y, bool into)
{
    const bool frame = x >= 12 && x <= 29 && y >= 5 && y <= 27 && (x < 14 || x > 27 || y < 7 || y > 25);
    const double tipX = into ? 21.0 : 2.0, baseX = into ? 14.0 : 9.0;
    const bool head = inTriangle(x, y, baseX, 9.5, baseX, 22.5, tipX, 16.0);
    const bool shaft = std::abs(y - 16.0) < 2.0 && (into ? (x > 3 && x < baseX) : (x > baseX && x < 22));
    if (head || shaft)
        return arrow;
    return frame ? black : clear;
}

Argb mouseEnter(double x, double y) { return boxArrow(x, y, true); }
Argb mouseExit(double x, double y) { return boxArrow(x, y, false); }

// The rotation origin of a selected actor: a ring with a cross, centred 6 pixels in
// from the top-left corner where the stage places the origin.
Argb rotationOrigin(double x, double y)
{
    constexpr Argb ring = 0xFFD02020;
    const double r = distance(x, y, 6.5, 6.5);
    if (r > 3.2 && r < 4.8)
        return ring;
    if ((std::abs(x - 6.5) < 0.6 && y < 13) || (std::abs(y - 6.5) < 0.6 && x < 13))
        return black;
    return clear;
}

} // namespace

void registerStudioIcons()
{
    registerImageResource(ResourceType::Icon, 30000, {bitmapFile(side, side, eye), {}});
    registerImageResource(ResourceType::Icon, 30001, {bitmapFile(side, side, padlock), {}});
    registerImageResource(ResourceType::Icon, 28000, {bitmapFile(side, side, layerSheets), {}});
    registerImageResource(ResourceType::Icon, 28001, {bitmapFile(side, side, sceneBoard), {}});
    registerImageResource(ResourceType::Icon, 1010, {bitmapFile(side, side, sceneStack), {}});
    registerImageResource(ResourceType::Icon, 1020, {bitmapFile(side, side, sceneStart), {}});
    registerImageResource(ResourceType::Icon, 1021, {bitmapFile(side, side, mouseClick), {}});
    registerImageResource(ResourceType::Icon, 1022, {bitmapFile(side, side, mouseDown), {}});
    registerImageResource(ResourceType::Icon, 1023, {bitmapFile(side, side, mouseUp), {}});
    registerImageResource(ResourceType::Icon, 1024, {bitmapFile(side, side, mouseEnter), {}});
    registerImageResource(ResourceType::Icon, 1025, {bitmapFile(side, side, mouseExit), {}});
    registerImageResource(ResourceType::Icon, 1007, {bitmapFile(side, side, rotationOrigin), {}});
}
