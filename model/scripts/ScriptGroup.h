#pragma once
// The scripts of one kind of behaviour on one target within a script table, sorted by
// start time and chained to each other. The sequencer shows one row per group.

#include "framework/BlockPool.h"
#include "framework/OwnedPtrVector.h"
#include "framework/streams/Pobject.h"

#include <cstddef>
#include <cstdint>
#include <string>

class DesignElement;
class DesignVisitor;
class Script;
class ScriptTable;

class ScriptGroup : public Pobject, public PooledAllocation<ScriptGroup> {
public:
    // Takes timed, kind and target from the script; the script itself is not inserted.
    explicit ScriptGroup(Script* script);
    explicit ScriptGroup(ObjInputStream& in);
    ScriptGroup(const ScriptGroup&) = delete;
    ScriptGroup& operator=(const ScriptGroup&) = delete;

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    // Repairs duplicates, then destroys the scripts from the last to the first.
    ~ScriptGroup() override;

    virtual bool isSame(const ScriptGroup* other) const;
    // The grouping rule: same timed flag, agreeing kinds, same target.
    virtual bool matches(bool timed, int kind, DesignElement* target) const;
    // Both kind and the group's kind lie in low..high.
    virtual bool bothInRange(int kind, int low, int high) const;
    virtual void accept(DesignVisitor& visitor);
    // Unchains the script and takes it out; the script, or null when not held.
    virtual Script* removeScript(Script* script);
    // Takes the script out and deletes it; true while scripts remain.
    virtual bool deleteScript(Script* script);
    virtual void resetScripts();
    virtual void name(std::string& out) const;
    // Paths only: waypoint indexes 1, 2, 3 ... in list order.
    virtual void renumberWaypoints();
    virtual void relink();

    bool isTimed() const { return timed_; }
    std::uint8_t getKind() const { return kind_; }
    DesignElement* getTarget() const { return target_; }
    void setTarget(DesignElement* target);
    // Changed only through the group, which keeps each script's link to it.
    const OwnedPtrVector<Script>& scripts() const { return scripts_; }
    // The table that made the group, or none.
    ScriptTable* table() const { return table_; }

    // Inserts the script after every script that does not start after it (as appending
    // and sorting stably would); answers its place.
    std::size_t insertSorted(Script* script);
    // Whether some script of the group starts at ms.
    bool holdsStart(std::int32_t ms);
    // Walks the list once; each duplicate is reported (once per repair) and its first
    // occurrence removed, leaving one. Answers whether anything was removed.
    bool repairDuplicates();
    // Renumbers the waypoints from the first place whose number may be out of date.
    void renumberStaleWaypoints();
    // A script of the list changed its start time: the next insertion sorts again.
    void noteStartMoved() { sorted_ = false; }

private:
    friend class ScriptTable;
    void sortIfMoved();
    void take(Script* script, std::size_t index);
    void letGo(std::size_t index);

    // The small fields together: a group stands between the scripts playback walks.
    bool timed_ = false;
    std::uint8_t kind_ = 0;
    // False once a start time moved since the list was last sorted.
    bool sorted_ = true;
    // The waypoints before this place are numbered in list order.
    std::uint32_t numberedTo_ = 0;
    OwnedPtrVector<Script> scripts_{true};
    // Compared by identity only; never dereferenced.
    DesignElement* target_ = nullptr;
    ScriptTable* table_ = nullptr;
    // The group's place among its table's groups (they only ever append).
    std::uint64_t order_ = 0;
};
