#pragma once
// Fades its actor in from brightness 0 to the text's brightness (arrival) or out to 0
// (leaving), or, as a show or hide, makes it appear or vanish at the sub-span's start.

#include "model/effects/InOutEffect.h"

class FadeEffect : public InOutEffect {
public:
    FadeEffect(LetterEffect* parent, bool asShowHide);
    explicit FadeEffect(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~FadeEffect() override;

    void applyTo(Actor* actor, std::int32_t start, std::int32_t end) override;
    // "淡入" or "淡出"
    std::string name() const override;

    // The brightness at the start (phase 0) or end (phase 1): 0 off stage, the design
    // brightness of the owner's source text on it (10000 without one); in a direction
    // other than 0 and 1, the phase number.
    virtual std::int16_t valueFor(int phase) const;

    bool isShowHide() const { return asShowHide_; }

private:
    bool asShowHide_ = false;
};
