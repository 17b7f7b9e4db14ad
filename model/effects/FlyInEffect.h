#pragma once
// Letters fly in one after the other from a row three text heights above the text
// while the whole text fades in (arrival), or fly out to it (leaving).

#include "model/effects/FadeEffect.h"
#include "model/effects/LetterEffect.h"
#include "model/effects/SlideEffect.h"

class FlyInEffect : public LetterEffect {
public:
    // Letters overlapping by 50 %, a row spaced by the text's height, a fade over 5 %.
    FlyInEffect();
    explicit FlyInEffect(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~FlyInEffect() override;

    void apply(Actor* actor, std::int32_t start, std::int32_t end) override;
    // "飞入" or "飞出"
    std::string name() const override;

    std::uint8_t overlapPercent = 50;
    double spacingFactor = 1.0;
    std::uint8_t fadePercent = 5;
    SlideEffect& slide() const { return *slide_; }
    FadeEffect& fade() const { return *fade_; }

private:
    std::unique_ptr<SlideEffect> slide_;
    std::unique_ptr<FadeEffect> fade_;
};
