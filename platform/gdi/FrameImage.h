#pragma once
// A 32-bit premultiplied ARGB image of its own with an image device context on it, for
// programs that draw frames off screen and read their pixels (each 0xAARRGGBB).

#include "platform/gdi/Gdi.h"

#include <cstdint>
#include <memory>

class FrameImage {
public:
    // Null (no context, no pixels) when the size cannot be made.
    FrameImage(int width, int height);
    ~FrameImage();
    FrameImage(const FrameImage&) = delete;
    FrameImage& operator=(const FrameImage&) = delete;

    explicit operator bool() const { return hdc_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    HDC hdc() const { return hdc_; }
    // Rows top to bottom, width pixels each, no padding.
    const std::uint32_t* pixels() const;
    // Every pixel to the value; 0 is transparent.
    void fill(std::uint32_t argb);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    HDC hdc_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};
