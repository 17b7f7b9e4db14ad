#pragma once
// Letter effects without behaviour, known only from stored designs: applied, they
// generate nothing, so nothing of the text shows during their phase.

#include "model/effects/LetterEffect.h"

class RainbowEffect : public LetterEffect {
public:
    explicit RainbowEffect(ObjInputStream& in);

    ClassId classId() const override;
    ~RainbowEffect() override;

    void apply(Actor* actor, std::int32_t start, std::int32_t end) override;
    // "彩虹状"
    std::string name() const override;
};

class WipeEffect : public LetterEffect {
public:
    explicit WipeEffect(ObjInputStream& in);

    ClassId classId() const override;
    ~WipeEffect() override;

    void apply(Actor* actor, std::int32_t start, std::int32_t end) override;
    // "擦除"
    std::string name() const override;
};
