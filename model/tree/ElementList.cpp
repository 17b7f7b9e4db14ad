#include "model/tree/ElementList.h"

#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/tree/Actor.h"

namespace {
ElementList* currentList = nullptr;
} // namespace

ElementList::ElementList() { currentList = this; }

ElementList::ElementList(ObjInputStream& in)
    : Pobject(in)
{
}

ClassId ElementList::classId() const { return ClassIds::ElementList; }

ElementList::~ElementList() { currentList = nullptr; }

void ElementList::write(ObjOutputStream& out)
{
    out.writeObject(currentList);
    writePointerArray(out, &elements_);
}

Pobject* ElementList::read(ObjInputStream& in)
{
    elements_.clear();
    currentList = in.readRef<ElementList>();
    readPointerArray<DesignElement>(in, &elements_);
    return this;
}

void ElementList::add(DesignElement* element) { elements_.push_back(element); }

bool ElementList::contains(const DesignElement* element) const
{
    for (DesignElement* listed : elements_) {
        if (listed == element)
            return true;
        if (auto* actor = dynamic_cast<Actor*>(listed); actor && actor->contains(element))
            return true;
    }
    return false;
}

int ElementList::count() const { return int(elements_.size()); }
ElementList* ElementList::current() { return currentList; }
