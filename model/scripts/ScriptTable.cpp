/*
 * Owns the groups of a script table and routes each script to the group that matches its timed
 * flag, kind and target, making one when none does. Insertion settles a free start time, places
 * and links the script, renumbers waypoints, and may lengthen the staged scene and notify. Small
 * tables are searched directly; once enough scripts are held, an index of held scripts and of
 * groups by target takes over. Groups report each script taken, let go or retargeted, which keeps
 * the index true. Detaching reverses insertion and drops a group left empty.
 */
#include "model/scripts/ScriptTable.h"

#include "framework/ObjectFactory.h"
#include "framework/observers/UpdateData.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/undo/ChangeManager.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/PathScript.h"
#include "model/scripts/PropertyAnimation.h"
#include "model/scripts/ScriptGroup.h"
#include "model/scripts/ScriptMessages.h"
#include "model/scripts/TargetedScript.h"
#include "model/tree/Actor.h"
#include "model/tree/Scene.h"
#include "model/visitors/DesignVisitor.h"

TAVU_REGISTER_CLASS(ScriptTable)

namespace {

// The script's target hears about it, or, without one, its trigger actor.
void announce(Script* script, std::int32_t kind)
{
    // Without a target or a trigger actor there is nobody to tell, and the call does nothing.
    DesignElement* listener = script->getTarget() ? script->getTarget() : script->getTriggerActor();
    if (!listener)
        return;
    UpdateData data(script, kind);
    listener->notify(&data);
}

} // namespace

ScriptTable::ScriptTable(std::uint8_t code)
    : code_(code)
{
}

ScriptTable::ScriptTable(ObjInputStream& in)
    : Subject(in)
{
}

ClassId ScriptTable::classId() const { return ClassIds::ScriptTable; }

void ScriptTable::write(ObjOutputStream& out)
{
    Subject::write(out);
    // Null entries are left out of this count just as the loop skips them, so the number matches
    // the references that follow. Groups are not stored; reading forms them again from the flat
    // list.
    out << out.fitted<std::uint16_t>(scriptCount());
    for (ScriptGroup* group : groups_)
        for (Script* script : group->scripts()) {
            if (script)
                out.writeObject(script);
            else
                scriptBeep();
        }
}

Pobject* ScriptTable::read(ObjInputStream& in)
{
    Subject::read(in);
    groups_.clear();
    // Dropped with the groups, since its entries point to them; noteTaken builds a new one when
    // enough scripts have been read.
    index_.reset();
    scriptsHeld_ = 0;
    // Before version 50 the stream holds just the code here and no scripts. From 50 on the code is
    // not read and code_ keeps its value.
    if (in.getVersion(-1) < 50) {
        in >> code_;
        return this;
    }
    std::uint16_t count = 0;
    in >> count;
    for (std::uint16_t i = 0; i < count; ++i) {
        in.check();
        Script* script = in.readRefOrDiscard<Script>();
        if (!script) {
            noteScriptRepair(in, ScriptRepairs::InvalidEntry);
            continue;
        }
        // A script this table already holds is refused; it is owned once.
        if (findGroupOf(script)) {
            noteScriptRepair(in, ScriptRepairs::HeldAlready);
            continue;
        }
        // Reading leaves the staged scene alone: it belongs to the production being replaced.
        in.claim(script);
        // Inserted with a null trigger actor; setTriggerActorOfAll can give the whole table one
        // afterwards.
        insertScript(script, nullptr, false, false);
    }
    return this;
}

// Cleared in the body, while the members still exist: each dying group lets its scripts go through
// noteLetGo, which uses the count and the index.
ScriptTable::~ScriptTable() { clear(); }

std::uint8_t ScriptTable::getCode() const { return code_; }
void ScriptTable::setCode(std::uint8_t code) { code_ = code; }
bool ScriptTable::isSame(const ScriptTable* other) const { return other == this; }

ScriptGroup* ScriptTable::findGroupOf(const Script* script) const
{
    // Callers may pass scripts already gone: only a held one is asked for its group.
    if (index_)
        return index_->held.count(script) ? script->group() : nullptr;
    for (ScriptGroup* group : groups_)
        if (group->scripts().contains(script))
            return group;
    return nullptr;
}

void ScriptTable::accept(DesignVisitor& visitor)
{
    visitor.visitScriptTable(this);
    for (std::size_t i = 0; i < groups_.size() && !visitor.isDone(); ++i)
        groups_[i]->accept(visitor);
}

