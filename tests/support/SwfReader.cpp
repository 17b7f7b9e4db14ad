/*
 * Parses a movie file into tags, bitmaps and shapes, then composes its frames from them. read()
 * inflates the body if needed, walks the tags and decodes bitmaps and shapes as it meets them,
 * while play() goes over the stored tags again and keeps a display list by depth. Call play() only
 * after read() has returned an empty string, because its lookups rely on the references checked
 * there. Both stop at the first problem and return its text, which can leave the movie partly
 * filled or some frames already delivered.
 */
#include "SwfReader.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

// A cursor over part of a byte vector that mixes whole-byte and bit reads. Reading past the end
// does not throw; it sets short_, which stays set. The vector is held by reference and must
// outlive the cursor.
class Bytes {
public:
    Bytes(const std::vector<std::uint8_t>& data, std::size_t from, std::size_t to)
        : data_(data)
        , at_(from)
        , end_(to)
    {
    }
    bool has(std::size_t n) const { return at_ + n <= end_; }
    std::uint8_t u8()
    {
        // Whole-byte reads begin on a byte boundary, so unread bits of the current byte are
        // dropped.
        bitsLeft_ = 0;
        if (!has(1)) {
            short_ = true;
            return 0;
        }
        return data_[at_++];
    }
    std::uint16_t u16()
    {
        const std::uint16_t lo = u8();
        // Low byte first: 34 12 in hex reads as 0x1234.
        return std::uint16_t(lo | u8() << 8);
    }
    std::uint32_t u32()
    {
        const std::uint32_t lo = u16();
        return lo | std::uint32_t(u16()) << 16;
    }
    std::uint32_t ub(int n)
    {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) {
            if (bitsLeft_ == 0) {
                if (!has(1)) {
                    short_ = true;
                    return v;
                }
                current_ = data_[at_++];
                bitsLeft_ = 8;
            }
            // Bits come from the top of each byte down: the first three bits of 0xA0 are 1, 0, 1
            // and give 5.
            --bitsLeft_;
            v = v << 1 | ((current_ >> bitsLeft_) & 1u);
        }
        return v;
    }
    std::int32_t sb(int n)
    {
        if (n == 0)
            return 0;
        const std::uint32_t v = ub(n);
        // Extends the sign when the top bit of the field is set: for n = 3, binary 110 is 6, and
        // filling the bits above it gives -2. A 32-bit field needs no filling, and shifting by 32
        // would be undefined.
        if (n < 32 && (v & (1u << (n - 1))))
            return std::int32_t(v | ~((1u << n) - 1u));
        return std::int32_t(v);
    }
    void byteAlign() { bitsLeft_ = 0; }
    std::size_t at() const { return at_; }
    std::size_t end() const { return end_; }
    bool shortRead() const { return short_; }

private:
    const std::vector<std::uint8_t>& data_;
    std::size_t at_;
    std::size_t end_;
    std::uint8_t current_ = 0;
    int bitsLeft_ = 0;
    bool short_ = false;
};

// One 5-bit width serves the four signed values that follow, in the order xMin, xMax, yMin, yMax.
// The padding up to the next byte is skipped.
void readRect(Bytes& in, std::int32_t& xMin, std::int32_t& xMax, std::int32_t& yMin, std::int32_t& yMax)
{
    const int n = int(in.ub(5));
    xMin = in.sb(n);
    xMax = in.sb(n);
    yMin = in.sb(n);
    yMax = in.sb(n);
    in.byteAlign();
}

// The defaults form the identity, which stands for parts a record leaves out.
struct Matrix {
    double scaleX = 1, scaleY = 1, rotate0 = 0, rotate1 = 0;
    std::int32_t tx = 0, ty = 0;
};

Matrix readMatrix(Bytes& in)
{
    Matrix m;
    // Scale and rotation are each preceded by a presence bit and have their own width; the
    // translation is always there. Scales are 16.16 fixed point, so a raw 1310720 becomes 20.0.
    if (in.ub(1)) {
        const int n = int(in.ub(5));
        m.scaleX = in.sb(n) / 65536.0;
        m.scaleY = in.sb(n) / 65536.0;
    }
    if (in.ub(1)) {
        const int n = int(in.ub(5));
        m.rotate0 = in.sb(n) / 65536.0;
        m.rotate1 = in.sb(n) / 65536.0;
    }
    const int n = int(in.ub(5));
    m.tx = in.sb(n);
    m.ty = in.sb(n);
    in.byteAlign();
    return m;
}

