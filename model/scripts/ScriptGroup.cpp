/*
 * Keeps a list of scripts in start-time order and looks after what depends on that order: places
 * for insertion, neighbour links and waypoint numbers. Sorting and numbering are lazy: sorted_ and
 * numberedTo_ record how far the list can be relied on, and the methods that need order call
 * sortIfMoved first. Scripts enter through take and leave through letGo, which also keep the
 * script's link to its group and the table's bookkeeping in step. Insertion alone does not set
 * neighbour links; the table or relink does that.
 */
#include "model/scripts/ScriptGroup.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/scripts/PathScript.h"
#include "model/scripts/PropertyAnimation.h"
#include "model/scripts/ScriptMessages.h"
#include "model/scripts/ScriptTable.h"
#include "model/scripts/TargetedScript.h"
#include "model/tree/Actor.h"
#include "model/tree/Production.h"
#include "model/visitors/DesignVisitor.h"
#include "platform/text/Gb2312.h"

#include <algorithm>
#include <unordered_set>

TAVU_REGISTER_CLASS(ScriptGroup)

ScriptGroup::ScriptGroup(Script* script)
    : timed_(script->isTimed())
    , kind_(script->getKind())
    , target_(script->getTarget())
{
}

ScriptGroup::ScriptGroup(ObjInputStream& in)
    : Pobject(in)
{
}

ClassId ScriptGroup::classId() const { return ClassIds::ScriptGroup; }

void ScriptGroup::write(ObjOutputStream& out)
{
    out << timed_ << kind_;
    writePointerArray(out, &scripts_);
    out.writeObject(target_);
}

Pobject* ScriptGroup::read(ObjInputStream& in)
{
    scripts_.clear();
    in >> timed_ >> kind_;
    // Before version 86 an untimed group of kind 62 is read as kind 63, so it matches scripts of
    // kind 63. A timed group of kind 62 keeps its number.
    if (in.getVersion(-1) < 86 && !timed_ && kind_ == 62)
        kind_ = 63;
    std::uint16_t count = 0;
    in >> count;
    // Sorted once at the end, as inserting each in start order would leave them; also
    // when the stream breaks off, since the group is then destroyed in list order.
    struct SortOnExit {
        ScriptGroup* group;
        ~SortOnExit()
        {
            // Appending does not clear the flag, and sortIfMoved returns at once while it is set,
            // so it is cleared by hand.
            group->sorted_ = false;
            group->sortIfMoved();
        }
    } sortOnExit{this};
    std::unordered_set<const TargetedScript*> held;
    for (std::uint16_t i = 0; i < count; ++i) {
        in.check();
        TargetedScript* script = in.readRefOrDiscard<TargetedScript>();
        if (!script)
            continue;
        if (!held.insert(script).second) {
            noteScriptRepair(in, ScriptRepairs::DuplicateInGroup);
            continue;
        }
        in.claim(script);
        take(script, scripts_.size());
    }
    // Read after the scripts, in the order write stores them. When no Actor results, the target is
    // null and relink may supply one.
    target_ = in.readRefOrDiscard<Actor>();
    return this;
}

ScriptGroup::~ScriptGroup()
{
    // Must come first: a script listed twice would be destroyed twice by the loop below.
    repairDuplicates();
    while (!scripts_.empty()) {
        Script* script = scripts_.back();
        // Let go before destroying, so that the script's group link and the table's records are
        // cleared while the pointer is still valid.
        letGo(scripts_.size() - 1);
        script->destroy();
    }
}

bool ScriptGroup::isSame(const ScriptGroup* other) const { return other == this; }

void ScriptGroup::setTarget(DesignElement* target)
{
    // The table files groups under their target, so it needs the old one to find the entry that
    // has to move.
    DesignElement* from = target_;
    target_ = target;
    if (table_ && from != target)
        table_->retarget(this, from);
}

