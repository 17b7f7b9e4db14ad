/*
 * Gives effects that animate one actor their sub-span of the time, their curves and their link to
 * a driving letter effect. Apply has two routes: with a parent the actor is already a generated
 * one and goes straight to applyTo, and without one the source text is first split into the
 * owner's list. Subclasses build a script in applyTo and pass it to attach, which times it and
 * puts it on the actor.
 */
#include "model/effects/InOutEffect.h"

#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/effects/EffectMath.h"
#include "model/effects/LetterEffect.h"
#include "model/effects/SplitSettings.h"
#include "model/scripts/EffectScript.h"
#include "model/scripts/PropertyAnimation.h"
#include "model/scripts/ScriptTable.h"
#include "model/tree/Actor.h"

using effectmath::add;
using effectmath::mul;
using effectmath::sub;

InOutEffect::InOutEffect(LetterEffect* parent)
    : parent_(parent)
{
}

InOutEffect::InOutEffect(ObjInputStream& in)
    : Effect(in)
{
}

ClassId InOutEffect::classId() const { return ClassIds::InOutEffect; }
InOutEffect::~InOutEffect() = default;

void InOutEffect::write(ObjOutputStream& out)
{
    Effect::write(out);
    primaryCurve_.write(out);
    verticalCurve_.write(out);
    out << startPercent_ << endPercent_;
    out.writeObject(parent_);
}

Pobject* InOutEffect::read(ObjInputStream& in)
{
    Effect::read(in);
    primaryCurve_.read(in);
    verticalCurve_.read(in);
    in >> startPercent_ >> endPercent_;
    parent_ = in.readRef<LetterEffect>();
    return this;
}

void InOutEffect::apply(Actor* actor, std::int32_t start, std::int32_t end)
{
    if (!isTopLevel()) {
        applyTo(actor, start, end);
        return;
    }
    // The generated actor lives in the owner's list, so without an owner there is nowhere to put
    // it.
    EffectScript* owner = getOwner();
    if (!owner)
        return;
    OwnedPtrVector<Actor>& list = owner->actorList();
    SplitSettings::instance().split(list, actor, false);
    // The script goes on the generated actor, leaving the source text as it was for the next
    // rebuild.
    if (!list.empty())
        applyTo(list.front(), start, end);
}

EffectScript* InOutEffect::getOwner() const
{
    // An owner of its own comes first; otherwise the parent's is asked for each time, so it
    // follows when the parent changes scripts.
    if (owner_ || !parent_)
        return owner_;
    return parent_->getOwner();
}

bool InOutEffect::isTopLevel() const { return parent_ == nullptr; }
std::int32_t InOutEffect::getStartPercent() const { return startPercent_; }
std::int32_t InOutEffect::getEndPercent() const { return endPercent_; }
void InOutEffect::setStartPercent(std::int32_t value) { startPercent_ = value; }
void InOutEffect::setEndPercent(std::int32_t value) { endPercent_ = value; }
RateCurveSettings& InOutEffect::getPrimaryCurve() { return primaryCurve_; }
RateCurveSettings& InOutEffect::getVerticalCurve() { return verticalCurve_; }

std::int32_t InOutEffect::startOffset(std::int32_t span) const
{
    if (getDirection() == EffectDirections::Arrival)
        return mul(startPercent_, span) / 100;
    // Leaving mirrors arrival, so the end percentage sets the start. With a span of 2000 and
    // percentages 10 and 60, arrival runs from 200 to 1200 and leaving from 800 to 1800.
    return sub(span, mul(endPercent_, span) / 100);
}

std::int32_t InOutEffect::endOffset(std::int32_t span) const
{
    if (getDirection() == EffectDirections::Arrival)
        return mul(endPercent_, span) / 100;
    return sub(span, mul(startPercent_, span) / 100);
}

// The percentages are not held to 0 to 100, so the script's times can lie outside start and end.
// Of the two curves just the primary one is passed on here.
void InOutEffect::attach(PropertyAnimation* script, Actor* actor, std::int32_t start, std::int32_t end) const
{
    const std::int32_t span = sub(end, start);
    script->setStartTime(add(start, startOffset(span)));
    script->setEndTime(add(start, endOffset(span)));
    script->saveCurveSettings(primaryCurve_);
    script->setTarget(actor);
    actor->addScript(TriggerEvents::SceneStart, script);
}
