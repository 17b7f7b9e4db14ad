/*
 * Splits an actor's text into letters and gives each letter a fade that starts and ends at the
 * same percentage, so the letter switches at one moment instead of blending. One fade object
 * serves the whole loop: apply sets its percentages again before handing it the next letter.
 * Reading and writing put the base class first and then the two fades, and this order must stay
 * the same on both sides.
 */
#include "model/effects/TypewriterEffect.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/tree/Actor.h"
#include "platform/text/Gb2312.h"

TAVU_REGISTER_CLASS(TypewriterEffect)

TypewriterEffect::TypewriterEffect()
    : showFade_(std::make_unique<FadeEffect>(this, true))
    , plainFade_(std::make_unique<FadeEffect>(this, false))
{
}

TypewriterEffect::TypewriterEffect(ObjInputStream& in)
    : LetterEffect(in)
    , showFade_(std::make_unique<FadeEffect>(this, true))
    , plainFade_(std::make_unique<FadeEffect>(this, false))
{
}

ClassId TypewriterEffect::classId() const { return ClassIds::TypewriterEffect; }
TypewriterEffect::~TypewriterEffect() = default;

void TypewriterEffect::write(ObjOutputStream& out)
{
    LetterEffect::write(out);
    out.writeObject(showFade_.get());
    out.writeObject(plainFade_.get());
}

Pobject* TypewriterEffect::read(ObjInputStream& in)
{
    LetterEffect::read(in);
    readSubEffect(in, showFade_);
    readSubEffect(in, plainFade_);
    return this;
}

void TypewriterEffect::apply(Actor* actor, std::int32_t start, std::int32_t end)
{
    OwnedPtrVector<Actor>* letters = splitLetters(actor);
    if (!letters || letters->empty())
        return;
    // The division rounds down: 3 letters give a step of 33 and the percentages 0, 33 and 66. The
    // test above keeps the divisor from being 0.
    const auto step = std::int32_t(100 / letters->size());
    const bool arrival = getDirection() == EffectDirections::Arrival;
    std::int32_t percent = 0;
    for (Actor* letter : *letters) {
        if (arrival)
            letter->setVisible(false);
        showFade_->setStartPercent(percent);
        showFade_->setEndPercent(percent);
        showFade_->apply(letter, start, end);
        percent += step;
    }
}

std::string TypewriterEffect::name() const { return nameFor(u8"打字机", u8"打字机擦除"); }
