#pragma once
// A bitmap file with a version 4 header: 32 bits a pixel with an alpha mask, rows
// bottom up; pixel(x, y) gives the colour (0xAARRGGBB) of each pixel centre, y down.

#include <cstdint>
#include <functional>
#include <vector>

std::vector<unsigned char> bitmapFile(int width, int height,
                                      const std::function<std::uint32_t(double x, double y)>& pixel);
