/*
 * Animates an actor's rotation with one PropertyAnimation, whose target value is the stored angle.
 * The base class supplies the timing through attach, and the angle is the one field added to the
 * base's stream data.
 */
#include "model/effects/RotateEffect.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/scripts/PropertyAnimation.h"
#include "platform/text/Gb2312.h"

TAVU_REGISTER_CLASS(RotateEffect)

RotateEffect::RotateEffect(LetterEffect* parent)
    : InOutEffect(parent)
{
}

RotateEffect::RotateEffect(ObjInputStream& in)
    : InOutEffect(in)
{
}

ClassId RotateEffect::classId() const { return ClassIds::RotateEffect; }
RotateEffect::~RotateEffect() = default;

void RotateEffect::write(ObjOutputStream& out)
{
    InOutEffect::write(out);
    // The angle follows the base's fields, and read takes them in the same order; changing one
    // side alone would shift whatever is read after it.
    out << angle_;
}

Pobject* RotateEffect::read(ObjInputStream& in)
{
    InOutEffect::read(in);
    in >> angle_;
    return this;
}

void RotateEffect::applyTo(Actor* actor, std::int32_t start, std::int32_t end)
{
    auto* turn = new PropertyAnimation(PropertyKinds::Rotation);
    turn->setTargetValue(angle_);
    attach(turn, actor, start, end);
}

std::string RotateEffect::name() const { return gbText(u8"旋转"); }
std::int16_t RotateEffect::getAngle() const { return angle_; }
void RotateEffect::setAngle(std::int16_t degrees) { angle_ = degrees; }
