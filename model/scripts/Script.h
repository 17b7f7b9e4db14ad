#pragma once
// Base of every timed behaviour of a production (shown to the user as an action).
// A script sits in one script table of a design element, acts on a target and is
// advanced by that target while the scene's time moves.

#include "framework/observers/Subject.h"

#include <cstdint>
#include <string>

class DesignElement;
class DesignVisitor;
class ObjInputStream;
class ObjOutputStream;
class ScriptGroup;

class Script : public Subject {
public:
    Script() = default;
    explicit Script(ObjInputStream& in);
    // Copies the neighbour links; a copy has no observers.
    Script(const Script& other);
    Script& operator=(const Script&) = delete;

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~Script() override;

    // "无描述"
    void description(std::string& out) override;
    // The visitor's visitScript with this script.
    virtual void accept(DesignVisitor& visitor);
    virtual std::int32_t getStartTime() const = 0;
    virtual void setStartTime(std::int32_t ms) = 0;
    virtual std::int32_t getEndTime() const = 0;
    virtual void setEndTime(std::int32_t ms) = 0;
    // Action kind, property kind, or 127 for an effect script.
    virtual std::uint8_t getKind() const = 0;
    virtual DesignElement* getTarget() const = 0;
    virtual void setTarget(DesignElement* element) = 0;
    virtual DesignElement* getTriggerActor() const = 0;
    virtual void setTriggerActor(DesignElement* element) = 0;
    // False for instantaneous scripts (actions), true for animations and effect scripts.
    virtual bool isTimed() const = 0;
    // True when the target is the element; with excludeTrigger, false whenever the
    // trigger actor is the element.
    virtual bool refersTo(DesignElement* element, bool excludeTrigger);
    virtual Script* getNext() const;
    virtual void setNext(Script* script);
    virtual Script* getPrevious() const;
    virtual void setPrevious(Script* script);
    virtual bool isSame(const Script* other) const;
    virtual bool startsBefore(const Script* other) const;
    virtual void resolveLinks() = 0;
    // False only for the scene-navigation and address actions, which act on the production.
    virtual bool targetsActor() const;

    // The group whose list holds the script, or none; kept by the group.
    ScriptGroup* group() const { return group_; }

protected:
    // Tells the holding group that its start order may no longer hold.
    void startTimeMoved();

private:
    friend class ScriptGroup;
    ScriptGroup* group_ = nullptr;
    // Set by the script group that holds the script: its neighbours in start-time order.
    Script* next_ = nullptr;
    Script* previous_ = nullptr;
};

// Read one object reference; kept only when it is a Script (else none).
ObjInputStream& readScriptRef(ObjInputStream& in, Script*& script);
