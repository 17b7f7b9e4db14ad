/*
 * Registers two letter effects whose apply does nothing: it never calls splitLetters, so the
 * owner's actor list stays as it was, and no fields are added to the stream format that
 * LetterEffect gives them.
 */
#include "model/effects/InertLetterEffects.h"

#include "framework/ObjectFactory.h"
#include "platform/text/Gb2312.h"

TAVU_REGISTER_CLASS(RainbowEffect)
TAVU_REGISTER_CLASS(WipeEffect)

RainbowEffect::RainbowEffect(ObjInputStream& in)
    : LetterEffect(in)
{
}

ClassId RainbowEffect::classId() const { return ClassIds::RainbowEffect; }
RainbowEffect::~RainbowEffect() = default;
void RainbowEffect::apply(Actor*, std::int32_t, std::int32_t) {}
std::string RainbowEffect::name() const { return gbText(u8"彩虹状"); }

WipeEffect::WipeEffect(ObjInputStream& in)
    : LetterEffect(in)
{
}

ClassId WipeEffect::classId() const { return ClassIds::WipeEffect; }
WipeEffect::~WipeEffect() = default;
void WipeEffect::apply(Actor*, std::int32_t, std::int32_t) {}
std::string WipeEffect::name() const { return gbText(u8"擦除"); }
