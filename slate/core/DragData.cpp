/*
 * Remembers the latest constructed drag record until it is destroyed, so that live can hand it
 * out.
 */
#include "slate/core/DragData.h"

namespace {
DragData* liveRecord = nullptr;
}

DragData::DragData(Pobject* dragged)
    : payload(dragged)
{
    liveRecord = this;
}

DragData::~DragData()
{
    // A record replaced by a newer one must not clear the newer one's entry.
    if (liveRecord == this)
        liveRecord = nullptr;
}

Pobject* DragData::read(ObjInputStream&)
{
    accepted = false;
    targetWindow = nullptr;
    kind = NotSent;
    return this;
}

DragData* DragData::live()
{
    return liveRecord;
}
