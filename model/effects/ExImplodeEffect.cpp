/*
 * Throws each letter between its own place and a point on a half ellipse above it, with a random
 * distance per letter, and fades it near the far end of the path. One slide and one fade serve all
 * letters: the slide gets a new point for each, while the fade keeps its settings throughout. Both
 * run over the full time, so the letters move together.
 */
#include "model/effects/ExImplodeEffect.h"

#include "framework/ObjectFactory.h"
#include "framework/helpers/GeometryHelpers.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/effects/EffectMath.h"
#include "model/tree/Actor.h"
#include "platform/win32/Random.h"

#include <cmath>

TAVU_REGISTER_CLASS(ExImplodeEffect)

namespace {
constexpr std::uint8_t parabola = 11;
constexpr double radiansPerDegree = 0.017453292519943295;
} // namespace

ExImplodeEffect::ExImplodeEffect()
    : fade_(std::make_unique<FadeEffect>(this, false))
    , slide_(std::make_unique<SlideEffect>(this))
{
}

ExImplodeEffect::ExImplodeEffect(ObjInputStream& in)
    : LetterEffect(in)
    , fade_(std::make_unique<FadeEffect>(this, false))
    , slide_(std::make_unique<SlideEffect>(this))
{
}

ClassId ExImplodeEffect::classId() const { return ClassIds::ExImplodeEffect; }
ExImplodeEffect::~ExImplodeEffect() = default;

void ExImplodeEffect::write(ObjOutputStream& out)
{
    LetterEffect::write(out);
    out << radius << fadePercent;
    out.writeObject(fade_.get());
    out.writeObject(slide_.get());
}

Pobject* ExImplodeEffect::read(ObjInputStream& in)
{
    LetterEffect::read(in);
    in >> radius >> fadePercent;
    readSubEffect(in, fade_);
    readSubEffect(in, slide_);
    return this;
}

void ExImplodeEffect::apply(Actor* actor, std::int32_t start, std::int32_t end)
{
    OwnedPtrVector<Actor>* letters = splitLetters(actor);
    if (!letters || letters->empty())
        return;
    // The percentage counts from the far end of the path: 20 ends an arrival's fade at 20 % of the
    // time and begins a leaving's fade at 80 %.
    fade_->setEndPercent(fadePercent);
    slide_->setPlacement(17);
    slide_->getVerticalCurve().curve = parabola;
    // Dividing by one more than the count keeps letters off the flat ends: five letters get 30,
    // 60, 90, 120 and 150 degrees.
    const auto angleStep = std::int64_t(180 / (letters->size() + 1));
    std::int64_t angle = 0;
    for (Actor* letter : *letters) {
        angle += angleStep;
        const std::int64_t half = radius / 2;
        // A radius of 100 gives half = 50 and a distance from 50 to 99. The product is taken in 64
        // bits because the radius can come from a stream.
        const std::int64_t distance = half + (std::int64_t(crtRand()) * half) / 32768;
        const double theta = double(angle) * radiansPerDegree;
        // At 60 degrees and distance 80 this gives dx = -60 and dy = -69, so early letters go up
        // and left, and those past 90 degrees up and right.
        const int dx = roundToInt(std::cos(theta) * double(distance) * -1.5);
        const int dy = roundToInt(std::sin(theta) * double(distance) * -1.0);
        int lx = 0, ly = 0;
        letter->getPosition(lx, ly);
        slide_->setPoint(effectmath::narrow(std::int64_t(lx) + dx), effectmath::narrow(std::int64_t(ly) + dy));
        slide_->apply(letter, start, end);
        fade_->apply(letter, start, end);
    }
}

std::string ExImplodeEffect::name() const { return nameFor(u8"Implode", u8"Explode"); }
