#pragma once
// The movie file's bytes: little-endian fields, bit fields (RECT, MATRIX, shape records),
// tags with their short or long headers, and the compressed file around the body. Each
// tag operation appends one whole tag to the body.

#include <cstdint>
#include <initializer_list>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Bit fields, most significant bit first, packed into bytes.
class SwfBits {
public:
    void unsignedBits(std::uint32_t value, int count);
    void signedBits(std::int32_t value, int count);
    // Pads the last byte with zero bits.
    void align();
    const Bytes& bytes() { align(); return bytes_; }

    // The smallest count of bits that holds every value as a signed field.
    static int signedWidth(std::initializer_list<std::int32_t> values);

private:
    Bytes bytes_;
    int used_ = 8; // bits used in the last byte
};

// Tag codes.
enum SwfTag : std::uint16_t {
    TagEnd = 0,
    TagShowFrame = 1,
    TagDefineShape = 2,
    TagSetBackgroundColor = 9,
    TagDoAction = 12,
    TagPlaceObject2 = 26,
    TagRemoveObject2 = 28,
    TagDefineBitsLossless2 = 36,
};

class SwfWriter {
public:
    // Frame size in pixels (twips are 20 to the pixel), rate as 8.8 fixed point.
    SwfWriter(int width, int height, std::uint16_t rate, std::uint16_t frameCount);

    void setBackgroundColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    // Premultiplied 0xAARRGGBB pixels, rows of width; false when zlib fails.
    bool defineBitsLossless2(std::uint16_t id, int width, int height, const std::uint32_t* pixels, int stride);
    // A rectangle at (x, y) in pixels filled with the bitmap, clipped, one twip-scaled pixel each.
    void defineBitmapShape(std::uint16_t id, std::uint16_t bitmap, int x, int y, int width, int height);
    // A new place, or (replace) a change of the character at the depth.
    void placeObject2(std::uint16_t depth, std::uint16_t character, bool replace);
    void removeObject2(std::uint16_t depth);
    void showFrame();
    void doActionStop();
    void end();

    // The whole file: "CWS", version 6, the uncompressed length, then the rest compressed.
    // False when zlib fails.
    bool finish(Bytes& file) const;

    std::size_t bodySize() const { return body_.size(); }

private:
    void tag(std::uint16_t code, const Bytes& data);
    static void u16(Bytes& out, std::uint16_t value);
    static void u32(Bytes& out, std::uint32_t value);
    static void append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

    Bytes body_; // everything after the 8-byte header
};

// zlib's format at its default level, with runs only when asked; false on failure.
bool zlibCompress(const std::uint8_t* data, std::size_t size, Bytes& out, bool runs = false);
