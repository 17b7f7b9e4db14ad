/*
 * Checks the GDI layer pixel by pixel: each drawing goes to a Canvas or to a QImage wrapped in a
 * device context, and exact colours, rows or whole pictures are compared afterwards. Canvas reads
 * through the same context that the test draws with, so origins a test has moved must be back at
 * zero before pixels are read by device position. Objects made as plain handles have to be
 * deselected before DeleteObject, while the owned pens, brushes and fonts are selected through
 * scopes that end before them.
 */
#include "GdiCanvas.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiOwners.h"
#include "platform/gdi/ImageDC.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/SysColors.h"
#include "platform/window/Icons.h"
#include "platform/window/Resources.h"

#include <QBuffer>
#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF red = RGB(255, 0, 0);

TEST(GdiState, OriginsMoveDrawingAndConvertPointsBothWays)
{
    Canvas canvas(20, 20);
    TDC& dc = canvas.dc();
    dc.SetWindowOrg({10, 0});
    dc.SetViewportOrg({2, 3});
    // Device is logical minus window origin plus viewport origin: (10 - 10 + 2, 0 - 0 + 3) is (2,
    // 3). DPtoLP runs the same sum backwards.
    POINT p{10, 0};
    dc.LPtoDP(&p);
    EXPECT_EQ(p, (POINT{2, 3}));
    dc.DPtoLP(&p);
    EXPECT_EQ(p, (POINT{10, 0}));
    HBRUSH brush = CreateSolidBrush(red);
    dc.FillRect(RECT{10, 0, 12, 1}, brush);
    RECT clip;
    EXPECT_EQ(dc.GetClipBox(clip), SIMPLEREGION);
    // The clip box comes in logical units: device 0 to 20 becomes 8 to 28 across (plus 10, minus
    // 2) and -3 to 17 down (minus 3).
    EXPECT_EQ(clip, (RECT{8, -3, 28, 17}));
    dc.SetWindowOrg({0, 0});
    dc.SetViewportOrg({0, 0});
    // Logical x 10 and 11 in row 0 were filled, which are device x 2 and 3 in row 3.
    EXPECT_EQ(canvas.row(3, 0, 6, red), "..##..");
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
    // The return value is the mode before the call, and 0 means the call was refused.
    EXPECT_EQ(dc.SetMapMode(MM_TEXT), MM_TEXT);
    EXPECT_EQ(dc.SetMapMode(7), 0); // only the text mapping mode exists
    DeleteObject(brush);
}

TEST(GdiState, RestoreDcBringsBackOriginsObjectsAndModes)
{
    Canvas canvas(4, 4);
    TDC& dc = canvas.dc();
    HPEN pen = CreatePen(PS_SOLID, 1, red);
    // SaveDC returns the new depth of the stack. Restoring to level 1 also drops level 2, so the
    // later RestoreDC(-1) finds nothing left to restore.
    const int level = dc.SaveDC();
    EXPECT_EQ(level, 1);
    HGDIOBJ oldPen = dc.SelectObject(pen);
    dc.OffsetWindowOrg({5, 6});
    dc.SetBkMode(TRANSPARENT);
    EXPECT_EQ(dc.SaveDC(), 2);
    dc.SetViewportOrg({1, 1});
    EXPECT_TRUE(dc.RestoreDC(level)); // both levels at once
    EXPECT_EQ(dc.GetWindowOrg(), (POINT{0, 0}));
    EXPECT_EQ(dc.GetViewportOrg(), (POINT{0, 0}));
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    // SelectObject returns what was selected until now, so getting oldPen back proves that the
    // restore had already put it in place. That also frees the red pen for deletion.
    EXPECT_EQ(dc.SelectObject(oldPen), oldPen); // the stock pen is back
    EXPECT_FALSE(dc.RestoreDC(-1));
    EXPECT_TRUE(DeleteObject(pen));
}

TEST(GdiState, ObjectsHeldBySavedStatesCannotBeDeleted)
{
    Canvas canvas(2, 2);
    TDC& dc = canvas.dc();
    HBRUSH brush = CreateSolidBrush(red);
    HGDIOBJ old = dc.SelectObject(brush);
    dc.SaveDC();
    // The brush is no longer current, but the saved state still refers to it, and that alone makes
    // DeleteObject fail.
    dc.SelectObject(old);
    EXPECT_FALSE(DeleteObject(brush));
    // Restoring makes the brush current again, so it must be deselected once more before it can be
    // deleted.
    dc.RestoreDC(-1);
    dc.SelectObject(old);
    EXPECT_TRUE(DeleteObject(brush));
}

