/*
 * Keeps each bitmap as a QImage that its constructor makes at once, so later calls can use it
 * without a null check. A source that cannot be read or a size that is not positive leaves that
 * image empty, which shows as 0 x 0 and makes the pixel calls answer InvalidParameter. Image
 * attributes hold their own copy of a colour matrix, so the caller's may go away after the call.
 */
#include "platform/gdi/GdiPlusImage.h"

#include "platform/gdi/GdiObjects.h"

#include <QImage>
#include <QString>

namespace Gdiplus {

namespace {

QImage::Format qtFormat(PixelFormat format)
{
    return format == PixelFormat32bppPARGB ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32;
}

} // namespace

Bitmap::Bitmap(const std::string& path)
    : image_(std::make_unique<QImage>())
{
    QImage decoded;
    if (!path.empty() && decoded.load(QString::fromUtf8(path.data(), qsizetype(path.size()))))
        *image_ = decoded.convertToFormat(QImage::Format_ARGB32);
}

Bitmap::Bitmap(HBITMAP bitmap)
    : image_(std::make_unique<QImage>())
{
    GdiObject* object = gdiObject(bitmap);
    // Passing through RGB32 drops whatever alpha the source holds, so every pixel ends with alpha
    // 255.
    if (object && object->kind == GdiObject::Kind::Bitmap)
        *image_ = static_cast<HBITMAP__*>(object)->image.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32);
}

Bitmap::Bitmap(INT width, INT height, PixelFormat format)
    : image_(std::make_unique<QImage>())
    , format_(format)
{
    if (width > 0 && height > 0) {
        *image_ = QImage(width, height, qtFormat(format));
        // A new QImage's pixels are uninitialised until filled.
        image_->fill(Qt::transparent);
    }
}

Bitmap::~Bitmap() = default;

UINT Bitmap::GetWidth() const { return image_->isNull() ? 0 : UINT(image_->width()); }
UINT Bitmap::GetHeight() const { return image_->isNull() ? 0 : UINT(image_->height()); }

Status Bitmap::GetPixel(INT x, INT y, Color* colour) const
{
    if (!colour || !image_->valid(x, y))
        return InvalidParameter;
    // QImage undoes the premultiplying here, so a premultiplied bitmap answers straight colour
    // too.
    const QColor c = image_->pixelColor(x, y);
    *colour = Color(BYTE(c.alpha()), BYTE(c.red()), BYTE(c.green()), BYTE(c.blue()));
    return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& colour)
{
    if (!image_->valid(x, y))
        return InvalidParameter;
    image_->setPixelColor(x, y, QColor(colour.GetR(), colour.GetG(), colour.GetB(), colour.GetA()));
    return Ok;
}

QImage& Bitmap::image() { return *image_; }
const QImage& Bitmap::image() const { return *image_; }

Status ImageAttributes::SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags, ColorAdjustType)
{
    if (!matrix)
        return InvalidParameter;
    matrix_ = *matrix;
    hasMatrix_ = true;
    return Ok;
}

} // namespace Gdiplus
