#pragma once
// Source-over compositing of premultiplied pixels with the painter's own arithmetic, so
// that a pixel written here is the one the painter would write: each channel times an
// alpha over 255, rounded as the painter rounds, and solid colours premultiplied through
// 16-bit channels as the painter does.

#include <QImage>
#include <QRgba64>
#include <cstdint>

// Each channel of x times a (0 to 255) over 255, rounded.
inline QRgb byteMul(QRgb x, unsigned a)
{
    std::uint64_t t = ((std::uint64_t(x) | (std::uint64_t(x) << 24)) & 0x00ff00ff00ff00ffull) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffull) + 0x0080008000800080ull) >> 8;
    t &= 0x00ff00ff00ff00ffull;
    return QRgb(t) | QRgb(t >> 24);
}

// The premultiplied pixel a solid colour (ARGB) paints.
inline QRgb premultipliedSolid(QRgb argb) { return qPremultiply(QRgba64::fromArgb32(argb)).toArgb32(); }

// A premultiplied pixel over the destination.
inline void blendOver(QRgb& destination, QRgb source)
{
    const unsigned alpha = qAlpha(source);
    if (alpha == 255)
        destination = source;
    else if (source != 0)
        destination = source + byteMul(destination, 255 - alpha);
}

// Whether the surface holds premultiplied pixels that the helpers above may write (an
// opaque surface's alpha stays 255 under them).
inline bool blendsDirectly(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
}
