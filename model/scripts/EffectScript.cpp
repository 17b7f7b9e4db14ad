/*
 * Turns a phase of a text effect into actors that show and hide themselves. Changing the start or
 * end time makes the target actor rebuild, while setEffect, setDuration and setStartRef leave that
 * to the caller. applyEffect lets the effect fill the shared actor list, then times each entry and
 * moves it to the letters container. The script owns its effect and both time references, but not
 * the listed actors.
 */
#include "model/scripts/EffectScript.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/actors/TextEffectActor.h"
#include "model/effects/EffectMath.h"
#include "model/effects/NoEffect.h"
#include "model/effects/TimeRefs.h"
#include "model/scripts/PropertyAnimation.h"
#include "model/scripts/ScriptTable.h"
#include "platform/text/Gb2312.h"

TAVU_REGISTER_CLASS(EffectScript)

namespace {

// Replaces a missing reference with a new one at time 0, which the caller then owns.
TimeRefHolder* heldOrZero(TimeRefHolder* holder) { return holder ? holder : new TimeRefHolder(0); }

} // namespace

EffectScript::EffectScript(TextEffectActor* target, std::int32_t phase, TimeRefHolder* start, TimeRefHolder* end)
    : phase_(phase)
    , start_(start)
    , end_(end)
{
    target_.set(target);
    // Passing null installs a NoEffect, so the effect pointer is set from here on.
    setEffect(nullptr);
}

// The effect and both references stay null until read fills them, which is why the time getters
// test for null.
EffectScript::EffectScript(ObjInputStream& in)
    : Script(in)
{
}

ClassId EffectScript::classId() const { return ClassIds::EffectScript; }

void EffectScript::write(ObjOutputStream& out)
{
    // The order here must match read field by field: base, phase, target, effect, start, end.
    Script::write(out);
    out << phase_;
    out.writeObject(target_.get());
    out.writeObject(effect_);
    out.writeObject(start_);
    out.writeObject(end_);
}

Pobject* EffectScript::read(ObjInputStream& in)
{
    Script::read(in);
    actors_.clear();
    in >> phase_;
    target_.set(in.readRef<TextEffectActor>());
    // Also deletes the effect held before, so reading into a used script doesn't leak it.
    setEffect(in.readOwnedOrNone<Effect>());
    if (auto* inOut = dynamic_cast<InOutEffect*>(effect_))
        inOut->setParentEffect(nullptr);
    TimeRefHolder* start = in.readOwnedOrNone<TimeRefHolder>();
    delete start_;
    start_ = heldOrZero(start);
    TimeRefHolder* end = in.readOwnedOrNone<TimeRefHolder>();
    delete end_;
    end_ = heldOrZero(end);
    return this;
}

EffectScript::~EffectScript()
{
    actors_.clear();
    delete effect_;
    delete start_;
    delete end_;
}

void EffectScript::description(std::string& out) { out = effect_ ? effect_->name() : gbText(u8"无效果"); }

std::int32_t EffectScript::getStartTime() const { return start_ ? start_->getTime() : 0; }

void EffectScript::setStartTime(std::int32_t ms)
{
    if (start_)
        start_->setTime(ms);
    // Runs before the rebuild, so the move is handled before new letters are made.
    startTimeMoved();
    rebuildTarget();
}

std::int32_t EffectScript::getEndTime() const { return end_ ? end_->getTime() : 0; }

void EffectScript::setEndTime(std::int32_t ms)
{
    if (end_)
        end_->setTime(ms);
    rebuildTarget();
}

void EffectScript::rebuildTarget()
{
    if (TextEffectActor* actor = getTextEffectActor())
        actor->rebuildAndNotify();
}

std::uint8_t EffectScript::getKind() const { return PropertyKinds::TextEffect; }
DesignElement* EffectScript::getTarget() const { return target_.get(); }
DesignElement* EffectScript::getTriggerActor() const { return target_.get(); }
void EffectScript::setTarget(DesignElement*) {}
void EffectScript::setTriggerActor(DesignElement*) {}
bool EffectScript::isTimed() const { return true; }
void EffectScript::resolveLinks() {}
bool EffectScript::targetsActor() const { return true; }

void EffectScript::applyEffect(Actor* source)
{
    TextEffectActor* actor = getTextEffectActor();
    CompositeActor* letters = actor ? actor->getLetters() : nullptr;
    // Emptied before the early return, so no pointers from an earlier application remain when
    // nothing can be applied.
    actors_.clear();
    if (!letters || !source || !effect_)
        return;
    const std::int32_t start = getStartTime();
    const std::int32_t end = getEndTime();
    effect_->apply(source, start, end);
    for (Actor* letter : actors_) {
        // With a phase from 1000 to 3000 ms, a visible letter starts hidden, appears at 1000 and
        // disappears at 3000. A letter the effect left hidden gets no show action, only the hiding
        // one.
        if (letter->isVisible()) {
            letter->setVisible(false);
            letter->makeShowHideAction(start, true, TriggerEvents::SceneStart);
        }
        letter->makeShowHideAction(end, false, TriggerEvents::SceneStart);
        letters->appendChild(letter);
    }
}

std::int32_t EffectScript::getPhase() const { return phase_; }

// With a start of 2000 and d = 500, an offset end stores 500, while a fixed end becomes 2500. A
// missing end or another kind of reference stays unchanged.
void EffectScript::setDuration(std::int32_t d)
{
    TimeRef* inner = end_ ? end_->getInner() : nullptr;
    if (auto* offset = dynamic_cast<OffsetTimeRef*>(inner))
        offset->setOffset(d);
    else if (auto* fixed = dynamic_cast<FixedTimeRef*>(inner))
        fixed->setValue(effectmath::add(getStartTime(), d));
}

void EffectScript::setEffect(Effect* effect)
{
    // Setting the current effect again must not delete it, or the pointer would dangle; null
    // always replaces it with a fresh NoEffect.
    if (!effect || effect != effect_) {
        delete effect_;
        effect_ = effect ? effect : new NoEffect(nullptr);
    }
    effect_->setOwner(this);
}

Effect* EffectScript::getEffect() const { return effect_; }

// The unchecked cast holds because the constructor, read and bindTarget set only text-effect
// actors, and setTarget ignores its argument.
TextEffectActor* EffectScript::getTextEffectActor() const { return static_cast<TextEffectActor*>(target_.get()); }

TimeRefHolder* EffectScript::getStartRef() const { return start_; }
TimeRefHolder* EffectScript::getEndRef() const { return end_; }
void EffectScript::setStartRef(TimeRefHolder* start) { start_ = start; }
void EffectScript::bindTarget(TextEffectActor* actor) { target_.set(actor); }

ObjInputStream& readEffectScriptRef(ObjInputStream& in, EffectScript*& script)
{
    script = in.readRef<EffectScript>();
    return in;
}
