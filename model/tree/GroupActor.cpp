/*
 * A container that starts 32000 by 32000 at the origin, gives its name as its description and
 * clones itself through the copy constructor.
 */
#include "model/tree/GroupActor.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/StreamKinds.h"

TAVU_REGISTER_CLASS(GroupActor)

GroupActor::GroupActor()
    : ContainerActor(0, 0, 32000, 32000)
{
}

GroupActor::GroupActor(const GroupActor& other)
    : ContainerActor(other)
{
}

GroupActor::GroupActor(ObjInputStream& in)
    : ContainerActor(in)
{
}

ClassId GroupActor::classId() const { return ClassIds::GroupActor; }
GroupActor::~GroupActor() = default;

Pobject* GroupActor::read(ObjInputStream& in)
{
    ContainerActor::read(in);
    // Up to version 63 the group's name follows the container's data and replaces the placeholder
    // set by DesignElement::read.
    if (in.getMagic() != PresentationMagic && in.getVersion(-1) < 64)
        in >> name_;
    return this;
}

void GroupActor::description(std::string& out) { out = name_; }
Actor* GroupActor::clone() const { return new GroupActor(*this); }
