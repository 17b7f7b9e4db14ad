#pragma once
// Each letter rises by its own height and comes back a number of times, the letters
// starting one after the other, while the whole text fades in (arrival) or out.

#include "model/effects/FadeEffect.h"
#include "model/effects/LetterEffect.h"
#include "model/effects/SlideEffect.h"

class WaveEffect : public LetterEffect {
public:
    // Letters overlapping by 25 %, 3 waves, a fade over 5 %.
    WaveEffect();
    explicit WaveEffect(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~WaveEffect() override;

    // A wave count below 1 counts as 1; the period is kept to 1..32767 ms, the range
    // its 15 bits hold.
    void apply(Actor* actor, std::int32_t start, std::int32_t end) override;
    // "波形入" or "波形出"
    std::string name() const override;

    std::uint8_t overlapPercent = 25;
    std::int16_t waves = 3;
    std::uint8_t fadePercent = 5;
    SlideEffect& slide() const { return *slide_; }
    FadeEffect& fade() const { return *fade_; }

private:
    std::unique_ptr<SlideEffect> slide_;
    std::unique_ptr<FadeEffect> fade_;
};
