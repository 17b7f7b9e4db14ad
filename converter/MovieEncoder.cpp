/*
 * Compares each page image with the one before and writes the smallest update it allows: nothing
 * new, an opaque rectangle on top, or the whole page. Each picture becomes a bitmap and a shape
 * that are defined and then placed at a depth. The previous image, the number of stacked patches
 * and the next free id carry over between calls, so frames must come in playing order.
 */
#include "converter/MovieEncoder.h"

#include <algorithm>
#include <cstring>

MovieEncoder::MovieEncoder(SwfWriter& writer, int width, int height)
    : writer_(writer)
    , width_(width)
    , height_(height)
{
}

bool MovieEncoder::addFrame(const std::uint32_t* pixels, bool last)
{
    const std::size_t count = std::size_t(width_) * std::size_t(height_);
    bool ok = true;
    if (!placed_) {
        // The first frame has nothing to compare with or replace, so it is placed new at depth 1.
        ok = place(pixels, Box{0, 0, width_, height_}, 1, false);
        placed_ = true;
        ++fullFrames_;
    } else {
        const Box box = changedBox(pixels);
        if (!box.empty()) {
            // On a 100 x 100 page a changed area of 5000 pixels may still be a patch, as 5000 * 2
            // <= 10000; 5001 may not.
            const std::int64_t area = std::int64_t(box.right - box.left) * (box.bottom - box.top);
            const bool patch = patching_ && patchDepths_ < maxPatches && area * 2 <= std::int64_t(count)
                && opaque(pixels, box);
            if (patch) {
                ++patchDepths_;
                ++patchFrames_;
                // Patches stack upwards from depth 2, so the 64th lies at depth 65.
                ok = place(pixels, box, std::uint16_t(1 + patchDepths_), false);
            } else {
                ok = place(pixels, Box{0, 0, width_, height_}, 1, true);
                // The patches would otherwise stay above the new full page and hide parts of it.
                for (int depth = 2; depth <= 1 + patchDepths_; ++depth)
                    writer_.removeObject2(std::uint16_t(depth));
                patchDepths_ = 0;
                ++fullFrames_;
            }
        }
    }
    // Kept for unchanged frames and patches alike, because the next comparison is with the page as
    // last shown.
    previous_.assign(pixels, pixels + count);
    if (last)
        writer_.doActionStop();
    writer_.showFrame();
    return ok;
}

MovieEncoder::Box MovieEncoder::changedBox(const std::uint32_t* pixels) const
{
    // Starts inside out, so a page without changes leaves right at 0 and the box empty.
    Box box{width_, height_, 0, 0};
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* now = pixels + std::size_t(y) * width_;
        const std::uint32_t* before = previous_.data() + std::size_t(y) * width_;
        if (std::memcmp(now, before, std::size_t(width_) * 4) == 0)
            continue;
        // The row is known to differ somewhere, so both scans stop before they leave it.
        int first = 0;
        while (now[first] == before[first])
            ++first;
        int end = width_;
        while (now[end - 1] == before[end - 1])
            --end;
        box.left = std::min(box.left, first);
        box.right = std::max(box.right, end);
        box.top = std::min(box.top, y);
        box.bottom = y + 1;
    }
    return box;
}

// A patch covers what lies below it only where it is opaque.
bool MovieEncoder::opaque(const std::uint32_t* pixels, const Box& box) const
{
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if ((pixels[std::size_t(y) * width_ + x] >> 24) != 0xFF)
                return false;
    return true;
}

bool MovieEncoder::place(const std::uint32_t* pixels, const Box& box, std::uint16_t depth, bool replace)
{
    std::uint16_t bitmap = 0, shape = 0;
    if (!nextIds(bitmap, shape))
        return false;
    const int w = box.right - box.left, h = box.bottom - box.top;
    // The pointer starts at the box's corner while the stride stays the full page width, so no
    // pixels are copied out first.
    if (!writer_.defineBitsLossless2(bitmap, w, h, pixels + std::size_t(box.top) * width_ + box.left, width_))
        return false;
    writer_.defineBitmapShape(shape, bitmap, box.left, box.top, w, h);
    writer_.placeObject2(depth, shape, replace);
    return true;
}

bool MovieEncoder::nextIds(std::uint16_t& bitmap, std::uint16_t& shape)
{
    // Each picture takes two ids. The last pair is 65533 and 65534, which allows 32767 pictures
    // before this fails.
    if (nextId_ + 1 > 0xFFFF)
        return false;
    bitmap = std::uint16_t(nextId_++);
    shape = std::uint16_t(nextId_++);
    return true;
}
