#pragma once
// Turns its actor through an angle over the sub-span, in both directions alike.

#include "model/effects/InOutEffect.h"

class RotateEffect : public InOutEffect {
public:
    // 360 degrees.
    explicit RotateEffect(LetterEffect* parent);
    explicit RotateEffect(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~RotateEffect() override;

    void applyTo(Actor* actor, std::int32_t start, std::int32_t end) override;
    // "旋转"
    std::string name() const override;

    virtual std::int16_t getAngle() const;
    virtual void setAngle(std::int16_t degrees);

private:
    std::int16_t angle_ = 360;
};
