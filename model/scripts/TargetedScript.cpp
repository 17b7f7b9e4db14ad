/*
 * Keeps a script's start time, observed target and trigger actor, and carries the start time and
 * target through streams. Constructors, reading and setTarget all hand the target to storeTarget,
 * which takes the script off the old target's active scripts before the watch moves on; setTarget
 * first asks the element whether it accepts the script's kind. Setting a start time fits the
 * script behind its predecessor and only then calls startTimeMoved and notifyChanged, so both see
 * the final time.
 */
#include "model/scripts/TargetedScript.h"

#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "model/tree/DesignElement.h"
#include "model/tree/ElementList.h"
#include "model/tree/Production.h"

TargetedScript::TargetedScript(DesignElement* target) { storeTarget(target); }

TargetedScript::TargetedScript(ObjInputStream& in)
    : Script(in)
{
}

TargetedScript::TargetedScript(const TargetedScript& other)
    : Script(other)
    , startTime_(other.startTime_)
    , triggerActor_(other.triggerActor_)
{
    // The watch belongs to one script and is not copied; it starts empty here and is then given
    // the other script's target.
    storeTarget(other.getTarget());
}

ClassId TargetedScript::classId() const { return ClassIds::TargetedScript; }

void TargetedScript::write(ObjOutputStream& out)
{
    Script::write(out);
    out << startTime_;
    DesignElement* target = getTarget();
    // A selection names the target only when the current element list contains it; without a list,
    // or with the target outside it, no target is written.
    if (out.getMagic() == SelectionMagic) {
        ElementList* copied = ElementList::current();
        if (!target || !copied || !copied->contains(target))
            target = nullptr;
    } else if (out.getMagic() == PresentationMagic && dynamic_cast<Production*>(target)) {
        // In a presentation a script aimed at the production is written with its trigger actor as
        // the target. The script in memory keeps its own target.
        target = triggerActor_;
    }
    out.writeObject(target);
}

Pobject* TargetedScript::read(ObjInputStream& in)
{
    Script::read(in);
    // Both links are cleared first because a stream below version 50 supplies no target, and a
    // reused script must not keep its earlier one.
    storeTarget(nullptr);
    triggerActor_ = nullptr;
    in >> startTime_;
    readBeforeTarget(in);
    if (in.getVersion(-1) >= 50)
        storeTarget(in.readRefOrDiscard<DesignElement>());
    return this;
}

TargetedScript::~TargetedScript()
{
    // The watch has cleared a target that went first; a live one must not keep a
    // pointer to this script in its list of scripts to advance.
    if (DesignElement* target = getTarget())
        target->removeActiveScript(this);
}

std::int32_t TargetedScript::getStartTime() const { return startTime_; }

void TargetedScript::setStartTime(std::int32_t ms)
{
    startTime_ = ms;
    if (Script* previous = getPrevious()) {
        const std::int32_t previousEnd = previous->getEndTime();
        // With a previous end of 500, a request for 300 becomes 501, while a request for 500 or
        // later is kept. An end of INT32_MAX is taken as it is, since adding 1 would overflow.
        if (previousEnd > startTime_)
            startTime_ = previousEnd == INT32_MAX ? previousEnd : previousEnd + 1;
    }
    startTimeMoved();
    notifyChanged();
}

std::int32_t TargetedScript::getEndTime() const { return startTime_; }

void TargetedScript::setEndTime(std::int32_t) {}

DesignElement* TargetedScript::getTarget() const { return target_.get(); }

void TargetedScript::setTarget(DesignElement* element)
{
    // A refused element is ignored without notice and the earlier target stays, so a caller that
    // needs to know must compare getTarget afterwards.
    if (!element || element->acceptsActionKind(isTimed(), getKind()))
        storeTarget(element);
}

void TargetedScript::storeTarget(DesignElement* element)
{
    DesignElement* old = target_.get();
    // Storing the same target again must change nothing: going on would take a script that is
    // being advanced off its target's active scripts.
    if (old == element)
        return;
    // Scripts to advance are registered with their target: a new target is not the old one's.
    if (old)
        old->removeActiveScript(this);
    target_.set(element);
}

DesignElement* TargetedScript::getTriggerActor() const { return triggerActor_; }
void TargetedScript::setTriggerActor(DesignElement* element) { triggerActor_ = element; }
bool TargetedScript::isTimed() const { return false; }
void TargetedScript::resolveLinks() {}
void TargetedScript::reset() {}
void TargetedScript::kindName(std::string& out) const { out.clear(); }
void TargetedScript::readBeforeTarget(ObjInputStream&) {}

ObjInputStream& readTargetedScriptRef(ObjInputStream& in, TargetedScript*& script)
{
    script = in.readRef<TargetedScript>();
    return in;
}
