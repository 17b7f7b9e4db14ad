/*
 * Builds a compressed SWF movie in memory. The constructor starts the body with the page size,
 * rate and frame count; each later call appends one tag, and finish puts the file header before
 * the compressed body. A bitmap must be defined before the shape that fills with it, and the shape
 * before it is placed. Fields narrower than a byte are packed by SwfBits, then appended as whole
 * bytes.
 */
#include "converter/SwfWriter.h"

#include <zlib.h>

#include <algorithm>

// Writes the highest bit first. On a fresh byte, value 5 in 3 bits gives 101 followed by zeros, or
// 0xA0.
void SwfBits::unsignedBits(std::uint32_t value, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        if (used_ == 8) {
            bytes_.push_back(0);
            used_ = 0;
        }
        if ((value >> i) & 1u)
            bytes_.back() |= std::uint8_t(0x80u >> used_);
        ++used_;
    }
}

void SwfBits::signedBits(std::int32_t value, int count)
{
    // The mask keeps the low bits of the two's complement form; 32 is handled apart because
    // shifting a 32-bit value by 32 is undefined.
    unsignedBits(std::uint32_t(value) & (count >= 32 ? 0xFFFFFFFFu : ((1u << count) - 1u)), count);
}

// Marks the current byte as full, so the next bit opens a new one and the rest of this one stays
// zero.
void SwfBits::align() { used_ = 8; }

// Finds the narrowest two's complement width that holds all the values. 20 needs 6 bits, as 5 bits
// end at 15, while -16 still fits in 5.
int SwfBits::signedWidth(std::initializer_list<std::int32_t> values)
{
    int width = 1;
    for (std::int32_t value : values) {
        int bits = 1;
        while (bits < 32 && (value < -(std::int32_t(1) << (bits - 1)) || value > (std::int32_t(1) << (bits - 1)) - 1))
            ++bits;
        width = std::max(width, bits);
    }
    return width;
}

namespace {

// RECT: Nbits, then Xmin, Xmax, Ymin, Ymax.
Bytes rectField(std::int32_t xMin, std::int32_t xMax, std::int32_t yMin, std::int32_t yMax)
{
    SwfBits bits;
    const int n = SwfBits::signedWidth({xMin, xMax, yMin, yMax});
    // The width itself is stored in 5 bits, so it can be at most 31. For a page 550 pixels wide,
    // 11000 twips need 15 bits.
    bits.unsignedBits(std::uint32_t(n), 5);
    for (std::int32_t v : {xMin, xMax, yMin, yMax})
        bits.signedBits(v, n);
    return bits.bytes();
}

} // namespace

SwfWriter::SwfWriter(int width, int height, std::uint16_t rate, std::uint16_t frameCount)
{
    // SWF measures in twips, 20 to a pixel.
    append(body_, rectField(0, width * 20, 0, height * 20));
    u16(body_, rate);
    u16(body_, frameCount);
}

void SwfWriter::setBackgroundColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    tag(TagSetBackgroundColor, Bytes{red, green, blue});
}

bool SwfWriter::defineBitsLossless2(std::uint16_t id, int width, int height, const std::uint32_t* pixels, int stride)
{
    Bytes argb;
    argb.reserve(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels + std::size_t(y) * std::size_t(stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            // The bytes go out as alpha, red, green, blue, whatever the byte order of the machine.
            argb.insert(argb.end(), {std::uint8_t(p >> 24), std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)});
        }
    }
    Bytes data;
    // The id, format and size stay uncompressed ahead of the pixels, since a player needs them
    // before it can unpack.
    u16(data, id);
    data.push_back(5); // 32-bit ARGB
    u16(data, std::uint16_t(width));
    u16(data, std::uint16_t(height));
    Bytes packed;
    // Nothing has been added to the body yet, so a failure here leaves no half-written tag.
    if (!zlibCompress(argb.data(), argb.size(), packed, true))
        return false;
    append(data, packed);
    tag(TagDefineBitsLossless2, data);
    return true;
}

