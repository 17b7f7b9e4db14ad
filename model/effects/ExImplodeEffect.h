#pragma once
// Letters jump in arcs from points on a half ellipse above the text into their places
// (implode, arrival), or out of them (explode, leaving), while the text fades.

#include "model/effects/FadeEffect.h"
#include "model/effects/LetterEffect.h"
#include "model/effects/SlideEffect.h"

class ExImplodeEffect : public LetterEffect {
public:
    // A radius of 100 pixels, a fade over 20 %.
    ExImplodeEffect();
    explicit ExImplodeEffect(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~ExImplodeEffect() override;

    // Each letter's distance takes a fresh value of the classic random generator.
    void apply(Actor* actor, std::int32_t start, std::int32_t end) override;
    // "Implode" or "Explode"
    std::string name() const override;

    std::int32_t radius = 100;
    std::int32_t fadePercent = 20;
    FadeEffect& fade() const { return *fade_; }
    SlideEffect& slide() const { return *slide_; }

private:
    std::unique_ptr<FadeEffect> fade_;
    std::unique_ptr<SlideEffect> slide_;
};
