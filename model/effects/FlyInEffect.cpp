/*
 * Staggers the letters' slides between a row above the text and their places, while one fade
 * covers the whole text. Each letter gets its own row point and start time, but all slides last
 * equally long. The slide's placement and curves and the fade's percentages are set anew in each
 * apply, so values read from a stream or set from outside do not last there.
 */
#include "model/effects/FlyInEffect.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/effects/EffectMath.h"
#include "model/tree/Actor.h"
#include "platform/text/Gb2312.h"

#include <bit>

TAVU_REGISTER_CLASS(FlyInEffect)

using effectmath::add;
using effectmath::narrow;
using effectmath::sub;

namespace {
constexpr std::uint8_t exponential = 1;
constexpr std::uint8_t logarithmic = 2;
} // namespace

FlyInEffect::FlyInEffect()
    : slide_(std::make_unique<SlideEffect>(this))
    , fade_(std::make_unique<FadeEffect>(this, false))
{
}

FlyInEffect::FlyInEffect(ObjInputStream& in)
    : LetterEffect(in)
    , slide_(std::make_unique<SlideEffect>(this))
    , fade_(std::make_unique<FadeEffect>(this, false))
{
}

ClassId FlyInEffect::classId() const { return ClassIds::FlyInEffect; }
FlyInEffect::~FlyInEffect() = default;

void FlyInEffect::write(ObjOutputStream& out)
{
    LetterEffect::write(out);
    // The factor travels as its 64-bit pattern, so it comes back exactly; read must take the
    // fields and both sub-effects in this order.
    out << overlapPercent << std::bit_cast<std::uint64_t>(spacingFactor) << fadePercent;
    out.writeObject(slide_.get());
    out.writeObject(fade_.get());
}

Pobject* FlyInEffect::read(ObjInputStream& in)
{
    LetterEffect::read(in);
    std::uint64_t spacing = 0;
    in >> overlapPercent >> spacing >> fadePercent;
    spacingFactor = std::bit_cast<double>(spacing);
    readSubEffect(in, slide_);
    readSubEffect(in, fade_);
    return this;
}

void FlyInEffect::apply(Actor* actor, std::int32_t start, std::int32_t end)
{
    OwnedPtrVector<Actor>* letters = splitLetters(actor);
    if (!letters || letters->empty())
        return;
    const auto n = std::int32_t(letters->size());
    const std::int32_t span = sub(end, start);
    slide_->setPlacement(17);
    const std::uint8_t curve = getDirection() == EffectDirections::Arrival ? exponential : logarithmic;
    slide_->getPrimaryCurve().curve = curve;
    slide_->getVerticalCurve().curve = curve;
    int x = 0, y = 0, w = 0, h = 0;
    actor->getPosition(x, y);
    actor->getSize(w, h);
    const std::int64_t gap = effectmath::cut(h * spacingFactor);
    // Centred on the text's middle: x = 100, width 200 and a gap of 20 put five letters at 200 -
    // 40 = 160, then 180, 200, 220 and 240.
    std::int64_t px = x + w / 2 - ((n - 1) * gap) / 2;
    // A span of 2000 with 50 % and five letters leaves 1000 for each slide and a step of 200, so
    // the letters start at 0, 200, 400, 600 and 800 and the last one arrives at 1800. A larger
    // percentage spreads the starts further and shortens each slide.
    const std::int32_t overlap = effectmath::mul(span, overlapPercent) / 100;
    const std::int32_t letterSpan = sub(span, overlap);
    const std::int32_t step = overlap / n;
    fade_->setStartPercent(0);
    fade_->setEndPercent(fadePercent);
    std::int32_t t = start;
    for (Actor* letter : *letters) {
        slide_->setPoint(narrow(px), narrow(std::int64_t(y) - 3 * std::int64_t(h)));
        slide_->apply(letter, t, add(t, letterSpan));
        // Takes the full times instead of the letter's own, so that all letters fade at once.
        fade_->apply(letter, start, end);
        px += gap;
        t = add(t, step);
    }
}

std::string FlyInEffect::name() const { return nameFor(u8"飞入", u8"飞出"); }