void SwfWriter::defineBitmapShape(std::uint16_t id, std::uint16_t bitmap, int x, int y, int width, int height)
{
    // The shape's own coordinates hold its place on the page, which is why placeObject2 can use an
    // identity matrix.
    const std::int32_t left = x * 20, top = y * 20, w = width * 20, h = height * 20;
    Bytes data;
    u16(data, id);
    append(data, rectField(left, left + w, top, top + h));
    // One fill style: the clipped bitmap, scaled to twips and moved to the corner.
    data.push_back(1);
    data.push_back(0x41);
    u16(data, bitmap);
    {
        SwfBits matrix;
        // 20 in 16.16 fixed point: one bitmap pixel covers 20 twips. The value is 1310720 and
        // takes 22 bits.
        const std::int32_t scale = 20 << 16;
        const int scaleBits = SwfBits::signedWidth({scale});
        // A set bit says that scale values follow, first their width and then the horizontal and
        // vertical scale.
        matrix.unsignedBits(1, 1);
        matrix.unsignedBits(std::uint32_t(scaleBits), 5);
        matrix.signedBits(scale, scaleBits);
        matrix.signedBits(scale, scaleBits);
        matrix.unsignedBits(0, 1); // no rotation
        // The bitmap is moved by the same amount as the outline; otherwise the fill would start at
        // the page's corner instead of the patch's.
        const int moveBits = SwfBits::signedWidth({left, top});
        matrix.unsignedBits(std::uint32_t(moveBits), 5);
        matrix.signedBits(left, moveBits);
        matrix.signedBits(top, moveBits);
        append(data, matrix.bytes());
    }
    data.push_back(0); // no line styles
    SwfBits shape;
    // One bit is enough to name the single fill style, and no bits are spent on lines. The index
    // written after the move below must use exactly this width.
    shape.unsignedBits(1, 4); // fill index bits
    shape.unsignedBits(0, 4); // line index bits
    // Style change: move to the corner, fill style 1 on the right of the edges.
    shape.unsignedBits(0, 1);
    // The two set flags announce a new fill style 1 and a move; their data must follow with the
    // move first.
    shape.unsignedBits(0b00101, 5);
    const int moveBits = SwfBits::signedWidth({left, top});
    shape.unsignedBits(std::uint32_t(moveBits), 5);
    shape.signedBits(left, moveBits);
    shape.signedBits(top, moveBits);
    // Fill index 1, as styles count from 1 and 0 means no fill.
    shape.unsignedBits(1, 1);
    // Clockwise on the screen: right, down, left, up.
    const struct {
        bool vertical;
        std::int32_t delta;
    } edges[] = {{false, w}, {true, h}, {false, -w}, {true, -h}};
    for (const auto& edge : edges) {
        // The format stores the width less 2 in 4 bits, so an edge takes from 2 to 17 bits.
        const int bits = std::max(2, SwfBits::signedWidth({edge.delta}));
        shape.unsignedBits(0b11, 2); // edge, straight
        shape.unsignedBits(std::uint32_t(bits - 2), 4);
        shape.unsignedBits(0, 1); // not general
        // A straight edge along one axis stores just one delta, and this bit says which axis it
        // is.
        shape.unsignedBits(edge.vertical ? 1 : 0, 1);
        shape.signedBits(edge.delta, bits);
    }
    // A non-edge record with no flags set ends the shape.
    shape.unsignedBits(0, 6); // end of shape
    append(data, shape.bytes());
    tag(TagDefineShape, data);
}

void SwfWriter::placeObject2(std::uint16_t depth, std::uint16_t character, bool replace)
{
    Bytes data;
    // Flags: matrix, character, and move when replacing.
    data.push_back(std::uint8_t(0x06 | (replace ? 0x01 : 0x00)));
    // With the move flag the depth must already hold an object; without it the depth must be free.
    u16(data, depth);
    u16(data, character);
    data.push_back(0); // identity matrix: no scale, no rotation, no translation bits
    tag(TagPlaceObject2, data);
}

void SwfWriter::removeObject2(std::uint16_t depth)
{
    Bytes data;
    u16(data, depth);
    tag(TagRemoveObject2, data);
}

void SwfWriter::showFrame() { tag(TagShowFrame, {}); }

// 0x07 is the stop action and the zero ends the action list.
void SwfWriter::doActionStop() { tag(TagDoAction, Bytes{0x07, 0x00}); }

void SwfWriter::end() { tag(TagEnd, {}); }

bool SwfWriter::finish(Bytes& file) const
{
    file = {'C', 'W', 'S', 6};
    // The length is that of the unpacked file, counting these 8 header bytes, which stay
    // uncompressed themselves.
    u32(file, std::uint32_t(8 + body_.size()));
    Bytes packed;
    if (!zlibCompress(body_.data(), body_.size(), packed))
        return false;
    append(file, packed);
    return true;
}

void SwfWriter::tag(std::uint16_t code, const Bytes& data)
{
    // The low 6 bits of the tag header hold the length up to 62. The value 63 means that the true
    // length follows in 32 bits, so data of exactly 63 bytes takes the long form too.
    if (data.size() < 0x3F) {
        u16(body_, std::uint16_t(code << 6 | data.size()));
    } else {
        u16(body_, std::uint16_t(code << 6 | 0x3F));
        u32(body_, std::uint32_t(data.size()));
    }
    append(body_, data);
}

void SwfWriter::u16(Bytes& out, std::uint16_t value)
{
    // SWF stores whole numbers with the low byte first: 6400 is written as 0x00, 0x19.
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}

void SwfWriter::u32(Bytes& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

bool zlibCompress(const std::uint8_t* data, std::size_t size, Bytes& out, bool runs)
{
    z_stream stream{};
    // Runs alone suit pages of flat colour: nearly as small as the default, and fast.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, runs ? Z_RLE : Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    // deflateBound gives room for the worst case, so a single deflate call can finish the stream.
    out.resize(deflateBound(&stream, uLong(size)));
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = uInt(size);
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    // Cuts the buffer to the bytes really produced; total_out is read before deflateEnd releases
    // the stream.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    // Any other result means that the stream was not completed, and the caller must drop the
    // output.
    return result == Z_STREAM_END;
}