std::string readBitmap(const Movie& movie, const Tag& tag, std::uint16_t& id, Bitmap& bitmap)
{
    Bytes in(movie.file, tag.offset, tag.offset + tag.length);
    id = in.u16();
    const int format = in.u8();
    bitmap.width = in.u16();
    bitmap.height = in.u16();
    if (format != 5)
        return "bitmap format " + std::to_string(format);
    const std::size_t want = std::size_t(bitmap.width) * bitmap.height * 4;
    // The spare byte exposes data that is too long. A 2 by 2 bitmap wants 16 bytes: 17 inflated
    // bytes fit but differ from want, and more than 17 make uncompress fail.
    std::vector<std::uint8_t> raw(want + 1);
    uLongf got = uLongf(raw.size());
    if (uncompress(raw.data(), &got, movie.file.data() + in.at(), uLong(in.end() - in.at())) != Z_OK || got != want)
        return "bitmap data does not inflate to its size";
    bitmap.argb.resize(want / 4);
    for (std::size_t i = 0; i < bitmap.argb.size(); ++i) {
        const std::uint8_t* p = raw.data() + 4 * i;
        // Pixels are stored as alpha, red, green, blue, so bytes 80 10 20 30 become 0x80102030.
        bitmap.argb[i] = std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
    }
    return {};
}

std::string readShape(const Movie& movie, const Tag& tag, std::uint16_t& id, Shape& shape)
{
    Bytes in(movie.file, tag.offset, tag.offset + tag.length);
    id = in.u16();
    readRect(in, shape.xMin, shape.xMax, shape.yMin, shape.yMax);
    if (in.u8() != 1)
        return "shape without exactly one fill";
    shape.fillType = in.u8();
    if (shape.fillType < 0x40 || shape.fillType > 0x43)
        return "shape fill is not a bitmap";
    shape.bitmap = in.u16();
    const Matrix m = readMatrix(in);
    // play() places bitmaps by scale and translation alone, so a rotated fill cannot be
    // represented.
    if (m.rotate0 != 0 || m.rotate1 != 0)
        return "rotated bitmap fill";
    shape.scaleX = m.scaleX;
    shape.scaleY = m.scaleY;
    shape.translateX = m.tx;
    shape.translateY = m.ty;
    if (in.u8() != 0)
        return "shape with line styles";
    // Bit widths of the style indices in the records below. They must be read even though the
    // indices are not used.
    const int fillBits = int(in.ub(4));
    const int lineBits = int(in.ub(4));
    // The outline must close: walk the records to the end record.
    std::int32_t x = 0, y = 0, startX = 0, startY = 0;
    int edges = 0;
    for (;;) {
        if (in.shortRead())
            return "shape records run past the tag";
        if (in.ub(1) == 0) {
            const std::uint32_t flags = in.ub(5);
            if (flags == 0)
                break;
            if (flags & 0x10)
                return "new styles inside a shape";
            if (flags & 0x01) {
                // A move gives an absolute position, unlike the edges, which add deltas. It also
                // sets the start for the closing test.
                const int n = int(in.ub(5));
                startX = x = in.sb(n);
                startY = y = in.sb(n);
            }
            // The index is read only to keep the bit position right for what follows.
            if (flags & 0x02)
                in.ub(fillBits);
            if (flags & 0x04)
                in.ub(fillBits);
            if (flags & 0x08)
                in.ub(lineBits);
        } else {
            if (in.ub(1) == 0)
                return "curved edge";
            // The stored width is two less than the real one, so 3 means 5-bit deltas.
            const int n = int(in.ub(4)) + 2;
            // A set bit means both deltas follow. Otherwise one more bit picks a vertical (1) or
            // horizontal (0) edge with a single delta.
            if (in.ub(1)) {
                x += in.sb(n);
                y += in.sb(n);
            } else if (in.ub(1)) {
                y += in.sb(n);
            } else {
                x += in.sb(n);
            }
            ++edges;
        }
    }
    if (edges == 0 || x != startX || y != startY)
        return "shape outline does not close";
    return {};
}

} // namespace

