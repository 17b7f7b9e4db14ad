/*
 * Supplies an effect whose applyTo is empty, so the actor it is applied to gets no script from
 * here and keeps the look it already has.
 */
#include "model/effects/NoEffect.h"

#include "framework/ObjectFactory.h"
#include "platform/text/Gb2312.h"

TAVU_REGISTER_CLASS(NoEffect)

NoEffect::NoEffect(LetterEffect* parent)
    : InOutEffect(parent)
{
}

NoEffect::NoEffect(ObjInputStream& in)
    : InOutEffect(in)
{
}

ClassId NoEffect::classId() const { return ClassIds::NoEffect; }
NoEffect::~NoEffect() = default;

void NoEffect::applyTo(Actor*, std::int32_t, std::int32_t) {}

std::string NoEffect::name() const { return gbText(u8"无效果"); }
