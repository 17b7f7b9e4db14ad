/*
 * Gives a composite a stored duration that is saved after the composite's own data and read back
 * in the same order. Building a fresh container or setting a duration announces a change.
 */
#include "model/tree/TimedContainer.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"

#include <algorithm>

TAVU_REGISTER_CLASS(TimedContainer)

TimedContainer::TimedContainer(int x, int y, int width, int height)
    : CompositeActor(x, y, width, height)
{
    notifyChanged();
}

TimedContainer::TimedContainer(ObjInputStream& in)
    : CompositeActor(in)
{
}

ClassId TimedContainer::classId() const { return ClassIds::TimedContainer; }
TimedContainer::~TimedContainer() = default;

void TimedContainer::write(ObjOutputStream& out)
{
    CompositeActor::write(out);
    out << duration_;
}

Pobject* TimedContainer::read(ObjInputStream& in)
{
    CompositeActor::read(in);
    // Streams before 38 hold no duration here (a scene keeps it among its own fields).
    if (in.getVersion(-1) >= 38)
        in >> duration_;
    return this;
}

std::int32_t TimedContainer::getDuration(bool capped) const
{
    // Capping changes only the answer, not the field: NeverEnds comes back as 600000 when capped
    // and as 0x7FFFFFFF otherwise.
    return capped ? std::min(duration_, MaxTimelineMs) : duration_;
}

void TimedContainer::setDuration(std::int32_t ms)
{
    duration_ = ms;
    notifyChanged();
}
