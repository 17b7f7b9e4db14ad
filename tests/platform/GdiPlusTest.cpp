/*
 * Checks the order in which matrix operations combine, and how nested graphics containers isolate
 * and restore drawing state. Both tests push a point through a matrix with a shared helper and
 * compare it with coordinates worked out by hand. The container test also draws, then reads the
 * pixels back through the device context.
 */
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiPlus.h"

#include <gtest/gtest.h>

using namespace Gdiplus;

namespace {

PointF mapped(const Matrix& m, REAL x, REAL y)
{
    PointF p{x, y};
    m.TransformPoints(&p);
    return p;
}

TEST(GdiPlusMatrix, AppendAppliesAfterAndPrependBefore)
{
    // (1, 1) scales to (2, 3) and then moves to (12, 23).
    Matrix appended;
    appended.Scale(2, 3, MatrixOrderAppend);
    appended.Translate(10, 20, MatrixOrderAppend);
    const PointF a = mapped(appended, 1, 1);
    EXPECT_FLOAT_EQ(a.X, 12);
    EXPECT_FLOAT_EQ(a.Y, 23);
    // Without an order argument the later call acts first: (1, 1) moves to (11, 21), then scales
    // to (22, 63).
    Matrix prepended;
    prepended.Scale(2, 3);
    prepended.Translate(10, 20);
    const PointF b = mapped(prepended, 1, 1);
    EXPECT_FLOAT_EQ(b.X, 22);
    EXPECT_FLOAT_EQ(b.Y, 63);
    Matrix turn;
    turn.Rotate(90);
    const PointF c = mapped(turn, 1, 0);
    EXPECT_NEAR(c.X, 0, 1e-6);
    EXPECT_NEAR(c.Y, 1, 1e-6); // clockwise on a y-down screen
}

TEST(GdiPlusGraphics, ContainersStartFreshAndKeepTheOuterTransformAfter)
{
    TMemoryDC dc;
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 40, 40);
    HGDIOBJ old = dc.SelectObject(bitmap);
    dc.SetWindowOrg({-5, 0}); // logical (0, 0) is device (5, 0)
    {
        Graphics g(dc);
        g.TranslateTransform(10, 10);
        g.SetSmoothingMode(SmoothingModeHighQuality);
        const GraphicsContainer outer = g.BeginContainer();
        Matrix inside;
        g.GetTransform(&inside);
        EXPECT_TRUE(inside.IsIdentity());
        EXPECT_EQ(g.GetSmoothingMode(), SmoothingModeDefault);
        g.ScaleTransform(2, 2, MatrixOrderAppend);
        // (1, 1) doubles to (2, 2), the outer translation makes it (12, 12), and the window origin
        // adds 5 to x.
        const PointF p = mapped(g.effectiveTransform(), 1, 1);
        EXPECT_FLOAT_EQ(p.X, 17); // scaled inside, then moved by the outer transform and the origin
        EXPECT_FLOAT_EQ(p.Y, 12);
        const GraphicsContainer inner = g.BeginContainer();
        g.TranslateTransform(100, 100);
        SolidBrush brush(Color(255, 0, 0));
        g.FillRectangle(&brush, -100, -100, 2, 2); // lands at (15, 10) - (19, 14)
        EXPECT_EQ(g.EndContainer(outer), Ok); // ends the inner one too
        EXPECT_EQ(g.EndContainer(inner), InvalidParameter);
        EXPECT_EQ(g.GetSmoothingMode(), SmoothingModeHighQuality);
        Matrix after;
        g.GetTransform(&after);
        // Element 4 is the horizontal translation: the 10 set before the container, without the 5
        // of the window origin.
        REAL e[6];
        after.GetElements(e);
        EXPECT_FLOAT_EQ(e[4], 10);
    }
    // With the origin back at zero, GetPixel takes device coordinates.
    dc.SetWindowOrg({0, 0});
    EXPECT_EQ(GetPixel(dc, 16, 11), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 18, 13), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 20, 11), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 14, 11), RGB(0, 0, 0));
    dc.SelectObject(old);
    DeleteObject(bitmap);
}

} // namespace
