/*
 * Streams a change as its base part followed by its parent group; a subject change adds its
 * subject at the end. Each read() follows the order of its write(), as the stream would otherwise
 * be misread.
 */
#include "framework/undo/Change.h"

#include "framework/observers/Subject.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/undo/ChangeGroup.h"

#include <functional>

Change::Change(ObjInputStream& in)
    : Pobject(in)
{
}

void Change::write(ObjOutputStream& out)
{
    Pobject::write(out);
    out.writeObject(parent_);
}

Pobject* Change::read(ObjInputStream& in)
{
    Pobject::read(in);
    parent_ = readChangeGroup(in);
    return this;
}

bool Change::equals(Change* other)
{
    return other == this;
}

bool Change::lessThan(Change* other)
{
    // std::less gives a total order even for unrelated objects, which a plain < on pointers does
    // not promise.
    return std::less<const Change*>()(this, other);
}

void Change::description(std::string& out)
{
    out = "change";
}

SubjectChange::SubjectChange(Subject* subject)
    : subject_(subject)
{
}

SubjectChange::SubjectChange(ObjInputStream& in)
    : Change(in)
{
}

void SubjectChange::write(ObjOutputStream& out)
{
    Change::write(out);
    out.writeObject(subject());
}

Pobject* SubjectChange::read(ObjInputStream& in)
{
    Change::read(in);
    subject_.setSubject(readSubject(in));
    return this;
}
