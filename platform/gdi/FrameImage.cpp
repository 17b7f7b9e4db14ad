/*
 * Pairs a QImage with a device context that draws into it; both exist or the object reports itself
 * null, which the context handle alone decides.
 */
#include "platform/gdi/FrameImage.h"

#include "platform/gdi/ImageDC.h"

#include <QImage>

struct FrameImage::Impl {
    QImage image;
};

FrameImage::FrameImage(int width, int height)
    : impl_(std::make_unique<Impl>())
{
    if (width <= 0 || height <= 0)
        return;
    impl_->image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    if (impl_->image.isNull())
        return;
    // A new QImage has undefined pixels, so it is cleared to transparent.
    impl_->image.fill(0);
    // A 32-bit image's lines are never padded.
    hdc_ = createImageDC(&impl_->image);
    if (hdc_) {
        width_ = width;
        height_ = height;
    }
}

FrameImage::~FrameImage()
{
    // The context points at the image, so it goes first; impl_ is destroyed after this body.
    if (hdc_)
        DeleteDC(hdc_);
}

const std::uint32_t* FrameImage::pixels() const
{
    return hdc_ ? reinterpret_cast<const std::uint32_t*>(impl_->image.constBits()) : nullptr;
}

void FrameImage::fill(std::uint32_t argb)
{
    if (hdc_)
        impl_->image.fill(argb);
}
