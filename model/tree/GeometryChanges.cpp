#include "model/tree/GeometryChanges.h"

#include "model/scripts/PathScript.h"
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
