#pragma once
// The effect of a phase without effect: its copy of the text is shown unchanged during
// the phase. Every effect script starts with one; the view phase keeps it.

#include "model/effects/InOutEffect.h"

class NoEffect : public InOutEffect {
public:
    explicit NoEffect(LetterEffect* parent);
    explicit NoEffect(ObjInputStream& in);

    ClassId classId() const override;
    ~NoEffect() override;

    // Makes no script.
    void applyTo(Actor* actor, std::int32_t start, std::int32_t end) override;
    // "无效果"
    std::string name() const override;
};
