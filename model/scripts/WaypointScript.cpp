/*
 * Moves and resizes an actor from its start values to the waypoint's values as time passes. For a
 * given time, applyAt works out one progress value for each axis from the rate curves and blends
 * start and end values with it. Start values, waypoint and timing come from the path script base.
 */
#include "model/scripts/WaypointScript.h"

#include "framework/ObjectFactory.h"
#include "model/scripts/RateCurve.h"
#include "model/scripts/ScriptText.h"
#include "model/tree/Actor.h"
#include "platform/text/Gb2312.h"

TAVU_REGISTER_CLASS(WaypointScript)

WaypointScript::WaypointScript(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height)
    : PathScript(x, y, width, height)
{
}

WaypointScript::WaypointScript(ObjInputStream& in)
    : PathScript(in)
{
}

WaypointScript::WaypointScript(const WaypointScript& other) = default;

ClassId WaypointScript::classId() const { return ClassIds::WaypointScript; }

WaypointScript::~WaypointScript() = default;

void WaypointScript::description(std::string& out)
{
    out = formatText(gbText(u8"路径：移动到路点（%d，%d），调整大小到（%d，%d）").c_str(), int(waypointX_),
                     int(waypointY_), int(waypointWidth_), int(waypointHeight_));
}

void WaypointScript::applyAt(std::int32_t ms)
{
    // Without a target, or with one that is not an actor, there is nothing to move.
    Actor* actor = targetActor();
    if (!actor)
        return;
    // x and width share the horizontal curve, y and height the vertical one.
    const std::int32_t across = rateCurveProgress(startTime_, endTime_, ms, timingByte_, timingWord_);
    // The vertical curve runs over the same start and end times but has its own timing values, so
    // y and height can progress at a different pace from x and width.
    const std::int32_t down = rateCurveProgress(startTime_, endTime_, ms, verticalByte_, verticalWord_);
    actor->setCurrentPosition(float(rateCurveValue(startX_, waypointX_, across)),
                              float(rateCurveValue(startY_, waypointY_, down)));
    const double width = rateCurveValue(startWidth_, waypointWidth_, across);
    const double height = rateCurveValue(startHeight_, waypointHeight_, down);
    actor->setCurrentSize(float(width), float(height));
}
