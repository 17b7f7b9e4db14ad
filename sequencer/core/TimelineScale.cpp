/*
 * Converts between milliseconds and timeline pixels and supplies the scene's length, with a fixed
 * length when no scene is shown.
 */
#include "sequencer/core/TimelineScale.h"

#include "model/manager/ProductionManager.h"
#include "model/tree/Scene.h"

#include <algorithm>
#include <limits>

namespace TimelineScale {

namespace {

// Limits a result to 32 bits instead of letting it wrap: toTime multiplies by 12.5, so a large x
// can exceed the range.
std::int32_t clamped(std::int64_t v)
{
    return std::int32_t(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// Drops the fraction: 1999 ms gives 159 pixels, and toTime(159) gives 1987, so a round trip may
// return an earlier time.
std::int32_t toPixels(std::int32_t ms)
{
    return clamped(std::int64_t(ms) * PixelsPerSecond / MsPerSecond);
}

std::int32_t toTime(std::int32_t x)
{
    return clamped(std::int64_t(x) * MsPerSecond / PixelsPerSecond);
}

std::int32_t sceneLength()
{
    ProductionManager* manager = ProductionManager::instance();
    Scene* scene = manager ? manager->getStage() : nullptr;
    return scene ? scene->getDuration(true) : NoSceneLength;
}

} // namespace TimelineScale
