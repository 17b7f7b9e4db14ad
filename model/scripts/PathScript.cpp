/*
 * Keeps a waypoint rectangle, a second packed rate curve for the vertical direction and the
 * rectangle the target actor had when the script began to run. Timing, end time and the horizontal
 * curve stay in PropertyAnimation, whose read and write come first in the stream and call back
 * into the kind-value overrides here. Editing goes through the waypoint setters, which can record
 * an undoable change and then notify observers. During playback the inherited advance calls
 * captureStartValue once per run.
 */
#include "model/scripts/PathScript.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "framework/undo/ChangeManager.h"
#include "model/scripts/RateCurveSettings.h"
#include "model/tree/Actor.h"
#include "model/tree/CompositeActor.h"
#include "model/tree/GeometryChanges.h"

#include <memory>

TAVU_REGISTER_CLASS(PathScript)

PathScript::PathScript(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height)
    : PropertyAnimation(PropertyKinds::Path)
    , waypointX_(x)
    , waypointY_(y)
    , waypointWidth_(width)
    , waypointHeight_(height)
{
}

PathScript::PathScript(ObjInputStream& in)
    : PropertyAnimation(in)
{
    kind_ = PropertyKinds::Path;
}

PathScript::PathScript(const PathScript& other) = default;

ClassId PathScript::classId() const { return ClassIds::PathScript; }

void PathScript::write(ObjOutputStream& out)
{
    // The base part must come first, as read expects; it adds no kind or target value because
    // writeKindValue is empty here.
    PropertyAnimation::write(out);
    int x = waypointX_;
    int y = waypointY_;
    if (out.getMagic() == PresentationMagic) {
        // The player places actors in stage coordinates.
        Actor* actor = targetActor();
        // The offset goes into local copies, so the script's own waypoint stays relative to the
        // parent. A waypoint of (30, 40) under a parent at (100, 200) is written as (130, 240); an
        // actor without a parent needs no offset.
        if (CompositeActor* parent = actor ? actor->getParent() : nullptr) {
            int parentX = 0;
            int parentY = 0;
            parent->getAbsolutePosition(parentX, parentY);
            x += parentX;
            y += parentY;
        }
    }
    out << std::int16_t(x) << std::int16_t(y) << waypointWidth_ << waypointHeight_ << verticalByte_;
    // The word follows only when bit 7 is set; read tests the same bit to know whether it is
    // there.
    if (verticalByte_ & 0x80)
        out << std::int16_t(verticalWord_);
}

Pobject* PathScript::read(ObjInputStream& in)
{
    PropertyAnimation::read(in);
    // The index is not part of the stream, so a script that is read starts again at 0.
    waypointIndex_ = 0;
    const std::int16_t version = in.getVersion(-1);
    // Below version 50 the rectangle is four 32-bit values with no vertical curve, so a straight,
    // non-periodic one is supplied.
    if (version < 50) {
        std::int32_t x = 0, y = 0, width = 0, height = 0;
        in >> x >> y >> width >> height;
        waypointX_ = std::int16_t(x);
        waypointY_ = std::int16_t(y);
        waypointWidth_ = std::int16_t(width);
        waypointHeight_ = std::int16_t(height);
        verticalByte_ = 0;
        verticalWord_ = 1000;
        return this;
    }
    in >> waypointX_ >> waypointY_ >> waypointWidth_ >> waypointHeight_ >> verticalByte_;
    if (version < 85) {
        // Versions 50 to 84 store no vertical word; the vertical curve shares the horizontal one,
        // which the base has already read.
        verticalWord_ = timingWord_;
    } else if (verticalByte_ & 0x80) {
        std::int16_t word = 0;
        in >> word;
        verticalWord_ = std::uint16_t(word);
    } else {
        verticalWord_ = 1000;
    }
    return this;
}

PathScript::~PathScript() = default;

// Nothing is consumed, since a path has no kind byte or target value in the stream; this and
// writeKindValue must stay in step.
void PathScript::readKindValue(ObjInputStream&) { kind_ = PropertyKinds::Path; }
void PathScript::writeKindValue(ObjOutputStream&) {}

void PathScript::captureStartValue()
{
    // Without a target actor the previously captured rectangle is kept.
    Actor* actor = targetActor();
    if (!actor)
        return;
    int x = 0, y = 0, width = 0, height = 0;
    actor->getCurrentPositionRounded(x, y);
    actor->getCurrentSizeRounded(width, height);
    startX_ = std::int16_t(x);
    startY_ = std::int16_t(y);
    startWidth_ = std::int16_t(width);
    startHeight_ = std::int16_t(height);
}

