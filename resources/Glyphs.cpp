// The tool-bar glyphs: one 16 x 16 bitmap per command id, drawn here from a few simple
// strokes, transparent where nothing is drawn.

#include "platform/window/Resources.h"
#include "resources/BitmapFile.h"
#include "resources/StudioResources.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>

namespace {

using Argb = std::uint32_t;

// Colours are 0xAARRGGBB with full alpha; the value 0, used as a colour further down, is fully
// transparent and erases.
constexpr Argb black = 0xFF000000;
constexpr Argb white = 0xFFFFFFFF;
constexpr Argb grey = 0xFF808080;
constexpr Argb silver = 0xFFC0C0C0;
constexpr Argb navy = 0xFF000080;
constexpr Argb blue = 0xFF2060D0;
constexpr Argb sky = 0xFF90C0F0;
constexpr Argb red = 0xFFD02020;
constexpr Argb green = 0xFF108020;
constexpr Argb yellow = 0xFFF0D040;
constexpr Argb brown = 0xFF906030;
constexpr Argb paper = 0xFFFFFFF0;

struct Point {
    int x, y;
};

// A 16 x 16 grid that the glyphs paint on, fully transparent at first. Later strokes replace
// earlier ones without blending, so the order of calls in a glyph decides what lies in front, and
// painting with 0 clears pixels. dot, fill, frame, box and line take pixel indices with both ends
// included; disc, ring and triangle take points in a plane where pixel 7 spans 7 to 8 and has its
// centre at 7.5.
class Canvas {
public:
    static constexpr int side = 16;

    void dot(int x, int y, Argb c)
    {
        // Every stroke ends in dot, so shapes may run over the border: what falls outside is
        // dropped.
        if (x >= 0 && x < side && y >= 0 && y < side)
            pixels_[std::size_t(y * side + x)] = c;
    }
    void fill(int x0, int y0, int x1, int y1, Argb c)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                dot(x, y, c);
    }
    void frame(int x0, int y0, int x1, int y1, Argb c)
    {
        line(x0, y0, x1, y0, c);
        line(x0, y1, x1, y1, c);
        line(x0, y0, x0, y1, c);
        line(x1, y0, x1, y1, c);
    }
    // A filled box with an outline.
    void box(int x0, int y0, int x1, int y1, Argb inside, Argb outline)
    {
        fill(x0, y0, x1, y1, inside);
        frame(x0, y0, x1, y1, outline);
    }
    // Bresenham's line with one error term for all directions: dx is kept positive and dy
    // negative, and the step signs give the direction. From (0, 0) to (4, 2) it sets (0, 0), (1,
    // 1), (2, 1), (3, 2) and (4, 2).
    void line(int x0, int y0, int x1, int y1, Argb c)
    {
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        for (int err = dx + dy;;) {
            dot(x0, y0, c);
            if (x0 == x1 && y0 == y1)
                return;
            // Both tests use the error from before the step, so one pass can move in x, in y or
            // diagonally.
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }
    void polyline(std::initializer_list<Point> points, Argb c)
    {
        const Point* last = nullptr;
        for (const Point& p : points) {
            if (last)
                line(last->x, last->y, p.x, p.y, c);
            last = &p;
        }
    }
    // Pixels whose centres lie within r of (cx, cy), or on a ring of width w there.
    void disc(double cx, double cy, double r, Argb c) { ring(cx, cy, r, r + 1, c); }
    void ring(double cx, double cy, double r, double w, Argb c)
    {
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                // disc passes a width of r + 1, which makes the lower limit -1; with a width of r
                // a pixel exactly at the centre, distance 0, would be left out.
                if (d <= r && d > r - w)
                    dot(x, y, c);
            }
    }
    void triangle(double ax, double ay, double bx, double by, double cx, double cy, Argb c)
    {
        // Twice the signed area of the triangle p, q, (x, y): its sign tells on which side of the
        // line from p to q the point lies.
        const auto side_ = [](double px, double py, double qx, double qy, double x, double y) {
            return (qx - px) * (y - py) - (qy - py) * (x - px);
        };
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                const double d1 = side_(ax, ay, bx, by, px, py), d2 = side_(bx, by, cx, cy, px, py),
                             d3 = side_(cx, cy, ax, ay, px, py);
                const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
                // Mixed signs mean outside, so the corners may come in either turning direction
                // and a centre on an edge counts as inside. For corners (4, 2), (4, 14), (12, 8)
                // pixel (5, 8) gives -18, -35, -43 and is set; pixel (3, 8) gives 6 and -47 and
                // stays as it was.
                if (!(negative && positive))
                    dot(x, y, c);
            }
    }
    // bitmapFile asks for pixel centres; cutting off the fraction turns 7.5 into column 7. There
    // is no range check, so x and y must lie from 0 to below 16.
    Argb at(double x, double y) const { return pixels_[std::size_t(int(y) * side + int(x))]; }

