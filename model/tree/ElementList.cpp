/*
 * Keeps a list of elements, not owned, and answers whether an element is one of them or lies
 * inside one. One pointer for the whole program names the list in force: the default constructor
 * and read set it and the destructor clears it, so writers can ask through current() without being
 * handed the list. The gathered set is a cache that add and read mark stale; changes to the tree
 * do not, so a child inserted after the first question is not found.
 */
#include "model/tree/ElementList.h"

#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/actors/TextEffectActor.h"
#include "model/tree/CompositeActor.h"

#include <vector>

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
    gathered_ = false;
    currentList = in.readRef<ElementList>();
    readPointerArray<DesignElement>(in, &elements_);
    return this;
}

void ElementList::add(DesignElement* element)
{
    elements_.push_back(element);
    gathered_ = false;
}

bool ElementList::contains(const DesignElement* element) const
{
    if (!gathered_) {
        // What Actor::contains finds: the element itself and, in composites, each child's.
        inside_.clear();
        std::vector<const DesignElement*> pending(elements_.begin(), elements_.end());
        while (!pending.empty()) {
            const DesignElement* at = pending.back();
            pending.pop_back();
            // An element reached twice, for instance a listed child whose composite is listed too,
            // is expanded only once.
            if (!inside_.insert(at).second)
                continue;
            if (auto* composite = dynamic_cast<const CompositeActor*>(at))
                pending.insert(pending.end(), composite->children().begin(), composite->children().end());
            // The scripts of the generated actors act on them: they are copied with their actor.
            if (auto* effects = dynamic_cast<const TextEffectActor*>(at); effects && effects->getLetters())
                pending.push_back(effects->getLetters());
        }
        gathered_ = true;
    }
    return inside_.count(element) != 0;
}

int ElementList::count() const { return int(elements_.size()); }
ElementList* ElementList::current() { return currentList; }
