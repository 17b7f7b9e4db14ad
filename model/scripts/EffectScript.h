#pragma once
// One phase of a text-effect actor (arrival, view or leaving): a timed script of kind 127
// that holds a text effect and the two time references bounding the phase. When its
// actor rebuilds, the script applies the effect to the actor's text and hands the actors
// the effect made, shown only during the phase, to the actor's letters container. The
// scene never advances the script itself, only the scripts it made.

#include "framework/OwnedPtrVector.h"
#include "model/scripts/ElementWatch.h"
#include "model/scripts/Script.h"

class Actor;
class Effect;
class TextEffectActor;
class TimeRefHolder;

namespace EffectPhases {
constexpr std::int32_t Arrival = 0;
constexpr std::int32_t View = 1;
constexpr std::int32_t Leaving = 2;
} // namespace EffectPhases

class EffectScript : public Script {
public:
    // Owns both references; the effect is a new NoEffect.
    EffectScript(TextEffectActor* target, std::int32_t phase, TimeRefHolder* start, TimeRefHolder* end);
    explicit EffectScript(ObjInputStream& in);
    EffectScript(const EffectScript&) = delete;

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    // A target of another class reads as none; an effect that reads as none (or of
    // another class) becomes a NoEffect, a missing reference a fixed time of 0. The
    // effect read becomes this script's, top-level.
    Pobject* read(ObjInputStream& in) override;
    // Deletes the effect and both references; the generated actors belong to the
    // letters container.
    ~EffectScript() override;

    // The effect's name.
    void description(std::string& out) override;
    std::int32_t getStartTime() const override;
    // Then the target rebuilds and announces its scripts.
    void setStartTime(std::int32_t ms) override;
    std::int32_t getEndTime() const override;
    // Then the target rebuilds and announces its scripts.
    void setEndTime(std::int32_t ms) override;
    // 127
    std::uint8_t getKind() const override;
    // The text-effect actor, for both.
    DesignElement* getTarget() const override;
    DesignElement* getTriggerActor() const override;
    // Do nothing: the target is the actor that owns the script.
    void setTarget(DesignElement* element) override;
    void setTriggerActor(DesignElement* element) override;
    bool isTimed() const override;
    void resolveLinks() override;
    bool targetsActor() const override;

    // The effect makes its actors from source; each is shown only from the start to the
    // end time and goes to the target's letters container. Nothing without a target.
    virtual void applyEffect(Actor* source);
    virtual std::int32_t getPhase() const;
    // An offset end takes d as its offset; a fixed end becomes the start time + d.
    virtual void setDuration(std::int32_t d);
    // Deletes the current effect; none installs a NoEffect. The script becomes the
    // effect's owner. No rebuild.
    virtual void setEffect(Effect* effect);
    virtual Effect* getEffect() const;
    virtual TextEffectActor* getTextEffectActor() const;
    virtual TimeRefHolder* getStartRef() const;
    virtual TimeRefHolder* getEndRef() const;
    // Stores the reference; the previous one is left to the caller.
    virtual void setStartRef(TimeRefHolder* start);

    // The actors the effect made at its last application (not owned).
    OwnedPtrVector<Actor>& actorList() { return actors_; }
    // The text-effect actor that holds the script in its table (for its reading).
    void bindTarget(TextEffectActor* actor);

private:
    void rebuildTarget();

    OwnedPtrVector<Actor> actors_{false};
    std::int32_t phase_ = EffectPhases::Arrival;
    ElementWatch target_{this, nullptr};
    Effect* effect_ = nullptr;
    TimeRefHolder* start_ = nullptr;
    TimeRefHolder* end_ = nullptr;
};

// One object reference, kept when it is an effect script (else none).
ObjInputStream& readEffectScriptRef(ObjInputStream& in, EffectScript*& script);
