#pragma once
// A text effect. Applied to the source text of a text-effect actor, it turns the text
// into ordinary actors (a copy, or one text actor per letter) in its effect script's list
// and gives them ordinary scripts in their scene-start tables. The effect script that
// holds an effect is its owner; the effects a letter effect drives have none of their own.

#include "framework/streams/Pobject.h"

#include <cstdint>
#include <string>

class Actor;
class EffectScript;

// Values of an effect's direction mode.
namespace EffectDirections {
constexpr std::int32_t Arrival = 0;
constexpr std::int32_t Leaving = 1;
constexpr std::int32_t FromPhase = 2; // asks the owning script's phase
} // namespace EffectDirections

class Effect : public Pobject {
public:
    // Direction 2, no owner.
    Effect();
    explicit Effect(ObjInputStream& in);
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~Effect() override;

    // actor is the source text; start and end are the effect script's times (ms).
    virtual void apply(Actor* actor, std::int32_t start, std::int32_t end) = 0;
    // The stored mode; mode 2 answers 1 when the owner is a view or leaving phase, else 0.
    virtual std::int32_t getDirection() const;
    virtual void setDirection(std::int32_t mode);
    virtual EffectScript* getOwner() const;
    // The effect script that holds the effect (not owned).
    virtual void setOwner(EffectScript* script);
    // The display name (GB2312) in the current direction.
    virtual std::string name() const = 0;

protected:
    // The arrival name in direction 0, the leaving name in any other.
    std::string nameFor(const char8_t* arrival, const char8_t* leaving) const;

    std::int32_t direction_ = EffectDirections::FromPhase;
    EffectScript* owner_ = nullptr;
};
