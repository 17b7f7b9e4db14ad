#pragma once
// Letters one after the other at twice their size about their centres, shrinking into
// place while they fade in and turn (arrival), or the reverse (leaving).

#include "model/effects/FadeEffect.h"
#include "model/effects/LetterEffect.h"
#include "model/effects/RotateEffect.h"
#include "model/effects/SlideEffect.h"

class SpinExpandEffect : public LetterEffect {
public:
    // Each letter over 50 % of the span, turning 360 degrees.
    SpinExpandEffect();
    explicit SpinExpandEffect(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~SpinExpandEffect() override;

    void apply(Actor* actor, std::int32_t start, std::int32_t end) override;
    // "旋转/向内扩展" or "旋转/向外扩展"
    std::string name() const override;

    std::uint8_t letterPercent = 50;
    std::uint16_t angle = 360;
    SlideEffect& slide() const { return *slide_; }
    FadeEffect& fade() const { return *fade_; }
    RotateEffect& rotate() const { return *rotate_; }

private:
    std::unique_ptr<SlideEffect> slide_;
    std::unique_ptr<FadeEffect> fade_;
    std::unique_ptr<RotateEffect> rotate_;
};