private:
    std::array<Argb, side * side> pixels_{};
};

// Pieces several glyphs share.
void page(Canvas& c, int x0, int y0, int x1, int y1)
{
    c.box(x0, y0, x1, y1, paper, black);
    c.line(x1 - 3, y0, x1, y0 + 3, black);
    // Clears the corner beyond the fold, so it must follow the box: for page(c, 3, 1, 12, 14)
    // columns 10 to 12 of rows 1 and 2, and then pixel (12, 3).
    c.fill(x1 - 2, y0, x1, y0 + 1, 0);
    c.dot(x1, y0 + 2, 0);
    c.line(x1 - 3, y0, x1 - 3, y0 + 3, black);
    c.line(x1 - 3, y0 + 3, x1, y0 + 3, black);
}
void globe(Canvas& c, Argb mark)
{
    c.disc(7.5, 8.5, 6.5, sky);
    c.ring(7.5, 8.5, 6.5, 1, navy);
    c.line(2, 8, 13, 8, navy);
    c.line(7, 2, 7, 14, navy);
    c.disc(12.5, 12.5, 3, mark);
}
void wand(Canvas& c)
{
    c.line(1, 15, 8, 8, brown);
    c.line(2, 15, 9, 8, brown);
    c.line(10, 2, 10, 6, yellow);
    c.line(8, 4, 12, 4, yellow);
}
// Takes 6 x 8 pixels from (x, y), with strokes two pixels thick.
void letterF(Canvas& c, int x, int y, Argb ink)
{
    c.fill(x, y, x + 1, y + 7, ink);
    c.fill(x, y, x + 5, y + 1, ink);
    c.fill(x, y + 3, x + 4, y + 4, ink);
}
void letterJ(Canvas& c, int x, int y, Argb ink)
{
    c.fill(x + 3, y, x + 4, y + 6, ink);
    c.fill(x, y + 6, x + 4, y + 7, ink);
    c.fill(x, y + 4, x + 1, y + 6, ink);
}
void script(Canvas& c) // a script bar on a track
{
    c.line(0, 12, 15, 12, grey);
    c.box(2, 9, 11, 14, sky, navy);
}
void leftArrows(Canvas& c, int x)
{
    // The tip of the second triangle touches the base of the first at x + 6; together they span x
    // + 1 to x + 11.
    c.triangle(x + 6, 3, x + 6, 13, x + 1, 8, black);
    c.triangle(x + 11, 3, x + 11, 13, x + 6, 8, black);
}
void rightArrows(Canvas& c, int x)
{
    c.triangle(x, 3, x, 13, x + 5, 8, black);
    c.triangle(x + 5, 3, x + 5, 13, x + 10, 8, black);
}
void textLines(Canvas& c, int align) // -1 left, 0 centre, +1 right
{
    for (int row = 0; row < 5; ++row) {
        const int length = row % 2 ? 8 : 13;
        // Odd rows are short. They start at 1 when aligned left, at 6 when right (14 - 8) and at 3
        // when centred (1 + 5 / 2); a long line starts at 1 in all three cases.
        const int x0 = align < 0 ? 1 : align > 0 ? 14 - length : 1 + (13 - length) / 2;
        c.line(x0, 2 + row * 3, x0 + length, 2 + row * 3, black);
    }
}
void questionMark(Canvas& c, int x, int y, Argb ink)
{
    c.polyline({{x, y + 1}, {x + 1, y}, {x + 4, y}, {x + 5, y + 1}, {x + 5, y + 3}, {x + 3, y + 4}, {x + 3, y + 6}}, ink);
    c.polyline({{x, y + 2}, {x, y + 1}}, ink);
    c.dot(x + 3, y + 8, ink);
}

