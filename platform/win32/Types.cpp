/*
 * Scales an integer by a ratio, rounding the magnitude first and restoring the sign afterwards.
 */
#include "platform/win32/Types.h"

#include <cstdlib>
#include <limits>

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t product = std::int64_t(a) * b;
    // Adding half the divisor rounds halves away from zero: 7 * 1 / -2 gives (7 + 1) / 2 = 4, then
    // -4.
    const std::int64_t magnitude = (std::llabs(product) + std::llabs(std::int64_t(c)) / 2) / std::llabs(std::int64_t(c));
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t result = negative ? -magnitude : magnitude;
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return -1;
    return int(result);
}
