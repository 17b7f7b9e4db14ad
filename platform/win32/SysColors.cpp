/*
 * Resolves colour values through a constant table. Flagged values go by index to GetSysColor;
 * others just lose their high byte.
 */
#include "platform/win32/SysColors.h"

#include <array>

namespace {
// The position is the COLOR_ index. Entry 25 has no constant in the header but must stay, or the
// later colours would shift.
constexpr std::array<COLORREF, 31> classicColours = {
    RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128), RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(181, 181, 181), RGB(0, 0, 128),     RGB(166, 202, 240), RGB(192, 192, 192), RGB(49, 106, 197),
    RGB(236, 233, 216),
};
}

COLORREF GetSysColor(int index)
{
    if (index < 0 || index >= int(classicColours.size()))
        return 0;
    return classicColours[std::size_t(index)];
}

COLORREF resolveColour(COLORREF colour)
{
    // For example, 0x8000000F keeps index 15, COLOR_BTNFACE, and gives RGB(212, 208, 200).
    if (isSystemColour(colour))
        return GetSysColor(int(colour & 0xFFFF));
    return colour & 0x00FFFFFF;
}
