#pragma once
// A reader of movie files for tests, written apart from the converter's writer: the
// header, the frame RECT, rate and count, every tag with its header form, bitmaps
// (lossless, 32-bit) decoded, bitmap-filled shapes, and the display list played frame
// by frame as a player composes its depths.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace swf {

struct Tag {
    std::uint16_t code = 0;
    std::uint32_t length = 0;
    bool longHeader = false;
    std::size_t offset = 0; // of the tag's data in the uncompressed file
};

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb; // premultiplied 0xAARRGGBB
};

// A shape that fills its bounds with a bitmap.
struct Shape {
    std::uint16_t bitmap = 0;
    std::uint8_t fillType = 0;
    std::int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0; // twips
    double scaleX = 1, scaleY = 1;
    std::int32_t translateX = 0, translateY = 0; // the bitmap's matrix, twips
};

struct Movie {
    std::string signature;
    int version = 0;
    std::uint32_t fileLength = 0;
    std::int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    std::uint16_t rate = 0; // 8.8
    std::uint16_t frameCount = 0;
    std::vector<std::uint8_t> file; // uncompressed
    std::vector<Tag> tags;
    std::uint32_t background = 0; // 0xRRGGBB
    std::map<std::uint16_t, Bitmap> bitmaps;
    std::map<std::uint16_t, Shape> shapes;
    int showFrames = 0;

    int width() const { return (xMax - xMin) / 20; }
    int height() const { return (yMax - yMin) / 20; }
    int count(std::uint16_t code) const;
};

// Empty on success, else what is wrong.
std::string read(const std::string& bytes, Movie& movie);

// Plays the display list and hands over each shown frame (index from 0) composed on a
// transparent page of the movie's size. Empty on success, else what is wrong.
std::string play(const Movie& movie, const std::function<void(int, const std::vector<std::uint32_t>&)>& frame);

} // namespace swf
