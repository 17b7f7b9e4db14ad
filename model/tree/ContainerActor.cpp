/*
 * A composite that adds only its own class id and a constant yes to fitting, so that inserting a
 * child refits the rectangle around the children.
 */
#include "model/tree/ContainerActor.h"

#include "framework/ObjectFactory.h"

TAVU_REGISTER_CLASS(ContainerActor)

ContainerActor::ContainerActor(int x, int y, int width, int height)
    : CompositeActor(x, y, width, height)
{
}

ContainerActor::ContainerActor(const ContainerActor& other)
    : CompositeActor(other)
{
}

ContainerActor::ContainerActor(ObjInputStream& in)
    : CompositeActor(in)
{
}

ClassId ContainerActor::classId() const { return ClassIds::ContainerActor; }
ContainerActor::~ContainerActor() = default;
bool ContainerActor::fitsToChildren() const { return true; }