// A path has no single value to compare with a previous one, so the base's test is replaced by a
// constant, even for periodic curves.
int PathScript::trend() const { return 0; }

void PathScript::getWaypointPosition(int& x, int& y) const
{
    x = waypointX_;
    y = waypointY_;
}

void PathScript::setWaypointPosition(int x, int y, int mode)
{
    switch (mode) {
    case Record:
        // The delta has to be taken before the new position is stored. Moving from (10, 20) to
        // (50, 60) records (40, 40); Undo with that delta returns to (10, 20) and Redo reaches
        // (50, 60) again.
        ChangeManager::instance()->record(std::make_unique<PositionChange>(this, x - waypointX_, y - waypointY_));
        [[fallthrough]];
    case Store:
        waypointX_ = std::int16_t(x);
        waypointY_ = std::int16_t(y);
        break;
    case Undo:
        waypointX_ = std::int16_t(waypointX_ - x);
        waypointY_ = std::int16_t(waypointY_ - y);
        break;
    case Redo:
        waypointX_ = std::int16_t(waypointX_ + x);
        waypointY_ = std::int16_t(waypointY_ + y);
        break;
    default:
        break;
    }
    // Reached in every mode, including an unknown one that changed nothing.
    waypointChanged();
}

void PathScript::getWaypointSize(int& width, int& height) const
{
    width = waypointWidth_;
    height = waypointHeight_;
}

void PathScript::setWaypointSize(int width, int height, int mode)
{
    switch (mode) {
    case Record:
        // As for the position, the recorded size is a difference from the old waypoint, so it
        // precedes the store.
        ChangeManager::instance()->record(
            std::make_unique<SizeChange>(this, width - waypointWidth_, height - waypointHeight_));
        [[fallthrough]];
    case Store:
        waypointWidth_ = std::int16_t(width);
        waypointHeight_ = std::int16_t(height);
        break;
    case Undo:
        waypointWidth_ = std::int16_t(waypointWidth_ - width);
        waypointHeight_ = std::int16_t(waypointHeight_ - height);
        break;
    case Redo:
        waypointWidth_ = std::int16_t(waypointWidth_ + width);
        waypointHeight_ = std::int16_t(waypointHeight_ + height);
        break;
    default:
        break;
    }
    waypointChanged();
}

// The stage's waypoint handles observe the script, the actor's icon its trigger actor.
void PathScript::waypointChanged()
{
    notifyChanged();
    if (DesignElement* trigger = getTriggerActor())
        trigger->notifyChanged();
}

// Replaces both curve bytes but neither timing word, and notifies nobody.
void PathScript::setTimingBytes(std::uint8_t horizontal, std::uint8_t vertical)
{
    timingByte_ = horizontal;
    verticalByte_ = vertical;
}

int PathScript::getVerticalCurve() const { return verticalByte_ & 31; }
void PathScript::setVerticalTimingByte(std::uint8_t timingByte) { verticalByte_ = timingByte; }

void PathScript::saveVerticalCurveSettings(const RateCurveSettings& settings)
{
    settings.pack(verticalByte_, verticalWord_);
}

void PathScript::loadVerticalCurveSettings(RateCurveSettings& settings) const
{
    settings.unpack(verticalByte_, verticalWord_);
}

std::int32_t PathScript::getVerticalPeriod() const { return verticalWord_ & 0x7FFF; }

void PathScript::setVerticalPeriod(std::int32_t ms)
{
    // Bit 15 is the damped flag and must survive a change of period. Only 15 bits of ms are kept,
    // so 40000 would be stored as 7232.
    verticalWord_ = std::uint16_t((verticalWord_ & 0x8000) | (ms & 0x7FFF));
}

void PathScript::setVerticalPeriodic(bool periodic)
{
    // Touches bit 7 alone; the phase and curve number in the lower bits remain.
    verticalByte_ = std::uint8_t(periodic ? (verticalByte_ | 0x80) : (verticalByte_ & 0x7F));
}

bool PathScript::isVerticalPeriodic() const { return (verticalByte_ & 0x80) != 0; }
void PathScript::setWaypointIndex(std::int32_t index) { waypointIndex_ = index; }
std::int32_t PathScript::getWaypointIndex() const { return waypointIndex_; }

// Gives the rectangle from the latest captureStartValue, or zeros before the first capture.
void PathScript::getStartRect(int& x, int& y, int& width, int& height) const
{
    x = startX_;
    y = startY_;
    width = startWidth_;
    height = startHeight_;
}

ObjInputStream& readPathScriptRef(ObjInputStream& in, PathScript*& script)
{
    script = in.readRef<PathScript>();
    return in;
}