int Movie::count(std::uint16_t code) const
{
    int n = 0;
    for (const Tag& tag : tags)
        n += tag.code == code;
    return n;
}

std::string read(const std::string& bytes, Movie& movie)
{
    if (bytes.size() < 8)
        return "shorter than a header";
    movie.signature = bytes.substr(0, 3);
    movie.version = std::uint8_t(bytes[3]);
    // Low byte first. The casts to an unsigned byte keep characters from 0x80 up from spreading
    // their sign into the higher bytes.
    movie.fileLength = std::uint32_t(std::uint8_t(bytes[4])) | std::uint32_t(std::uint8_t(bytes[5])) << 8
        | std::uint32_t(std::uint8_t(bytes[6])) << 16 | std::uint32_t(std::uint8_t(bytes[7])) << 24;
    // The first eight bytes are never compressed. Keeping them in file makes tag offsets count
    // from the file's start in both forms.
    movie.file.assign(bytes.begin(), bytes.begin() + 8);
    if (movie.signature == "CWS") {
        // Checked before the length sizes a buffer; a value below 8 would also wrap the
        // subtraction for the body.
        if (movie.fileLength < 8 || movie.fileLength > (1u << 30))
            return "implausible file length";
        // One byte of slack again: for a length of 100 the body may fill 93 bytes instead of 92,
        // and the resulting 101 fails the size comparison below.
        movie.file.resize(movie.fileLength + 1);
        uLongf got = uLongf(movie.fileLength - 8 + 1);
        const int result = uncompress(movie.file.data() + 8, &got, reinterpret_cast<const Bytef*>(bytes.data() + 8),
                                      uLong(bytes.size() - 8));
        if (result != Z_OK)
            return "body does not inflate";
        movie.file.resize(8 + got);
    } else if (movie.signature == "FWS") {
        movie.file.assign(bytes.begin(), bytes.end());
    } else {
        return "signature " + movie.signature;
    }
    if (movie.file.size() != movie.fileLength)
        return "file length " + std::to_string(movie.fileLength) + " but " + std::to_string(movie.file.size()) + " bytes";

    Bytes in(movie.file, 8, movie.file.size());
    readRect(in, movie.xMin, movie.xMax, movie.yMin, movie.yMax);
    movie.rate = in.u16();
    movie.frameCount = in.u16();
    bool ended = false;
    while (in.has(2)) {
        if (ended)
            return "tags after End";
        const std::uint16_t head = in.u16();
        Tag tag;
        // The upper ten bits are the code and the lower six the length: 0x0243 is code 9 with 3
        // bytes.
        tag.code = head >> 6;
        tag.length = head & 0x3F;
        // A length field of 63 announces a 32-bit length after it, so longHeader can be true for a
        // short tag too.
        if (tag.length == 0x3F) {
            tag.longHeader = true;
            tag.length = in.u32();
        }
        tag.offset = in.at();
        if (!in.has(tag.length))
            return "tag " + std::to_string(tag.code) + " runs past the file";
        movie.tags.push_back(tag);
        // A separate cursor, so reading the body leaves the main one at the start of the tag's
        // data.
        Bytes body(movie.file, tag.offset, tag.offset + tag.length);
        switch (tag.code) {
        case 0: ended = true; break;
        case 1: ++movie.showFrames; break;
        case 9:
            movie.background = std::uint32_t(body.u8()) << 16;
            movie.background |= std::uint32_t(body.u8()) << 8;
            movie.background |= body.u8();
            break;
        case 36:
        case 2: {
            std::uint16_t id = 0;
            Bitmap bitmap;
            Shape shape;
            const std::string error = tag.code == 36 ? readBitmap(movie, tag, id, bitmap) : readShape(movie, tag, id, shape);
            if (!error.empty())
                return error;
            // Bitmaps and shapes share one range of ids, so both maps are searched.
            if (movie.bitmaps.count(id) || movie.shapes.count(id))
                return "character " + std::to_string(id) + " defined twice";
            // A shape is kept only if its bitmap came earlier in the file, which lets play() look
            // the bitmap up without a check.
            if (tag.code == 36)
                movie.bitmaps[id] = std::move(bitmap);
            else if (movie.bitmaps.count(shape.bitmap))
                movie.shapes[id] = shape;
            else
                return "shape fills with an undefined bitmap";
            break;
        }
        default: break;
        }
        // Moves over the full declared length, whatever the tag's own reader consumed.
        for (std::size_t i = 0; i < tag.length; ++i)
            in.u8();
    }
    if (!ended)
        return "no End tag";
    if (movie.showFrames != movie.frameCount)
        return std::to_string(movie.showFrames) + " frames shown, " + std::to_string(movie.frameCount) + " in the header";
    return {};
}

