/*
 * Pure arithmetic that turns a scene's duration and the movie's interval into sample counts,
 * sample times and a frame rate; the interval must be at least 1, as it is a divisor.
 */
#include "converter/FrameSampling.h"

#include <algorithm>

std::int32_t movieInterval(std::int32_t firstSceneInterval) { return std::max<std::int32_t>(1, firstSceneInterval); }

// For 100 ms at 40 ms: 139 / 40 + 1 = 4 samples, at 0, 40, 80 and 100. For 80 ms: 119 / 40 + 1 =
// 3.
std::int64_t sampleCount(std::int32_t duration, std::int32_t interval)
{
    if (duration <= 0)
        return 1;
    // Samples 0, T … below D, and D.
    return (std::int64_t(duration) + interval - 1) / interval + 1;
}

std::int32_t sampleTime(std::int64_t index, std::int32_t duration, std::int32_t interval)
{
    return std::int32_t(std::min<std::int64_t>(index * interval, std::max(duration, 0)));
}

std::uint16_t movieFrameRate(std::int32_t interval)
{
    // 40 ms gives 256020 / 40 = 6400, which is 25.0 in 8.8 form; 1 ms gives 256000 and is capped.
    const std::int64_t rate = (256000 + std::int64_t(interval) / 2) / interval;
    return std::uint16_t(std::min<std::int64_t>(rate, 0xFFFF));
}
