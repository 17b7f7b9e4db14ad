/*
 * Loads, copies, recolours and places pictures with GDI+ and checks the resulting pixels, sizes
 * and status codes. The file-based tests share a fixture that writes a small PNG before each test
 * and removes its folder afterwards; the others make their bitmaps in memory. Where a test draws,
 * the Graphics lives in an inner block, so it is gone before the device context is deleted or the
 * target is read.
 */
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/gdi/ImageDC.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <string>

using namespace Gdiplus;

namespace {

// A picture file in a fresh folder: left half opaque red, right half half-transparent blue.
class PictureFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Naming the folder after the running test keeps tests from using each other's files.
        folder_ = QDir::tempPath().toStdString() + "/tavu_gdiplus_image_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        QDir().mkpath(QString::fromStdString(folder_));
        // The format holds straight alpha, so the right half is stored with full blue and alpha
        // 0x80, as the decoding test expects to read it back.
        QImage picture(4, 2, QImage::Format_ARGB32);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                picture.setPixel(x, y, x < 2 ? 0xFFFF0000u : 0x800000FFu);
        path_ = folder_ + "/picture.png";
        ASSERT_TRUE(picture.save(QString::fromStdString(path_)));
    }
    // Removes the whole folder, including files a test adds to it. The framework calls this even
    // when an assertion in SetUp fails.
    void TearDown() override { QDir(QString::fromStdString(folder_)).removeRecursively(); }

    std::string folder_, path_;
};