ScriptGroup* ScriptTable::findOrCreateGroup(Script* script)
{
    // Only groups of the script's target can match; the first of them in table order.
    if (index_) {
        // Order 0 is not above any group's order, so lower_bound lands on the target's first
        // group. The walk ends where the target part of the key changes.
        const GroupKey first = keyOf(script->getTarget(), 0);
        auto& byTarget = index_->byTarget;
        for (auto it = byTarget.lower_bound(first); it != byTarget.end() && it->first.first == first.first; ++it)
            if (it->second->matches(script->isTimed(), script->getKind(), script->getTarget()))
                return it->second;
    } else {
        for (ScriptGroup* group : groups_)
            if (group->matches(script->isTimed(), script->getKind(), script->getTarget()))
                return group;
    }
    auto* group = new ScriptGroup(script);
    group->table_ = this;
    // Must be set before the group is indexed, as it is part of the key. Rising numbers make index
    // order agree with table order.
    group->order_ = ++groupsMade_;
    groups_.push_back(group);
    if (index_)
        index_->byTarget.emplace(keyOf(group->getTarget(), group->order_), group);
    return group;
}

void ScriptTable::removeGroup(ScriptGroup* group)
{
    if (!groups_.remove(group))
        return;
    // Done before the delete, because the key is worked out from the group's target and order.
    forget(group);
    delete group;
}

ScriptTable::GroupKey ScriptTable::keyOf(const DesignElement* target, std::uint64_t order)
{
    // The address serves as a number to sort by, so groups of one target lie side by side in order
    // of creation.
    return {reinterpret_cast<std::uintptr_t>(target), order};
}

void ScriptTable::retarget(ScriptGroup* group, const DesignElement* from)
{
    // The group already has its new target, so the old key is built from the one passed in. A
    // group that was not indexed is not added.
    if (index_ && index_->byTarget.erase(keyOf(from, group->order_)))
        index_->byTarget.emplace(keyOf(group->getTarget(), group->order_), group);
}

void ScriptTable::forget(ScriptGroup* group)
{
    if (index_)
        index_->byTarget.erase(keyOf(group->getTarget(), group->order_));
}

void ScriptTable::noteTaken(const Script* script)
{
    ++scriptsHeld_;
    if (index_) {
        index_->held.insert(script);
        return;
    }
    // Below the limit, lookups walk the groups. The index is built by the script that reaches the
    // limit, and it stays when scripts are later let go.
    if (scriptsHeld_ < indexedFrom)
        return;
    index_ = std::make_unique<Index>();
    for (ScriptGroup* group : groups_) {
        index_->byTarget.emplace(keyOf(group->getTarget(), group->order_), group);
        for (const Script* held : group->scripts())
            index_->held.insert(held);
    }
    // The group lists the script before reporting it, so the loop may have entered it already;
    // inserting it again changes nothing.
    index_->held.insert(script);
}

void ScriptTable::noteLetGo(const Script* script)
{
    --scriptsHeld_;
    if (index_)
        index_->held.erase(script);
}

void ScriptTable::addScript(Script* script, DesignElement* triggerActor, bool notify)
{
    // Adding lengthens the staged scene if the script ends later; addReadScript differs in leaving
    // the scene alone and in not notifying.
    insertScript(script, triggerActor, notify, true);
}

void ScriptTable::addReadScript(Script* script, DesignElement* triggerActor)
{
    insertScript(script, triggerActor, false, false);
}

void ScriptTable::insertScript(Script* script, DesignElement* triggerActor, bool notify, bool lengthenStage)
{
    if (!script)
        return;
    // Held by a group (of this table, under a kind or target it may have changed since,
    // or of another table): a second entry would be deleted twice.
    if (script->group()) {
        showDuplicateScriptRefused();
        return;
    }
    // Chosen before the times are settled; grouping looks at timed flag, kind and target, so a
    // shifted start cannot change the group.
    ScriptGroup* group = findOrCreateGroup(script);

    script->setTriggerActor(triggerActor);
    script->setNext(nullptr);
    script->setPrevious(nullptr);

    const std::int32_t oldStart = script->getStartTime();
    const std::int32_t oldEnd = script->getEndTime();
    std::int32_t start = oldStart;
    std::int32_t end = oldEnd;
    // Moves the script to the first free start, keeping its length: 100 to 200 becomes 102 to 202
    // when 100 and 101 are taken. It stops at INT32_MAX rather than overflow, and the start may
    // then still be shared.
    while (start < INT32_MAX && end < INT32_MAX && group->holdsStart(start)) {
        ++start;
        ++end;
    }
    // The script is not in the group yet, so changing its start here does not upset the group's
    // order.
    if (start != oldStart)
        script->setStartTime(start);
    if (end != oldEnd)
        script->setEndTime(end);

    // The list holds each script once (the group refuses none, this table refused the
    // script above), so there is no duplicate to repair after the insertion.
    const std::size_t index = group->insertSorted(script);
    const OwnedPtrVector<Script>& scripts = group->scripts();
    // Links run both ways and must be set on both scripts. At either end of the list the side
    // without a neighbour keeps the null set above.
    if (index > 0) {
        Script* before = scripts[index - 1];
        script->setPrevious(before);
        before->setNext(script);
    }
    if (index + 1 < scripts.size()) {
        Script* after = scripts[index + 1];
        script->setNext(after);
        after->setPrevious(script);
    }

    // Waypoint numbers change only in the group that took a waypoint, unless another
    // kind of path step went into a path group since all were numbered (its insertion
    // may have sorted the group again).
    if (dynamic_cast<PathScript*>(script)) {
        if (renumberAll_)
            renumberWaypoints();
        else
            group->renumberStaleWaypoints();
    } else if (group->isTimed() && group->getKind() == PropertyKinds::Path) {
        renumberAll_ = true;
    }

    // Lengthen the staged scene to the script's end; never shorten it (a scene that
    // never ends, or one longer than the timeline shows, keeps its duration).
    ProductionManager* manager = lengthenStage ? ProductionManager::instance() : nullptr;
    if (Scene* stage = manager ? manager->getStage() : nullptr) {
        // Read again, because the shift above may have moved the end.
        const std::int32_t scriptEnd = script->getEndTime();
        if (scriptEnd > stage->getDuration(true) && scriptEnd > stage->getDuration(false))
            stage->setDuration(scriptEnd);
    }

    // Last, so that listeners find the script grouped, linked and numbered.
    if (notify)
        announce(script, UpdateData::Added);
}

