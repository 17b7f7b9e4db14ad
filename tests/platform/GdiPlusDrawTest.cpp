/*
 * Draws gradients, pens, paths and polygons through GDI+ into an in-memory QImage and compares
 * single pixels, or short strips of them, with values worked out by hand. Each drawing test builds
 * a Surface, opens a Graphics on its device context, draws, and reads the image back while the
 * Graphics is still alive, so the checks rely on drawing reaching the image at once. The Graphics
 * is declared after the Surface and is therefore destroyed first, before the context it draws on
 * is deleted. Other checks need no surface: they ask brushes, pens and paths for their points,
 * types or status. Many tests are tables of cases run in a loop, with a trace message naming the
 * failing row.
 */
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/gdi/ImageDC.h"

#include <QImage>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

using namespace Gdiplus;

namespace {

// Serves as a background that a black-to-white gradient cannot produce, since its channels differ.
// An unpainted pixel is thus told apart even from a black one.
constexpr QRgb blue = 0xFF0000FFu;
const Color black(255, 0, 0, 0);
const Color white(255, 255, 255, 255);

// A 32-bit image of one colour with a device context on it.
class Surface {
public:
    // The context draws straight into image_, so the image is built and filled first. The
    // destructor deletes the context in its body, before the image_ member goes away.
    Surface(int width, int height, QRgb background = 0xFF000000u)
        : image_(width, height, QImage::Format_RGB32)
    {
        image_.fill(background);
        hdc_ = createImageDC(&image_);
    }
    ~Surface() { DeleteDC(hdc_); }
    HDC dc() const { return hdc_; }
    QRgb at(int x, int y) const { return image_.pixel(x, y); }
    // Reads the red channel alone, which is enough for black-to-white drawings where the three
    // channels are equal. On the blue background it gives 0.
    int grey(int x, int y) const { return qRed(at(x, y)); }
    // A column's pixels from y0 to y1 (excluded): '#' fully the colour, '+' partly, '.'
    // untouched (on black).
    std::string column(int x, int y0, int y1) const
    {
        std::string s;
        for (int y = y0; y < y1; ++y)
            s += shade(at(x, y));
        return s;
    }
    // Works like column, but along one row with x1 excluded, so the string has x1 - x0 characters
    // and index i is pixel x0 + i.
    std::string row(int y, int x0, int x1) const
    {
        std::string s;
        for (int x = x0; x < x1; ++x)
            s += shade(at(x, y));
        return s;
    }

private:
    // Only the exact ends of the range count as untouched or full: a red value of 254 already
    // gives '+'. An expected '#' therefore leaves no room for rounding.
    static char shade(QRgb p)
    {
        const int v = qRed(p);
        return v == 0 ? '.' : v == 255 ? '#' : '+';
    }
    QImage image_;
    HDC hdc_ = nullptr;
};

TEST(GdiPlusLinearGradient, RunsThroughTheRectanglesCentreAtItsAngleAndRepeats)
{
    // Black at position 0, white at 1, over (0, 0, 100, 50); pixels sample their centres.
    struct Case {
        REAL angle;
        BOOL scalable;
        int x, y;
        int grey;
    };
    // At 45 degrees the gradient's length is the rectangle's extent along that direction, (100 +
    // 50) / √2. Pixel (99, 0) lies (49.5, -24.5) from the centre, so t = 0.5 + 25 / 150 = 0.667,
    // grey 170. When scalable, the offsets are first divided by the sides: t = 0.5 + (0.495 -
    // 0.49) / 2 = 0.5025, grey 128.
    const Case cases[] = {
        {0, FALSE, 10, 25, 27},   // t = 10.5 / 100
        {0, FALSE, 110, 25, 27},  // beyond the rectangle the gradient starts again
        {180, FALSE, 10, 25, 228},
        {90, FALSE, 10, 10, 54},  // t = 10.5 / 50
        {-90, FALSE, 10, 10, 201},
        {45, FALSE, 50, 25, 129}, // the centre, half-way
        {45, FALSE, 0, 0, 2},     // the corner lines bound the gradient
        {45, FALSE, 99, 49, 253},
        {45, FALSE, 99, 0, 170},  // the angle itself, not the rectangle's diagonal
        {45, TRUE, 99, 0, 128},   // the square's angle, stretched to the rectangle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " scalable " << c.scalable << " at " << c.x << "," << c.y);
        Surface surface(200, 50);
        Graphics g(surface.dc());
        // The brush's rectangle is half as wide as the area filled below, which lets the case at x
        // = 110 sample the repeat: (110.5 - 100) / 100 gives the same 0.105 as x = 10.
        LinearGradientBrush brush(Rect{0, 0, 100, 50}, black, white, c.angle, c.scalable);
        EXPECT_EQ(brush.GetLastStatus(), Ok);
        g.FillRectangle(&brush, 0, 0, 200, 50);
        EXPECT_NEAR(surface.grey(c.x, c.y), c.grey, 1);
    }
}

TEST(GdiPlusLinearGradient, PresetBlendsReplaceTheTwoColoursAndIllFormedOnesAreRefused)
{
    Surface surface(100, 4);
    Graphics g(surface.dc());
    // Both end colours are black, so a grey pixel can come only from the preset colours set below.
    LinearGradientBrush brush(Rect{0, 0, 100, 4}, black, black, 0);
    EXPECT_EQ(brush.GetInterpolationColorCount(), 0);
    const Color colours[] = {black, white, black};
    const REAL positions[] = {0, 0.5f, 1};
    ASSERT_EQ(brush.SetInterpolationColors(colours, positions, 3), Ok);
    g.FillRectangle(&brush, 0, 0, 100, 4);
    // Between positions 0 and 0.5 the colour climbs from black to white: 0.245 / 0.5 = 0.49, and
    // 0.49 * 255 = 125. Pixel 75 mirrors it on the way down, at t = 0.755.
    EXPECT_NEAR(surface.grey(24, 1), 125, 1); // t = 0.245
    EXPECT_NEAR(surface.grey(50, 1), 252, 1);
    EXPECT_NEAR(surface.grey(75, 1), 125, 1);

    // Each array breaks one rule: the first position must be 0, the last must be 1, and positions
    // may not go backwards. A single entry is refused as well.
    const REAL lateStart[] = {0.1f, 0.5f, 1};
    const REAL earlyEnd[] = {0, 0.5f, 0.9f};
    const REAL backwards[] = {0, 0.7f, 0.5f, 1};
    const Color four[] = {white, white, white, white};
    EXPECT_EQ(brush.SetInterpolationColors(four, lateStart, 3), InvalidParameter);
    EXPECT_EQ(brush.SetInterpolationColors(four, earlyEnd, 3), InvalidParameter);
    EXPECT_EQ(brush.SetInterpolationColors(four, backwards, 4), InvalidParameter);
    EXPECT_EQ(brush.SetInterpolationColors(four, positions, 1), InvalidParameter);
    // A failure stays in the status until it is read, so the first call reports it and the second
    // finds Ok. Swapping these two lines with any other status query would change the result.
    EXPECT_EQ(brush.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(brush.GetLastStatus(), Ok); // asking clears it
    // After four refused calls the brush still hands back three preset colours with white in the
    // middle.
    Color kept[3];
    REAL keptAt[3];
    ASSERT_EQ(brush.GetInterpolationColors(kept, keptAt, 3), Ok);
    EXPECT_EQ(kept[1].GetValue(), white.GetValue());
    // A linear gradient repeats beyond its rectangle, and clamping is not among the wrap modes it
    // accepts.
    EXPECT_EQ(brush.SetWrapMode(WrapModeClamp), InvalidParameter);
}

TEST(GdiPlusPathGradient, RunsFromTheBoundaryToTheCentreAndPaintsNothingOutsideThePath)
{
    // Black on the boundary (position 0), white at the centre (1).
    const Color colours[] = {black, white};
    const REAL positions[] = {0, 1};
    struct Case {
        const char* name;
        std::function<void(GraphicsPath&)> build;
        REAL dx; // the brush's own move
        int x, y;
        int grey;
    };
    // On the ellipse, t is one minus the distance from the centre measured in radii. Pixel (150,
    // 25) gives hypot(0.505, -0.49) = 0.704, so t = 0.296 and grey 76. In the square, t falls
    // along rays from the centre to the edge, so (75, 50) and (75, 75) are both 25.5 / 50 of the
    // way out and share grey 125.
    const Case cases[] = {
        {"ellipse centre", [](GraphicsPath& p) { p.AddEllipse(0, 0, 200, 100); }, 0, 100, 50, 252},
        {"ellipse half-way", [](GraphicsPath& p) { p.AddEllipse(0, 0, 200, 100); }, 0, 50, 50, 129},
        {"ellipse diagonal", [](GraphicsPath& p) { p.AddEllipse(0, 0, 200, 100); }, 0, 150, 25, 76},
        {"ellipse moved", [](GraphicsPath& p) { p.AddEllipse(0, 0, 200, 100); }, 100, 199, 50, 252},
        {"square", [](GraphicsPath& p) { p.AddRectangle(RectF{0, 0, 100, 100}); }, 0, 75, 50, 125},
        {"square corner ray", [](GraphicsPath& p) { p.AddRectangle(RectF{0, 0, 100, 100}); }, 0, 75, 75, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface surface(320, 120, blue);
        Graphics g(surface.dc());
        GraphicsPath path;
        c.build(path);
        PathGradientBrush brush(&path);
        brush.SetInterpolationColors(colours, positions, 2);
        // Moves the brush and not the path or the drawing: the ellipse's centre goes from x = 100
        // to x = 200, which is why the moved case expects near-white at x = 199.
        brush.TranslateTransform(c.dx, 0, MatrixOrderAppend);
        // Fills the whole surface, far beyond the path, so that the pixels outside it are put to
        // the test too.
        g.FillRectangle(&brush, 0, 0, 320, 120);
        EXPECT_NEAR(surface.grey(c.x, c.y), c.grey, 2);
        // The case's name selects this check, so a new ellipse case must keep the prefix to get
        // it.
        if (std::string(c.name).starts_with("ellipse")) {
            // Every pixel whose centre lies clear of the (moved) ellipse keeps its colour.
            int painted = 0;
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 320; ++x) {
                    // Maps the pixel's centre to coordinates in which the moved ellipse is the
                    // unit circle. The limit of 1.02 skips a rim of about two pixels across and
                    // one down, where edge pixels may be painted or not.
                    const double ex = (x + 0.5 - 100 - c.dx) / 100, ey = (y + 0.5 - 50) / 50;
                    if (std::hypot(ex, ey) > 1.02 && surface.at(x, y) != blue)
                        ++painted;
                }
            EXPECT_EQ(painted, 0);
        }
    }
}

TEST(GdiPlusPathGradient, CentresOnTheCentroidOfItsPath)
{
    GraphicsPath ellipse;
    ellipse.AddEllipse(10, 20, 200, 100);
    PointF centre;
    PathGradientBrush round(&ellipse);
    round.GetCenterPoint(&centre);
    EXPECT_NEAR(centre.X, 110, 0.01);
    EXPECT_NEAR(centre.Y, 70, 0.01);
    // The centroid is the mean of the corners, (90 / 3, 30 / 3) = (30, 10). The middle of the
    // bounding box would be (45, 15), so the triangle separates the two where the ellipse cannot.
    const PointF triangle[] = {{0, 0}, {90, 0}, {0, 30}};
    GraphicsPath corner;
    corner.AddPolygon(triangle, 3);
    PathGradientBrush pointed(&corner);
    pointed.GetCenterPoint(&centre);
    EXPECT_NEAR(centre.X, 30, 0.01);
    EXPECT_NEAR(centre.Y, 10, 0.01);
}

TEST(GdiPlusPen, WidthsAreWorldUnitsAndZeroIsOneDevicePixel)
{
    struct Case {
        REAL width;
        REAL scale;
        SmoothingMode smoothing;
        const char* rows; // column 50, rows 5 to 15, of a line along y = 10 (world y = 10 / scale)
    };
    // Index 0 of the string is row 5. Width 2 at scale 1 covers y from 9 to 11, which is rows 9
    // and 10, at indices 4 and 5. Width 2 at scale 2 is four device pixels, rows 8 to 11.
    const Case cases[] = {
        {2, 1, SmoothingModeHighQuality, "....##....."},
        {4, 1, SmoothingModeHighQuality, "...####...."},
        {2, 2, SmoothingModeHighQuality, "...####...."},
        {1, 1, SmoothingModeHighQuality, "....++....."}, // astride two rows, each half covered
        {0, 1, SmoothingModeDefault, ".....#....."},
        {0, 4, SmoothingModeDefault, ".....#....."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " scale " << c.scale);
        Surface surface(100, 20);
        Graphics g(surface.dc());
        g.SetSmoothingMode(c.smoothing);
        g.ScaleTransform(c.scale, c.scale);
        Pen pen(white, c.width);
        // Dividing by the scale cancels the transform, so the line lands at the same device
        // position in every case. The zero-width line goes through the centre of row 10, because y
        // = 10 is the border between two rows and would leave the choice of row to rounding.
        const REAL y = (c.width == 0 ? 10.5f : 10.0f) / c.scale;
        g.DrawLine(&pen, 10 / c.scale, y, 90 / c.scale, y);
        EXPECT_EQ(surface.column(50, 5, 16), c.rows);
    }
    // A negative width is refused through the pen's status, and the pen then reports a width of 1.
    Pen refused(white, -1);
    EXPECT_EQ(refused.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(refused.GetWidth(), 1);
}

TEST(GdiPlusPen, InsetPensStayInsideClosedFiguresAndCentreOnOpenOnes)
{
    struct Case {
        const char* name;
        PenAlignment alignment;
        std::function<void(Graphics&, const Pen&)> draw;
        int y;
        const char* row; // x from 5 to 35
    };
    const PointF square[] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    // The figure spans 10 to 30 and the pen is 4 wide. Inset, the left side covers x = 10 to 13,
    // at indices 5 to 8; centred, it covers x = 8 to 11, at indices 3 to 6. The open line at x =
    // 20 has no inside, so it covers 18 to 21 despite the inset alignment.
    const Case cases[] = {
        {"rectangle inset", PenAlignmentInset, [](Graphics& g, const Pen& p) { g.DrawRectangle(&p, 10, 10, 20, 20); }, 20,
         ".....####............####....."},
        {"rectangle centred", PenAlignmentCenter, [](Graphics& g, const Pen& p) { g.DrawRectangle(&p, 10, 10, 20, 20); },
         20, "...####................####..."},
        {"polygon inset", PenAlignmentInset, [&](Graphics& g, const Pen& p) { g.DrawPolygon(&p, square, 4); }, 20,
         ".....####............####....."},
        {"rectangle inset, top edge", PenAlignmentInset, [](Graphics& g, const Pen& p) { g.DrawRectangle(&p, 10, 10, 20, 20); },
         11, ".....####################....."},
        {"rectangle inset, above", PenAlignmentInset, [](Graphics& g, const Pen& p) { g.DrawRectangle(&p, 10, 10, 20, 20); },
         9, ".............................."},
        {"open line inset", PenAlignmentInset, [](Graphics& g, const Pen& p) { g.DrawLines(&p, std::array{Point{20, 5}, Point{20, 35}}.data(), 2); },
         20, ".............####............."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface surface(40, 40);
        Graphics g(surface.dc());
        g.SetSmoothingMode(SmoothingModeHighQuality);
        Pen pen(white, 4);
        pen.SetAlignment(c.alignment);
        c.draw(g, pen);
        EXPECT_EQ(surface.row(c.y, 5, 35), c.row);
    }

    // An inset ellipse outline keeps within the ellipse's box; a centred one does not.
    for (PenAlignment alignment : {PenAlignmentInset, PenAlignmentCenter}) {
        Surface surface(40, 40);
        Graphics g(surface.dc());
        g.SetSmoothingMode(SmoothingModeHighQuality);
        Pen pen(white, 4);
        pen.SetAlignment(alignment);
        g.DrawEllipse(&pen, 10, 10, 20, 20);
        // Gathers the four one-pixel strips just beyond the box from 10 to 30. A centred pen
        // reaches two pixels out and marks them.
        const std::string outside = surface.row(9, 5, 35) + surface.column(9, 5, 35) + surface.row(30, 5, 35) + surface.column(30, 5, 35);
        EXPECT_EQ(outside.find_first_not_of('.') == std::string::npos, alignment == PenAlignmentInset);
        // An inset outline covers x from 10 to 14 here, so pixel 12 is full. A centred one ends at
        // about 12, so the pixel is not full.
        EXPECT_EQ(surface.grey(12, 20) == 255, alignment == PenAlignmentInset);
    }
}

TEST(GdiPlusPath, ArcsAndPiesTurnClockwiseFromTheXAxisToTheAnglesOwnPoint)
{
    GraphicsPath arc;
    // The ellipse has radii 100 and 50, so the 45-degree direction meets it at equal offsets of
    // about 44.7 from the centre. Using 45 degrees as the ellipse's parameter would give (70.7,
    // 35.4) instead.
    arc.AddArc(0, 0, 200, 100, 45, 90);
    PointF points[16];
    ASSERT_EQ(arc.GetPathPoints(points, 16), Ok);
    // The point of the ellipse in the 45-degree direction, not the parameter's 45 degrees.
    EXPECT_NEAR(points[0].X - 100, points[0].Y - 50, 0.01);
    EXPECT_NEAR(std::pow((points[0].X - 100) / 100, 2) + std::pow((points[0].Y - 50) / 50, 2), 1, 1e-4);
    // The sweep ends at 135 degrees, where the offsets are equal in size and opposite in sign.
    const PointF end = points[arc.GetPointCount() - 1];
    EXPECT_NEAR(end.X - 100, -(end.Y - 50), 0.01);
    EXPECT_GT(end.Y, 50); // clockwise: down through the bottom of the ellipse

    struct Case {
        REAL start, sweep;
        int x, y;
        bool painted;
    };
    // Angles grow clockwise because y points down: 0 to 90 is the lower right quarter. A start of
    // 45 with a sweep of 270 ends at 315, leaving the gap around the positive x-axis.
    const Case cases[] = {
        {0, -90, 70, 30, true},   // a negative sweep runs up from the positive x-axis
        {0, -90, 70, 70, false},
        {0, -90, 30, 30, false},
        {0, 90, 70, 70, true},
        {45, 270, 90, 50, false}, // the mouth opens on the right
        {45, 270, 10, 50, true},
        {0, 0, 70, 49, false},    // an empty sweep fills nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.sweep << " at " << c.x << "," << c.y);
        Surface surface(100, 100);
        Graphics g(surface.dc());
        SolidBrush brush(white);
        g.FillPie(&brush, 0, 0, 100, 100, c.start, c.sweep);
        // Compares with the background, so even a partly covered pixel counts as painted.
        EXPECT_EQ(surface.at(c.x, c.y) != 0xFF000000u, c.painted);
    }
}

TEST(GdiPlusPath, FiguresJoinOpenSegmentsAndStartAnewAfterClosedShapes)
{
    GraphicsPath path;
    path.AddLine(0, 0, 10, 0);
    path.AddBezier({20, 0}, {30, 0}, {30, 10}, {30, 20}); // joined by a line from (10, 0)
    path.AddLine(30, 20, 0, 20);                          // starts where the curve ended
    path.AddRectangle(RectF{50, 50, 10, 10});
    path.AddLine(0, 0, 5, 5); // a new figure after the closed one
    // The joining line to (20, 0) adds one point, while the line from (30, 20) adds only its end
    // because its start matches the curve's last point. The rectangle takes four points, the last
    // carrying the close flag, which makes thirteen in all.
    const BYTE expected[] = {PathPointTypeStart, PathPointTypeLine, PathPointTypeLine, PathPointTypeBezier,
                             PathPointTypeBezier, PathPointTypeBezier, PathPointTypeLine, PathPointTypeStart,
                             PathPointTypeLine, PathPointTypeLine, PathPointTypeLine | PathPointTypeCloseSubpath,
                             PathPointTypeStart, PathPointTypeLine};
    // Must stop the test on a mismatch, since the types buffer below is sized from expected but
    // filled by the path's own count.
    ASSERT_EQ(path.GetPointCount(), int(std::size(expected)));
    BYTE types[std::size(expected)];
    path.GetPathTypes(types, path.GetPointCount());
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(types[i], expected[i]) << i;

    // A chain of curves needs one start point and three more for each curve, so 4 or 7 points
    // would fit and 5 do not.
    const PointF five[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
    EXPECT_EQ(path.AddBeziers(five, 5), InvalidParameter);
    EXPECT_EQ(path.GetLastStatus(), InvalidParameter);

    // A path made from points and types, as node shapes give them, fills its curves.
    const Point nodes[] = {{10, 50}, {10, 10}, {90, 10}, {90, 50}, {90, 90}, {10, 90}, {10, 50}};
    // The seven points form two cubic curves, one over the top to (90, 50) and one back
    // underneath. The upper curve peaks at y = (50 + 3 * 10 + 3 * 10 + 50) / 8 = 20, so (50, 25)
    // is inside. Pixel (12, 12) would be filled if the control points were joined by straight
    // lines.
    const BYTE kinds[] = {PathPointTypeStart, 3, 3, 3, 3, 3, 3};
    GraphicsPath curved(nodes, kinds, 7, FillModeAlternate);
    Surface surface(100, 100);
    Graphics g(surface.dc());
    SolidBrush brush(white);
    g.FillPath(&brush, &curved);
    EXPECT_EQ(surface.at(50, 50), 0xFFFFFFFFu);
    EXPECT_EQ(surface.at(50, 25), 0xFFFFFFFFu); // inside the curve, above the line between the nodes
    EXPECT_EQ(surface.at(12, 12), 0xFF000000u);
}

TEST(GdiPlusGraphics, PolygonsFollowTheirFillModeAndSmoothingSoftensEdges)
{
    // The outline crosses itself and goes twice round the middle: alternate mode leaves a hole
    // there and winding mode fills it. The tip at (50, 20) is enclosed once, so both modes fill
    // it.
    const Point star[] = {{50, 0}, {80, 100}, {0, 35}, {100, 35}, {20, 100}};
    for (FillMode mode : {FillModeAlternate, FillModeWinding}) {
        Surface surface(100, 100);
        Graphics g(surface.dc());
        SolidBrush brush(white);
        g.FillPolygon(&brush, star, 5, mode);
        EXPECT_EQ(surface.at(50, 50) == 0xFFFFFFFFu, mode == FillModeWinding);
        EXPECT_EQ(surface.at(50, 20), 0xFFFFFFFFu);
    }
    for (SmoothingMode mode : {SmoothingModeDefault, SmoothingModeHighQuality, SmoothingModeAntiAlias}) {
        Surface surface(100, 100);
        Graphics g(surface.dc());
        g.SetSmoothingMode(mode);
        SolidBrush brush(white);
        g.FillEllipse(&brush, 0, 0, 100, 100);
        // Counts the pixels of row 20 that are neither black nor white. The row cuts the circle's
        // sloping edges, where smoothing must leave at least one in-between value and default mode
        // none.
        int partial = 0;
        for (int x = 0; x < 100; ++x)
            partial += surface.grey(x, 20) != 0 && surface.grey(x, 20) != 255;
        EXPECT_EQ(partial > 0, mode != SmoothingModeDefault);
    }
}

} // namespace
