#pragma once
// The scripts of one trigger event of a design element, sorted into script groups.
// Scripts are added, removed and deleted here; duplicates are refused and damaged
// stored lists repaired.

#include "framework/OwnedPtrVector.h"
#include "framework/observers/Subject.h"

#include <cstdint>

class DesignElement;
class DesignVisitor;
class Script;
class ScriptGroup;

// Trigger-event codes, one per table (3 is not used).
namespace TriggerEvents {
constexpr std::uint8_t MouseClick = 0;
constexpr std::uint8_t MouseDown = 1;
constexpr std::uint8_t MouseUp = 2;
constexpr std::uint8_t MouseEnter = 4;
constexpr std::uint8_t MouseExit = 5;
constexpr std::uint8_t SceneStart = 6;
} // namespace TriggerEvents

class ScriptTable : public Subject {
public:
    explicit ScriptTable(std::uint8_t code);
    explicit ScriptTable(ObjInputStream& in);
    ScriptTable(const ScriptTable&) = delete;
    ScriptTable& operator=(const ScriptTable&) = delete;

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~ScriptTable() override;

    virtual std::uint8_t getCode() const;
    virtual void setCode(std::uint8_t code);
    virtual bool isSame(const ScriptTable* other) const;
    virtual ScriptGroup* findGroupOf(const Script* script) const;
    virtual void accept(DesignVisitor& visitor);
    virtual ScriptGroup* findOrCreateGroup(Script* script);
    // Erases the group and deletes it with its scripts.
    virtual void removeGroup(ScriptGroup* group);
    // Takes the script (a refused duplicate is reported to the user and stays with its caller).
    virtual void addScript(Script* script, DesignElement* triggerActor, bool notify);
    // The script, released to the caller, or null when this table does not hold it.
    virtual Script* detachScript(Script* script);
    virtual bool deleteScript(Script* script);
    virtual Script* findScriptTargeting(DesignElement* element, bool ignored, bool clearTargets);
    virtual void setTriggerActorOfAll(DesignElement* element);
    virtual void relinkAll();
    virtual void resetScripts();
    virtual void clear();
    virtual void renumberWaypoints();

    const OwnedPtrVector<ScriptGroup>& groups() const { return groups_; }
    // Number of scripts over all groups.
    int scriptCount() const;

private:
    // addScript's steps; the staged scene is lengthened only for scripts added while editing.
    void insertScript(Script* script, DesignElement* triggerActor, bool notify, bool lengthenStage);
    std::uint8_t code_ = 0;
    OwnedPtrVector<ScriptGroup> groups_{true};
};

ObjInputStream& readScriptTableRef(ObjInputStream& in, ScriptTable*& table);