struct Glyph {
    int id;
    // A plain function pointer, so the lambdas in the table cannot capture anything; a glyph draws
    // from its canvas and constants alone.
    void (*draw)(Canvas&);
};

// The table alone ties a command id to its drawing here: studioGlyphIds and registerStudioGlyphs
// both run through it, so a new entry reaches both.
const Glyph glyphs[] = {
    {24331, [](Canvas& c) { page(c, 3, 1, 12, 14); }},
    {24332, [](Canvas& c) {
         c.box(1, 4, 13, 13, yellow, brown);
         c.fill(1, 3, 5, 4, brown);
         c.triangle(3, 13.5, 6, 7.5, 15.5, 7.5, yellow);
         c.polyline({{3, 13}, {6, 7}, {15, 7}, {13, 13}}, brown);
     }},
    {24333, [](Canvas& c) {
         c.box(1, 1, 14, 14, blue, navy);
         c.box(4, 1, 11, 6, white, navy);
         c.fill(4, 10, 11, 14, silver);
         c.fill(8, 11, 9, 13, navy);
     }},
    {24322, [](Canvas& c) {
         c.line(4, 1, 10, 10, grey);
         c.line(11, 1, 5, 10, grey);
         c.ring(4.5, 12.5, 2.5, 1, black);
         c.ring(11.5, 12.5, 2.5, 1, black);
     }},
    {24323, [](Canvas& c) {
         page(c, 1, 1, 9, 11);
         page(c, 6, 4, 14, 15);
     }},
    {24324, [](Canvas& c) {
         c.box(2, 2, 12, 15, brown, black);
         c.box(4, 1, 10, 3, silver, black);
         page(c, 6, 6, 14, 15);
     }},
    {24321, [](Canvas& c) {
         c.ring(8.5, 9.5, 5, 1.5, navy);
         c.fill(0, 10, 16, 16, 0);
         c.fill(7, 0, 16, 16, 0);
         c.ring(8.5, 9.5, 5, 1.5, 0);
         c.polyline({{4, 9}, {4, 6}, {7, 4}, {10, 4}, {13, 6}, {13, 11}}, navy);
         c.polyline({{5, 9}, {5, 6}, {7, 5}, {10, 5}, {12, 7}, {12, 11}}, navy);
         c.triangle(1, 8, 8, 8, 4.5, 12, navy);
     }},
    {24329, [](Canvas& c) {
         c.polyline({{11, 9}, {11, 6}, {9, 4}, {6, 4}, {3, 6}, {3, 11}}, navy);
         c.polyline({{10, 9}, {10, 6}, {8, 5}, {6, 5}, {4, 7}, {4, 11}}, navy);
         c.triangle(7, 8, 14, 8, 10.5, 12, navy);
     }},
    {11869, [](Canvas& c) {
         c.box(1, 1, 12, 12, red, black);
         letterF(c, 4, 3, white);
         c.triangle(10, 10, 16, 13, 10, 16, green);
     }},
    {11906, [](Canvas& c) {
         c.box(0, 1, 15, 11, silver, black);
         c.fill(2, 3, 13, 9, red);
         letterF(c, 6, 3, white);
         c.fill(5, 12, 10, 13, grey);
         c.fill(3, 14, 12, 14, black);
     }},
    {11876, [](Canvas& c) {
         globe(c, red);
         c.fill(11, 11, 11, 14, white);
         c.fill(11, 11, 13, 11, white);
     }},
    {11875, [](Canvas& c) {
         c.box(1, 1, 12, 12, blue, black);
         letterJ(c, 4, 3, white);
         c.triangle(10, 10, 16, 13, 10, 16, green);
     }},
    {11860, [](Canvas& c) { globe(c, blue); }},
    {25600, [](Canvas& c) {
         for (int i = 1; i <= 15; i += 4) {
             c.line(i, 1, i, 13, grey);
             c.line(1, i, 13, i, grey);
         }
         // The grid lines run at 1, 5, 9 and 13; this square covers the crossing at (5, 5) with
         // one pixel around it.
         c.fill(4, 4, 6, 6, blue);
     }},
    {11872, [](Canvas& c) {
         wand(c);
         c.polyline({{8, 14}, {11, 7}, {14, 14}}, red);
         c.line(9, 12, 13, 12, red);
     }},
    {11871, [](Canvas& c) {
         c.box(8, 5, 15, 15, white, black);
         for (int y = 7; y <= 13; y += 3)
             c.line(10, y, 13, y, blue);
         wand(c);
     }},
    {11873, [](Canvas& c) {
         c.box(6, 8, 15, 14, silver, black);
         c.line(7, 9, 14, 9, white);
         c.line(7, 9, 7, 13, white);
         wand(c);
     }},
    {25000, [](Canvas& c) {
         c.fill(2, 2, 13, 3, black);
         c.fill(7, 2, 8, 14, black);
         c.fill(5, 14, 10, 14, black);
     }},
    {25001, [](Canvas& c) {
         c.box(1, 1, 14, 14, white, grey);
         for (int y = 4; y <= 12; y += 4)
             c.line(3, y, 12, y, black);
     }},
    {25002, [](Canvas& c) {
         c.box(0, 2, 15, 13, sky, black);
         c.disc(11.5, 5.5, 1.6, yellow);
         // The base at 12.9 takes in row 12, centre 12.5, but not row 13, so the frame's lower
         // edge stays black.
         c.triangle(1, 12.9, 6, 6, 11, 12.9, green);
         c.triangle(7, 12.9, 10.5, 8.5, 15, 12.9, green);
     }},
    {25005, [](Canvas& c) { c.box(1, 3, 14, 12, sky, navy); }},
    {25006, [](Canvas& c) {
         for (int y = 0; y < 16; ++y)
             for (int x = 0; x < 16; ++x) {
                 // The ellipse equation with half-axes of 7.2 and 5.2 pixels: up to 1 is inside,
                 // and above 0.72 is outline. In row 8 pixel 1 gives about 0.82 and is navy, pixel
                 // 2 about 0.59 and is sky.
                 const double dx = (x + 0.5 - 8) / 7.2, dy = (y + 0.5 - 8) / 5.2, d = dx * dx + dy * dy;
                 if (d <= 1)
                     c.dot(x, y, d > 0.72 ? navy : sky);
             }
     }},
    {25007, [](Canvas& c) { c.fill(1, 7, 14, 8, black); }},
    {25008, [](Canvas& c) { c.fill(7, 1, 8, 14, black); }},
    {11866, [](Canvas& c) {
         // triangle takes three corners, so the four-sided shape is filled in two halves that
         // share the edge from (2, 13) to (14, 9).
         c.triangle(2, 13, 7, 2, 14, 9, sky);
         c.triangle(2, 13, 14, 9, 10, 14, sky);
         c.polyline({{2, 13}, {7, 2}, {14, 9}, {10, 14}, {2, 13}}, navy);
     }},
    {11867, [](Canvas& c) { c.polyline({{1, 13}, {4, 3}, {8, 11}, {11, 4}, {14, 12}}, navy); }},
    {11810, [](Canvas& c) {
         c.polyline({{2, 13}, {6, 3}, {13, 7}, {11, 14}}, navy);
         // Handles of 3 x 3 pixels with a white middle, drawn over the ends and bends of the line.
         for (const Point p : {Point{2, 13}, Point{6, 3}, Point{13, 7}, Point{11, 14}})
             c.box(p.x - 1, p.y - 1, p.x + 1, p.y + 1, white, black);
     }},
    {25003, [](Canvas& c) {
         c.box(0, 0, 8, 7, sky, black);
         c.box(7, 8, 15, 15, yellow, black);
         c.polyline({{11, 2}, {13, 2}, {13, 5}}, green);
         c.triangle(11, 4, 15, 4, 13, 7, green);
         c.polyline({{4, 13}, {2, 13}, {2, 10}}, green);
         c.triangle(0, 11, 4, 11, 2, 8, green);
     }},
    {11861, [](Canvas& c) {
         c.box(1, 5, 4, 10, silver, black);
         c.triangle(4, 5, 9, 1, 9, 15, black);
         c.triangle(4, 10, 9, 15, 4, 5, black);
         c.ring(9, 8, 4, 1, grey);
         c.ring(9, 8, 6.5, 1, grey);
         // Clears columns 0 to 9 so that just the right-hand arcs of the two rings remain; the
         // speaker has to be drawn after it.
         c.fill(0, 0, 9, 15, 0);
         c.box(1, 5, 4, 10, silver, black);
         c.triangle(4, 5.5, 9, 1, 9, 15, black);
     }},
    {11855, [](Canvas& c) {
         script(c);
         c.fill(11, 1, 12, 8, green);
         c.fill(8, 4, 15, 5, green);
     }},
    {11857, [](Canvas& c) {
         script(c);
         c.line(7, 10, 14, 3, brown);
         c.line(8, 11, 15, 4, brown);
         c.dot(6, 11, black);
     }},
    {11856, [](Canvas& c) {
         script(c);
         c.line(9, 1, 15, 7, red);
         c.line(10, 1, 15, 6, red);
         c.line(15, 1, 9, 7, red);
         c.line(14, 1, 9, 6, red);
     }},
    {11859, [](Canvas& c) {
         c.ring(7.5, 7.5, 7, 1.2, red);
         c.ring(7.5, 7.5, 4, 1.2, red);
         c.disc(7.5, 7.5, 1.5, red);
     }},
    {3332, [](Canvas& c) {
         c.fill(1, 3, 2, 13, black);
         leftArrows(c, 2);
     }},
    {3333, [](Canvas& c) { leftArrows(c, 1); }},
    {3330, [](Canvas& c) { c.triangle(4, 2, 4, 14, 12, 8, green); }},
    {3331, [](Canvas& c) { c.fill(4, 4, 11, 11, navy); }},
    {3334, [](Canvas& c) { rightArrows(c, 3); }},
    {3335, [](Canvas& c) {
         rightArrows(c, 2);
         c.fill(13, 3, 14, 13, black);
     }},
    {2003, [](Canvas& c) {
         script(c);
         questionMark(c, 9, 0, blue);
     }},
    {11862, [](Canvas& c) {
         page(c, 2, 1, 13, 14);
         for (int y = 5; y <= 11; y += 3) {
             c.fill(4, y, 5, y + 1, green);
             c.line(7, y, 11, y, black);
         }
     }},
    {11849, [](Canvas& c) {
         c.fill(0, 1, 15, 2, brown);
         c.fill(1, 3, 14, 14, 0xFF303030);
         c.triangle(1, 3, 6, 3, 1, 14, red);
         c.triangle(14, 3, 9, 3, 14, 14, red);
         c.fill(0, 14, 15, 15, brown);
     }},
    {25070, [](Canvas& c) { textLines(c, -1); }},
    {25071, [](Canvas& c) { textLines(c, 0); }},
    {25072, [](Canvas& c) { textLines(c, 1); }},
    {2001, [](Canvas& c) {
         c.box(2, 1, 13, 14, blue, navy);
         c.fill(3, 12, 13, 13, white);
         questionMark(c, 5, 2, white);
     }},
    {12309, [](Canvas& c) {
         globe(c, yellow);
         // From (10, 7) the mark fills columns 10 to 15 and rows 7 to 15, exactly up to the canvas
         // border.
         questionMark(c, 10, 7, black);
     }},
};

} // namespace

const std::vector<int>& studioGlyphIds()
{
    // Filled once, on the first call, in table order; the reference handed out stays valid for
    // later calls.
    static const std::vector<int> ids = [] {
        std::vector<int> out;
        for (const Glyph& glyph : glyphs)
            out.push_back(glyph.id);
        return out;
    }();
    return ids;
}

void registerStudioGlyphs()
{
    for (const Glyph& glyph : glyphs) {
        Canvas canvas;
        glyph.draw(canvas);
        // bitmapFile calls the lambda only while it runs, so the reference to the local canvas
        // does not outlive it.
        registerImageResource(ResourceType::Bitmap, glyph.id,
                              {bitmapFile(Canvas::side, Canvas::side,
                                          [&canvas](double x, double y) { return canvas.at(x, y); }),
                               {}});
    }
}
