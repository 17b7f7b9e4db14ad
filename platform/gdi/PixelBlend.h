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

// A premultiplied colour over a run of the destination: four pixels at a time, each
// channel through the same arithmetic as byteMul.
inline void blendColourRun(QRgb* destination, std::size_t count, QRgb colour)
{
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    using Words = std::uint16_t __attribute__((vector_size(32)));
    const std::uint16_t rest = std::uint16_t(255 - qAlpha(colour));
    Bytes added;
    for (int i = 0; i < 16; ++i)
        added[i] = std::uint8_t(colour >> (8 * (i % 4)));
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        Bytes pixels;
        std::memcpy(&pixels, destination + i, sizeof pixels);
        Words t = __builtin_convertvector(pixels, Words) * rest;
        t = (t + (t >> 8) + 0x80) >> 8;
        pixels = __builtin_convertvector(t, Bytes) + added;
        std::memcpy(destination + i, &pixels, sizeof pixels);
    }
    for (; i < count; ++i)
        destination[i] = colour + byteMul(destination[i], rest);
}

// Whether the surface holds premultiplied pixels that the helpers above may write (an
// opaque surface's alpha stays 255 under them).
inline bool blendsDirectly(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
}