bool ScriptGroup::matches(bool timed, int kind, DesignElement* target) const
{
    if (timed != timed_ || target != target_)
        return false;
    if (kind == kind_)
        return true;
    // Timed groups need exactly the same kind. Untimed ones may also share a family: kind 3 joins
    // a group of kind 1, and 56 joins one of kind 60, but 54 and 55 fall into different ranges and
    // stay apart.
    if (timed)
        return false;
    return bothInRange(kind, 1, 5) || bothInRange(kind, 11, 11) || bothInRange(kind, 21, 22) ||
           bothInRange(kind, 110, 111) || bothInRange(kind, 52, 54) || bothInRange(kind, 55, 60);
}

bool ScriptGroup::bothInRange(int kind, int low, int high) const
{
    return kind >= low && kind <= high && kind_ >= low && kind_ <= high;
}

void ScriptGroup::accept(DesignVisitor& visitor)
{
    visitor.visitScriptGroup(this);
    for (std::size_t i = 0; i < scripts_.size() && !visitor.isDone(); ++i)
        scripts_[i]->accept(visitor);
}

Script* ScriptGroup::removeScript(Script* script)
{
    const int index = scripts_.indexOf(script);
    if (index < 0)
        return nullptr;
    // Joins the neighbours to each other: taking B out of A, B, C leaves A and C linked. The
    // removed script's own links are left as they were.
    Script* next = script->getNext();
    Script* previous = script->getPrevious();
    if (next)
        next->setPrevious(previous);
    if (previous)
        previous->setNext(next);
    letGo(std::size_t(index));
    // Closes the gap in the numbers: without waypoint 2, the former 3 becomes 2.
    if (dynamic_cast<PathScript*>(script))
        renumberWaypoints();
    return script;
}

bool ScriptGroup::deleteScript(Script* script)
{
    if (Script* removed = removeScript(script))
        removed->destroy();
    // Answers for the group, not for the deletion: it is true when the script was not held but
    // others are.
    return !scripts_.empty();
}

void ScriptGroup::resetScripts()
{
    for (Script* script : scripts_)
        if (auto* targeted = dynamic_cast<TargetedScript*>(script))
            targeted->reset();
}

void ScriptGroup::name(std::string& out) const
{
    if (timed_) {
        out = propertyKindName(kind_);
        return;
    }
    // Stays in place for untimed kinds without a case below, such as 5.
    const char8_t* text = u8"无描述！";
    switch (kind_) {
    case 1: case 2: case 3: case 4: text = u8"布景链接"; break;
    case 11: text = u8"全部声音"; break;
    case 21: case 22: text = u8"转到地址"; break;
    case 31: case 32: text = u8"设置文字"; break;
    case 34: text = u8"设置样式"; break;
    case 41: text = u8"设置图形"; break;
    case 51: text = u8"设置前缀"; break;
    case 52: text = u8"转到帧"; break;
    case 53: text = u8"周期"; break;
    case 54: text = u8"下一帧"; break;
    case 55: text = u8"停止"; break;
    case 56: text = u8"播放"; break;
    case 57: text = u8"重新开始"; break;
    case 60: text = u8"加载影片/图形"; break;
    case 61: text = u8"设置音频"; break;
    case 63: text = u8"声音"; break;
    case 101: text = u8"重置"; break;
    case 102: text = u8"踪迹"; break;
    case 110: case 111: text = u8"显示/隐藏"; break;
    default: break;
    }
    out = gbText(text);
}

void ScriptGroup::renumberWaypoints()
{
    // Declares every number stale, so the whole list is counted again from 1.
    numberedTo_ = 0;
    renumberStaleWaypoints();
}

void ScriptGroup::renumberStaleWaypoints()
{
    // With nothing stale, or in a group that is not a timed path, the list just counts as
    // numbered.
    if (numberedTo_ >= scripts_.size() || !timed_ || kind_ != PropertyKinds::Path) {
        numberedTo_ = std::uint32_t(scripts_.size());
        return;
    }
    // The nearest waypoint before the stale part carries the count so far.
    std::int32_t index = 1;
    // Walks backwards, past entries that are not waypoints. With five waypoints and numberedTo_ at
    // 3, the one at place 2 carries 3, so the last two get 4 and 5. When numberedTo_ is 0 the loop
    // does not run and counting starts at 1.
    for (std::size_t i = numberedTo_; i-- > 0;)
        if (auto* path = dynamic_cast<PathScript*>(scripts_[i])) {
            index = path->getWaypointIndex() + 1;
            break;
        }
    for (std::size_t i = numberedTo_; i < scripts_.size(); ++i)
        if (auto* path = dynamic_cast<PathScript*>(scripts_[i]))
            path->setWaypointIndex(index++);
    numberedTo_ = std::uint32_t(scripts_.size());
}

