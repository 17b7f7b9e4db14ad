/*
 * Stores the done flag after the base part and reads the two back in the same order.
 */
#include "framework/observers/Visitor.h"

#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"

Visitor::Visitor(ObjInputStream& in)
    : Pobject(in)
{
}

void Visitor::write(ObjOutputStream& out)
{
    Pobject::write(out);
    out << bool(done_);
}

Pobject* Visitor::read(ObjInputStream& in)
{
    Pobject::read(in);
    in >> done_;
    return this;
}
