// Fills that the GDI+ layer lays on a surface's pixels itself (solid rectangles over
// whole pixels, gradients) against the painter's own fills of the same figures, and the
// kept gradient fills.

#include "ImageDifference.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/gdi/GdiPlusDirectFill.h"
#include "platform/gdi/ImageDC.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace Gdiplus;

namespace {

// An opaque patterned surface with a context on it.
class Surface {
public:
    // The clip is in device pixels and may be null, which the tests use for an unclipped surface.
    explicit Surface(const QRect* clip = nullptr)
        : image_(160, 120, QImage::Format_RGB32)
    {
        // Neighbouring pixels differ, so a translucent fill blends over many colours and a
        // misplaced one shows up. Pixel (3, 2), for example, starts as red 23, green 10, blue 1.
        for (int y = 0; y < image_.height(); ++y)
            for (int x = 0; x < image_.width(); ++x)
                image_.setPixel(x, y, qRgb((x * 7 + y) & 255, (y * 5) & 255, (x ^ y) & 255));
        hdc_ = createImageDC(&image_);
        setDeviceClip(hdc_, clip);
    }
    // The body runs before the members are destroyed, so the context goes while the image it draws
    // on still exists.
    ~Surface() { DeleteDC(hdc_); }
    HDC dc() const { return hdc_; }
    const QImage& image() const { return image_; }

private:
    QImage image_;
    HDC hdc_ = nullptr;
};

using Draw = std::function<void(Graphics&)>;

// The pixels a drawing leaves with direct fills on, or off.
QImage drawn(const Draw& draw, bool direct, const QRect* clip = nullptr)
{
    // The switch is shared beyond this call, so the previous setting is kept here and put back
    // once the drawing is done.
    const bool before = setDirectFills(direct);
    Surface s(clip);
    {
        // The inner block ends the Graphics before the pixels are read and before the surface
        // deletes the context under it.
        Graphics g(s.dc());
        // Smoothing is on unless the drawing itself turns it off.
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        draw(g);
    }
    setDirectFills(before);
    return s.image();
}

// A drawing, named, on a surface whose context may be clipped.
struct DrawCase {
    const char* name;
    Draw draw;
    // Points to a rectangle owned by the test, or is null for no clip.
    const QRect* clip;
};

std::unique_ptr<LinearGradientBrush> linear(const Rect& r, REAL angle)
{
    // These two colours are replaced at once by the three stops below. Their alphas of 255, 90 and
    // 255 put opaque and translucent pixels into the same fill.
    auto brush = std::make_unique<LinearGradientBrush>(r, Color(255, 250, 10, 10), Color(160, 10, 20, 240), angle);
    const Color colours[] = {Color(255, 0, 0, 0), Color(90, 255, 255, 0), Color(255, 0, 200, 255)};
    const REAL positions[] = {0.0f, 0.3f, 1.0f};
    brush->SetInterpolationColors(colours, positions, 3);
    return brush;
}

std::unique_ptr<PathGradientBrush> radial(const Rect& r)
{
    GraphicsPath ellipse;
    ellipse.AddEllipse(r);
    auto brush = std::make_unique<PathGradientBrush>(&ellipse);
    // In a path gradient, position 0 is the boundary and 1 the centre, so this runs from faint
    // blue at the rim to solid orange in the middle.
    const Color colours[] = {Color(40, 0, 0, 255), Color(255, 255, 128, 0)};
    const REAL positions[] = {0.0f, 1.0f};
    brush->SetInterpolationColors(colours, positions, 2);
    return brush;
}

TEST(GdiPlusDirectFills, LeaveThePaintersPixels)
{
    // Alphas 255, 128, 1 and 0 cover plain replacement, an even blend, a blend so weak that
    // rounding decides it, and a fill that must change nothing.
    const SolidBrush opaque(Color(255, 200, 30, 60)), half(Color(128, 20, 230, 90)), faint(Color(1, 255, 255, 255)),
        clear(Color(0, 255, 0, 0));
    // A QRect of 70 x 60 at (30, 20) spans x 30 to 99 and y 20 to 79. The clipped fill runs past
    // it on all four sides.
    const QRect clip(30, 20, 70, 60);
    // The scaled case has uneven factors but still meets whole pixels: (5, 20, 20, 80) times 2 and
    // 0.5 is (10, 10, 40, 40). The cases with fractions or a turn have edges that cut through
    // pixels. The lambdas hold the brushes by reference, so these must stay alive while the cases
    // are used.
    const DrawCase cases[] = {
        {"opaque over whole pixels", [&](Graphics& g) { g.FillRectangle(&opaque, 10, 10, 50, 40); }, nullptr},
        {"half", [&](Graphics& g) { g.FillRectangle(&half, 10, 10, 50, 40); }, nullptr},
        {"faint", [&](Graphics& g) { g.FillRectangle(&faint, 10, 10, 50, 40); }, nullptr},
        {"clear", [&](Graphics& g) { g.FillRectangle(&clear, 10, 10, 50, 40); }, nullptr},
        {"clipped by the context", [&](Graphics& g) { g.FillRectangle(&half, 10, 10, 120, 90); }, &clip},
        {"scaled onto whole pixels", [&](Graphics& g) { g.ScaleTransform(2, 0.5f); g.FillRectangle(&half, 5, 20, 20, 80); }, nullptr},
        {"off the pixels, smoothed", [&](Graphics& g) { g.FillRectangle(&half, 10.5f, 10.25f, 50.0f, 40.0f); }, nullptr},
        {"off the pixels, unsmoothed",
         [&](Graphics& g) {
             // Without smoothing a pixel is either filled or not, so both ways must round the
             // edges at 10.75 and 61.25 alike.
             g.SetSmoothingMode(SmoothingModeNone);
             g.FillRectangle(&half, 10.75f, 10.5f, 50.5f, 40.0f);
         },
         nullptr},
        {"turned", [&](Graphics& g) { g.RotateTransform(20); g.FillRectangle(&half, 40, 0, 50, 40); }, nullptr},
        {"linear gradient, turned",
         [&](Graphics& g) {
             // Later calls are applied to the figure first: it turns about its own origin and is
             // then moved to (80, 60), the middle of the surface.
             g.TranslateTransform(80, 60);
             g.RotateTransform(33);
             g.FillRectangle(linear({-40, -25, 80, 50}, 30).get(), -40, -25, 80, 50);
         },
         nullptr},
        {"linear gradient over an ellipse, clipped",
         [&](Graphics& g) { g.FillEllipse(linear({10, 10, 120, 90}, -75).get(), 10.3f, 10.6f, 120.0f, 90.0f); }, &clip},
        {"path gradient pie, centre moved",
         [&](Graphics& g) {
             auto brush = radial({20, 15, 110, 80});
             // Moves only the gradient, by 9 right and 6 up; the pie stays where it is, and its
             // negative sweep runs counter-clockwise.
             brush->TranslateTransform(9, -6, MatrixOrderAppend);
             g.FillPie(brush.get(), 20, 15, 110, 80, 30, -250);
         },
         nullptr},
        {"path gradient, unsmoothed",
         [&](Graphics& g) {
             g.SetSmoothingMode(SmoothingModeNone);
             g.FillRectangle(radial({20, 15, 110, 80}).get(), 10, 10, 140, 100);
         },
         nullptr},
    };
    for (const DrawCase& c : cases) {
        // An empty text means that the pictures match. The two drawings may run in either order,
        // since each has its own surface and sets and restores the switch itself.
        EXPECT_EQ(difference(drawn(c.draw, true, c.clip), drawn(c.draw, false, c.clip)), "") << c.name;
    }
}

// A gradient fill drawn again where a kept one lies must show the brush as it is now.
TEST(GdiPlusKeptFills, FollowTheBrushTheAreaAndTheSmoothing)
{
    const Rect box{20, 15, 110, 80};
    struct Change {
        const char* name;
        // Applied to freshly built brushes, after they have been given the same settings as the
        // first ones.
        std::function<void(LinearGradientBrush&, PathGradientBrush&)> brushes;
        REAL x;
        SmoothingMode smoothing;
    };
    const Change changes[] = {
        {"the same", [](LinearGradientBrush&, PathGradientBrush&) {}, 20, SmoothingModeAntiAlias},
        {"colours",
         [](LinearGradientBrush& l, PathGradientBrush& p) {
             const Color colours[] = {Color(255, 0, 255, 0), Color(255, 255, 0, 255)};
             const REAL positions[] = {0.0f, 1.0f};
             l.SetInterpolationColors(colours, positions, 2);
             p.SetInterpolationColors(colours, positions, 2);
         },
         20, SmoothingModeAntiAlias},
        {"transforms",
         [](LinearGradientBrush& l, PathGradientBrush& p) {
             l.RotateTransform(10);
             p.TranslateTransform(5, 3, MatrixOrderAppend);
         },
         20, SmoothingModeAntiAlias},
        {"wrap and centre",
         [](LinearGradientBrush& l, PathGradientBrush& p) {
             l.SetWrapMode(WrapModeTileFlipX);
             p.SetCenterPoint(PointF{40, 30});
         },
         20, SmoothingModeAntiAlias},
        {"area moved within the same pixels", [](LinearGradientBrush&, PathGradientBrush&) {}, 20.5f, SmoothingModeAntiAlias},
        {"unsmoothed", [](LinearGradientBrush&, PathGradientBrush&) {}, 20, SmoothingModeNone},
    };
    for (const Change& c : changes) {
        // Lays the unchanged fills first, so that there is something to keep. The picture is
        // thrown away.
        drawn(
            [&](Graphics& g) {
                g.FillEllipse(linear(box, 40).get(), 20, 15, 110, 80);
                g.FillEllipse(radial(box).get(), 20, 15, 110, 80);
            },
            true);
        // The brushes are new objects with equal settings, drawn on a new surface, so neither
        // brush nor surface is the one used before. What differs from the first drawing is the
        // change under test.
        const Draw changed = [&](Graphics& g) {
            auto l = linear(box, 40);
            auto p = radial(box);
            c.brushes(*l, *p);
            g.SetSmoothingMode(c.smoothing);
            // At 20.5 the ellipse spans 20.5 to 130.5, so its edge coverage differs from that at
            // 20 and a fill kept from there would show.
            g.FillEllipse(l.get(), c.x, 15.0f, 110.0f, 80.0f);
            g.FillEllipse(p.get(), c.x, 15.0f, 110.0f, 80.0f);
        };
        EXPECT_EQ(difference(drawn(changed, true), drawn(changed, false)), "") << c.name;
    }
}

// A solid fill met again in the same place lays the coverage kept from before, in the
// colour it has now.
TEST(GdiPlusKeptFills, ASolidAreaMetAgainTakesItsColourAndSmoothingNow)
{
    struct Case {
        const char* name;
        Color colour;
        SmoothingMode smoothing;
        REAL x;
    };
    // The first row repeats the fill laid beforehand, and the second changes only its colour. The
    // third changes colour and smoothing, and the last shifts x from 20.3 to 20.6, which alters
    // only the partly covered edges.
    const Case cases[] = {
        {"as before", Color(255, 200, 30, 60), SmoothingModeAntiAlias, 20.3f},
        {"another colour", Color(120, 20, 230, 90), SmoothingModeAntiAlias, 20.3f},
        {"unsmoothed", Color(120, 20, 230, 90), SmoothingModeNone, 20.3f},
        {"moved within the pixels", Color(255, 200, 30, 60), SmoothingModeAntiAlias, 20.6f},
    };
    const auto pie = [](Color colour, SmoothingMode smoothing, REAL x) {
        // Captures by value, because the returned drawing outlives this call's arguments. The
        // brush is built anew in every drawing.
        return [=](Graphics& g) {
            const SolidBrush brush(colour);
            g.SetSmoothingMode(smoothing);
            g.RotateTransform(7);
            g.FillPie(&brush, x, 15.5f, 110.0f, 80.0f, 20.0f, 290.0f);
        };
    };
    for (const Case& c : cases) {
        // Draws the starting pie three times, so that the comparison below meets an area already
        // seen more than once.
        for (int pass = 0; pass < 3; ++pass)
            drawn(pie(Color(255, 200, 30, 60), SmoothingModeAntiAlias, 20.3f), true);
        EXPECT_EQ(difference(drawn(pie(c.colour, c.smoothing, c.x), true), drawn(pie(c.colour, c.smoothing, c.x), false)), "")
            << c.name;
    }
}

// Fills kept from the passes before and laid again: whole runs of full coverage or
// opaque pixels, and the edges between, leave the painter's pixels.
TEST(GdiPlusKeptFills, LaidAgainLeaveThePaintersPixels)
{
    const SolidBrush opaque(Color(255, 200, 30, 60)), half(Color(128, 20, 230, 90));
    const QRect clip(30, 20, 70, 60);
    const auto opaqueLinear = [](const Rect& r) {
        // Both colours have alpha 255, so the gradient is opaque throughout, unlike the one from
        // linear().
        return std::make_unique<LinearGradientBrush>(r, Color(255, 250, 10, 10), Color(255, 10, 20, 240), 30.0f);
    };
    const DrawCase cases[] = {
        {"opaque ellipse", [&](Graphics& g) { g.FillEllipse(&opaque, 10.3f, 10.6f, 120.0f, 90.0f); }, nullptr},
        {"translucent ellipse", [&](Graphics& g) { g.FillEllipse(&half, 10.3f, 10.6f, 120.0f, 90.0f); }, nullptr},
        {"rows reaching the surface's edges, turned",
         [&](Graphics& g) {
             // The turned figures are larger than the 160 x 120 surface, so many rows begin or end
             // at its border and not at the figure's own edge.
             g.RotateTransform(12);
             g.FillPie(&opaque, -40.5f, -50.0f, 260.0f, 220.0f, 10.0f, 300.0f);
             g.FillEllipse(&half, -30.0f, -20.25f, 240.0f, 180.0f);
         },
         nullptr},
        {"clipped by the context", [&](Graphics& g) { g.FillEllipse(&half, 10.3f, 10.6f, 120.0f, 90.0f); }, &clip},
        {"one pixel and less",
         [&](Graphics& g) {
             // These have few fully covered pixels or none. The rectangle lies within pixel (50,
             // 40) and covers 0.5 x 0.5, a quarter of it.
             g.FillEllipse(&opaque, 40.0f, 40.0f, 1.0f, 1.0f);
             g.FillRectangle(&half, 50.4f, 40.2f, 0.5f, 0.5f);
             g.FillPie(&half, 60.0f, 40.0f, 3.0f, 2.0f, 0.0f, 90.0f);
         },
         nullptr},
        {"opaque linear gradient, turned",
         [&](Graphics& g) {
             g.TranslateTransform(80, 60);
             g.RotateTransform(-21);
             g.FillEllipse(opaqueLinear({-70, -45, 140, 90}).get(), -70.5f, -45.0f, 140.0f, 90.0f);
         },
         nullptr},
        {"translucent linear gradient, off the surface",
         [&](Graphics& g) { g.FillEllipse(linear({-20, 30, 200, 120}, 60).get(), -20.0f, 30.5f, 200.0f, 120.0f); }, nullptr},
        {"linear gradient, one pixel", [&](Graphics& g) { g.FillRectangle(linear({70, 50, 1, 1}, 0).get(), 70.0f, 50.0f, 1.0f, 1.0f); }, nullptr},
        {"path gradient pie", [&](Graphics& g) { g.FillPie(radial({20, 15, 110, 80}).get(), 20, 15, 110, 80, 30, -250); }, &clip},
    };
    for (const DrawCase& c : cases) {
        // Two passes come first, with the same clip, so the direct drawing compared below is at
        // least the third of its kind.
        for (int pass = 0; pass < 2; ++pass)
            drawn(c.draw, true, c.clip);
        EXPECT_EQ(difference(drawn(c.draw, true, c.clip), drawn(c.draw, false, c.clip)), "") << c.name;
    }
}

// A fill kept by its figures (or by the shape a call names) is laid again only where the
// figures, their transform, the fill mode and the drawable pixels are the same as before.
TEST(GdiPlusKeptFills, FoundByTheirFiguresFollowTheTransformTheFillModeAndTheClip)
{
    const QRect clip(30, 20, 70, 60);
    struct Change {
        const char* name;
        REAL dx;
        FillMode mode;
        const QRect* clip;
    };
    // Each row after the first changes one thing: the position, the fill mode or the clip.
    const Change changes[] = {
        {"the same", 0, FillModeAlternate, nullptr},
        {"moved a quarter pixel", 0.25f, FillModeAlternate, nullptr},
        {"winding", 0, FillModeWinding, nullptr},
        {"clipped", 0, FillModeAlternate, &clip},
    };
    // Two overlapping ellipses in one path, whose overlap the fill mode decides, and a
    // pie beside them.
    const auto figure = [](const Brush& brush, REAL dx, FillMode mode) {
        // The brush is held by reference and must outlive the drawing; solid and gradient live to
        // the end of the test. The offset and mode are copied.
        return [&brush, dx, mode](Graphics& g) {
            // The path is built anew in every drawing, so a kept fill can be found only by what
            // the path contains, not by the object.
            GraphicsPath path(mode);
            // The boxes of the two ellipses share x 50 to 100 and y 30 to 80. Where the ellipses
            // overlap, alternate mode leaves a hole and winding mode fills it.
            path.AddEllipse(10.0f, 10.0f, 90.0f, 70.0f);
            path.AddEllipse(50.0f, 30.0f, 90.0f, 70.0f);
            // Set before the rotation, so the offset applies after it and shifts the turned figure
            // by exactly dx across the surface.
            g.TranslateTransform(dx, 0);
            g.RotateTransform(5);
            g.FillPath(&brush, &path);
            g.FillPie(&brush, 90.0f, 5.0f, 60.0f, 50.0f, 40.0f, 250.0f);
        };
    };
    const SolidBrush solid(Color(200, 30, 60, 220));
    const auto gradient = linear({10, 10, 130, 90}, 20);
    for (const Brush* brush : {static_cast<const Brush*>(&solid), static_cast<const Brush*>(gradient.get())}) {
        for (const Change& c : changes) {
            // The first passes are always unclipped and unmoved. In the clipped case a fill kept
            // from the whole surface must therefore not show outside the clip.
            for (int pass = 0; pass < 2; ++pass)
                drawn(figure(*brush, 0, FillModeAlternate), true);
            const Draw changed = figure(*brush, c.dx, c.mode);
            EXPECT_EQ(difference(drawn(changed, true, c.clip), drawn(changed, false, c.clip)), "")
                << c.name << (brush == &solid ? ", solid" : ", gradient");
        }
    }
}

TEST(GdiPlusKeptFills, StayWithinTheirLimitAndStillFill)
{
    // Returns the old limit, which is put back at the end because the setting would otherwise
    // carry over into later tests.
    const std::size_t limit = setKeptFillLimit(200 * 1024);
    for (int pass = 0; pass < 4; ++pass) {
        const Draw many = [&](Graphics& g) {
            // Forty fills of 100 x 80 are 320000 pixels, more than the limit of 204800 bytes even
            // at one byte a pixel. Adding pass to the angle gives every pass brushes that the
            // earlier ones did not use. The last rectangle ends at (139, 119), still on the
            // surface.
            for (int i = 0; i < 40; ++i)
                g.FillRectangle(linear({i, i, 100, 80}, REAL(i * 9 + pass)).get(), i, i, 100, 80);
        };
        EXPECT_EQ(difference(drawn(many, true), drawn(many, false)), "") << pass;
        EXPECT_LE(keptFillBytes(), 200u * 1024u) << pass;
        // Keeping nothing would also respect the limit, so this checks that some fills are still
        // kept.
        EXPECT_GT(keptFillBytes(), 0u) << pass;
    }
    setKeptFillLimit(limit);
}

} // namespace
