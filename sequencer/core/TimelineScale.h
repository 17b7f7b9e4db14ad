#pragma once
// The timeline's one scale, shared by the core, the bars, the ruler and the window:
// 80 pixels per 1000 ms, rows 20 pixels high, conversions truncating toward zero.

#include <cstdint>

namespace TimelineScale {

constexpr std::int32_t PixelsPerSecond = 80;
constexpr std::int32_t MsPerSecond = 1000;
constexpr std::int32_t RowHeight = 20;
// The scene length without a shown scene.
constexpr std::int32_t NoSceneLength = 10000;

// Times from design files may lie anywhere in 32 bits: the products are taken in 64 bits
// and the results kept to 32.
std::int32_t toPixels(std::int32_t ms);
std::int32_t toTime(std::int32_t x);

// The shown scene's duration, capped at the timeline's longest, or NoSceneLength
// without a scene.
std::int32_t sceneLength();

} // namespace TimelineScale