void ScriptGroup::relink()
{
    Script* previous = nullptr;
    for (Script* script : scripts_) {
        // A group without a target adopts the production of a script's trigger actor, if that
        // production accepts the script's kind. Once one is found, later scripts skip this.
        if (!target_) {
            Production* production = productionOf(script->getTriggerActor());
            if (production && production->acceptsActionKind(script->isTimed(), script->getKind()))
                setTarget(production);
        }
        script->resolveLinks();
        script->setPrevious(previous);
        // The next pass fills this in, so only the last script keeps null.
        script->setNext(nullptr);
        if (previous)
            previous->setNext(script);
        previous = script;
    }
}

std::size_t ScriptGroup::insertSorted(Script* script)
{
    sortIfMoved();
    // The binary search needs a sorted list, hence the call above. Equal starts stay in order of
    // arrival: with starts 0, 10, 10, 20, a new 10 goes to place 3.
    auto place = std::upper_bound(scripts_.begin(), scripts_.end(), script,
                                  [](const Script* a, const Script* b) { return a->startsBefore(b); });
    const auto index = std::size_t(place - scripts_.begin());
    take(script, index);
    return index;
}

bool ScriptGroup::holdsStart(std::int32_t ms)
{
    sortIfMoved();
    // Finds the first start not below ms; if that one is not equal to ms, none is.
    auto place = std::lower_bound(scripts_.begin(), scripts_.end(), ms,
                                  [](const Script* a, std::int32_t start) { return a->getStartTime() < start; });
    return place != scripts_.end() && (*place)->getStartTime() == ms;
}

void ScriptGroup::sortIfMoved()
{
    if (sorted_)
        return;
    // Stable, so scripts with equal starts keep their relative order.
    std::stable_sort(scripts_.raw().begin(), scripts_.raw().end(),
                     [](const Script* a, const Script* b) { return a->startsBefore(b); });
    sorted_ = true;
    // Waypoints may have changed places, so none of their numbers counts as current.
    numberedTo_ = 0;
}

void ScriptGroup::take(Script* script, std::size_t index)
{
    scripts_.insert(index, script);
    // Set before the table is told, so that whatever it records as held already answers its group.
    script->group_ = this;
    if (table_)
        table_->noteTaken(script);
    // Numbers before the insertion stay valid: with five numbered, taking a script at place 2
    // leaves two.
    numberedTo_ = std::uint32_t(std::min<std::size_t>(numberedTo_, index));
}

void ScriptGroup::letGo(std::size_t index)
{
    Script* script = scripts_.release(index);
    script->group_ = nullptr;
    if (table_)
        table_->noteLetGo(script);
    numberedTo_ = std::uint32_t(std::min<std::size_t>(numberedTo_, index));
}

bool ScriptGroup::repairDuplicates()
{
    // A group holds a few scripts as a rule: those are compared in place, without a set.
    constexpr std::size_t comparedInPlace = 16;
    const std::vector<Script*>& list = scripts_.raw();
    // Collected first and removed afterwards, as removal would disturb the walk over the same
    // list. A script listed three times is collected twice, so one entry remains.
    std::vector<Script*> duplicates;
    if (list.size() <= comparedInPlace) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if (std::find(list.begin(), it, *it) != it)
                duplicates.push_back(*it);
    } else {
        std::unordered_set<const Script*> seen;
        for (Script* script : list)
            if (!seen.insert(script).second)
                duplicates.push_back(script);
    }
    if (duplicates.empty())
        return false;
    showDuplicateScriptsRepaired();
    for (Script* duplicate : duplicates)
        scripts_.remove(duplicate);
    return true;
}