std::string play(const Movie& movie, const std::function<void(int, const std::vector<std::uint32_t>&)>& frame)
{
    const int w = movie.width(), h = movie.height();
    // Ordered by depth, so going through it paints lower depths first and higher ones over them.
    std::map<std::uint16_t, std::uint16_t> depths; // depth -> shape
    int index = 0;
    for (const Tag& tag : movie.tags) {
        Bytes in(movie.file, tag.offset, tag.offset + tag.length);
        if (tag.code == 26) {
            const std::uint8_t flags = in.u8();
            const std::uint16_t depth = in.u16();
            const bool move = flags & 0x01;
            if (!(flags & 0x02))
                return "a place without a character";
            const std::uint16_t id = in.u16();
            if (!movie.shapes.count(id))
                return "placed character " + std::to_string(id) + " is no shape";
            if (flags & 0x04) {
                const Matrix m = readMatrix(in);
                if (m.tx != 0 || m.ty != 0 || m.scaleX != 1 || m.scaleY != 1)
                    return "a placed shape is moved";
            }
            // The move flag must agree with the depth's state: set, it replaces the shape there;
            // clear, it needs a free depth.
            if (move != (depths.count(depth) != 0))
                return move ? "replaces an empty depth" : "places over a used depth";
            depths[depth] = id;
        } else if (tag.code == 28) {
            if (!depths.erase(in.u16()))
                return "removes an empty depth";
        } else if (tag.code == 1) {
            // Each frame starts transparent and is rebuilt from the whole display list, since
            // placed shapes stay until replaced or removed.
            std::vector<std::uint32_t> page(std::size_t(w) * h, 0);
            for (const auto& [depth, id] : depths) {
                const Shape& shape = movie.shapes.at(id);
                const Bitmap& bitmap = movie.bitmaps.at(shape.bitmap);
                // Twenty twips make a pixel, so scale 20 maps one bitmap pixel to one page pixel
                // and no resampling is needed.
                if (shape.scaleX != 20 || shape.scaleY != 20)
                    return "bitmap not at one pixel a pixel";
                const int left = shape.translateX / 20, top = shape.translateY / 20;
                for (int y = 0; y < bitmap.height; ++y)
                    for (int x = 0; x < bitmap.width; ++x) {
                        // Clipped to the shape and the page.
                        const int px = left + x, py = top + y;
                        // Pixels are turned back into twips for the bounds, whose right and bottom
                        // edges are exclusive: xMax 200 admits px 9 but not 10.
                        if (px < 0 || py < 0 || px >= w || py >= h || px * 20 < shape.xMin || px * 20 >= shape.xMax
                            || py * 20 < shape.yMin || py * 20 >= shape.yMax)
                            continue;
                        const std::uint32_t src = bitmap.argb[std::size_t(y) * bitmap.width + x];
                        std::uint32_t& dst = page[std::size_t(py) * w + px];
                        // Source-over for premultiplied colours, with the same formula for alpha.
                        // Putting 0x80800000 over 0xFF0000FF gives keep 127 and the result
                        // 0xFF80007F. The minimum stops a channel from spilling into its
                        // neighbour.
                        const std::uint32_t keep = 255 - (src >> 24);
                        std::uint32_t out = 0;
                        for (int shift = 0; shift < 32; shift += 8) {
                            const std::uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
                            out |= std::min<std::uint32_t>(255, s + (d * keep + 127) / 255) << shift;
                        }
                        dst = out;
                    }
            }
            frame(index++, page);
        }
    }
    return {};
}

} // namespace swf
