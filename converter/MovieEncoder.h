#pragma once
// Turns the frames of a movie, one page image each, into tags. A frame equal to the one
// before shows again; one that differs only inside a rectangle of opaque pixels carries
// that rectangle alone, placed above the frame below it; every 64 such patches, or when
// the rectangle would cover more than half the page, a full frame at depth 1 replaces
// them. The last frame stops the movie.

#include "converter/SwfWriter.h"

#include <cstdint>
#include <vector>

class MovieEncoder {
public:
    static constexpr int maxPatches = 64;

    MovieEncoder(SwfWriter& writer, int width, int height);

    // Full frames only (the benchmark's comparison).
    void setPatching(bool on) { patching_ = on; }
    // Premultiplied 0xAARRGGBB, width x height. False when the frame cannot be written
    // (zlib, or more characters than a movie can name).
    bool addFrame(const std::uint32_t* pixels, bool last);

    int fullFrames() const { return fullFrames_; }
    int patches() const { return patchFrames_; }

private:
    struct Box {
        int left, top, right, bottom;
        bool empty() const { return right <= left; }
    };
    Box changedBox(const std::uint32_t* pixels) const;
    bool opaque(const std::uint32_t* pixels, const Box& box) const;
    bool place(const std::uint32_t* pixels, const Box& box, std::uint16_t depth, bool replace);
    bool nextIds(std::uint16_t& bitmap, std::uint16_t& shape);

    SwfWriter& writer_;
    int width_;
    int height_;
    bool patching_ = true;
    std::vector<std::uint32_t> previous_;
    bool placed_ = false;
    int patchDepths_ = 0; // patches above depth 1
    std::uint32_t nextId_ = 1;
    int fullFrames_ = 0;
    int patchFrames_ = 0;
};
