/*
 * Keeps an effect's direction mode and the link to its script, and works out mode 2 anew at each
 * question, so an effect given to another phase changes direction without being touched.
 */
#include "model/effects/Effect.h"

#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/scripts/EffectScript.h"
#include "platform/text/Gb2312.h"

Effect::Effect() = default;

Effect::Effect(ObjInputStream& in)
    : Pobject(in)
{
}

ClassId Effect::classId() const { return ClassIds::Effect; }
Effect::~Effect() = default;

void Effect::write(ObjOutputStream& out)
{
    out << direction_;
    out.writeObject(owner_);
}

Pobject* Effect::read(ObjInputStream& in)
{
    in >> direction_;
    owner_ = in.readRef<EffectScript>();
    return this;
}

std::int32_t Effect::getDirection() const
{
    if (direction_ != EffectDirections::FromPhase)
        return direction_;
    // Asked through the virtual getOwner, not owner_, so that an effect driven by a letter effect
    // answers by its parent's script. Without any owner the direction is arrival.
    const EffectScript* owner = getOwner();
    return owner && owner->getPhase() > 0 ? EffectDirections::Leaving : EffectDirections::Arrival;
}

void Effect::setDirection(std::int32_t mode) { direction_ = mode; }
EffectScript* Effect::getOwner() const { return owner_; }
void Effect::setOwner(EffectScript* script) { owner_ = script; }

std::string Effect::nameFor(const char8_t* arrival, const char8_t* leaving) const
{
    // A stored mode outside 0 to 2 comes back from getDirection unchanged and so gets the leaving
    // name.
    return gbText(getDirection() == EffectDirections::Arrival ? arrival : leaving);
}
