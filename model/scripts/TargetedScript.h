#pragma once
// A script with a start time, a target and a trigger actor: the base of every script
// but the effect script. A targeted script is instantaneous (its end is its start).
//
// The target and the trigger actor are not owned. The target is observed: when it goes
// away the script forgets it, so a script never touches a freed target. A script that
// goes away leaves its target's active scripts.

#include "model/scripts/ElementWatch.h"
#include "model/scripts/Script.h"

class TargetedScript : public Script {
public:
    // Start 0, the target stored without asking it, no trigger actor, no neighbours.
    explicit TargetedScript(DesignElement* target = nullptr);
    explicit TargetedScript(ObjInputStream& in);
    // Copies start time, target, trigger actor and neighbour links, not the observers.
    TargetedScript(const TargetedScript& other);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~TargetedScript() override;

    std::int32_t getStartTime() const override;
    // Never before the end of the previous script of the group: then that end + 1.
    void setStartTime(std::int32_t ms) override;
    std::int32_t getEndTime() const override;
    // Instantaneous: does nothing.
    void setEndTime(std::int32_t ms) override;
    DesignElement* getTarget() const override;
    // None is always stored; an element only when it accepts this script's kind.
    void setTarget(DesignElement* element) override;
    DesignElement* getTriggerActor() const override;
    void setTriggerActor(DesignElement* element) override;
    bool isTimed() const override;
    void resolveLinks() override;

    // True while pending or running, false once finished.
    virtual bool advance(std::int32_t ms) = 0;
    virtual void reset();
    virtual void kindName(std::string& out) const;
    // Reads what older streams hold between the start time and the target.
    virtual void readBeforeTarget(ObjInputStream& in);

protected:
    // The target when it is an actor.
    Actor* targetActor() const { return target_.actor(); }
    // The target when it is a shape (it has a colour).
    ShapeActor* targetShape() const { return target_.shape(); }
    // Stores the target without asking it (constructors, repairs, reading).
    void storeTarget(DesignElement* element);

    std::int32_t startTime_ = 0;

private:
    ElementWatch target_{this, nullptr};
    DesignElement* triggerActor_ = nullptr;
};

ObjInputStream& readTargetedScriptRef(ObjInputStream& in, TargetedScript*& script);
