#pragma once
// Pixel access to a device context's surface in logical coordinates, clipped to the
// surface and the context's clip box. Surfaces are 32-bit images.

#include "platform/gdi/Gdi.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstddef>
#include <cstdint>

// The colour of a colour value (system colours resolved), opaque.
QColor qColourOf(COLORREF colour);

class PixelTarget {
public:
    explicit PixelTarget(HDC hdc);

    explicit operator bool() const { return image_ != nullptr; }
    QImage* image() const { return image_; }
    // Device pixels that may be drawn.
    const QRect& bounds() const { return bounds_; }
    // Added to a logical point to make it a device point.
    POINT offset() const { return offset_; }

    // The drawable part of a logical range, as logical coordinates (end exclusive).
    std::int64_t firstX(std::int64_t from) const { return std::max<std::int64_t>(from, bounds_.left() - offset_.x); }
    std::int64_t endX(std::int64_t to) const { return std::min<std::int64_t>(to, bounds_.right() + 1 - offset_.x); }
    std::int64_t firstY(std::int64_t from) const { return std::max<std::int64_t>(from, bounds_.top() - offset_.y); }
    std::int64_t endY(std::int64_t to) const { return std::min<std::int64_t>(to, bounds_.bottom() + 1 - offset_.y); }

    bool contains(std::int64_t x, std::int64_t y) const
    {
        const std::int64_t dx = x + offset_.x, dy = y + offset_.y;
        return dx >= bounds_.left() && dx <= bounds_.right() && dy >= bounds_.top() && dy <= bounds_.bottom();
    }
    QRgb get(std::int64_t x, std::int64_t y) const { return pixel(x, y); }
    void set(std::int64_t x, std::int64_t y, QRgb colour)
    {
        if (contains(x, y))
            pixel(x, y) = colour | 0xFF000000u;
    }
    void invert(std::int64_t x, std::int64_t y)
    {
        if (contains(x, y))
            pixel(x, y) ^= 0x00FFFFFFu;
    }
    // Fills left <= x < right, top <= y < bottom (logical).
    void fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, QRgb colour);
    // Lays a premultiplied colour over the same range as the painter would (PixelBlend.h);
    // for surfaces that blend directly.
    void blend(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, QRgb premultiplied);
    // Inverts the same range.
    void invertFill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);

private:
    // The surface's pixels are taken once (a shared surface detaches then, as it would on
    // its first row), not row by row.
    QRgb& pixel(std::int64_t x, std::int64_t y) const
    {
        if (!bits_) {
            bits_ = reinterpret_cast<QRgb*>(image_->bits());
            stride_ = std::size_t(image_->bytesPerLine()) / sizeof(QRgb);
        }
        return bits_[std::size_t(y + offset_.y) * stride_ + std::size_t(x + offset_.x)];
    }

    QImage* image_ = nullptr;
    mutable QRgb* bits_ = nullptr;
    mutable std::size_t stride_ = 0;
    QRect bounds_;
    POINT offset_;
};