TEST(GdiDraw, ShapesSetTheirPixelsExactly)
{
    Canvas canvas(12, 12);
    TDC& dc = canvas.dc();
    // Rectangle: the pen just inside, the brush within it.
    HBRUSH fill = CreateSolidBrush(red);
    HGDIOBJ oldBrush = dc.SelectObject(fill);
    // Right and bottom are excluded: the box covers x 1 to 5 and y 1 to 3, so row 4 stays white.
    dc.Rectangle(1, 1, 6, 4);
    EXPECT_EQ(canvas.row(1, 0, 7, black), ".#####.");
    EXPECT_EQ(canvas.row(2, 0, 7, red), "..###..");
    EXPECT_EQ(canvas.row(3, 0, 7, black), ".#####.");
    EXPECT_EQ(canvas.at(1, 4), white);
    // A hollow brush leaves the inside alone; the null pen draws no outline.
    dc.SelectStockObject(HOLLOW_BRUSH);
    dc.Rectangle(7, 1, 11, 4);
    EXPECT_EQ(canvas.row(2, 7, 11, black), "#..#");
    dc.SelectObject(fill);
    dc.SelectStockObject(NULL_PEN);
    // Without an outline the fill also stops one pixel short at the right and bottom: x 7 to 9 and
    // y 6 to 7, which leaves (7, 8) white.
    dc.Rectangle(7, 6, 11, 9);
    EXPECT_EQ(canvas.row(6, 6, 12, red), ".###..");
    EXPECT_EQ(canvas.at(7, 8), white);
    dc.SelectObject(oldBrush);
    dc.SelectStockObject(BLACK_PEN);
    // Lines stop short of their end point.
    dc.MoveTo(0, 10);
    dc.LineTo(4, 10);
    EXPECT_EQ(canvas.row(10, 0, 5, black), "####.");
    // FrameRect draws its one-pixel border with the brush it is given, so the selected pen and
    // brush play no part.
    dc.FrameRect(RECT{0, 5, 4, 8}, fill);
    EXPECT_EQ(canvas.row(5, 0, 5, red), "####.");
    EXPECT_EQ(canvas.row(6, 0, 5, red), "#..#.");
    EXPECT_EQ(dc.SetPixel(3, 11, red), red);
    EXPECT_EQ(canvas.at(3, 11), red);
    // The canvas is 12 wide, so x 12 is the first column outside. A pixel that cannot be set gives
    // CLR_INVALID instead of a colour.
    EXPECT_EQ(dc.SetPixel(12, 0, red), CLR_INVALID);
    EXPECT_EQ(dc.SetPixel(-1, 0, red), CLR_INVALID);
    DeleteObject(fill);
}

