#pragma once
// When a movie samples its scenes: every scene at the first scene's frame interval T,
// at 0, T, 2T ... while below the scene's duration D, then at D itself (a scene of 0 ms
// is one frame). The frame rate is T as 8.8 fixed-point frames a second.

#include <cstdint>

// T below 1 ms counts as 1 ms.
std::int32_t movieInterval(std::int32_t firstSceneInterval);
std::int64_t sampleCount(std::int32_t duration, std::int32_t interval);
// The time of sample index (0 … sampleCount - 1).
std::int32_t sampleTime(std::int64_t index, std::int32_t duration, std::int32_t interval);
// round(256000 / T), at most 0xFFFF.
std::uint16_t movieFrameRate(std::int32_t interval);
