/*
 * Splits the source into letters and gives each letter a window of its own, later than the one
 * before, in which a slide, a fade and a rotation run together. The three sub-effects are reused
 * for every letter, so their settings are made once before the loop, from letterPercent and angle,
 * and replace the corresponding values read from a stream. Without an owner or letters nothing is
 * applied.
 */
#include "model/effects/SpinExpandEffect.h"

#include "framework/ObjectFactory.h"
#include "framework/helpers/GeometryHelpers.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/effects/EffectMath.h"
#include "platform/text/Gb2312.h"

TAVU_REGISTER_CLASS(SpinExpandEffect)

SpinExpandEffect::SpinExpandEffect()
    : slide_(std::make_unique<SlideEffect>(this))
    , fade_(std::make_unique<FadeEffect>(this, false))
    , rotate_(std::make_unique<RotateEffect>(this))
{
}

SpinExpandEffect::SpinExpandEffect(ObjInputStream& in)
    : LetterEffect(in)
    , slide_(std::make_unique<SlideEffect>(this))
    , fade_(std::make_unique<FadeEffect>(this, false))
    , rotate_(std::make_unique<RotateEffect>(this))
{
}

ClassId SpinExpandEffect::classId() const { return ClassIds::SpinExpandEffect; }
SpinExpandEffect::~SpinExpandEffect() = default;

void SpinExpandEffect::write(ObjOutputStream& out)
{
    LetterEffect::write(out);
    // The angle is stored as signed 16 bits and cast back in read, so values above 32767 survive
    // the round trip.
    out << letterPercent << std::int16_t(angle);
    out.writeObject(slide_.get());
    out.writeObject(fade_.get());
    out.writeObject(rotate_.get());
}

Pobject* SpinExpandEffect::read(ObjInputStream& in)
{
    LetterEffect::read(in);
    std::int16_t degrees = 0;
    in >> letterPercent >> degrees;
    angle = std::uint16_t(degrees);
    readSubEffect(in, slide_);
    readSubEffect(in, fade_);
    readSubEffect(in, rotate_);
    return this;
}

void SpinExpandEffect::apply(Actor* actor, std::int32_t start, std::int32_t end)
{
    OwnedPtrVector<Actor>* letters = splitLetters(actor);
    if (!letters || letters->empty())
        return;
    const double span = double(effectmath::sub(end, start));
    // For a span of 2000 ms, 50 % and four letters, each window lasts 1000 ms and the step is 250
    // ms: the letters start at 0, 250, 500 and 750, and the last one ends at 1750.
    const float letterSpan = float(span * letterPercent * 0.01);
    const float step = letterSpan / float(letters->size());
    slide_->setPlacement(13);
    slide_->setScale(2.0f, 2.0f);
    fade_->setStartPercent(0);
    // The percentage applies a second time, within the letter's window: at 50 % the fade takes
    // half of it, while slide and rotation keep their own percentages.
    fade_->setEndPercent(letterPercent);
    rotate_->setAngle(std::int16_t(angle));
    for (std::size_t i = 0; i < letters->size(); ++i) {
        Actor* letter = (*letters)[i];
        // Computed from i rather than by adding up rounded starts, so rounding errors don't
        // accumulate over a long text.
        const std::int32_t letterStart = roundToInt(double(start) + double(i) * double(step));
        const std::int32_t letterEnd = effectmath::add(letterStart, effectmath::cut(letterSpan));
        // Having this effect as parent makes the sub-effects work on the letter itself; as
        // top-level effects they would put copies into the owner's list, the very list being
        // walked.
        slide_->apply(letter, letterStart, letterEnd);
        fade_->apply(letter, letterStart, letterEnd);
        rotate_->apply(letter, letterStart, letterEnd);
    }
}

std::string SpinExpandEffect::name() const { return nameFor(u8"旋转/向内扩展", u8"旋转/向外扩展"); }
