#pragma once
// Arithmetic of the text effects on stored values: 32-bit times and percentages that
// wrap as the stored formats do rather than overflow, and floating results cut to
// integers safely whatever a stream held.

#include <cmath>
#include <cstdint>
#include <limits>

namespace effectmath {

inline std::int32_t add(std::int32_t a, std::int32_t b) { return std::int32_t(std::uint32_t(a) + std::uint32_t(b)); }
inline std::int32_t sub(std::int32_t a, std::int32_t b) { return std::int32_t(std::uint32_t(a) - std::uint32_t(b)); }
inline std::int32_t mul(std::int32_t a, std::int32_t b) { return std::int32_t(std::uint32_t(a) * std::uint32_t(b)); }

// A 64-bit result taken to 32 bits, as 32-bit arithmetic would have left it.
inline std::int32_t narrow(std::int64_t value) { return std::int32_t(std::uint32_t(std::uint64_t(value))); }

// Toward zero; NaN gives 0 and values beyond the 32-bit range its nearest end.
inline std::int32_t cut(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (value <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(value);
}

} // namespace effectmath
