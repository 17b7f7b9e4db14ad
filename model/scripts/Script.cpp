/*
 * Gives scripts their default behaviour: the neighbour links, comparison by identity and by start
 * time, and the test of which element a script refers to. A script does not order itself. The
 * group that holds it sets the links, and subclasses supply the times, target and trigger actor.
 * When a start time changes, startTimeMoved only flags the group, which sorts later.
 */
#include "model/scripts/Script.h"

#include "framework/streams/ObjInputStream.h"
#include "model/scripts/ScriptGroup.h"
#include "model/visitors/DesignVisitor.h"
#include "platform/text/Gb2312.h"

Script::Script(ObjInputStream& in)
    : Subject(in)
{
}

Script::Script(const Script& other)
    : Subject(other)
    , next_(other.next_)
    , previous_(other.previous_)
{
}

ClassId Script::classId() const { return ClassIds::Script; }

void Script::write(ObjOutputStream& out) { Subject::write(out); }

Pobject* Script::read(ObjInputStream& in)
{
    Subject::read(in);
    // The links are not in the stream; insertion into a table or a group's relink sets them again.
    next_ = nullptr;
    previous_ = nullptr;
    return this;
}

Script::~Script() = default;

void Script::description(std::string& out) { out = gbText(u8"无描述"); }

void Script::accept(DesignVisitor& visitor) { visitor.visitScript(this); }

bool Script::refersTo(DesignElement* element, bool excludeTrigger)
{
    // Tested first, so an element that is both trigger actor and target answers false here.
    if (excludeTrigger && getTriggerActor() == element)
        return false;
    return getTarget() == element;
}

Script* Script::getNext() const { return next_; }
void Script::setNext(Script* script) { next_ = script; }
Script* Script::getPrevious() const { return previous_; }
void Script::setPrevious(Script* script) { previous_ = script; }
bool Script::isSame(const Script* other) const { return other == this; }
bool Script::startsBefore(const Script* other) const { return getStartTime() < other->getStartTime(); }
bool Script::targetsActor() const { return true; }

void Script::startTimeMoved()
{
    if (group_)
        group_->noteStartMoved();
}

ObjInputStream& readScriptRef(ObjInputStream& in, Script*& script)
{
    script = in.readRef<Script>();
    return in;
}
