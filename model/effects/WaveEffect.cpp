/*
 * Splits an actor's text into letters, lets each letter swing on a periodic slide and fades it
 * over the whole time span. Apply divides the span into a part that staggers the starts and a part
 * in which a letter moves. One slide and one fade serve all letters, so the slide gets its point
 * again before each use. The stored fields and the two sub-effects are read in the order in which
 * they are written.
 */
#include "model/effects/WaveEffect.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/effects/EffectMath.h"
#include "model/tree/Actor.h"
#include "platform/text/Gb2312.h"

#include <algorithm>

TAVU_REGISTER_CLASS(WaveEffect)

using effectmath::add;
using effectmath::sub;

namespace {
constexpr std::uint8_t cosine = 4;
} // namespace

WaveEffect::WaveEffect()
    : slide_(std::make_unique<SlideEffect>(this))
    , fade_(std::make_unique<FadeEffect>(this, false))
{
}

WaveEffect::WaveEffect(ObjInputStream& in)
    : LetterEffect(in)
    , slide_(std::make_unique<SlideEffect>(this))
    , fade_(std::make_unique<FadeEffect>(this, false))
{
}

ClassId WaveEffect::classId() const { return ClassIds::WaveEffect; }
WaveEffect::~WaveEffect() = default;

void WaveEffect::write(ObjOutputStream& out)
{
    LetterEffect::write(out);
    out << overlapPercent << waves << fadePercent;
    out.writeObject(slide_.get());
    out.writeObject(fade_.get());
}

Pobject* WaveEffect::read(ObjInputStream& in)
{
    LetterEffect::read(in);
    in >> overlapPercent >> waves >> fadePercent;
    readSubEffect(in, slide_);
    readSubEffect(in, fade_);
    return this;
}

void WaveEffect::apply(Actor* actor, std::int32_t start, std::int32_t end)
{
    OwnedPtrVector<Actor>* letters = splitLetters(actor);
    if (!letters || letters->empty())
        return;
    const auto n = std::int32_t(letters->size());
    const std::int32_t span = sub(end, start);
    const std::int32_t overlap = effectmath::mul(span, overlapPercent) / 100;
    const std::int32_t letterSpan = sub(span, overlap);
    const std::int32_t step = overlap / n;
    // With a span of 1000, 25 % overlap, 10 letters and 3 waves, overlap is 250, letterSpan 750,
    // step 25 and period 250. The last letter then starts at 225 and ends at 975, inside the span.
    const std::int32_t period = std::clamp<std::int32_t>(letterSpan / std::max<std::int32_t>(waves, 1), 1, 0x7FFF);
    RateCurveSettings& vertical = slide_->getVerticalCurve();
    vertical.curve = cosine;
    vertical.periodic = true;
    vertical.period = std::int16_t(period);
    // Set whatever the direction of the wave itself is; that direction does not reach the slide
    // from here.
    slide_->setDirection(EffectDirections::Leaving);
    slide_->setPlacement(17);
    fade_->setStartPercent(0);
    fade_->setEndPercent(fadePercent);
    std::int32_t t = start;
    for (Actor* letter : *letters) {
        int lx = 0, ly = 0, lw = 0, lh = 0;
        letter->getPosition(lx, ly);
        letter->getSize(lw, lh);
        // The point lies one letter height above the letter's own place, so tall letters swing
        // further than low ones.
        slide_->setPoint(lx, ly - lh);
        slide_->apply(letter, t, add(t, letterSpan));
        fade_->apply(letter, start, end);
        t = add(t, step);
    }
}

std::string WaveEffect::name() const { return nameFor(u8"波形入", u8"波形出"); }
