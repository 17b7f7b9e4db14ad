#include "model/scripts/ScriptTable.h"

#include "framework/ObjectFactory.h"
#include "framework/observers/UpdateData.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/undo/ChangeManager.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/PathScript.h"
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
    DesignElement* listener = script->getTarget() ? script->getTarget() : script->getTriggerActor();
    if (!listener)
        return;
    UpdateData data(script, kind);
    listener->notify(&data);
}

bool startTaken(const ScriptGroup* group, std::int32_t start)
{
    for (const Script* other : group->scripts())
        if (other->getStartTime() == start)
            return true;
    return false;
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
        insertScript(script, nullptr, false, false);
    }
    return this;
}

ScriptTable::~ScriptTable() { clear(); }

std::uint8_t ScriptTable::getCode() const { return code_; }
void ScriptTable::setCode(std::uint8_t code) { code_ = code; }
bool ScriptTable::isSame(const ScriptTable* other) const { return other == this; }

ScriptGroup* ScriptTable::findGroupOf(const Script* script) const
{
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
    for (ScriptGroup* group : groups_)
        if (group->matches(script->isTimed(), script->getKind(), script->getTarget()))
            return group;
    auto* group = new ScriptGroup(script);
    groups_.push_back(group);
    return group;
}

void ScriptTable::removeGroup(ScriptGroup* group)
{
    if (groups_.remove(group))
        delete group;
}

void ScriptTable::addScript(Script* script, DesignElement* triggerActor, bool notify)
{
    insertScript(script, triggerActor, notify, true);
}

void ScriptTable::insertScript(Script* script, DesignElement* triggerActor, bool notify, bool lengthenStage)
{
    if (!script)
        return;
    // Held by any group of this table (its kind or target may have changed since it
    // came): a second entry would be deleted twice.
    if (findGroupOf(script)) {
        showDuplicateScriptRefused();
        return;
    }
    ScriptGroup* group = findOrCreateGroup(script);

    script->setTriggerActor(triggerActor);
    script->setNext(nullptr);
    script->setPrevious(nullptr);

    const std::int32_t oldStart = script->getStartTime();
    const std::int32_t oldEnd = script->getEndTime();
    std::int32_t start = oldStart;
    std::int32_t end = oldEnd;
    while (start < INT32_MAX && end < INT32_MAX && startTaken(group, start)) {
        ++start;
        ++end;
    }
    if (start != oldStart)
        script->setStartTime(start);
    if (end != oldEnd)
        script->setEndTime(end);

    group->insertSorted(script);
    group->repairDuplicates();

    const int index = group->scripts().indexOf(script);
    if (index < 0) {
        scriptBeep();
    } else {
        if (index > 0) {
            Script* before = group->scripts()[std::size_t(index) - 1];
            script->setPrevious(before);
            before->setNext(script);
        }
        if (std::size_t(index) + 1 < group->scripts().size()) {
            Script* after = group->scripts()[std::size_t(index) + 1];
            script->setNext(after);
            after->setPrevious(script);
        }
    }

    if (dynamic_cast<PathScript*>(script))
        renumberWaypoints();

    // Lengthen the staged scene to the script's end; never shorten it (a scene that
    // never ends, or one longer than the timeline shows, keeps its duration).
    ProductionManager* manager = lengthenStage ? ProductionManager::instance() : nullptr;
    if (Scene* stage = manager ? manager->getStage() : nullptr) {
        const std::int32_t scriptEnd = script->getEndTime();
        if (scriptEnd > stage->getDuration(true) && scriptEnd > stage->getDuration(false))
            stage->setDuration(scriptEnd);
    }

    if (notify)
        announce(script, UpdateData::Added);
}

Script* ScriptTable::detachScript(Script* script)
{
    ScriptGroup* group = findGroupOf(script);
    if (!group)
        return nullptr;
    announce(script, UpdateData::Removed);
    Script* removed = group->removeScript(script);
    if (auto* targeted = dynamic_cast<TargetedScript*>(removed))
        if (DesignElement* target = targeted->getTarget())
            target->removeActiveScript(targeted);
    if (group->scripts().empty())
        removeGroup(group);
    return removed;
}

bool ScriptTable::deleteScript(Script* script)
{
    ChangeManager::discardHistory();
    Script* removed = detachScript(script);
    if (!removed)
        return false;
    Actor* trigger = dynamic_cast<Actor*>(removed->getTriggerActor());
    removed->destroy();
    if (trigger) {
        if (ProductionManager* manager = ProductionManager::instance()) {
            manager->setTargetContainer(trigger);
            Scene* scene = dynamic_cast<Scene*>(trigger);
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
            if (!clearTargets)
                return script;
            script->setTarget(nullptr);
            group->setTarget(nullptr);
        }
    return nullptr;
}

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
    renumberWaypoints();
}

void ScriptTable::resetScripts()
{
    for (ScriptGroup* group : groups_)
        group->resetScripts();
}

void ScriptTable::clear()
{
    while (!groups_.empty())
        delete groups_.release(0);
}

void ScriptTable::renumberWaypoints()
{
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