TEST(GdiDraw, EdgesUseTheClassicShadesWithBottomRightOverTheCorners)
{
    Canvas canvas(10, 10);
    RECT r{0, 0, 10, 10};
    // An edge is two lines thick, outer and inner, and BF_ADJUST shrinks r by both on every side,
    // from 0..10 to 2..8.
    canvas.dc().DrawEdge(r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    EXPECT_EQ(canvas.at(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.at(9, 9), GetSysColor(COLOR_BTNHIGHLIGHT));
    // This corner belongs to both the top and the right line; the highlight shows that the right
    // line wins.
    EXPECT_EQ(canvas.at(9, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas.at(1, 1), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(canvas.at(8, 8), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(canvas.at(2, 2), white);
    EXPECT_EQ(r, (RECT{2, 2, 8, 8}));
    RECT raised{0, 0, 4, 4};
    Canvas other(4, 4);
    other.dc().DrawEdge(raised, EDGE_RAISED, BF_RECT);
    EXPECT_EQ(other.at(0, 0), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(other.at(1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(other.at(3, 3), GetSysColor(COLOR_3DDKSHADOW));
}

TEST(GdiDraw, FocusRectanglesAreDottedAndUndoThemselves)
{
    Canvas canvas(16, 16);
    TDC& dc = canvas.dc();
    HBRUSH fill = CreateSolidBrush(RGB(10, 200, 30));
    // Half the canvas is coloured, so the rectangles are inverted over two different backgrounds.
    dc.FillRect(RECT{0, 0, 8, 16}, fill);
    const std::vector<COLORREF> before = canvas.pixels(16, 16);
    // Besides an ordinary box these are one pixel wide, one pixel high, a single pixel, and a box
    // reaching past the surface. Corner pixels must not be inverted twice in one call, or the
    // small ones would leave no mark.
    const RECT cases[] = {{2, 2, 12, 9}, {3, 3, 4, 12}, {1, 5, 14, 6}, {5, 5, 6, 6}, {-4, -4, 10, 30}};
    for (const RECT& r : cases) {
        dc.DrawFocusRect(r);
        EXPECT_NE(canvas.pixels(16, 16), before) << r.left << "," << r.top;
        dc.DrawFocusRect(r);
        EXPECT_EQ(canvas.pixels(16, 16), before) << r.left << "," << r.top;
    }
    dc.DrawFocusRect(RECT{8, 2, 14, 4});
    EXPECT_EQ(canvas.row(2, 8, 14, black), "#.#.#.");
    DeleteObject(fill);
}

TEST(GdiText, DrawTextPaintsGb2312TextInsideItsRectangleAndMeasuresIt)
{
    Canvas canvas(120, 40);
    TDC& dc = canvas.dc();
    LOGFONT font;
    // A negative height asks for the character height, not the height of the whole cell.
    font.lfHeight = -16;
    font.lfCharSet = GB2312_CHARSET;
    gbText(u8"宋体").copy(font.lfFaceName, LF_FACESIZE - 1);
    HFONT hfont = CreateFontIndirect(&font);
    HGDIOBJ oldFont = dc.SelectObject(hfont);
    const std::string text = gbText(u8"平铺");
    // Starts empty at (10, 5). DT_CALCRECT moves the right and bottom edges to fit the text and
    // keeps the left edge.
    RECT measured{10, 5, 10, 5};
    const int height = dc.DrawText(text.c_str(), -1, measured, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_GT(height, 10);
    EXPECT_EQ(measured.left, 10);
    EXPECT_GT(measured.right - measured.left, 20);
    EXPECT_EQ(canvas.at(15, 12), white); // measuring draws nothing
    dc.SetTextColor(red);
    dc.SetBkMode(TRANSPARENT);
    RECT box{10, 5, 60, 35};
    dc.DrawText(text.c_str(), -1, box, DT_SINGLELINE | DT_VCENTER);
    int reds = 0, outside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            const COLORREF c = canvas.at(x, y);
            // Counts any colour but white, so a faint smoothed pixel outside the box fails the
            // test too, while reds counts only the pure text colour.
            if (c != white && (x < 10 || x >= 60 || y < 5 || y >= 35))
                ++outside;
            if (c == red)
                ++reds;
        }
    EXPECT_GT(reds, 10);
    EXPECT_EQ(outside, 0);
    dc.SelectObject(oldFont);
    DeleteObject(hfont);
}

TEST(GdiDraw, BitBltCopiesBetweenOriginsWithinTheClipAndMayOverlap)
{
    Canvas source(8, 8), target(8, 8);
    for (int x = 0; x < 8; ++x)
        source.dc().SetPixel(x, x, red);
    source.dc().SetWindowOrg({2, 0});           // logical (2, 0) is device (0, 0)
    target.dc().SetViewportOrg({1, 1});         // logical (0, 0) is device (1, 1)
    // Source (3, 1) less the origin (2, 0) is device (1, 1), a red pixel of the diagonal, and it
    // lands on target device (1, 1). Four rows are copied, so red stays on the diagonal in rows 1
    // to 4.
    EXPECT_TRUE(target.dc().BitBlt(0, 0, 4, 4, source.dc(), 3, 1, SRCCOPY));
    target.dc().SetViewportOrg({0, 0});
    // Device (1, 0) of the source lands on device (1, 1) of the target, and so on.
    EXPECT_EQ(target.row(0, 0, 8, red), "........");
    EXPECT_EQ(target.row(1, 0, 8, red), ".#......");
    EXPECT_EQ(target.row(2, 0, 8, red), "..#.....");
    EXPECT_EQ(target.row(3, 0, 8, red), "...#....");
    EXPECT_EQ(target.row(4, 0, 8, red), "....#...");
    EXPECT_EQ(target.row(5, 0, 8, red), "........") << "four rows only";

    // One surface, overlapping: what is read is the picture before the copy.
    Canvas same(8, 1);
    for (int x = 0; x < 4; ++x)
        same.dc().SetPixel(x, 0, red);
    // Red 0 to 3 is copied to 2 to 5, so 0 to 5 end up red. Copying pixel by pixel from the left
    // would read red it had just written and fill the whole row.
    EXPECT_TRUE(same.dc().BitBlt(2, 0, 6, 1, same.dc(), 0, 0));
    EXPECT_EQ(same.row(0, 0, 8, red), "######..");

    // The paint clip of a window's context limits the copy; off the source is left.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    HDC window = createImageDC(&image);
    const QRect clip(0, 0, 3, 8);
    setDeviceClip(window, &clip);
    // The source still has window origin (2, 0), so its logical x 0 and 1 lie left of the surface
    // and leave the target as it was. Target x 2 reads the first diagonal pixel, and x 4 is cut
    // off by the clip, which ends at 3.
    EXPECT_TRUE(BitBlt(window, 0, 0, 8, 8, source.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(image.pixel(2, 0), qRgb(255, 0, 0)) << "source device (2, 0)";
    EXPECT_EQ(image.pixel(1, 0), qRgb(255, 255, 255)) << "left of the source's surface";
    EXPECT_EQ(image.pixel(4, 2), qRgb(255, 255, 255)) << "outside the clip";
    EXPECT_FALSE(BitBlt(window, 0, 0, 8, 8, source.dc(), 0, 0, 0x00EE0086)) << "only SRCCOPY";
    DeleteDC(window);
}

TEST(Icons, ResourceIconsDrawAt32By32BlendedByTheirTransparency)
{
    QImage art(16, 16, QImage::Format_ARGB32);
    art.fill(qRgba(0, 0, 0, 0));
    art.setPixel(0, 0, qRgba(255, 0, 0, 255));
    art.setPixel(15, 15, qRgba(0, 0, 255, 128));
    QByteArray file;
    QBuffer buffer(&file);
    ASSERT_TRUE(art.save(&buffer, "PNG"));
    // The icon is registered as the bytes of a PNG file, which the buffer above wrote into memory.
    registerImageResource(ResourceType::Icon, 4242, {std::vector<unsigned char>(file.begin(), file.end()), {}});
    HICON icon = LoadIcon(programInstance(), 4242);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIcon(programInstance(), 4242), icon) << "shared";
    EXPECT_EQ(LoadIcon(nullptr, 4242), nullptr) << "no system icon of that id";
    EXPECT_EQ(LoadIcon(programInstance(), 4243), nullptr);

    Canvas canvas(40, 40);
    canvas.dc().SetWindowOrg({-1, -1});
    // The origin (-1, -1) adds one to each coordinate, so the icon starts at device (4, 5). Every
    // image pixel becomes 2 x 2: the red one covers (4, 5) to (5, 6), and the last one ends at
    // (35, 36).
    EXPECT_TRUE(DrawIcon(canvas.dc(), 3, 4, icon));
    canvas.dc().SetWindowOrg({0, 0});
    EXPECT_EQ(canvas.at(4, 5), red) << "a 16 x 16 image drawn at 32 x 32";
    EXPECT_EQ(canvas.at(5, 6), red);
    EXPECT_EQ(canvas.at(6, 7), white) << "transparent";
    // Alpha 128 leaves 255 - 128 = 127 of the white in red and green, while blue is full in both
    // colours.
    EXPECT_EQ(canvas.at(35, 36), RGB(127, 127, 255)) << "half transparent blue over white";
    EXPECT_EQ(canvas.at(36, 37), white);
    EXPECT_FALSE(DrawIcon(canvas.dc(), 0, 0, nullptr));
}

TEST(ImageDc, DrawsOnTheCallersImageWithinThePaintClip)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    HDC hdc = createImageDC(&image);
    ASSERT_NE(hdc, nullptr);
    SetWindowOrgEx(hdc, -2, 0, nullptr);
    // The clip is in device pixels. With window origin -2, device is logical plus 2, so device 0
    // to 5 reads as logical -2 to 3, and the fill from 0 to 8 shows only on device x 2 to 4.
    const QRect clip(0, 0, 5, 10);
    setDeviceClip(hdc, &clip);
    RECT box;
    GetClipBox(hdc, &box);
    EXPECT_EQ(box, (RECT{-2, 0, 3, 10}));
    HBRUSH brush = CreateSolidBrush(red);
    const RECT r{0, 0, 8, 1};
    FillRect(hdc, &r, brush);
    EXPECT_EQ(image.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(2, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(4, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(5, 0), qRgb(255, 255, 255)); // clipped
    // A context made over an image keeps that image, so selecting a bitmap into it is refused.
    EXPECT_EQ(SelectObject(hdc, CreateCompatibleBitmap(hdc, 2, 2)), nullptr);
    DeleteDC(hdc);
    DeleteObject(brush);
    // An indexed image is refused: no context is made for it.
    QImage indexed(4, 4, QImage::Format_Indexed8);
    EXPECT_EQ(createImageDC(&indexed), nullptr);
}

} // namespace

namespace {

TEST(GdiDraw, EllipsesAndRoundedRectanglesKeepInsideTheirBoxWithOwnedObjects)
{
    Canvas canvas(60, 40);
    TDC& dc = canvas.dc();
    {
        const TPen pen(black);
        const TBrush brush(red);
        // The scopes are declared after the pen and brush, so they end first and the objects are
        // no longer selected when they are destroyed.
        GdiSelection penScope(dc, pen);
        GdiSelection brushScope(dc, brush);
        dc.Ellipse(RECT{10, 10, 30, 30});
        // Corners 20 across have radius 10, centred here at (45, 15). (36, 6) lies 9 left and 9 up
        // of that, nearly 13 away, and so stays white.
        dc.RoundRect(RECT{35, 5, 55, 35}, 20, 20);
    }
    EXPECT_EQ(canvas.at(20, 20), red) << "filled";
    EXPECT_EQ(canvas.at(10, 20), black) << "outlined on the box's edge";
    EXPECT_EQ(canvas.at(11, 11), white) << "a corner of the box is outside the ellipse";
    EXPECT_EQ(canvas.at(9, 20), white);
    EXPECT_EQ(canvas.at(30, 20), white) << "right edge excluded";
    EXPECT_EQ(canvas.at(36, 6), white) << "rounded corner";
    EXPECT_EQ(canvas.at(45, 5), black);
    EXPECT_EQ(canvas.at(45, 20), red);
}

TEST(GdiDraw, InvertingLinesUndoThemselvesAndDotsSkipEveryOtherPixel)
{
    Canvas canvas(20, 8);
    TDC& dc = canvas.dc();
    const std::vector<COLORREF> before = canvas.pixels(20, 8);
    const TPen dotted(black, 1, PS_DOT);
    GdiSelection scope(dc, dotted);
    // Returns the mode before the call. R2_NOT ignores the pen's colour and inverts what is there,
    // so white turns black and the same line drawn again restores it.
    EXPECT_EQ(dc.SetROP2(R2_NOT), R2_COPYPEN);
    dc.MoveTo(2, 3);
    dc.LineTo(12, 3);
    EXPECT_EQ(canvas.row(3, 2, 12, black), "#.#.#.#.#.");
    dc.MoveTo(2, 3);
    dc.LineTo(12, 3);
    EXPECT_EQ(canvas.pixels(20, 8), before);
    EXPECT_EQ(dc.SetROP2(R2_COPYPEN), R2_NOT);
}

TEST(GdiText, TextOutDrawsFromItsTopLeftOnOneLine)
{
    Canvas canvas(80, 30);
    TDC& dc = canvas.dc();
    LOGFONT font;
    font.lfHeight = -12;
    std::strcpy(font.lfFaceName, "Arial");
    const TFont owned(font);
    GdiSelection scope(dc, owned);
    dc.SetTextColor(red);
    dc.SetBkMode(TRANSPARENT);
    EXPECT_TRUE(dc.TextOut(20, 10, "42*"));
    // Both start at the canvas size, so if no text were drawn the upper limits below would fail.
    int left = 80, top = 30;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x)
            if (canvas.at(x, y) != white) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
    // A few pixels of play allow for the space a font leaves beside and above its glyphs.
    EXPECT_GE(left, 20);
    EXPECT_LE(left, 22);
    EXPECT_GE(top, 10);
    EXPECT_LE(top, 14);
    EXPECT_EQ(owned.logFont().lfHeight, -12);
}

} // namespace
