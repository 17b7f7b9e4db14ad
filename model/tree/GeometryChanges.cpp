/*
 * Undo steps that hold a subject and a few numbers, and act by calling back into the subject.
 * Moves and resizes keep one offset, which both directions pass on unchanged with a mode, Undo or
 * Redo, telling the subject which way to apply it. Time changes keep both pairs of absolute times
 * instead, and set one pair or the other. The helpers find the subject's real class by a cast and
 * return -1, having changed nothing, when none fits.
 */
#include "model/tree/GeometryChanges.h"

#include "model/scripts/PathScript.h"
#include "model/scripts/Script.h"
#include "model/tree/Actor.h"
#include "platform/text/Gb2312.h"

namespace {

// Moves the subject back (Undo) or again (Redo) by the offset; -1 for another subject.
std::int32_t applyPosition(Subject* subject, std::int32_t dx, std::int32_t dy, int mode)
{
    if (auto* actor = dynamic_cast<Actor*>(subject)) {
        actor->setPosition(dx, dy, mode, false);
        return 0;
    }
    if (auto* path = dynamic_cast<PathScript*>(subject)) {
        path->setWaypointPosition(dx, dy, mode);
        return 0;
    }
    return -1;
}

std::int32_t applySize(Subject* subject, std::int32_t dx, std::int32_t dy, int mode)
{
    if (auto* actor = dynamic_cast<Actor*>(subject)) {
        actor->setSize(dx, dy, mode);
        return 0;
    }
    if (auto* path = dynamic_cast<PathScript*>(subject)) {
        path->setWaypointSize(dx, dy, mode);
        return 0;
    }
    return -1;
}

// The script's times; the end first when it moves later, so that neither passes the other.
std::int32_t applyTimes(Subject* subject, std::int32_t start, std::int32_t end)
{
    auto* script = dynamic_cast<Script*>(subject);
    if (!script)
        return -1;
    // Comparing the starts is enough as long as the new end is not before the new start. From
    // 10-20 to 30-40 the end goes to 40 first, since a start of 30 would pass the end at 20. Back
    // from 30-40 to 10-20 the start goes first, since an end of 20 would fall before the start at
    // 30. With equal starts either order works.
    if (start > script->getStartTime()) {
        script->setEndTime(end);
        script->setStartTime(start);
    } else {
        script->setStartTime(start);
        script->setEndTime(end);
    }
    return 0;
}

} // namespace

PositionChange::PositionChange(Subject* subject, std::int32_t dx, std::int32_t dy)
    : SubjectChange(subject)
    , dx_(dx)
    , dy_(dy)
{
}

PositionChange::~PositionChange() = default;
ClassId PositionChange::classId() const { return ClassIds::PositionChange; }
std::int32_t PositionChange::undo() { return applyPosition(subject(), dx_, dy_, Actor::Undo); }
std::int32_t PositionChange::redo() { return applyPosition(subject(), dx_, dy_, Actor::Redo); }
void PositionChange::description(std::string& out) { out = gbText(u8"位置"); }

SizeChange::SizeChange(Subject* subject, std::int32_t dx, std::int32_t dy)
    : SubjectChange(subject)
    , dx_(dx)
    , dy_(dy)
{
}

SizeChange::~SizeChange() = default;
ClassId SizeChange::classId() const { return ClassIds::SizeChange; }
std::int32_t SizeChange::undo() { return applySize(subject(), dx_, dy_, Actor::Undo); }
std::int32_t SizeChange::redo() { return applySize(subject(), dx_, dy_, Actor::Redo); }
void SizeChange::description(std::string& out) { out = gbText(u8"大小"); }

TimeSpanChange::TimeSpanChange(Subject* subject, std::int32_t oldStart, std::int32_t oldEnd, std::int32_t newStart,
                               std::int32_t newEnd)
    : SubjectChange(subject)
    , oldStart_(oldStart)
    , oldEnd_(oldEnd)
    , newStart_(newStart)
    , newEnd_(newEnd)
{
}

TimeSpanChange::~TimeSpanChange() = default;
ClassId TimeSpanChange::classId() const { return ClassIds::TimeSpanChange; }
std::int32_t TimeSpanChange::undo() { return applyTimes(subject(), oldStart_, oldEnd_); }
std::int32_t TimeSpanChange::redo() { return applyTimes(subject(), newStart_, newEnd_); }
void TimeSpanChange::description(std::string& out) { out = gbText(u8"时间"); }
