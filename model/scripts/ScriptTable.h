#pragma once
// The scripts of one trigger event of a design element, sorted into script groups.
// Scripts are added, removed and deleted here; duplicates are refused and damaged
// stored lists repaired.

#include "framework/BlockPool.h"
#include "framework/OwnedPtrVector.h"
#include "framework/observers/Subject.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_set>
#include <utility>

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

class ScriptTable : public Subject, public PooledAllocation<ScriptTable> {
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
    // A script made while reading: taken as addScript does, unannounced, leaving the
    // staged scene (of the design being replaced) alone.
    void addReadScript(Script* script, DesignElement* triggerActor);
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
    // The element whose list holds the table, or none; set by the element.
    DesignElement* owner() const { return owner_; }
    void setOwner(DesignElement* owner) { owner_ = owner; }
    // Number of scripts over all groups.
    int scriptCount() const;

private:
    friend class ScriptGroup;
    // addScript's steps; the staged scene is lengthened only for scripts added while editing.
    void insertScript(Script* script, DesignElement* triggerActor, bool notify, bool lengthenStage);
    // Targets are compared by identity only, as the grouping rule does.
    using GroupKey = std::pair<std::uintptr_t, std::uint64_t>;
    static GroupKey keyOf(const DesignElement* target, std::uint64_t order);
    // A group of this table now acts on another target.
    void retarget(ScriptGroup* group, const DesignElement* from);
    void forget(ScriptGroup* group);
    // A script came into or left one of the groups.
    void noteTaken(const Script* script);
    void noteLetGo(const Script* script);

    // Lookups for a large table. A small one (the rule: an actor's few scripts) is
    // searched in place instead: allocating index nodes between its scripts would spread
    // what playback walks each frame over more memory.
    struct Index {
        // The groups by target; a target's groups in table order.
        std::map<GroupKey, ScriptGroup*> byTarget;
        // The scripts of every group, so a script can be looked up without touching it.
        std::unordered_set<const Script*> held;
    };
    static constexpr std::size_t indexedFrom = 16;

    std::uint8_t code_ = 0;
    // Some path group may be numbered out of list order.
    bool renumberAll_ = false;
    OwnedPtrVector<ScriptGroup> groups_{true};
    DesignElement* owner_ = nullptr;
    std::uint64_t groupsMade_ = 0;
    std::size_t scriptsHeld_ = 0;
    std::unique_ptr<Index> index_;
};

ObjInputStream& readScriptTableRef(ObjInputStream& in, ScriptTable*& table);
