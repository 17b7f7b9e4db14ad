#pragma once
// GDI+-shaped bitmaps: pictures decoded from files or made empty, in 32-bit ARGB
// (straight or premultiplied), and the image attributes whose colour matrix recolours a
// picture as it is drawn.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiPlusTypes.h"

#include <memory>
#include <string>

class QImage;

namespace Gdiplus {

enum PixelFormat : INT {
    PixelFormat32bppARGB = 0x26200A,
    PixelFormat32bppPARGB = 0xE200B,
};

enum ColorAdjustType {
    ColorAdjustTypeDefault = 0,
};

enum ColorMatrixFlags {
    ColorMatrixFlagsDefault = 0,
};

// A colour [r g b a 1] (components 0..1, not premultiplied) becomes [r g b a 1] x m.
struct ColorMatrix {
    REAL m[5][5];
};

class Bitmap {
public:
    // Decodes the picture file at a native (UTF-8) path; 0 x 0 when it is missing or no
    // picture.
    explicit Bitmap(const std::string& path);
    // A copy of a GDI bitmap, opaque; 0 x 0 for a handle that is no bitmap.
    explicit Bitmap(HBITMAP bitmap);
    // Transparent black.
    Bitmap(INT width, INT height, PixelFormat format);
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    UINT GetWidth() const;
    UINT GetHeight() const;
    PixelFormat GetPixelFormat() const { return format_; }
    // The pixel with straight alpha.
    Status GetPixel(INT x, INT y, Color* colour) const;
    Status SetPixel(INT x, INT y, const Color& colour);

    // The surface, for the drawing layer.
    QImage& image();
    const QImage& image() const;

private:
    std::unique_ptr<QImage> image_;
    PixelFormat format_ = PixelFormat32bppARGB;
};

class ImageAttributes {
public:
    Status SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags flags = ColorMatrixFlagsDefault,
                          ColorAdjustType type = ColorAdjustTypeDefault);
    // Null while none is set.
    const ColorMatrix* colorMatrix() const { return hasMatrix_ ? &matrix_ : nullptr; }

private:
    ColorMatrix matrix_{};
    bool hasMatrix_ = false;
};

} // namespace Gdiplus
