/*
 * Replaces the step in which PropertyAnimation::read takes the kind and target value, and inherits
 * the rest.
 */
#include "model/scripts/LegacyPropertyAnimation.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"

TAVU_REGISTER_CLASS(LegacyPropertyAnimation)

LegacyPropertyAnimation::LegacyPropertyAnimation(ObjInputStream& in)
    : PropertyAnimation(in)
{
}

void LegacyPropertyAnimation::readKindValue(ObjInputStream& in)
{
    kind_ = PropertyKinds::Brightness;
    std::int32_t ignored = 0;
    std::int32_t value = 0;
    in >> ignored >> value;
    // Only the low half counts: 0x00012710 gives 0x2710, or 10000.
    targetValue_ = std::int16_t(value & 0xFFFF);
}

LegacyPropertyAnimation::~LegacyPropertyAnimation() = default;