// Returns the matrix that leaves colours as they are: ones on the diagonal, with the braces
// zeroing the rest. Tests start from it and change single entries.
ColorMatrix identity()
{
    ColorMatrix m{};
    for (int i = 0; i < 5; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

} // namespace

TEST_F(PictureFile, APictureDecodesWithItsSizeAndStraightAlpha)
{
    Bitmap bitmap(path_);
    EXPECT_EQ(bitmap.GetWidth(), 4u);
    EXPECT_EQ(bitmap.GetHeight(), 2u);
    Color c;
    ASSERT_EQ(bitmap.GetPixel(3, 1, &c), Ok);
    // Premultiplied storage would show here as 0x80000080, with blue already scaled by alpha.
    EXPECT_EQ(c.GetValue(), 0x800000FFu);
    // Valid columns are 0 to 3, so x equal to the width is refused.
    EXPECT_EQ(bitmap.GetPixel(4, 0, &c), InvalidParameter);
}

TEST_F(PictureFile, AMissingFileOrANonPictureIsEmpty)
{
    // The name ends like a picture's but the content is text, so the extension alone must not make
    // it load.
    const std::string text = folder_ + "/text.png";
    QFile file(QString::fromStdString(text));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    for (const std::string& path : {folder_ + "/missing.png", text, std::string()}) {
        Bitmap bitmap(path);
        EXPECT_EQ(bitmap.GetWidth(), 0u) << path;
        EXPECT_EQ(bitmap.GetHeight(), 0u) << path;
    }
}

TEST_F(PictureFile, APictureDrawnIntoAPremultipliedBitmapKeepsItsPixels)
{
    Bitmap loaded(path_);
    // This format keeps colours multiplied by alpha: blue 255 at alpha 0x80 is stored as about 128
    // and divided back on reading, hence the tolerance of 2 below. The alpha stays 0x80 only if
    // the new bitmap starts out transparent, since blending over an opaque one would give 255.
    Bitmap copy(4, 2, PixelFormat32bppPARGB);
    {
        Graphics graphics(&copy);
        ASSERT_EQ(graphics.GetLastStatus(), Ok);
        EXPECT_EQ(graphics.DrawImage(&loaded, 0, 0, 4, 2), Ok);
    }
    EXPECT_EQ(copy.GetPixelFormat(), PixelFormat32bppPARGB);
    Color c;
    copy.GetPixel(0, 0, &c);
    EXPECT_EQ(c.GetValue(), 0xFFFF0000u);
    copy.GetPixel(3, 0, &c);
    EXPECT_EQ(c.GetA(), 0x80);
    EXPECT_NEAR(c.GetB(), 255, 2);
}

TEST_F(PictureFile, TheColourMatrixScalesAlphaOrRecolours)
{
    Bitmap picture(path_);
    struct Case {
        const char* name;
        ColorMatrix matrix;
        QRgb left;
    };
    ColorMatrix faded = identity();
    // Entry [3][3] scales alpha. Opaque red at 127 / 255 over the black surface gives red 127, the
    // 0x7F expected in the table.
    faded.m[3][3] = 127.0f / 255.0f;
    ColorMatrix swapped{};
    // Rows are input channels and columns are outputs, so [0][2] sends red to blue and [2][0]
    // sends blue to red, while green and alpha pass through.
    swapped.m[0][2] = swapped.m[1][1] = swapped.m[2][0] = swapped.m[3][3] = swapped.m[4][4] = 1.0f;
    const Case cases[] = {{"faded", faded, 0xFF7F0000u}, {"red to blue", swapped, 0xFF0000FFu}};
    for (const Case& c : cases) {
        QImage surface(40, 20, QImage::Format_RGB32);
        surface.fill(0xFF000000u);
        HDC dc = createImageDC(&surface);
        {
            Graphics graphics(dc);
            ImageAttributes attributes;
            attributes.SetColorMatrix(&c.matrix);
            // Stretched ten times: the left half is the red pixels.
            EXPECT_EQ(graphics.DrawImage(&picture, Rect{0, 0, 40, 20}, 0, 0, 4, 2, UnitPixel, &attributes), Ok);
        }
        DeleteDC(dc);
        // With the tenfold stretch, x = 5 falls in the first source pixel, well away from the
        // change of colour at x = 20.
        const QRgb p = surface.pixel(5, 10);
        EXPECT_NEAR(qRed(p), qRed(c.left), 2) << c.name;
        EXPECT_NEAR(qBlue(p), qBlue(c.left), 2) << c.name;
    }
}

TEST(GdiPlusImage, TheWorldTransformPlacesThePicture)
{
    Bitmap dot(1, 1, PixelFormat32bppARGB);
    dot.SetPixel(0, 0, Color(255, 255, 255, 255));
    QImage surface(20, 20, QImage::Format_RGB32);
    surface.fill(0xFF000000u);
    HDC dc = createImageDC(&surface);
    {
        Graphics graphics(dc);
        graphics.TranslateTransform(10, 5);
        // The 2 by 2 target moved by (10, 5) covers columns 10 and 11 and rows 5 and 6. The checks
        // below take its first pixel, the one to its left and the one just past its far corner.
        graphics.DrawImage(&dot, RectF{0, 0, 2, 2}, 0, 0, 1, 1, UnitPixel);
    }
    DeleteDC(dc);
    EXPECT_EQ(qRed(surface.pixel(10, 5)), 255);
    EXPECT_EQ(qRed(surface.pixel(9, 5)), 0);
    EXPECT_EQ(qRed(surface.pixel(12, 7)), 0);
}

TEST(GdiPlusImage, AGdiBitmapCopiesOpaque)
{
    HBITMAP gdi = CreateCompatibleBitmap(nullptr, 3, 2);
    ASSERT_NE(gdi, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, gdi);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const RECT all{0, 0, 3, 2};
    FillRect(dc, &all, red);
    // GDI+ requires that a bitmap is not selected into a device context when it is wrapped, so it
    // is taken out before the Bitmap is made.
    SelectObject(dc, old);
    DeleteDC(dc);
    Bitmap copy(gdi);
    EXPECT_EQ(copy.GetWidth(), 3u);
    EXPECT_EQ(copy.GetHeight(), 2u);
    Color c;
    copy.GetPixel(2, 1, &c);
    // A GDI colour carries no alpha and keeps red in its lowest byte, so this checks both that the
    // copy is opaque and that the channels end up in ARGB order.
    EXPECT_EQ(c.GetValue(), 0xFFFF0000u);
    // A handle to another kind of GDI object gives an empty bitmap. The brush must still exist
    // here, so it is deleted afterwards.
    EXPECT_EQ(Bitmap(HBITMAP(red)).GetWidth(), 0u);
    DeleteObject(red);
    DeleteObject(gdi);
}
