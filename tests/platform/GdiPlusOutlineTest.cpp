// The outline of a rectangle, which takes a faster path than other figures, against the
// same rectangle drawn as a path.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/gdi/ImageDC.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace Gdiplus;

namespace {

// A black 40 x 30 image with a device context on it.
class Surface {
public:
    Surface()
        : image_(40, 30, QImage::Format_RGB32)
    {
        image_.fill(0xFF000000u);
        hdc_ = createImageDC(&image_);
    }
    ~Surface() { DeleteDC(hdc_); }
    HDC dc() const { return hdc_; }
    QRgb at(int x, int y) const { return image_.pixel(x, y); }

private:
    QImage image_;
    HDC hdc_ = nullptr;
};

// A rectangle's outline covers the very pixels of the same rectangle drawn as a path,
// whatever the pen, its alignment, the offset, the scale and the pen's opacity.
TEST(GdiPlusPen, ARectanglesOutlineCoversWhatItsPathDoes)
{
    struct Case {
        REAL x, y, width, height, pen;
        bool inset;
        BYTE alpha;
        REAL scale;
        SmoothingMode smoothing;
    };
    const Case cases[] = {
        {3, 4, 20, 10, 1, false, 255, 1, SmoothingModeNone},    {3.5f, 4.5f, 20, 10, 1, false, 255, 1, SmoothingModeNone},
        {3.25f, 4.75f, 19.5f, 9, 2, false, 255, 1, SmoothingModeNone}, {2, 2, 8, 8, 3, true, 255, 1, SmoothingModeNone},
        {5, 5, 2, 2, 4, false, 255, 1, SmoothingModeNone},      {1, 1, 20, 12, 1, false, 120, 1, SmoothingModeNone},
        {1, 1, 10, 6, 1.5f, false, 255, 1.5f, SmoothingModeNone}, {1.1f, 1.3f, 10.2f, 6, 1, false, 255, 1, SmoothingModeNone},
        {2, 3, 15, 9, 1, false, 255, 1, SmoothingModeHighQuality}, {-4, -3, 12, 9, 1, false, 255, 1, SmoothingModeNone},
    };
    for (const Case& c : cases) {
        Surface rectangle, path;
        Pen pen(Color(c.alpha, 255, 255, 255), c.pen);
        if (c.inset)
            pen.SetAlignment(PenAlignmentInset);
        {
            Graphics graphics(rectangle.dc());
            graphics.SetSmoothingMode(c.smoothing);
            graphics.ScaleTransform(c.scale, c.scale);
            graphics.DrawRectangle(&pen, c.x, c.y, c.width, c.height);
        }
        {
            Graphics graphics(path.dc());
            graphics.SetSmoothingMode(c.smoothing);
            graphics.ScaleTransform(c.scale, c.scale);
            GraphicsPath outline;
            outline.AddRectangle(RectF{c.x, c.y, c.width, c.height});
            graphics.DrawPath(&pen, &outline);
        }
        bool same = true;
        for (int y = 0; y < 30 && same; ++y)
            for (int x = 0; x < 40 && same; ++x)
                same = rectangle.at(x, y) == path.at(x, y);
        EXPECT_TRUE(same) << c.x << ", " << c.y << " " << c.width << " x " << c.height << " pen " << c.pen;
    }
}

} // namespace
