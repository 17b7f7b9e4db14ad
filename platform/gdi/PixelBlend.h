#pragma once
// Source-over compositing of premultiplied pixels with the painter's own arithmetic, so
// that a pixel written here is the one the painter would write: each channel times an
// alpha over 255, rounded as the painter rounds, and solid colours premultiplied through
// 16-bit channels as the painter does.

#include <QImage>
#include <QRgba64>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Each channel of x times a (0 to 255) over 255, rounded; two channels at a time in
// 16-bit lanes, which the compiler can spread over vector registers.
inline QRgb byteMul(QRgb x, unsigned a)
{
    std::uint32_t t = (x & 0x00ff00ffu) * a;
    t = ((t + ((t >> 8) & 0x00ff00ffu) + 0x00800080u) >> 8) & 0x00ff00ffu;
    std::uint32_t u = ((x >> 8) & 0x00ff00ffu) * a;
    u = (u + ((u >> 8) & 0x00ff00ffu) + 0x00800080u) & 0xff00ff00u;
    return t | u;
}

// The premultiplied pixel a solid colour (ARGB) paints.
inline QRgb premultipliedSolid(QRgb argb) { return qPremultiply(QRgba64::fromArgb32(argb)).toArgb32(); }

// A premultiplied pixel over the destination (an opaque one replaces it, a clear one
// leaves it: each channel times 0 or 255 over 255 is exact).
inline void blendOver(QRgb& destination, QRgb source) { destination = source + byteMul(destination, 255 - qAlpha(source)); }

// Premultiplied pixels over a run of the destination.
inline void blendRun(QRgb* destination, const QRgb* source, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        blendOver(destination[i], source[i]);
}

namespace pixelLanes {

// Four pixels' channels, and the same widened to 16 bits (only within a function: a
// 32-byte vector passed between functions would change with the instruction set).
using Bytes = std::uint8_t __attribute__((vector_size(16)));
using Words = std::uint16_t __attribute__((vector_size(32)));
using Quads = std::uint32_t __attribute__((vector_size(16)));
using Quarters = std::uint8_t __attribute__((vector_size(4)));

inline Bytes load(const void* from)
{
    Bytes b;
    std::memcpy(&b, from, sizeof b);
    return b;
}

inline void store(void* to, Bytes b) { std::memcpy(to, &b, sizeof b); }

// Each channel times its factor (0 to 255) over 255, rounded as byteMul rounds.
inline Bytes times(Bytes x, Bytes a)
{
    Words t = __builtin_convertvector(x, Words) * __builtin_convertvector(a, Words);
    t = (t + (t >> 8) + 0x80) >> 8;
    return __builtin_convertvector(t, Bytes);
}

// What of the destination stays under each pixel: 255 less its alpha, in its four channels.
// (Shifts within 32-bit lanes, which any vector unit has, rather than a byte shuffle.)
inline Bytes restUnder(Bytes pixels)
{
    Quads alphas = reinterpret_cast<Quads>(pixels) >> 24;
    alphas |= alphas << 8;
    alphas |= alphas << 16;
    return ~reinterpret_cast<Bytes>(alphas);
}

// Four bytes, each spread over the four channels of its pixel.
inline Bytes spread(const std::uint8_t* four)
{
    Quarters bytes;
    std::memcpy(&bytes, four, sizeof bytes);
    Quads lanes = __builtin_convertvector(bytes, Quads);
    lanes |= lanes << 8;
    lanes |= lanes << 16;
    return reinterpret_cast<Bytes>(lanes);
}

inline Bytes splat(QRgb colour)
{
    Bytes b;
    for (int i = 0; i < 16; ++i)
        b[i] = std::uint8_t(colour >> (8 * (i % 4)));
    return b;
}

} // namespace pixelLanes

// A premultiplied colour over a run of the destination: four pixels at a time, each
// channel through the same arithmetic as byteMul.
inline void blendColourRun(QRgb* destination, std::size_t count, QRgb colour)
{
    using namespace pixelLanes;
    const std::uint16_t rest = std::uint16_t(255 - qAlpha(colour));
    const Bytes rests = Bytes{} + std::uint8_t(rest);
    const Bytes added = splat(colour);
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4)
        store(destination + i, times(load(destination + i), rests) + added);
    for (; i < count; ++i)
        destination[i] = colour + byteMul(destination[i], rest);
}

// Premultiplied pixels over a run of the destination, four at a time: the pixels of
// blendRun.
inline void blendPixelRun(QRgb* destination, const QRgb* source, std::size_t count)
{
    using namespace pixelLanes;
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const Bytes pixels = load(source + i);
        store(destination + i, pixels + times(load(destination + i), restUnder(pixels)));
    }
    for (; i < count; ++i)
        blendOver(destination[i], source[i]);
}

// A premultiplied colour times a coverage (one byte a pixel) over a run of the
// destination, four pixels at a time: each pixel the colour times its coverage, blended.
inline void blendCoveredRun(QRgb* destination, const std::uint8_t* coverage, std::size_t count, QRgb colour)
{
    using namespace pixelLanes;
    const Bytes colours = splat(colour);
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const Bytes shown = times(colours, spread(coverage + i));
        store(destination + i, shown + times(load(destination + i), restUnder(shown)));
    }
    for (; i < count; ++i)
        blendOver(destination[i], byteMul(colour, coverage[i]));
}

// Whether the surface holds premultiplied pixels that the helpers above may write (an
// opaque surface's alpha stays 255 under them).
inline bool blendsDirectly(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
}
