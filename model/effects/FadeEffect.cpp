/*
 * Animates an actor's brightness between 0 and that of the source text, or places a single show or
 * hide action instead. The base class decides which actor applyTo receives and where in the time
 * the sub-span lies; valueFor supplies both end values from the direction.
 */
#include "model/effects/FadeEffect.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/actors/TextActor.h"
#include "model/actors/TextEffectActor.h"
#include "model/effects/EffectMath.h"
#include "model/scripts/EffectScript.h"
#include "model/scripts/PropertyAnimation.h"
#include "model/scripts/ScriptTable.h"

TAVU_REGISTER_CLASS(FadeEffect)

FadeEffect::FadeEffect(LetterEffect* parent, bool asShowHide)
    : InOutEffect(parent)
    , asShowHide_(asShowHide)
{
}

FadeEffect::FadeEffect(ObjInputStream& in)
    : InOutEffect(in)
{
}

ClassId FadeEffect::classId() const { return ClassIds::FadeEffect; }
FadeEffect::~FadeEffect() = default;

void FadeEffect::write(ObjOutputStream& out)
{
    InOutEffect::write(out);
    out << asShowHide_;
}

Pobject* FadeEffect::read(ObjInputStream& in)
{
    InOutEffect::read(in);
    in >> asShowHide_;
    return this;
}

void FadeEffect::applyTo(Actor* actor, std::int32_t start, std::int32_t end)
{
    if (asShowHide_) {
        const std::int32_t at = effectmath::add(start, startOffset(effectmath::sub(end, start)));
        // With a brightness of 8000, arrival compares 0 with 8000 and passes true, while leaving
        // compares 8000 with 0 and passes false.
        actor->makeShowHideAction(at, valueFor(0) <= valueFor(1), TriggerEvents::SceneStart);
        return;
    }
    // The animation is given just its end value, so the start value has to be put on the actor
    // itself.
    actor->setBrightness(valueFor(0));
    auto* fade = new PropertyAnimation(PropertyKinds::Brightness);
    fade->setTargetValue(valueFor(1));
    attach(fade, actor, start, end);
}

std::string FadeEffect::name() const { return nameFor(u8"淡入", u8"淡出"); }

std::int16_t FadeEffect::valueFor(int phase) const
{
    // The brightness comes from the source text, not from the actor being faded, whose own value
    // applyTo overwrites. A fade inside a letter effect reaches the text through its parent's
    // owner.
    const EffectScript* owner = getOwner();
    const TextEffectActor* actor = owner ? owner->getTextEffectActor() : nullptr;
    const TextActor* text = actor ? actor->getSourceText() : nullptr;
    const std::int16_t brightness = text ? text->getBrightness() : 10000;
    switch (getDirection()) {
    case EffectDirections::Arrival: return phase == 1 ? brightness : 0;
    case EffectDirections::Leaving: return phase == 0 ? brightness : 0;
    default: return std::int16_t(phase);
    }
}
