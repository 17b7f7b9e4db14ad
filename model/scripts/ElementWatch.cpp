/*
 * Observes one element and keeps its actor and shape casts beside it, changing all three pointers
 * together so that users never see a mixed set.
 */
#include "model/scripts/ElementWatch.h"

#include "framework/observers/UpdateData.h"
#include "model/actors/ShapeActor.h"
#include "model/tree/Actor.h"
#include "model/tree/DesignElement.h"

ElementWatch::ElementWatch(DesignElement* element) { set(element); }

ElementWatch::ElementWatch(Script* holder, DesignElement* element)
    : holder_(holder)
{
    set(element);
}

ElementWatch::~ElementWatch() = default;

void ElementWatch::set(DesignElement* element)
{
    if (element == element_)
        return;
    element_ = element;
    actor_ = dynamic_cast<Actor*>(element);
    shape_ = dynamic_cast<ShapeActor*>(element);
    setSubject(element);
}

void ElementWatch::update(UpdateData* data)
{
    ObserverRef::update(data);
    // The base handles the update first, since this test needs its current subject; while one
    // remains, the pointers stay.
    if (!getSubject()) {
        element_ = nullptr;
        actor_ = nullptr;
        shape_ = nullptr;
    }
}
