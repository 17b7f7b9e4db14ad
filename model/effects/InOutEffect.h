#pragma once
// An effect on one actor: a copy of the text when an effect script holds it, or one
// letter when a letter effect drives it. Its scripts run over a sub-span of the span it
// is applied over, cut out by two percentages and mirrored in time in the leaving form.

#include "model/effects/Effect.h"
#include "model/scripts/RateCurveSettings.h"

class LetterEffect;
class PropertyAnimation;

class InOutEffect : public Effect {
public:
    // parent is the letter effect that drives this one, or none for an effect that an
    // effect script holds. Default curves, the whole span (0 % to 100 %).
    explicit InOutEffect(LetterEffect* parent);
    explicit InOutEffect(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~InOutEffect() override;

    // Top-level: a copy of the source goes into the owner's list and takes the effect;
    // driven by a letter effect: the letter takes it.
    void apply(Actor* actor, std::int32_t start, std::int32_t end) override;
    // The own owner, else the parent's.
    EffectScript* getOwner() const override;

    virtual bool isTopLevel() const;
    virtual void applyTo(Actor* actor, std::int32_t start, std::int32_t end) = 0;
    virtual std::int32_t getStartPercent() const;
    virtual std::int32_t getEndPercent() const;
    virtual void setStartPercent(std::int32_t value);
    virtual void setEndPercent(std::int32_t value);
    virtual RateCurveSettings& getPrimaryCurve();
    virtual RateCurveSettings& getVerticalCurve();
    // Where in a span of span ms the effect's scripts start and end.
    virtual std::int32_t startOffset(std::int32_t span) const;
    virtual std::int32_t endOffset(std::int32_t span) const;

    LetterEffect* getParentEffect() const { return parent_; }
    // Letter effects claim what they read as theirs; scripts make what they hold top-level.
    void setParentEffect(LetterEffect* parent) { parent_ = parent; }

protected:
    // Gives the script the sub-span of start to end, the primary curve and actor as its
    // target, and adds it to the actor's scene-start table.
    void attach(PropertyAnimation* script, Actor* actor, std::int32_t start, std::int32_t end) const;

    RateCurveSettings primaryCurve_;
    RateCurveSettings verticalCurve_;
    std::int32_t startPercent_ = 0;
    std::int32_t endPercent_ = 100;
    LetterEffect* parent_ = nullptr; // not owned: it owns this effect
};