Script* ScriptTable::detachScript(Script* script)
{
    ScriptGroup* group = findGroupOf(script);
    if (!group)
        return nullptr;
    // Announced while the script is still in its group; a script this table does not hold is not
    // announced.
    announce(script, UpdateData::Removed);
    Script* removed = group->removeScript(script);
    if (auto* targeted = dynamic_cast<TargetedScript*>(removed))
        if (DesignElement* target = targeted->getTarget())
            target->removeActiveScript(targeted);
    // An empty group is deleted at once, so group must not be used after this. The detached script
    // itself lives on and is the caller's to keep or destroy.
    if (group->scripts().empty())
        removeGroup(group);
    return removed;
}

bool ScriptTable::deleteScript(Script* script)
{
    // Happens before the lookup, so the history is discarded even when the script turns out not to
    // be held.
    ChangeManager::discardHistory();
    Script* removed = detachScript(script);
    if (!removed)
        return false;
    // Fetched before the script is destroyed, as it cannot be asked afterwards.
    Actor* trigger = dynamic_cast<Actor*>(removed->getTriggerActor());
    removed->destroy();
    if (trigger) {
        if (ProductionManager* manager = ProductionManager::instance()) {
            manager->setTargetContainer(trigger);
            Scene* scene = dynamic_cast<Scene*>(trigger);
            // The trigger actor may itself be the scene; otherwise the scene is looked up from it.
            if (!scene)
                scene = trigger->findScene();
            if (scene)
                manager->applyViewSettings(scene);
        }
    }
    return true;
}

Script* ScriptTable::findScriptTargeting(DesignElement* element, bool, bool clearTargets)
{
    for (ScriptGroup* group : groups_)
        for (Script* script : group->scripts()) {
            if (!script->refersTo(element, false))
                continue;
            // Two modes: without clearTargets the first match is returned; with it the walk goes
            // on through all groups and the answer is null, whether or not anything was cleared.
            if (!clearTargets)
                return script;
            script->setTarget(nullptr);
            // The group loses its target along with the script, so the two still agree. This
            // refiles the group in the index but leaves groups_ alone, so the walk can go on.
            group->setTarget(nullptr);
        }
    return nullptr;
}

// The trigger actor plays no part in grouping, so no script has to change its group.
void ScriptTable::setTriggerActorOfAll(DesignElement* element)
{
    for (ScriptGroup* group : groups_)
        for (Script* script : group->scripts())
            script->setTriggerActor(element);
}

void ScriptTable::relinkAll()
{
    for (ScriptGroup* group : groups_)
        group->relink();
    // Follows the relinking, which sets links and targets but no waypoint numbers.
    renumberWaypoints();
}

void ScriptTable::resetScripts()
{
    for (ScriptGroup* group : groups_)
        group->resetScripts();
}

void ScriptTable::clear()
{
    while (!groups_.empty()) {
        ScriptGroup* group = groups_.release(0);
        // As in removeGroup, the index entry goes while the group can still supply its key; the
        // delete then destroys the group's scripts.
        forget(group);
        delete group;
    }
}

void ScriptTable::renumberWaypoints()
{
    // Every group is renumbered from 1 below, so the pending request is met.
    renumberAll_ = false;
    for (ScriptGroup* group : groups_)
        group->renumberWaypoints();
}

int ScriptTable::scriptCount() const
{
    int count = 0;
    for (const ScriptGroup* group : groups_)
        for (const Script* script : group->scripts())
            if (script)
                ++count;
    return count;
}

ObjInputStream& readScriptTableRef(ObjInputStream& in, ScriptTable*& table)
{
    table = in.readRef<ScriptTable>();
    return in;
}
