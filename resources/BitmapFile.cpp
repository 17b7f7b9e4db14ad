/*
 * Builds a complete bitmap file in memory, header fields first and then the pixels that the
 * callback supplies.
 */
#include "resources/BitmapFile.h"

namespace {

// Low byte first, as the format wants: 0x1234 is stored as 34 12.
void put16(std::vector<unsigned char>& out, std::uint32_t v)
{
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void put32(std::vector<unsigned char>& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

std::vector<unsigned char> bitmapFile(int width, int height, const std::function<std::uint32_t(double, double)>& pixel)
{
    // Four bytes a pixel leave no row padding to add; 16 x 16 pixels give 1024 image bytes and a
    // file of 1146.
    const std::uint32_t fileHeader = 14, infoHeader = 108, imageBytes = std::uint32_t(width * height * 4);
    std::vector<unsigned char> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, fileHeader + infoHeader + imageBytes);
    put32(out, 0);
    put32(out, fileHeader + infoHeader);
    put32(out, infoHeader);
    put32(out, std::uint32_t(width));
    put32(out, std::uint32_t(height));
    put16(out, 1);  // planes
    put16(out, 32); // bits a pixel
    put32(out, 3);  // bit fields
    put32(out, imageBytes);
    put32(out, 3780); // 96 dpi
    put32(out, 3780);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0x00FF0000); // red, green, blue and alpha masks
    put32(out, 0x0000FF00);
    put32(out, 0x000000FF);
    put32(out, 0xFF000000);
    put32(out, 0x73524742); // sRGB
    for (int i = 0; i < 12; ++i)
        put32(out, 0); // end points and gamma
    // A positive height means the bottom row is stored first, so y runs from height - 1 down to 0.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x)
            put32(out, pixel(x + 0.5, y + 0.5));
    return out;
}
